// The entries of a vocabulary list as a table: line, entry, verb,
// translation, whether the entry makes a card or why not, and the known
// verb that an unknown one may stand for, and the dictionary's translation
// for an entry without one.
#pragma once

#include "konjugation/naheverben.h"
#include "konjugation/zeitform.h"
#include "liste/liste.h"

#include <QAbstractTableModel>
#include <optional>
#include <string>
#include <vector>

namespace tormelin {

class Listenmodell : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Spalte { Nummer, Eingabe, Verb, Uebersetzung, Karte, Vorschlag, Woerterbuch, Spaltenzahl };
    // The column Woerterbuch's pick-list, as a QStringList.
    static constexpr int AuswahlRolle = Qt::UserRole + 1;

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
    // The verb and the translation can be edited; the row is then checked anew.
    // A pick from the column Woerterbuch becomes the translation.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& wert, int rolle = Qt::EditRole) override;

    // Puts the one verb that the row's question offers in place of the
    // typed one; false where there is no single offer.
    bool UebernimmVorschlag(int zeile);

    // Puts the dictionary's first choice into every empty translation; the
    // number of entries it filled.
    int ErgaenzeUebersetzungen();

    const Listeneintrag& Eintrag(int zeile) const { return liste_.Eintraege[zeile]; }
    // Whether the entry makes a card in the tense. The check box
    // "Konsonantisches H" changes only the elision, never whether a verb is
    // supported.
    bool MachtKarte(int zeile) const { return karte_[zeile]; }
    // Why the entry makes no card; empty if it makes one.
    std::string Grund(int zeile) const;
    const Verbhinweis& Hinweis(int zeile) const { return hinweise_[zeile]; }
    int Abgelehnte() const { return abgelehnte_; }
    Zeitform Zeit() const { return zeit_; }
    Textkodierung Kodierung() const { return liste_.Kodierung; }
    const std::optional<Listeneintrag>& Kopfzeile() const { return liste_.Kopfzeile; }
    const Liste& Vokabelliste() const { return liste_; }

    // Whether an edit or an accepted suggestion changed an entry since the
    // list was read or last saved.
    bool Geaendert() const { return geaendert_; }
    // The list as saved, read back from its file: the same entries (unless
    // refused lines became comments), now with the file's bytes.
    void Gespeichert(Liste gespeichert);
    // Shows `liste`, read anew, in place of the list and its edits.
    void Ersetze(Liste liste);

  signals:
    // An edit or an accepted suggestion changed the entry of the row.
    void EintragGeaendert(int zeile);

  private:
    // Checks every entry: whether its verb is known, and its card in zeit_.
    void PruefeAlle();
    void PruefeKarten();
    void PruefeKarte(int zeile);
    void Setze(int zeile, Listeneintrag eintrag);
    // The dictionary's offers for the entry's verb, looked up when a view
    // first asks: a list opens without reading the dictionary.
    const std::vector<std::string>& Auswahl(int zeile) const;

    Liste liste_;
    Zeitform zeit_ = Zeitform::Praesens;
    std::vector<bool> karte_;
    std::vector<Verbhinweis> hinweise_;
    int abgelehnte_ = 0;
    bool geaendert_ = false;
    mutable std::vector<std::optional<std::vector<std::string>>> auswahl_;
};

} // namespace tormelin
