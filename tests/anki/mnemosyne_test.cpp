// Mnemosyne imports Anki packages with its own importer: the deck as another
// program reads it, card by card and picture by picture.
#include "anki/anki.h"
#include "hilfe.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace tormelin {
namespace {

using testhilfe::Befehl;
using testhilfe::Teile;

std::string OhneEntitaeten(std::string text) {
    const std::pair<std::string, std::string> entitaeten[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [entitaet, zeichen] : entitaeten) {
        for (auto stelle = text.find(entitaet); stelle != std::string::npos;
             stelle = text.find(entitaet, stelle + zeichen.size())) {
            text.replace(stelle, entitaet.size(), zeichen);
        }
    }
    return text;
}

// The texts between the tags of rendered HTML, as a reader sees them.
std::vector<std::string> Texte(const std::string& html) {
    std::vector<std::string> texte;
    static const std::regex tag("<[^>]*>");
    for (std::sregex_token_iterator text(html.begin(), html.end(), tag, -1), ende; text != ende;
         ++text) {
        const std::string stueck = OhneEntitaeten(text->str());
        if (stueck.find_first_not_of(" \n\t") != std::string::npos) {
            texte.push_back(stueck);
        }
    }
    return texte;
}

std::vector<std::string> Bilder(const std::string& html) {
    std::vector<std::string> bilder;
    static const std::regex bild("<img src=\"([^\"]*)\">");
    for (std::sregex_iterator treffer(html.begin(), html.end(), bild), ende; treffer != ende;
         ++treffer) {
        bilder.push_back((*treffer)[1]);
    }
    return bilder;
}

struct Import {
    std::vector<std::string> karten; // template, question and answer, each ending in \x1f
    std::filesystem::path medien;    // the folder of the imported pictures
};

// Imports `pakete` one after the other into one collection with Mnemosyne's
// importer, in a folder beside the last, after checking the schema version
// that the importer ignores; the cards the collection then holds.
Import Importiere(const std::vector<std::filesystem::path>& pakete) {
    const char* bibliothek = std::getenv("MNEMOSYNE_PYTHONPATH");
    EXPECT_NE(bibliothek, nullptr) << "Start über mnemosyne_test.sh, das Mnemosyne bereitstellt.";
    if (bibliothek == nullptr) {
        return {};
    }
    std::string namen;
    for (const auto& paket : pakete) {
        const auto version = Befehl("cd " + paket.parent_path().string() + " && unzip -oq " +
                                    paket.filename().string() +
                                    " collection.anki2"
                                    " && sqlite3 collection.anki2 'select ver from col'");
        EXPECT_EQ(version.Ausgabe, "11\n") << paket;
        namen += paket.string() + " ";
    }

    const auto import =
        Befehl("PYTHONPATH=" + std::string{bibliothek} + " /usr/bin/python3 " + MNEMOSYNE_LESER +
               " " + namen + (pakete.back().parent_path() / "mnemosyne").string());
    EXPECT_EQ(import.Status, 0) << import.Ausgabe;
    if (import.Status != 0) {
        return {};
    }
    auto karten = Teile(import.Ausgabe, '\x1e');
    const std::filesystem::path medien = karten.back();
    karten.pop_back();
    return {karten, medien};
}

Import Importiere(const std::filesystem::path& paket) {
    return Importiere(std::vector{paket});
}

TEST(AnkiMnemosyne, ImportiertJedeKarteMitTextUndBild) {
    testhilfe::Ordner ordner;
    auto notizen = testhilfe::Beispielnotizen();
    // The same verb in another tense is a note of its own.
    auto vergangen = testhilfe::Notiz("entrer", "eintreten");
    vergangen.Zeit = Zeitform::PasseCompose;
    vergangen.Formen = {"je suis entré(e)",      "tu es entré(e)",        "il est entré",
                        "nous sommes entré(e)s", "vous êtes entré(e)(s)", "ils sont entrés"};
    vergangen.Bildname = Ankibildname("entrer", Zeitform::PasseCompose);
    notizen.push_back(std::move(vergangen));
    const auto paket = ordner.Pfad() / "verben.apkg";
    const auto fehler = testhilfe::SchreibeStapel(paket, "Verben", notizen);
    ASSERT_FALSE(fehler) << fehler->Meldung;

    const auto [karten, medien] = Importiere(paket);
    EXPECT_EQ(karten.size(), 2 * notizen.size());

    std::map<std::string, const Ankinotiz*> nachBild;
    for (const auto& notiz : notizen) {
        nachBild[notiz.Bildname] = &notiz;
    }
    std::set<std::pair<std::string, std::string>> gesehen;
    for (const auto& karte : karten) {
        const auto teile = Teile(karte, '\x1f');
        ASSERT_EQ(teile.size(), 4u) << karte;
        const auto& [vorlage, frage, antwort] = std::tie(teile[0], teile[1], teile[2]);
        const auto bilder = Bilder(antwort);
        ASSERT_EQ(bilder.size(), 1u) << antwort;
        ASSERT_TRUE(nachBild.contains(bilder[0])) << bilder[0];
        const Ankinotiz& notiz = *nachBild[bilder[0]];
        EXPECT_TRUE(gesehen.emplace(notiz.Bildname, vorlage).second) << notiz.Bildname;

        // Singular beside plural, row by row.
        std::vector<std::string> formen{notiz.Formen[0], notiz.Formen[3], notiz.Formen[1],
                                        notiz.Formen[4], notiz.Formen[2], notiz.Formen[5]};
        std::vector<std::string> vorderseite;
        if (vorlage == "Deutsch → Französisch") {
            // Anki shows the infinitive when there is no translation. Mnemosyne
            // wraps every field in a styled <span>, so that an empty field is
            // not empty to the template and the front stays blank.
            if (!notiz.Uebersetzung.empty()) {
                vorderseite.push_back(notiz.Uebersetzung);
            }
            formen.insert(formen.begin(), notiz.Infinitiv);
        } else {
            EXPECT_EQ(vorlage, "Infinitiv → Präsens");
            vorderseite.push_back(notiz.Infinitiv);
        }
        vorderseite.emplace_back(AngabeZu(notiz.Zeit).Name);
        EXPECT_EQ(Texte(frage), vorderseite) << vorlage << ": " << frage;
        EXPECT_EQ(Texte(antwort), formen) << vorlage << ": " << antwort;
    }
    for (const auto& notiz : notizen) {
        EXPECT_EQ(testhilfe::LiesDatei(medien / notiz.Bildname),
                  testhilfe::LiesDatei(notiz.Bilddatei))
            << notiz.Bildname;
    }
}

#ifdef KARTENWERKZEUG
// The card tool's deck of a small list, forms and pictures as another
// program reads them.
TEST(AnkiMnemosyne, LiestDenStapelDesKartenwerkzeugs) {
    testhilfe::Ordner ordner;
    std::ofstream(ordner.Pfad() / "liste") << "entrer\teintreten\nse laver;sich waschen\nxyz\n";
    const auto paket = ordner.Pfad() / "verben.apkg";
    const auto lauf =
        Befehl("env -u DISPLAY -u WAYLAND_DISPLAY '" KARTENWERKZEUG "' --anki " + paket.string() +
               " --liste " + (ordner.Pfad() / "liste").string() + " >/dev/null");
    ASSERT_EQ(lauf.Status, 1) << "xyz wird abgelehnt";
    ASSERT_EQ(Befehl("unzip -p " + paket.string() + " media").Ausgabe,
              R"({"0":"entrer.png","1":"se-laver.png"})");

    const auto [karten, medien] = Importiere(paket);
    ASSERT_EQ(karten.size(), 4u);
    std::map<std::string, std::vector<std::string>> praesens;
    for (const auto& karte : karten) {
        const auto teile = Teile(karte, '\x1f');
        ASSERT_EQ(teile.size(), 4u) << karte;
        if (teile[0] == "Infinitiv → Präsens") {
            const auto frage = Texte(teile[1]);
            ASSERT_EQ(frage.size(), 2u) << teile[1];
            EXPECT_EQ(frage[1], "Präsens") << teile[1];
            praesens[frage[0]] = Texte(teile[2]);
        }
    }
    EXPECT_EQ(
        praesens,
        (std::map<std::string, std::vector<std::string>>{
            {"entrer",
             {"j'entre", "nous entrons", "tu entres", "vous entrez", "il entre", "ils entrent"}},
            {"se laver",
             {"je me lave", "nous nous lavons", "tu te laves", "vous vous lavez", "il se lave",
              "ils se lavent"}}}));
    EXPECT_EQ(testhilfe::LiesDatei(medien / "entrer.png"),
              Befehl("unzip -p " + paket.string() + " 0").Ausgabe);
    EXPECT_EQ(testhilfe::LiesDatei(medien / "se-laver.png"),
              Befehl("unzip -p " + paket.string() + " 1").Ausgabe);
}

// A deck made in one tense and then in three into the same file: imported
// after the first, the second updates the notes of the first tense, with
// their new translations, instead of adding them once more.
TEST(AnkiMnemosyne, StapelInMehrZeitformenAktualisiertDieErsten) {
    testhilfe::Ordner ordner;
    const auto paket = ordner.Pfad() / "verben.apkg";
    const auto mache = [&](const std::string& zeiten, const std::string& eingaben) {
        return Befehl("env -u DISPLAY -u WAYLAND_DISPLAY '" KARTENWERKZEUG "' --anki " +
                      paket.string() + " --zeit " + zeiten + " " + eingaben + " >/dev/null")
            .Status;
    };
    ASSERT_EQ(mache("praesens", "'entrer eintreten' 'finir beenden'"), 0);
    const auto erst = ordner.Pfad() / "erst.apkg";
    std::filesystem::copy_file(paket, erst);
    ASSERT_EQ(mache("praesens,imparfait,passe-compose", "'entrer hineingehen' 'finir aufhören'"),
              0);

    const auto [karten, medien] = Importiere({erst, paket});
    std::multiset<std::vector<std::string>> vorderseiten;
    for (const auto& karte : karten) {
        const auto teile = Teile(karte, '\x1f');
        ASSERT_EQ(teile.size(), 4u) << karte;
        if (teile[0] == "Deutsch → Französisch") {
            vorderseiten.insert(Texte(teile[1]));
        }
    }
    EXPECT_EQ(karten.size(), 2u * 3 * 2);
    std::multiset<std::vector<std::string>> erwartet;
    for (const std::string uebersetzung : {"hineingehen", "aufhören"}) {
        for (const std::string zeit : {"Präsens", "Imparfait", "Passé composé"}) {
            erwartet.insert({uebersetzung, zeit});
        }
    }
    EXPECT_EQ(vorderseiten, erwartet);
}

// A deck with pronunciation: the importer takes each note's two sounds into
// its media folder with the pictures.
TEST(AnkiMnemosyne, LiestDieKlaengeDesKartenwerkzeugs) {
    testhilfe::Ordner ordner;
    const auto paket = ordner.Pfad() / "verben.apkg";
    const auto lauf = Befehl("env -u DISPLAY -u WAYLAND_DISPLAY '" KARTENWERKZEUG "' --anki " +
                             paket.string() + " --aussprache entrer naître >/dev/null");
    ASSERT_EQ(lauf.Status, 0);

    const auto [karten, medien] = Importiere(paket);
    ASSERT_EQ(karten.size(), 4u);
    // Every answer shows the transcription and plays both sounds.
    const std::map<std::string, std::string> lautschrift{{"entrer", "ɑ̃tʁˈe"}, {"naître", "nˈɛtʁ"}};
    std::map<std::string, int> antworten;
    for (const auto& karte : karten) {
        const auto antwort = Teile(karte, '\x1f')[2];
        for (const auto& [verb, umschrift] : lautschrift) {
            const auto namen = Ankiklangnamen(verb);
            if (antwort.find("<audio src=\"" + namen[0] + "\"><audio src=\"" + namen[1] + "\">") !=
                std::string::npos) {
                const auto texte = Texte(antwort);
                EXPECT_NE(std::ranges::find(texte, umschrift), texte.end()) << antwort;
                ++antworten[verb];
            }
        }
    }
    EXPECT_EQ(antworten, (std::map<std::string, int>{{"entrer", 2}, {"naître", 2}}));
    const auto liste = Befehl("unzip -p " + paket.string() + " media").Ausgabe;
    static const std::regex eintrag("\"([0-9]+)\":\"([^\"]*\\.ogg)\"");
    std::size_t klaenge = 0;
    for (std::sregex_iterator treffer(liste.begin(), liste.end(), eintrag), ende; treffer != ende;
         ++treffer, ++klaenge) {
        EXPECT_EQ(testhilfe::LiesDatei(medien / (*treffer)[2].str()),
                  Befehl("unzip -p " + paket.string() + " " + (*treffer)[1].str()).Ausgabe)
            << (*treffer)[2];
    }
    EXPECT_EQ(klaenge, 4u) << liste;
}
#endif

} // namespace
} // namespace tormelin
