// The entries of a vocabulary list as a table: line, entry, verb,
// translation, whether the entry makes a card or why not, and the known
// verb that an unknown one may stand for, and the dictionary's translation
// for an entry without one.
#pragma once

#include "grundlage/ergebnis.h"
#include "konjugation/naheverben.h"
#include "konjugation/zeitform.h"
#include "liste/liste.h"

#include <QAbstractTableModel>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tormelin {

class Listenmodell : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Spalte { Nummer, Eingabe, Verb, Uebersetzung, Karte, Vorschlag, Woerterbuch, Spaltenzahl };
    // The column Woerterbuch's pick-list, as a QStringList.
    static constexpr int AuswahlRolle = Qt::UserRole + 1;

    // Checks whether every entry makes a card in each of `zeiten` (at least
    // one), and starts looking for the verbs each may stand for in the
    // background.
    Listenmodell(Liste liste, std::vector<Zeitform> zeiten, QObject* parent = nullptr);
    ~Listenmodell() override;

    // Checks every entry again in `zeiten`, the tenses the list now makes
    // cards in, and tells the views.
    void PruefeInZeiten(std::vector<Zeitform> zeiten);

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
    // Whether the entry makes a card in every tense. The check box
    // "Konsonantisches H" changes only the elision, never whether a verb is
    // supported.
    bool MachtKarte(int zeile) const;
    // Why the entry makes no card in the first tense that it makes none in;
    // empty if it makes one in each.
    std::string Grund(int zeile) const;
    // What is known of the entry's verb; checked on the spot if the
    // background has not come to the row yet.
    const Verbhinweis& Hinweis(int zeile) const;
    // Whether every row's verb has been checked.
    bool AllesGeprueft() const { return geprueft_ == rowCount(); }
    // Checks on the spot each verb that the background has not come to, from
    // the last row back; false if `fortschritt` cancelled.
    bool PruefeRest(const Fortschritt& fortschritt);
    // The entries without a card in each tense, in the order of Zeiten().
    const std::vector<int>& Abgelehnte() const { return abgelehnte_; }
    const std::vector<Zeitform>& Zeiten() const { return zeiten_; }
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
    // Checks every entry's card in zeit_, and starts the check of every verb.
    void PruefeAlle();
    // Runs in a thread of its own: checks the verbs of the rows from `von`
    // to before `bis` and hands their hints over to Uebernimm.
    void PruefeImHintergrund(const std::stop_token& halt, int durchgang,
                             const std::vector<std::string>& eingaben, std::size_t von,
                             std::size_t bis);
    // The hints that the background made for the rows from `erste` on; those
    // of an earlier list or of rows checked meanwhile are dropped.
    void Uebernimm(int durchgang, std::size_t erste, std::vector<Verbhinweis> hinweise);
    void Merke(int zeile, Verbhinweis hinweis) const;
    void PruefeKarten();
    // Checks the entry's card in each tense and counts it.
    void PruefeKarte(int zeile);
    // Takes the entry's cards out of the counts, before it is checked anew.
    void VergissKarte(int zeile);
    void Setze(int zeile, Listeneintrag eintrag);
    // The dictionary's offers for the entry's verb, looked up when a view
    // first asks: a list opens without reading the dictionary.
    const std::vector<std::string>& Auswahl(int zeile) const;

    Liste liste_;
    std::vector<Zeitform> zeiten_;
    // Per tense in the order of zeiten_, per row: whether it makes a card.
    std::vector<std::vector<bool>> karte_;
    mutable std::vector<std::optional<Verbhinweis>> hinweise_;
    mutable int geprueft_ = 0;
    std::vector<int> abgelehnte_;
    bool geaendert_ = false;
    mutable std::vector<std::optional<std::vector<std::string>>> auswahl_;
    // Counts the lists checked, so that the hints of one read before do not
    // land in the list read anew.
    int durchgang_ = 0;
    // Look for the hints of a copy of the entries, each in its share of the
    // rows. Last, so that they are stopped before anything they report to
    // goes.
    std::vector<std::jthread> pruefungen_;
};

} // namespace tormelin
