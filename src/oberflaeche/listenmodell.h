// The entries of a vocabulary list as a table: line, entry, verb,
// translation, whether the entry makes a card or why not, and the known
// verb that an unknown one may stand for.
#pragma once

#include "konjugation/naheverben.h"
#include "liste/liste.h"

#include <QAbstractTableModel>
#include <vector>

namespace tormelin {

class Listenmodell : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Spalte { Nummer, Eingabe, Verb, Uebersetzung, Karte, Vorschlag, Spaltenzahl };

    explicit Listenmodell(Liste liste, QObject* parent = nullptr);

    int rowCount(const QModelIndex& eltern = {}) const override;
    int columnCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle = Qt::DisplayRole) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung,
                        int rolle = Qt::DisplayRole) const override;
    // The verb and the translation can be edited; the row is then checked anew.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& wert, int rolle = Qt::EditRole) override;

    // Puts the one verb that the row's question offers in place of the
    // typed one; false where there is no single offer.
    bool UebernimmVorschlag(int zeile);

    const Listeneintrag& Eintrag(int zeile) const { return liste_.Eintraege[zeile]; }
    // Whether the entry makes a card. The check box "Konsonantisches H"
    // changes only the elision, never whether a verb is supported.
    bool MachtKarte(int zeile) const { return karte_[zeile]; }
    const Verbhinweis& Hinweis(int zeile) const { return hinweise_[zeile]; }
    int Abgelehnte() const { return abgelehnte_; }
    Textkodierung Kodierung() const { return liste_.Kodierung; }
    const std::optional<Listeneintrag>& Kopfzeile() const { return liste_.Kopfzeile; }

  private:
    void Pruefe(int zeile);
    void Setze(int zeile, Listeneintrag eintrag);

    Liste liste_;
    std::vector<bool> karte_;
    std::vector<Verbhinweis> hinweise_;
    int abgelehnte_ = 0;
};

} // namespace tormelin
