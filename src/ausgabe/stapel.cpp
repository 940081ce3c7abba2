/*
 * Draws cards into pictures, collects their sounds and has both packed into one deck file. A
 * card's position in the list ties everything together: card 3 has the files "3.png",
 * "3.infinitiv.ogg" and "3.formen.ogg", and its sounds wait in aussprachen[3]. Sounds are ordered
 * before the first picture is drawn and fetched between pictures, then awaited. The target's name
 * is touched only at the very end, so the steps before it can give up at any point.
 */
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
#include <tuple>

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

// The translation is not part of the key: one verb given twice with different translations
// collides, while its negated card or another tense gets a note of its own.
std::string Ankischluessel(const Kartendaten& karte) {
    return Notizschluessel(Infinitivtext(karte), karte.Zeit, karte.Verneint);
}

Ankinotiz Ankinotizzur(const Kartendaten& karte, std::string bilddatei) {
    Ankinotiz notiz;
    notiz.Infinitiv = Infinitivtext(karte);
    notiz.Uebersetzung = karte.Zusatz;
    notiz.Zeit = karte.Zeit;
    notiz.Verneint = karte.Verneint;
    notiz.Formen = FormenMitPronomen(karte);
    // Needs the three fields set above. They are also what the key is made of, whereas Bilddatei
    // is just the path where the picture lies until it is packed.
    notiz.Bildname = Ankibildname(notiz.Infinitiv, notiz.Zeit, notiz.Verneint);
    notiz.Bilddatei = std::move(bilddatei);
    return notiz;
}

Ergebnis SpeichereAnkistapel(const std::filesystem::path& ziel, std::string_view stapelname,
                             const std::vector<Kartendaten>& karten, const Laufmelder& melder,
                             bool mitAussprache) {
    // Without a melder the run always goes on. The total is the number of cards in every phase.
    const auto weiter = [&](Laufphase phase, std::size_t erledigt) {
        return !melder || melder({phase, erledigt, karten.size()});
    };
    const auto packer = Programmteil<Ankipacker>("anki");
    if (const auto* fehler = std::get_if<Fehler>(&packer)) {
        return *fehler;
    }
    const Sprechwerk* werk = nullptr;
    if (mitAussprache) {
        const auto geladen = Programmteil<Sprechwerk>("aussprache");
        if (const auto* fehler = std::get_if<Fehler>(&geladen)) {
            return *fehler;
        }
        werk = std::get<const Sprechwerk*>(geladen);
    }
    const QByteArray pfad = QByteArray::fromStdString(ziel.native());
    // Names the target even when a picture or sound in the hidden folder failed, and adds the full
    // stop that Schreibmeldung leaves out.
    const auto nichtGeschrieben = [&](const Schreibfehler& fehler) {
        return Fehler{Schreibmeldung(ziel.native(), fehler) + "."};
    };
    // Made before any card is drawn, so that a target that cannot take the
    // deck fails at once.
    const auto zwischen = Zwischenordner::Neben(pfad);
    if (const auto grund = zwischen.Hindernis()) {
        return nichtGeschrieben({*grund, false});
    }
    const auto datei = [&](const std::string& name) {
        return (zwischen.Pfad() + '/' + name.c_str()).toStdString();
    };

    // Stays null without pronunciation, and aussprachen stays empty; the later steps for sounds
    // depend on that check.
    std::unique_ptr<Vertonungsauftrag> vertonung;
    std::vector<std::optional<Ankiaussprache>> aussprachen;
    if (werk) {
        std::vector<Sprechtexte> texte;
        texte.reserve(karten.size());
        for (const auto& karte : karten) {
            texte.push_back(SprechtexteZur(karte));
        }
        // The texts are in the order of the cards, so the numbers that come back with the sounds
        // index aussprachen.
        vertonung = werk->Vertone(std::move(texte));
        aussprachen.resize(karten.size());
    }
    // The sounds done so far go to files, each named by its note's number.
    const auto legeKlaenge = [&]() -> Ergebnis {
        auto fertige = vertonung->Nimm();
        if (auto* fehler = std::get_if<Fehler>(&fertige)) {
            return std::move(*fehler);
        }
        for (auto& [nummer, klang] : std::get<std::vector<Fertigklang>>(fertige)) {
            Ankiaussprache aussprache{std::move(klang.Lautschrift), {}, {}};
            // One body writes both sounds; each path is stored only once its file has been
            // written.
            for (auto [endung, bytes, ort] :
                 {std::tuple{".infinitiv.ogg", &klang.Infinitiv, &aussprache.Infinitivdatei},
                  std::tuple{".formen.ogg", &klang.Formen, &aussprache.Formendatei}}) {
                const std::string name = std::to_string(nummer) + endung;
                if (const auto fehler = zwischen.Lege(name, *bytes)) {
                    return nichtGeschrieben(*fehler);
                }
                *ort = datei(name);
            }
            aussprachen[nummer] = std::move(aussprache);
        }
        return std::nullopt;
    };
    std::vector<Ankinotiz> notizen;
    notizen.reserve(karten.size());
    for (const auto& karte : karten) {
        // The number of notes so far is both the progress and the next file's number: before the
        // third card it reports 2 done, then writes "2.png".
        if (!weiter(Laufphase::Karten, notizen.size())) {
            return Abbruch();
        }
        if (vertonung) {
            if (auto fehler = legeKlaenge()) {
                return fehler;
            }
        }
        const std::string name = std::to_string(notizen.size()) + ".png";
        if (const auto fehler = zwischen.Lege(name, Png(karte))) {
            return nichtGeschrieben(*fehler);
        }
        notizen.push_back(Ankinotizzur(karte, datei(name)));
    }
    if (!weiter(Laufphase::Karten, notizen.size())) {
        return Abbruch();
    }
    if (vertonung) {
        for (bool beendet = false; !beendet;) {
            // Waiting in short steps keeps progress and cancelling alive. The sounds are fetched
            // once more after the wait reports the end, or the last ones would be lost.
            beendet = vertonung->Warte(std::chrono::milliseconds{50});
            if (auto fehler = legeKlaenge()) {
                return fehler;
            }
            if (!weiter(Laufphase::Klaenge, vertonung->Fertig())) {
                return Abbruch();
            }
        }
        // Assigned only now, because a sound can be ready before its card's note exists.
        for (std::size_t i = 0; i < notizen.size(); ++i) {
            notizen[i].Aussprache = std::move(aussprachen[i]);
        }
    }
    const Fortschritt packen = [&](std::size_t erledigt, std::size_t) {
        return weiter(Laufphase::Packen, erledigt);
    };
    const QByteArray paket = zwischen.Pfad() + "/stapel.apkg";
    if (auto fehler = std::get<const Ankipacker*>(packer)->Paket(paket.toStdString(), stapelname,
                                                                 notizen, packen)) {
        // A number other than 0 is an errno value and becomes a message about the target, ENOSPC
        // for instance "Datenträger voll"; with 0 the packer's own reason is passed on.
        if (fehler->Fehlernummer != 0) {
            return nichtGeschrieben({GrundZurFehlernummer(fehler->Fehlernummer), true});
        }
        return std::move(fehler->Grund);
    }
    if (const auto fehler = SetzeEin(paket, pfad)) {
        return nichtGeschrieben(*fehler);
    }
    // Must follow SetzeEin, so that the sync covers the name the deck has just taken.
    SynchronisiereOrdner(zwischen.Ort());
    return std::nullopt;
}

} // namespace tormelin::ausgabe
