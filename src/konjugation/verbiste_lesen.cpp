#include "grundlage/text.h"
#include "konjugation/verbiste.h"

#include <algorithm>
#include <libxml/xmlreader.h>
#include <limits>
#include <memory>
#include <ranges>
#include <unordered_map>
#include <vector>
#include <verbiste/FrenchVerbDictionary.h>

namespace tormelin {
namespace {

// The library's own dictionary reads every tense and mood and builds an
// index for analysing conjugated forms, which takes about 50 ms here. The
// card needs only the simple tenses and the past participle, so the files
// are streamed and the rest skipped.
class Leser {
  public:
    explicit Leser(const std::string& datei)
        : leser_(xmlReaderForFile(datei.c_str(), nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                                      XML_PARSE_NOBLANKS),
                 &xmlFreeTextReader) {}

    // Moves to the next node; false at the end or on a parse error, which
    // Fehlerfrei() then tells apart.
    bool Weiter() {
        if (!leser_) {
            return false;
        }
        if (uebersprungen_) {
            uebersprungen_ = false;
        } else {
            status_ = xmlTextReaderRead(leser_.get());
        }
        return status_ == 1;
    }
    // Skips the current element's subtree; the next Weiter() stays on the
    // node behind it.
    void Ueberspringe() {
        status_ = xmlTextReaderNext(leser_.get());
        uebersprungen_ = true;
    }
    bool Fehlerfrei() const { return leser_ && status_ == 0; }

    bool Beginn(std::string_view name) const {
        return Typ() == XML_READER_TYPE_ELEMENT && Name() == name;
    }
    bool Ende(std::string_view name) const {
        return Typ() == XML_READER_TYPE_END_ELEMENT && Name() == name;
    }
    bool Leer() const { return xmlTextReaderIsEmptyElement(leser_.get()) == 1; }
    int Typ() const { return xmlTextReaderNodeType(leser_.get()); }
    bool IstText() const { return Typ() == XML_READER_TYPE_TEXT; }
    std::string_view Name() const { return Zeichen(xmlTextReaderConstLocalName(leser_.get())); }
    std::string_view Wert() const { return Zeichen(xmlTextReaderConstValue(leser_.get())); }
    std::string Attribut(const char* name) const {
        const std::unique_ptr<xmlChar, decltype(xmlFree)> wert(
            xmlTextReaderGetAttribute(leser_.get(), reinterpret_cast<const xmlChar*>(name)),
            xmlFree);
        return wert ? std::string(Zeichen(wert.get())) : std::string();
    }

  private:
    static std::string_view Zeichen(const xmlChar* text) {
        return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
    }

    std::unique_ptr<xmlTextReader, decltype(&xmlFreeTextReader)> leser_;
    int status_ = 0;
    bool uebersprungen_ = false;
};

// Where a template holds a simple tense of the card: the mood's element
// and the tense's element within it.
struct Zeitort {
    EinfacheZeit Gelesen;
    std::string_view Modus;
    std::string_view Zeit;
};
constexpr std::array<Zeitort, EinfacheZeitenzahl> Zeitorte{{
    {EinfacheZeit::Praesens, "indicative", "present"},
    {EinfacheZeit::Imparfait, "indicative", "imperfect"},
    {EinfacheZeit::FuturSimple, "indicative", "future"},
    {EinfacheZeit::Conditionnel, "conditional", "present"},
    {EinfacheZeit::Subjonctif, "subjunctive", "present"},
    {EinfacheZeit::PasseSimple, "indicative", "simple-past"},
    {EinfacheZeit::SubjonctifImparfait, "subjunctive", "imperfect"},
    {EinfacheZeit::Imperatif, "imperative", "imperative-present"},
}};
static_assert(FolgtDerAufzaehlung(Zeitorte, &Zeitort::Gelesen),
              "Zeitorte follows the order of EinfacheZeit");
constexpr std::array<std::string_view, 5> Modi{"indicative", "conditional", "subjunctive",
                                               "imperative", "participle"};
// The data's imperative lists tu, nous and vous; the card's rows are the
// six persons.
constexpr std::array<std::size_t, 3> Befehlspersonen{1, 3, 4};

// Templates whose first variant is not the standard form: "je dépèce" (not
// "dépece"), "vous prédisez" (not "prédites"). Their second variant is taken.
constexpr std::array<std::string_view, 2> ZweiteVarianteRichtig{"dép:ecer", "préd:ire"};

using Stueck = VerbisteDaten::Stueck;
using Vorlage = VerbisteDaten::Vorlage;
using Verb = VerbisteDaten::Verb;
using Endung = VerbisteDaten::Endung;

// The tables read from the files, and the text block they point into.
struct Gelesen {
    std::string Text;
    std::vector<Vorlage> Vorlagen;
    std::vector<Verb> Verben;
    std::vector<Endung> Endungen;

