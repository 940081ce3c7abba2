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

    const Listeneintrag& Eintrag(int zeile) const { return liste_.Eintraege[zeile]; }
    // Whether the entry makes a card. The check box "Konsonantisches H"
    // changes only the elision, never whether a verb is supported.
    bool MachtKarte(int zeile) const { return karte_[zeile]; }
    const Verbhinweis& Hinweis(int zeile) const { return hinweise_[zeile]; }
    int Abgelehnte() const { return abgelehnte_; }
    Textkodierung Kodierung() const { return liste_.Kodierung; }
    const std::optional<Listeneintrag>& Kopfzeile() const { return liste_.Kopfzeile; }

  private:
    Liste liste_;
    std::vector<bool> karte_;
    std::vector<Verbhinweis> hinweise_;
    int abgelehnte_ = 0;
};

} // namespace tormelin
