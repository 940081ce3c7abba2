#include "ausgabe/stapel.h"

#include "ausgabe/datei.h"
#include "karte/karte.h"
#include "konjugation/reflexiv.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <array>

namespace tormelin::ausgabe {
namespace {

constexpr std::array<std::string_view, 6> Personalpronomen{"je ",   "tu ",   "il ",
                                                           "nous ", "vous ", "ils "};

// With the tense's lead word: "que je", "qu'il".
std::string Pronomen(std::size_t person, bool elidiert, Zeitform zeit) {
    return Einleitung(zeit, person, "'") +
           (elidiert ? "j'" : std::string{Personalpronomen[person]});
}

std::string Png(const Kartendaten& karte) {
    QImage bild;
    karte::Zeichne(bild, karte);
    // The card has a handful of colours: with a colour table the PNG holds
    // the same pixels in a third of the bytes. Qt's quality 80 is zlib's
    // fastest level, which still shrinks the mostly white card to a few
    // kilobytes. Together they make a deck of 1,000 cards twice as fast.
    bild = bild.convertToFormat(QImage::Format_Indexed8, Qt::AvoidDither);
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG", 80);
    return png.toStdString();
}

} // namespace

std::string Ankischluessel(const Kartendaten& karte) {
    return Notizschluessel(Ankiinfinitiv(karte), karte.Zeit);
}

bool Stapelauswahl::Nimm(Kartendaten karte) {
    if (!schluessel_.insert(Ankischluessel(karte)).second) {
        return false;
    }
    karten_.push_back(std::move(karte));
    return true;
}

std::string Ankiinfinitiv(const Kartendaten& karte) {
    // Anki matches notes by their text; "’" and "´" would make a second note
    // of the same verb.
    std::string infinitiv = MitAsciiApostroph(karte.Verb);
    // "se appeler" is the verb "s'appeler": where the card elides the third
    // person's pronoun ("s´appelle", "va s´appeler"), the note's name does too.
    const std::string elidiert = std::string(Reflexivpronomen(2, true));
    const auto elidiertIn = [&](const std::string& form) {
        return form.starts_with(elidiert) || form.find(' ' + elidiert) != std::string::npos;
    };
    if (karte.Reflexiv && infinitiv.starts_with("se ") &&
        (elidiertIn(karte.Formen[2]) || elidiertIn(karte.Formen[5]))) {
        infinitiv.replace(0, 3, "s'");
    }
    return infinitiv;
}

Ankinotiz Ankinotizzur(const Kartendaten& karte) {
    Ankinotiz notiz;
    notiz.Infinitiv = Ankiinfinitiv(karte);
    notiz.Uebersetzung = karte.Zusatz;
    notiz.Zeit = karte.Zeit;
    for (std::size_t person = 0; person < notiz.Formen.size(); ++person) {
        const std::string& form = karte.Formen[person];
        if (form.empty()) {
            continue;
        }
        // "Je" is elided only before the bare form; a reflexive form starts
        // with its own pronoun.
        const bool elidiert = person == 0 && karte.Elidiert && !karte.Reflexiv;
        notiz.Formen[person] = Pronomen(person, elidiert, karte.Zeit) + MitAsciiApostroph(form);
    }
    notiz.Bildname = Ankibildname(notiz.Infinitiv, notiz.Zeit);
    notiz.Bild = Png(karte);
    return notiz;
}

Ergebnis SpeichereAnkistapel(const std::filesystem::path& ziel, std::string_view stapelname,
                             const std::vector<Kartendaten>& karten,
                             const Fortschritt& fortschritt) {
    const std::size_t gesamt = 2 * karten.size();
    std::vector<Ankinotiz> notizen;
    notizen.reserve(karten.size());
    for (const auto& karte : karten) {
        if (!Weiter(fortschritt, notizen.size(), gesamt)) {
            return Abbruch();
        }
        notizen.push_back(Ankinotizzur(karte));
    }
    Fortschritt weiter;
    if (fortschritt) {
        weiter = [&](std::size_t erledigt, std::size_t) {
            return fortschritt(karten.size() + erledigt, gesamt);
        };
    }
    auto paket = Ankipaket(stapelname, notizen, weiter);
    if (auto* fehler = std::get_if<Fehler>(&paket)) {
        return std::move(*fehler);
    }
    const std::string& bytes = std::get<std::string>(paket);
    if (const auto fehler =
            SchreibeDatei(QByteArray::fromStdString(ziel.native()),
                          QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())))) {
        return Fehler{Schreibmeldung(ziel.native(), *fehler) + "."};
    }
    return std::nullopt;
}

} // namespace tormelin::ausgabe
