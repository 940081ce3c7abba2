#include "konjugation/verbiste.h"

#include "konjugation/text.h"

#include <algorithm>
#include <iostream>
#include <libxml/xmlreader.h>
#include <memory>
#include <ranges>
#include <unordered_map>
#include <verbiste/FrenchVerbDictionary.h>

namespace tormelin {
namespace {

// The library's own dictionary reads every tense and builds an index for
// analysing conjugated forms, which takes about 50 ms here. The card needs
// only the present indicative, so the files are streamed and the rest skipped.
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

// The elements of a template that hold no present indicative.
bool OhneIndikativPraesens(std::string_view name) {
    return name == "infinitive" || name == "conditional" || name == "subjunctive" ||
           name == "imperative" || name == "participle" || name == "imperfect" ||
           name == "future" || name == "simple-past";
}

// Templates whose first variant is not the standard form: "je dépèce" (not
// "dépece"), "vous prédisez" (not "prédites"). Their second variant is taken.
constexpr std::array<std::string_view, 2> ZweiteVarianteRichtig{"dép:ecer", "préd:ire"};

// Verbs of the weather, which have only "il": the data conjugates them fully.
constexpr std::array<std::string_view, 11> Unpersoenlich{
    "bruiner",   "brouillasser", "crachiner", "grêler", "neiger",    "pleuvasser",
    "pleuviner", "pleuvioter",   "pleuvoter", "venter", "verglacer",
};

// Listed verbs whose forms the data gets wrong: "matir" follows "finir",
// not "partir"; "accroître" and "décroître" keep the circumflex only before
// t; "advenir" has "ils adviennent" and "enclore" has "nous enclosons";
// "chevrer" takes the grave accent as "lever" does.
struct Berichtigung {
    std::string_view Verb;
    std::array<std::string_view, 6> Formen;
};
constexpr std::array<Berichtigung, 6> Berichtigungen{{
    {"matir", {"matis", "matis", "matit", "matissons", "matissez", "matissent"}},
    {"accroître", {"accrois", "accrois", "accroît", "accroissons", "accroissez", "accroissent"}},
    {"décroître", {"décrois", "décrois", "décroît", "décroissons", "décroissez", "décroissent"}},
    {"advenir", {"", "", "advient", "", "", "adviennent"}},
    {"enclore", {"enclos", "enclos", "enclôt", "enclosons", "enclosez", "enclosent"}},
    {"chevrer", {"chèvre", "chèvres", "chèvre", "chevrons", "chevrez", "chèvrent"}},
}};

std::string Umgekehrt(std::string_view text) {
    return {text.rbegin(), text.rend()};
}

// Bytes that the last `zeichen` characters of `text` take.
std::size_t BytesDerLetzten(std::string_view text, std::size_t zeichen) {
    std::size_t bytes = 0;
    while (zeichen > 0 && bytes < text.size()) {
        ++bytes;
        if ((static_cast<unsigned char>(text[text.size() - bytes]) & 0xC0) != 0x80) {
            --zeichen;
        }
    }
    return bytes;
}

std::size_t GemeinsamerAnfang(std::string_view a, std::string_view b) {
    return static_cast<std::size_t>(std::ranges::mismatch(a, b).in1 - a.begin());
}

} // namespace

VerbisteDaten::Dateien VerbisteDaten::StandardDateien() {
    Dateien dateien;
    verbiste::FrenchVerbDictionary::getXMLFilenames(dateien.Vorlagen, dateien.Verben,
                                                    verbiste::FrenchVerbDictionary::FRENCH);
    return dateien;
}

std::optional<VerbisteDaten> VerbisteDaten::Lade(const Dateien& dateien) {
    VerbisteDaten daten;
    std::unordered_map<std::string, std::uint16_t> vorlagenNummer;

    Leser vorlagen(dateien.Vorlagen);
    Vorlage* vorlage = nullptr;
    bool imIndikativ = false;
    bool imPraesens = false;
    int person = -1;
    std::array<bool, 6> mitForm{};
    std::array<int, 6> varianten{};
    bool zweiteVariante = false;
    bool inForm = false;
    while (vorlagen.Weiter()) {
        if (vorlagen.Beginn("template")) {
            const std::string name = vorlagen.Attribut("name");
            const auto doppelpunkt = name.find(':');
            if (doppelpunkt == std::string::npos) {
                return std::nullopt;
            }
            vorlagenNummer.emplace(name, static_cast<std::uint16_t>(daten.vorlagen_.size()));
            vorlage = &daten.vorlagen_.emplace_back();
            vorlage->Endung = name.substr(doppelpunkt + 1);
            mitForm = {};
            varianten = {};
            zweiteVariante =
                std::ranges::find(ZweiteVarianteRichtig, name) != ZweiteVarianteRichtig.end();
        } else if (vorlage && vorlagen.Beginn("indicative")) {
            imIndikativ = true;
        } else if (vorlage && vorlagen.Ende("indicative")) {
            imIndikativ = false;
            vorlage->Vorhanden = mitForm;
        } else if (vorlagen.IstText() && inForm && person >= 0 && person < 6 &&
                   (!mitForm[person] || (zweiteVariante && varianten[person] == 2))) {
            vorlage->Endungen[person] = vorlagen.Wert();
            mitForm[person] = true;
        } else if (imIndikativ && vorlagen.Beginn("present")) {
            imPraesens = true;
            person = -1;
        } else if (imPraesens && vorlagen.Ende("present")) {
            imPraesens = false;
        } else if (imPraesens && vorlagen.Beginn("p")) {
            ++person;
        } else if (imPraesens && vorlagen.Beginn("i")) {
            // "<i></i>" is a form too: "il bat" is the stem alone.
            if (person >= 0 && person < 6 && !mitForm[person] && vorlagen.Leer()) {
                mitForm[person] = true;
            }
            if (person >= 0 && person < 6) {
                ++varianten[person];
            }
            inForm = !vorlagen.Leer();
        } else if (vorlagen.Ende("i")) {
            if (imPraesens && person >= 0 && person < 6) {
                mitForm[person] = true;
            }
            inForm = false;
        } else if (vorlagen.Typ() == XML_READER_TYPE_ELEMENT &&
                   OhneIndikativPraesens(vorlagen.Name())) {
            vorlagen.Ueberspringe();
        }
    }
    if (!vorlagen.Fehlerfrei() || daten.vorlagen_.empty()) {
        return std::nullopt;
    }

    Leser verben(dateien.Verben);
    Verb* verb = nullptr;
    std::string_view feld;
    while (verben.Weiter()) {
        if (verben.Beginn("v")) {
            verb = &daten.verben_.emplace_back();
        } else if (verb && (verben.Beginn("i") || verben.Beginn("t"))) {
            feld = verben.Name();
        } else if (verb && verben.Beginn("aspirate-h")) {
            verb->AspiriertesH = true;
        } else if (verb && verben.IstText() && feld == "i") {
            verb->Infinitiv = verben.Wert();
        } else if (verb && verben.IstText() && feld == "t") {
            const auto nummer = vorlagenNummer.find(std::string(verben.Wert()));
            if (nummer == vorlagenNummer.end()) {
                return std::nullopt;
            }
            verb->Vorlage = nummer->second;
        } else if (verben.Typ() == XML_READER_TYPE_END_ELEMENT) {
            feld = {};
        }
    }
    if (!verben.Fehlerfrei() || daten.verben_.empty()) {
        return std::nullopt;
    }
    // A verb that does not end as its template says cannot be conjugated by it.
    std::erase_if(daten.verben_, [&](const Verb& v) {
        return !v.Infinitiv.ends_with(daten.vorlagen_[v.Vorlage].Endung);
    });
    std::ranges::sort(daten.verben_, {}, &Verb::Infinitiv);

    std::vector<std::pair<std::string, std::uint16_t>> umgekehrt;
    umgekehrt.reserve(daten.verben_.size());
    for (const Verb& v : daten.verben_) {
        umgekehrt.emplace_back(Umgekehrt(v.Infinitiv), v.Vorlage);
    }
    std::ranges::sort(umgekehrt);
    daten.umgekehrt_.reserve(umgekehrt.size());
    daten.umgekehrtVorlage_.reserve(umgekehrt.size());
    for (auto& [text, nummer] : umgekehrt) {
        daten.umgekehrt_.push_back(std::move(text));
        daten.umgekehrtVorlage_.push_back(nummer);
    }
    return daten;
}

const VerbisteDaten* VerbisteDaten::Gemeinsam() {
    // A function-local static: loaded once, thread-safe, freed at exit.
    static const std::optional<VerbisteDaten> daten = [] {
        const Dateien dateien = StandardDateien();
        auto geladen = Lade(dateien);
        if (!geladen) {
            std::cerr << "tormelin: Die Verbiste-Daten (" << dateien.Vorlagen << ", "
                      << dateien.Verben
                      << ") fehlen oder sind unlesbar; es gelten nur die eingebauten Verbtabellen "
                         "und Regeln.\n";
        }
        return geladen;
    }();
    return daten ? &*daten : nullptr;
}

bool VerbisteDaten::OhnePraesens(const Vorlage& vorlage) {
    return std::ranges::none_of(vorlage.Vorhanden, std::identity{});
}

VerbisteDaten::Sechs VerbisteDaten::Bilde(std::string_view Verb, const Vorlage& vorlage) {
    const std::string_view stamm = Verb.substr(0, Verb.size() - vorlage.Endung.size());
    Sechs formen;
    for (std::size_t person = 0; person < formen.size(); ++person) {
        if (vorlage.Vorhanden[person]) {
            formen[person] = std::string(stamm) + vorlage.Endungen[person];
        }
    }
    return formen;
}

std::optional<VerbisteDaten::Treffer> VerbisteDaten::Suche(std::string_view Verb) const {
    const auto gefunden = std::ranges::lower_bound(verben_, Verb, {}, &Verb::Infinitiv);
    if (gefunden == verben_.end() || gefunden->Infinitiv != Verb) {
        return std::nullopt;
    }
    Treffer treffer{Bilde(Verb, vorlagen_[gefunden->Vorlage]), gefunden->AspiriertesH};
    if (std::ranges::find(Unpersoenlich, Verb) != Unpersoenlich.end()) {
        treffer.Formen = {"", "", treffer.Formen[2], "", "", ""};
    }
    if (const auto berichtigt = std::ranges::find(Berichtigungen, Verb, &Berichtigung::Verb);
        berichtigt != Berichtigungen.end()) {
        std::ranges::copy(berichtigt->Formen, treffer.Formen.begin());
    }
    return treffer;
}

std::optional<VerbisteDaten::Sechs> VerbisteDaten::Analog(std::string_view Verb) const {
    if (!(Verb.ends_with("er") || Verb.ends_with("re") || Verb.ends_with("ir"))) {
        return std::nullopt;
    }
    const std::string gesucht = Umgekehrt(Verb);
    const auto stelle = std::ranges::lower_bound(umgekehrt_, gesucht);
    std::size_t gemeinsam = 0;
    if (stelle != umgekehrt_.end()) {
        gemeinsam = GemeinsamerAnfang(gesucht, *stelle);
    }
    if (stelle != umgekehrt_.begin()) {
        gemeinsam = std::max(gemeinsam, GemeinsamerAnfang(gesucht, *std::prev(stelle)));
    }
    // The shared ending as whole characters, and never the whole verb: "tir"
    // is no prefixed "sortir".
    const std::size_t zeichen = Zeichenzahl(Verb);
    std::size_t laenge = std::min(Zeichenzahl(Verb.substr(Verb.size() - gemeinsam)), zeichen - 1);
    while (laenge > 0 && BytesDerLetzten(Verb, laenge) > gemeinsam) {
        --laenge;
    }

    std::vector<std::uint32_t> stimmen(vorlagen_.size());
    for (; laenge >= 3; --laenge) {
        const std::size_t bytes = BytesDerLetzten(Verb, laenge);
        const std::string_view ende = std::string_view(gesucht).substr(0, bytes);
        const auto anfang = std::ranges::lower_bound(umgekehrt_, ende);
        std::ranges::fill(stimmen, 0);
        bool gewaehlt = false;
        for (auto i = static_cast<std::size_t>(anfang - umgekehrt_.begin());
             i < umgekehrt_.size() && umgekehrt_[i].starts_with(ende); ++i) {
            const std::uint16_t nummer = umgekehrtVorlage_[i];
            const Vorlage& vorlage = vorlagen_[nummer];
            if (vorlage.Endung.size() < bytes && !OhnePraesens(vorlage)) {
                ++stimmen[nummer];
                gewaehlt = true;
            }
        }
        if (gewaehlt) {
            const auto sieger = std::ranges::max_element(stimmen);
            return Bilde(Verb, vorlagen_[static_cast<std::size_t>(sieger - stimmen.begin())]);
        }
    }
    return std::nullopt;
}

} // namespace tormelin
