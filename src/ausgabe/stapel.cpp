#include "ausgabe/stapel.h"

#include "anki/paket.h"
#include "ausgabe/datei.h"
#include "aussprache/vertonung.h"
#include "karte/karte.h"
#include "programmteil/programmteil.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <chrono>
#include <memory>

namespace tormelin::ausgabe {
namespace {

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
    return Notizschluessel(Infinitivtext(karte), karte.Zeit);
}

bool Stapelauswahl::Nimm(Kartendaten karte) {
    if (!schluessel_.insert(Ankischluessel(karte)).second) {
        return false;
    }
    karten_.push_back(std::move(karte));
    return true;
}

Ankinotiz Ankinotizzur(const Kartendaten& karte) {
    Ankinotiz notiz;
    notiz.Infinitiv = Infinitivtext(karte);
    notiz.Uebersetzung = karte.Zusatz;
    notiz.Zeit = karte.Zeit;
    notiz.Formen = FormenMitPronomen(karte);
    notiz.Bildname = Ankibildname(notiz.Infinitiv, notiz.Zeit);
    notiz.Bild = Png(karte);
    return notiz;
}

Ergebnis SpeichereAnkistapel(const std::filesystem::path& ziel, std::string_view stapelname,
                             const std::vector<Kartendaten>& karten, const Fortschritt& fortschritt,
                             bool mitAussprache) {
    const std::size_t schritte = mitAussprache ? 3 : 2;
    const std::size_t gesamt = schritte * karten.size();
    const auto packer = Programmteil<Ankipacker>("anki");
    if (const auto* fehler = std::get_if<Fehler>(&packer)) {
        return *fehler;
    }
    std::unique_ptr<Vertonungsauftrag> vertonung;
    if (mitAussprache) {
        const auto werk = Programmteil<Sprechwerk>("aussprache");
        if (const auto* fehler = std::get_if<Fehler>(&werk)) {
            return *fehler;
        }
        std::vector<Sprechtexte> texte;
        texte.reserve(karten.size());
        for (const auto& karte : karten) {
            texte.push_back(SprechtexteZur(karte));
        }
        vertonung = std::get<const Sprechwerk*>(werk)->Vertone(std::move(texte));
    }
    const auto vertont = [&] { return vertonung ? vertonung->Fertig() : 0; };
    std::vector<Ankinotiz> notizen;
    notizen.reserve(karten.size());
    for (const auto& karte : karten) {
        if (!Weiter(fortschritt, notizen.size() + vertont(), gesamt)) {
            return Abbruch();
        }
        notizen.push_back(Ankinotizzur(karte));
    }
    if (vertonung) {
        while (!vertonung->Warte(std::chrono::milliseconds{50})) {
            if (!Weiter(fortschritt, karten.size() + vertonung->Fertig(), gesamt)) {
                return Abbruch();
            }
        }
        auto klaenge = vertonung->Ergebnis();
        if (auto* fehler = std::get_if<Fehler>(&klaenge)) {
            return Fehler{std::move(fehler->Meldung)};
        }
        auto& alle = std::get<std::vector<Notizklang>>(klaenge);
        for (std::size_t i = 0; i < notizen.size(); ++i) {
            notizen[i].Aussprache =
                Ankiaussprache{std::move(alle[i].Lautschrift), std::move(alle[i].Infinitiv),
                               std::move(alle[i].Formen)};
        }
    }
    Fortschritt weiter;
    if (fortschritt) {
        weiter = [&](std::size_t erledigt, std::size_t) {
            return fortschritt((schritte - 1) * karten.size() + erledigt, gesamt);
        };
    }
    auto paket = std::get<const Ankipacker*>(packer)->Paket(stapelname, notizen, weiter);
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
