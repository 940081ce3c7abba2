#include "oberflaeche/listenmodell.h"

#include "konjugation/konjugation.h"

namespace tormelin {

namespace {

QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A cell shows at most this many characters, and "…" when there are more:
// laying out a line of megabytes at every repaint would freeze the window.
constexpr std::size_t Zellenlaenge = 200;

QString Zelle(std::string_view utf8, int rolle) {
    // A tooltip may show more, but it too stays bounded.
    const std::size_t hoechstens = rolle == Qt::ToolTipRole ? 5 * Zellenlaenge : Zellenlaenge;
    std::size_t zeichen = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && zeichen++ == hoechstens) {
            return Text(utf8.substr(0, i)) + u'…';
        }
    }
    return Text(utf8);
}

} // namespace

Listenmodell::Listenmodell(Liste liste, Zeitform zeit, QObject* parent)
    : QAbstractTableModel(parent), liste_(std::move(liste)) {
    PruefeInZeit(zeit);
}

void Listenmodell::PruefeInZeit(Zeitform zeit) {
    zeit_ = zeit;
    karte_.assign(liste_.Eintraege.size(), false);
    abgelehnte_ = 0;
    for (std::size_t zeile = 0; zeile < liste_.Eintraege.size(); ++zeile) {
        const Listeneintrag& eintrag = liste_.Eintraege[zeile];
        karte_[zeile] =
            eintrag.Abgelehnt.empty() && Konjugiere(eintrag.Eingabe, false, zeit).has_value();
        abgelehnte_ += karte_[zeile] ? 0 : 1;
    }
    if (rowCount() > 0) {
        emit dataChanged(index(0, Karte), index(rowCount() - 1, Karte));
    }
}

std::string Listenmodell::Grund(int zeile) const {
    if (MachtKarte(zeile)) {
        return {};
    }
    const Listeneintrag& eintrag = Eintrag(zeile);
    return eintrag.Abgelehnt.empty() ? Ablehnungsgrund(eintrag.Eingabe, zeit_) : eintrag.Abgelehnt;
}

int Listenmodell::rowCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : static_cast<int>(liste_.Eintraege.size());
}

int Listenmodell::columnCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : Spaltenzahl;
}

QVariant Listenmodell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || (rolle != Qt::DisplayRole && rolle != Qt::ToolTipRole)) {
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
        return MachtKarte(index.row()) ? QStringLiteral("ja") : Text(Grund(index.row()));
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
    default:
        return {};
    }
}

} // namespace tormelin
