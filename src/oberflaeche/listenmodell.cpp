#include "oberflaeche/listenmodell.h"

#include "grundlage/eingabe.h"
#include "grundlage/text.h"
#include "konjugation/konjugation.h"
#include "oberflaeche/qtext.h"
#include "woerterbuch/woerterbuch.h"

#include <QStringList>
#include <algorithm>
#include <chrono>
#include <memory>

namespace tormelin {

namespace {

// A cell shows at most this many characters, and "…" when there are more:
// laying out a line of megabytes at every repaint would freeze the window.
constexpr std::size_t Zellenlaenge = 200;

QString Zelle(std::string_view utf8, int rolle) {
    // The editor gets the whole text, so that an edit never cuts an entry.
    if (rolle == Qt::EditRole) {
        return Text(utf8);
    }
    // A tooltip may show more, but it too stays bounded.
    const std::size_t hoechstens = rolle == Qt::ToolTipRole ? 5 * Zellenlaenge : Zellenlaenge;
    const std::size_t sichtbar = BytesDerErsten(utf8, hoechstens);
    return sichtbar < utf8.size() ? Text(utf8.substr(0, sichtbar)) + u'…' : Text(utf8);
}

// The question of the main window for one meant verb or a few, else the
// near verbs as a hint.
QString Vorschlagstext(const Verbhinweis& hinweis) {
    if (!hinweis.Vorschlaege.empty()) {
        std::vector<std::string> verben;
        for (const auto& vorschlag : hinweis.Vorschlaege) {
            verben.push_back(vorschlag.Verb);
        }
        return QStringLiteral("Meinten Sie %1?").arg(Text(Aufzaehlung(verben)));
    }
    if (!hinweis.Kandidaten.empty()) {
        return QStringLiteral("ähnlich: %1").arg(Text(Aufzaehlung(hinweis.Kandidaten)));
    }
    return {};
}

} // namespace

Listenmodell::Listenmodell(Liste liste, std::vector<Zeitform> zeiten, QObject* parent)
    : QAbstractTableModel(parent), liste_(std::move(liste)), zeiten_(std::move(zeiten)) {
    PruefeAlle();
}

Listenmodell::~Listenmodell() = default;

// Looking for the verbs that typos may stand for takes some 20 µs an entry,
// seconds for a long list, so the window shows without waiting for it: the
// rows are split among all cores but one, which stays with the window. The
// rows a view shows are checked on the spot; the counts and the outputs
// need only the cards. Whether a verb is known does not depend on the
// tense: asked once.
void Listenmodell::PruefeAlle() {
    pruefungen_.clear();
    ++durchgang_;
    hinweise_.assign(liste_.Eintraege.size(), std::nullopt);
    geprueft_ = 0;
    auswahl_.assign(liste_.Eintraege.size(), std::nullopt);
    PruefeKarten();
    auto eingaben = std::make_shared<std::vector<std::string>>();
    eingaben->reserve(liste_.Eintraege.size());
    for (const auto& eintrag : liste_.Eintraege) {
        eingaben->push_back(eintrag.Eingabe);
    }
    const std::size_t zeilen = eingaben->size();
    const std::size_t faeden =
        std::min<std::size_t>(std::max(std::thread::hardware_concurrency(), 2U) - 1, zeilen);
    for (std::size_t faden = 0; faden < faeden; ++faden) {
        pruefungen_.emplace_back(
            [this, durchgang = durchgang_, eingaben, von = zeilen * faden / faeden,
             bis = zeilen * (faden + 1) / faeden](const std::stop_token& halt) {
                PruefeImHintergrund(halt, durchgang, *eingaben, von, bis);
            });
    }
}

// Handed over a few times a second, not per row: each handing is an event
// for the window.
void Listenmodell::PruefeImHintergrund(const std::stop_token& halt, int durchgang,
                                       const std::vector<std::string>& eingaben, std::size_t von,
                                       std::size_t bis) {
    constexpr auto takt = std::chrono::milliseconds(50);
    std::vector<Verbhinweis> fertig;
    std::size_t erste = von;
    auto seit = std::chrono::steady_clock::now();
    for (std::size_t zeile = von; zeile < bis && !halt.stop_requested(); ++zeile) {
        fertig.push_back(PruefeVerb(eingaben[zeile]));
        if (zeile + 1 == bis || std::chrono::steady_clock::now() - seit >= takt) {
            QMetaObject::invokeMethod(
                this,
                [this, durchgang, erste, hinweise = std::move(fertig)]() mutable {
                    Uebernimm(durchgang, erste, std::move(hinweise));
                },
                Qt::QueuedConnection);
            fertig = {};
            erste = zeile + 1;
            seit = std::chrono::steady_clock::now();
        }
    }
}

void Listenmodell::Uebernimm(int durchgang, std::size_t erste, std::vector<Verbhinweis> hinweise) {
    if (durchgang != durchgang_) {
        return;
    }
    for (std::size_t i = 0; i < hinweise.size(); ++i) {
        if (!hinweise_[erste + i]) {
            Merke(static_cast<int>(erste + i), std::move(hinweise[i]));
        }
    }
}

void Listenmodell::Merke(int zeile, Verbhinweis hinweis) const {
    geprueft_ += hinweise_[zeile] ? 0 : 1;
    hinweise_[zeile] = std::move(hinweis);
}

bool Listenmodell::PruefeRest(const Fortschritt& fortschritt) {
    // Told now and then: the progress lets the background's hints in, and
    // whatever else the user does meanwhile, a list read anew too.
    constexpr int takt = 256;
    const int durchgang = durchgang_;
    for (int zeile = rowCount() - 1; zeile >= 0 && !AllesGeprueft(); --zeile) {
        if (zeile % takt == 0 && (!Weiter(fortschritt, static_cast<std::size_t>(geprueft_),
                                          static_cast<std::size_t>(rowCount())) ||
                                  durchgang != durchgang_)) {
            return false;
        }
        Hinweis(zeile);
    }
    for (auto& pruefung : pruefungen_) {
        pruefung.request_stop();
    }
    return true;
}

const Verbhinweis& Listenmodell::Hinweis(int zeile) const {
    if (!hinweise_[zeile]) {
        Merke(zeile, PruefeVerb(liste_.Eintraege[zeile].Eingabe));
    }
    return *hinweise_[zeile];
}

void Listenmodell::PruefeInZeiten(std::vector<Zeitform> zeiten) {
    zeiten_ = std::move(zeiten);
    PruefeKarten();
    if (rowCount() > 0) {
        emit dataChanged(index(0, Karte), index(rowCount() - 1, Karte));
    }
}

void Listenmodell::PruefeKarten() {
    karte_.assign(zeiten_.size(), std::vector<bool>(liste_.Eintraege.size(), false));
    abgelehnte_.assign(zeiten_.size(), 0);
    for (int zeile = 0; zeile < rowCount(); ++zeile) {
        PruefeKarte(zeile);
    }
}

bool Listenmodell::MachtKarte(int zeile) const {
    return std::ranges::all_of(karte_, [zeile](const auto& karten) { return karten[zeile]; });
}

void Listenmodell::Gespeichert(Liste gespeichert) {
    if (gespeichert.Eintraege != liste_.Eintraege) {
        Ersetze(std::move(gespeichert));
        return;
    }
    liste_ = std::move(gespeichert);
    geaendert_ = false;
}

void Listenmodell::Ersetze(Liste liste) {
    beginResetModel();
    liste_ = std::move(liste);
    geaendert_ = false;
    PruefeAlle();
    endResetModel();
}

std::string Listenmodell::Grund(int zeile) const {
    const Listeneintrag& eintrag = Eintrag(zeile);
    for (std::size_t stelle = 0; stelle < zeiten_.size(); ++stelle) {
        if (!karte_[stelle][zeile]) {
            return eintrag.Abgelehnt.empty() ? Ablehnungsgrund(eintrag.Eingabe, zeiten_[stelle])
                                             : eintrag.Abgelehnt;
        }
    }
    return {};
}

void Listenmodell::PruefeKarte(int zeile) {
    const Listeneintrag& eintrag = liste_.Eintraege[zeile];
    for (std::size_t stelle = 0; stelle < zeiten_.size(); ++stelle) {
        const bool karte = eintrag.Abgelehnt.empty() &&
                           Konjugiere(eintrag.Eingabe, false, zeiten_[stelle]).has_value();
        karte_[stelle][zeile] = karte;
        abgelehnte_[stelle] += karte ? 0 : 1;
    }
}

void Listenmodell::VergissKarte(int zeile) {
    for (std::size_t stelle = 0; stelle < zeiten_.size(); ++stelle) {
        abgelehnte_[stelle] -= karte_[stelle][zeile] ? 0 : 1;
    }
}

void Listenmodell::Setze(int zeile, Listeneintrag eintrag) {
    VergissKarte(zeile);
    geaendert_ = geaendert_ || liste_.Eintraege[zeile] != eintrag;
    liste_.Eintraege[zeile] = std::move(eintrag);
    PruefeKarte(zeile);
    Merke(zeile, PruefeVerb(liste_.Eintraege[zeile].Eingabe));
    auswahl_[zeile].reset();
    emit dataChanged(index(zeile, 0), index(zeile, Spaltenzahl - 1));
    emit EintragGeaendert(zeile);
}

Qt::ItemFlags Listenmodell::flags(const QModelIndex& index) const {
    // Asked for every cell a view paints: the dictionary is not consulted here,
    // so that a list whose entries all have translations never reads it.
    const bool editierbar =
        index.column() == Verb || index.column() == Uebersetzung ||
        (index.column() == Woerterbuch && Eintrag(index.row()).Abgelehnt.empty());
    return QAbstractTableModel::flags(index) | (editierbar ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

bool Listenmodell::setData(const QModelIndex& index, const QVariant& wert, int rolle) {
    if (!index.isValid() || rolle != Qt::EditRole ||
        (index.column() != Verb && index.column() != Uebersetzung &&
         index.column() != Woerterbuch)) {
        return false;
    }
    const Listeneintrag& alt = Eintrag(index.row());
    const std::string neu = Zusammengesetzt(wert.toString().trimmed().toStdString());
    // An edit that leaves the text as it was leaves the entry as read: a
    // refused one stays refused, and its line keeps its bytes.
    if (neu == (index.column() == Verb ? alt.Verbteil : alt.Uebersetzung)) {
        return true;
    }
    Setze(index.row(), Eintragaus(alt.Zeile, index.column() == Verb ? neu : alt.Verbteil,
                                  index.column() == Verb ? alt.Uebersetzung : neu));
    return true;
}

const std::vector<std::string>& Listenmodell::Auswahl(int zeile) const {
    auto& auswahl = auswahl_[zeile];
    if (!auswahl) {
        const Listeneintrag& eintrag = Eintrag(zeile);
        auswahl = eintrag.Abgelehnt.empty()
                      ? tormelin::Auswahl(Standardwoerterbuch().Nachschlagen(eintrag.Eingabe))
                      : std::vector<std::string>{};
    }
    return *auswahl;
}

int Listenmodell::ErgaenzeUebersetzungen() {
    int ergaenzt = 0;
    for (int zeile = 0; zeile < rowCount(); ++zeile) {
        const Listeneintrag& alt = Eintrag(zeile);
        if (alt.Uebersetzung.empty() && !Auswahl(zeile).empty()) {
            Setze(zeile, Eintragaus(alt.Zeile, alt.Verbteil, Auswahl(zeile).front()));
            ++ergaenzt;
        }
    }
    return ergaenzt;
}

bool Listenmodell::UebernimmVorschlag(int zeile) {
    const auto& vorschlaege = Hinweis(zeile).Vorschlaege;
    if (vorschlaege.size() != 1) {
        return false;
    }
    const Listeneintrag& alt = Eintrag(zeile);
    Setze(zeile, Eintragaus(alt.Zeile, std::string(ZerlegeEingabe(vorschlaege[0].Eingabe).Phrase),
                            alt.Uebersetzung));
    return true;
}

int Listenmodell::rowCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : static_cast<int>(liste_.Eintraege.size());
}

int Listenmodell::columnCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : Spaltenzahl;
}

QVariant Listenmodell::data(const QModelIndex& index, int rolle) const {
    if (index.isValid() && index.column() == Woerterbuch && rolle == AuswahlRolle) {
        QStringList auswahl;
        for (const auto& text : Auswahl(index.row())) {
            auswahl.append(Text(text));
        }
        return auswahl;
    }
    if (!index.isValid() ||
        (rolle != Qt::DisplayRole && rolle != Qt::ToolTipRole && rolle != Qt::EditRole)) {
        return {};
    }
    const Listeneintrag& eintrag = Eintrag(index.row());
    switch (index.column()) {
    case Nummer:
        return static_cast<qulonglong>(eintrag.Zeile);
    case Eingabe:
        return Zelle(eintrag.Eingabe, rolle);
    case Verb:
        return Zelle(eintrag.Verbteil, rolle);
    case Uebersetzung:
        return Zelle(eintrag.Uebersetzung, rolle);
    case Karte:
        if (!MachtKarte(index.row())) {
            return Text(Grund(index.row()));
        }
        return Hinweis(index.row()).Vorbild.empty()
                   ? QStringLiteral("ja")
                   : Text(Vorbildtext(Hinweis(index.row()).Vorbild));
    case Vorschlag:
        return Vorschlagstext(Hinweis(index.row()));
    case Woerterbuch:
        // A proposal only: no output takes it before it becomes the translation.
        return eintrag.Uebersetzung.empty() && !Auswahl(index.row()).empty()
                   ? Text(Auswahl(index.row()).front())
                   : QString();
    default:
        return {};
    }
}

QVariant Listenmodell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const {
    if (richtung != Qt::Horizontal || rolle != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(abschnitt, richtung, rolle);
    }
    switch (abschnitt) {
    case Nummer:
        return QStringLiteral("Zeile");
    case Eingabe:
        return QStringLiteral("Eingabe");
    case Verb:
        return QStringLiteral("Verb");
    case Uebersetzung:
        return QStringLiteral("Übersetzung");
    case Karte:
        return QStringLiteral("Karte");
    case Vorschlag:
        return QStringLiteral("Vorschlag");
    case Woerterbuch:
        return QStringLiteral("Wörterbuch");
    default:
        return {};
    }
}

} // namespace tormelin
