// The entries of a vocabulary list as a table: line, entry, verb,
// translation, and whether the entry makes a card or why not.
#pragma once

#include "konjugation/zeitform.h"
#include "liste/liste.h"

#include <QAbstractTableModel>
#include <string>
#include <vector>

namespace tormelin {

class Listenmodell : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Spalte { Nummer, Eingabe, Verb, Uebersetzung, Karte, Spaltenzahl };

    // Checks every entry in `zeit`.
    Listenmodell(Liste liste, Zeitform zeit, QObject* parent = nullptr);

    // Checks every entry again in `zeit`, the tense the main window now makes
    // cards in, and tells the views.
    void PruefeInZeit(Zeitform zeit);

    int rowCount(const QModelIndex& eltern = {}) const override;
    int columnCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle = Qt::DisplayRole) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung,
                        int rolle = Qt::DisplayRole) const override;

    const Listeneintrag& Eintrag(int zeile) const { return liste_.Eintraege[zeile]; }
    // Whether the entry makes a card in the tense. The check box
    // "Konsonantisches H" changes only the elision, never whether a verb is
    // supported.
    bool MachtKarte(int zeile) const { return karte_[zeile]; }
    // Why the entry makes no card; empty if it makes one.
    std::string Grund(int zeile) const;
    int Abgelehnte() const { return abgelehnte_; }
    Zeitform Zeit() const { return zeit_; }
    Textkodierung Kodierung() const { return liste_.Kodierung; }

  private:
    Liste liste_;
    Zeitform zeit_ = Zeitform::Praesens;
    std::vector<bool> karte_;
    int abgelehnte_ = 0;
};

} // namespace tormelin