    Stueck Lege(std::string_view text) {
        const Stueck stueck{static_cast<std::uint32_t>(Text.size()),
                            static_cast<std::uint32_t>(text.size())};
        Text += text;
        return stueck;
    }
    std::string_view TextVon(Stueck stueck) const {
        return std::string_view(Text).substr(stueck.Anfang, stueck.Laenge);
    }
};

using Vorlagennummern = std::unordered_map<std::string, std::uint16_t>;

// One tense element: the first variant of each person, or the second
// where the template's first is wrong.
void LiesPersonen(Leser& leser, bool zweiteVariante, Gelesen& gelesen,
                  std::array<VerbisteDaten::Form, 6>& formen) {
    if (leser.Leer()) {
        return;
    }
    const std::string element(leser.Name());
    int person = -1;
    int variante = 0;
    while (leser.Weiter() && !leser.Ende(element)) {
        if (leser.Beginn("p")) {
            ++person;
            variante = 0;
        } else if (leser.Beginn("i") && person >= 0 && person < 6) {
            ++variante;
            VerbisteDaten::Form& form = formen[static_cast<std::size_t>(person)];
            bool nehmen = !form.Vorhanden || (zweiteVariante && variante == 2);
            // "<i></i>" is a form too: "il bat" is the stem alone.
            form.Vorhanden = true;
            if (leser.Leer()) {
                continue;
            }
            while (leser.Weiter() && !leser.Ende("i")) {
                if (nehmen && leser.IstText()) {
                    form.Text = gelesen.Lege(leser.Wert());
                    nehmen = false;
                }
            }
        }
    }
}

// One <template> element. False when its name says nothing about the ending
// it replaces, or when its number would not fit the verbs' template number.
bool LiesVorlage(Leser& leser, Gelesen& gelesen, Vorlagennummern& nummern) {
    const std::string name = leser.Attribut("name");
    const auto doppelpunkt = name.find(':');
    if (doppelpunkt == std::string::npos ||
        gelesen.Vorlagen.size() > std::numeric_limits<std::uint16_t>::max()) {
        return false;
    }
    nummern.emplace(name, static_cast<std::uint16_t>(gelesen.Vorlagen.size()));
    Vorlage& vorlage = gelesen.Vorlagen.emplace_back();
    vorlage.Endung = gelesen.Lege(std::string_view(name).substr(doppelpunkt + 1));
    const bool zweiteVariante =
        std::ranges::find(ZweiteVarianteRichtig, name) != ZweiteVarianteRichtig.end();
    if (leser.Leer()) {
        return true;
    }
    // The mood element that the reader is in, when the card needs it.
    std::string_view modus;
    while (leser.Weiter() && !leser.Ende("template")) {
        if (!modus.empty() && leser.Ende(modus)) {
            modus = {};
            continue;
        }
        if (leser.Typ() != XML_READER_TYPE_ELEMENT) {
            continue;
        }
        const std::string_view name = leser.Name();
        if (modus.empty()) {
            const auto gebraucht = std::ranges::find(Modi, name);
            if (gebraucht == Modi.end() || leser.Leer()) {
                leser.Ueberspringe();
            } else {
                modus = *gebraucht;
            }
            continue;
        }
        const auto ort = std::ranges::find_if(
            Zeitorte, [&](const Zeitort& ort) { return ort.Modus == modus && ort.Zeit == name; });
        if (ort != Zeitorte.end() && ort->Gelesen == EinfacheZeit::Imperatif) {
            std::array<VerbisteDaten::Form, 6> gelistet{};
            LiesPersonen(leser, zweiteVariante, gelesen, gelistet);
            auto& personen = vorlage.Zeiten[static_cast<std::size_t>(ort->Gelesen)];
            for (std::size_t stelle = 0; stelle < Befehlspersonen.size(); ++stelle) {
                personen[Befehlspersonen[stelle]] = gelistet[stelle];
            }
        } else if (ort != Zeitorte.end()) {
            LiesPersonen(leser, zweiteVariante, gelesen,
                         vorlage.Zeiten[static_cast<std::size_t>(ort - Zeitorte.begin())]);
        } else if (modus == "participle" && name == "past-participle") {
            // Its first person is the masculine singular.
            std::array<VerbisteDaten::Form, 6> partizipien{};
            LiesPersonen(leser, false, gelesen, partizipien);
            vorlage.Partizip = partizipien[0];
        } else {
            leser.Ueberspringe();
        }
    }
    return true;
}

std::optional<Vorlagennummern> LiesVorlagen(const std::string& datei, Gelesen& gelesen) {
    Leser leser(datei);
    Vorlagennummern nummern;
    while (leser.Weiter()) {
        if (leser.Beginn("template") && !LiesVorlage(leser, gelesen, nummern)) {
            return std::nullopt;
        }
    }
    if (!leser.Fehlerfrei() || gelesen.Vorlagen.empty()) {
        return std::nullopt;
    }
    return nummern;
}

// One <v> element. False when it names no template or one that the
// templates file lacks.
bool LiesVerb(Leser& leser, const Vorlagennummern& nummern, Gelesen& gelesen) {
    Verb verb;
    bool mitVorlage = false;
    std::string_view feld;
    const bool leer = leser.Leer();
    while (!leer && leser.Weiter() && !leser.Ende("v")) {
        if (leser.Beginn("i") || leser.Beginn("t")) {
            feld = leser.Name();
        } else if (leser.Beginn("aspirate-h")) {
            verb.AspiriertesH = true;
        } else if (leser.IstText() && feld == "i") {
            verb.Infinitiv = gelesen.Lege(leser.Wert());
        } else if (leser.IstText() && feld == "t") {
            const auto nummer = nummern.find(std::string(leser.Wert()));
            if (nummer == nummern.end()) {
                return false;
            }
            verb.Vorlage = nummer->second;
            mitVorlage = true;
        } else if (leser.Typ() == XML_READER_TYPE_END_ELEMENT) {
            feld = {};
        }
    }
    gelesen.Verben.push_back(verb);
    return mitVorlage;
}

bool LiesVerben(const std::string& datei, const Vorlagennummern& nummern, Gelesen& gelesen) {
    Leser leser(datei);
    while (leser.Weiter()) {
        if (leser.Beginn("v") && !LiesVerb(leser, nummern, gelesen)) {
            return false;
        }
    }
    return leser.Fehlerfrei() && !gelesen.Verben.empty();
}

// Drops the verbs that do not end as their template says, since it cannot
// conjugate them, sorts the rest and indexes them by their endings.
void BaueEndungsindex(Gelesen& gelesen) {
    std::erase_if(gelesen.Verben, [&](const Verb& verb) {
        return !gelesen.TextVon(verb.Infinitiv)
                    .ends_with(gelesen.TextVon(gelesen.Vorlagen[verb.Vorlage].Endung));
    });
    std::ranges::sort(gelesen.Verben, {},
                      [&](const Verb& verb) { return gelesen.TextVon(verb.Infinitiv); });

    gelesen.Endungen.reserve(gelesen.Verben.size());
    for (const Verb& verb : gelesen.Verben) {
        const std::string umgekehrt = VerbisteDaten::Umgekehrt(gelesen.TextVon(verb.Infinitiv));
        gelesen.Endungen.push_back({gelesen.Lege(umgekehrt), verb.Vorlage});
    }
    std::ranges::sort(gelesen.Endungen, {}, [&](const Endung& endung) {
        return std::pair(gelesen.TextVon(endung.Umgekehrt), endung.Vorlage);
    });
}

} // namespace

VerbisteDaten::Dateien VerbisteDaten::StandardDateien() {
    Dateien dateien;
    verbiste::FrenchVerbDictionary::getXMLFilenames(dateien.Vorlagen, dateien.Verben,
                                                    verbiste::FrenchVerbDictionary::FRENCH);
    return dateien;
}

std::optional<VerbisteDaten> VerbisteDaten::Lade(const Dateien& dateien) {
    auto gelesen = std::make_shared<Gelesen>();
    const auto nummern = LiesVorlagen(dateien.Vorlagen, *gelesen);
    if (!nummern || !LiesVerben(dateien.Verben, *nummern, *gelesen)) {
        return std::nullopt;
    }
    BaueEndungsindex(*gelesen);
    // The tables point into the text block by 32-bit positions.
    if (gelesen->Text.size() > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    const Tabelle tabelle{gelesen->Text, gelesen->Vorlagen, gelesen->Verben, gelesen->Endungen};
    return VerbisteDaten(std::move(gelesen), tabelle);
}
} // namespace tormelin
