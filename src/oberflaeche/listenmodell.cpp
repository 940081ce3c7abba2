#include "oberflaeche/listenmodell.h"

#include "konjugation/konjugation.h"

namespace tormelin {

namespace {

QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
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

Listenmodell::Listenmodell(Liste liste, QObject* parent)
    : QAbstractTableModel(parent), liste_(std::move(liste)) {
    karte_.reserve(liste_.Eintraege.size());
    hinweise_.reserve(liste_.Eintraege.size());
    for (const Listeneintrag& eintrag : liste_.Eintraege) {
        const bool karte = Konjugiere(eintrag.Eingabe, false).has_value();
        karte_.push_back(karte);
        hinweise_.push_back(PruefeVerb(eintrag.Eingabe));
        abgelehnte_ += karte ? 0 : 1;
    }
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
        return Text(eintrag.Eingabe);
    case Verb:
        return Text(eintrag.Verbteil);
    case Uebersetzung:
        return Text(eintrag.Uebersetzung);
    case Karte:
        if (!MachtKarte(index.row())) {
            return Text(NichtUnterstuetzt);
        }
        return Hinweis(index.row()).Vorbild.empty()
                   ? QStringLiteral("ja")
                   : Text(Vorbildtext(Hinweis(index.row()).Vorbild));
    case Vorschlag:
        return Vorschlagstext(Hinweis(index.row()));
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
    default:
        return {};
    }
}

} // namespace tormelin
