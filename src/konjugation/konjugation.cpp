#include "konjugation/konjugation.h"

#include "grundlage/eingabe.h"
#include "grundlage/phrase.h"
#include "grundlage/reflexiv.h"
#include "grundlage/text.h"
#include "konjugation/verbiste.h"
#include "verben/verben.h"

#include <algorithm>

namespace tormelin {
namespace {

bool IstEintrag(std::string_view Verb, auto const& tabelle) {
    const std::string klein = Kleinschreibung(Verb);
    return std::ranges::find(tabelle, klein) != tabelle.end();
}

struct Muster {
    std::string_view Endung;
    long AbgeschnitteneZeichen;
    std::array<std::string_view, 6> Endungen;
};

constexpr Muster ErMuster{"er", 2, {"e", "es", "e", "ons", "ez", "ent"}};
constexpr Muster ReMuster{"re", 2, {"s", "s", "", "ons", "ez", "ent"}};
constexpr Muster IrMuster{"ir", 1, {"s", "s", "t", "ssons", "ssez", "ssent"}};
constexpr Muster PartirMuster{"ir", 3, {"s", "s", "t", "ons", "ez", "ent"}};

// The forms of the three regular patterns and of the "partir" kind; false
// when the verb ends in none of them.
bool NachMuster(const std::string& Verb, long laenge, std::array<std::string, 6>& Formen) {
    const std::string endung = Zeichenbereich(Verb, laenge - 1, laenge);
    const Muster* muster = nullptr;
    if (endung == ErMuster.Endung) {
        muster = &ErMuster;
    } else if (endung == ReMuster.Endung) {
        muster = &ReMuster;
    } else if (endung == IrMuster.Endung) {
        muster = StammErweitert(Verb) ? &PartirMuster : &IrMuster;
    } else {
        return false;
    }
    const std::string stamm = Zeichenbereich(Verb, 1, laenge - muster->AbgeschnitteneZeichen);
    // "partir" keeps its t in the plural: "nous partons".
    const std::string konsonant =
        muster == &PartirMuster ? Zeichenbereich(Verb, laenge - 2, laenge - 2) : "";
    for (std::size_t person = 0; person < 6; ++person) {
        Formen[person] =
            stamm + (person >= 3 ? konsonant : "") + std::string(muster->Endungen[person]);
    }
    return true;
}

// The forms from the Verbiste data: the verb itself, or a listed verb with
// the same ending. False when the data is missing or knows neither.
bool AusVerbiste(const std::string& Verb, std::array<std::string, 6>& Formen, bool& aspiriertesH) {
    const VerbisteDaten* daten = VerbisteDaten::Gemeinsam();
    if (daten == nullptr) {
        return false;
    }
    if (auto treffer = daten->Suche(Verb)) {
        Formen = std::move(treffer->Formen);
        aspiriertesH = treffer->AspiriertesH;
        return true;
    }
    if (auto formen = daten->Analog(Verb)) {
        Formen = std::move(*formen);
        return true;
    }
    return false;
}

// The forms of an infinitive on its own: tables, Verbiste data, rules. False
// when none applies or the verb has no form at all.
bool Praesens(const std::string& Verb, std::array<std::string, 6>& Formen, bool& aspiriertesH) {
    const auto laenge = static_cast<long>(Zeichenzahl(Verb));
    if (laenge < 3) {
        return false;
    }
    SucheInDatenbank(Verb, Formen);
    if (Formen[0].empty() && !AusVerbiste(Verb, Formen, aspiriertesH) &&
        !NachMuster(Verb, laenge, Formen)) {
        return false;
    }
    return !std::ranges::all_of(Formen, [](const std::string& form) { return form.empty(); });
}

// Verbs of movement and change of state form their compound tenses with
// être (the grammar's "maison d'être" list), and so do the derived verbs
// that keep the meaning. Those that take either auxiliary, such as "monter"
// or "sortir", are given with être, as learners meet them first.
constexpr std::array<std::string_view, 30> EtreVerben{
    "advenir",   "aller",      "arriver",  "descendre",   "devenir",   "décéder",
    "entrer",    "intervenir", "monter",   "mourir",      "naître",    "partir",
    "parvenir",  "passer",     "provenir", "redescendre", "redevenir", "remonter",
    "renaître",  "rentrer",    "repartir", "ressortir",   "rester",    "retomber",
    "retourner", "revenir",    "sortir",   "survenir",    "tomber",    "venir",
};

// A simple tense from the data: the verb itself or a listed verb with the
// same ending.
bool Einfach(const VerbisteDaten& daten, const std::string& Verb, EinfacheZeit zeit,
             std::array<std::string, 6>& Formen) {
    if (auto treffer = daten.Suche(Verb, zeit)) {
        Formen = std::move(treffer->Formen);
        return true;
    }
    if (auto formen = daten.Analog(Verb, zeit)) {
        Formen = std::move(*formen);
        return true;
    }
    return false;
}

// The forms of the verb in a tense other than the present, whose forms
// Formen holds. The compound tenses put the auxiliary before the past
// participle; a periphrastic tense leaves the second verb alone ("vais",
// "viens"), and Konjugiere puts the infinitive behind it. A simple tense
// has the persons of the present; a compound one every person, as the
// auxiliary has them all ("clore": "nous avons clos"), unless the present
// has only the third persons: "falloir" and "pleuvoir" are impersonal. The
// imperative needs all its persons from the data: "pouvoir" has none and is
// refused, as is an impersonal verb. False when the data cannot give them.
bool InZeit(const std::string& Verb, Zeitform zeit, bool reflexiv,
            std::array<std::string, 6>& Formen) {
    const VerbisteDaten* daten = VerbisteDaten::Gemeinsam();
    if (daten == nullptr) {
        return false;
    }
    std::array<std::string, 6> neu;
    const Zeitangabe& angabe = AngabeZu(zeit);
    if (angabe.Art == Bildung::Einfach || angabe.Art == Bildung::Befehl) {
        if (!Einfach(*daten, Verb, angabe.Gelesen, neu)) {
            return false;
        }
    } else if (angabe.Art == Bildung::Umschreibung) {
        const Zeitname& namen = Paar.Zeiten[static_cast<std::size_t>(zeit)];
        if (!Einfach(*daten, std::string(namen.Umschreibungsverb), angabe.Gelesen, neu)) {
            return false;
        }
    } else {
        const auto partizip = daten->Partizip(Verb);
        const bool mitEtre = reflexiv || std::ranges::find(EtreVerben, Verb) != EtreVerben.end();
        if (!partizip || !Einfach(*daten, mitEtre ? "être" : "avoir", angabe.Gelesen, neu)) {
            return false;
        }
        for (std::size_t person = 0; person < neu.size(); ++person) {
            // Learner material shows the agreement with être as "(e)" and "(e)s".
            const std::string_view angleichung = !mitEtre ? "" : person < 3 ? "(e)" : "(e)s";
            neu[person].append(" ").append(*partizip).append(angleichung);
        }
    }
    const bool unpersoenlich =
        Formen[0].empty() && Formen[1].empty() && Formen[3].empty() && Formen[4].empty();
    if (angabe.Art == Bildung::Befehl) {
        for (std::size_t person = 0; person < neu.size(); ++person) {
            if (unpersoenlich || (HatPerson(zeit, person) && neu[person].empty())) {
                return false;
            }
        }
        Formen = std::move(neu);
        return true;
    }
    const bool wieImPraesens = angabe.Art == Bildung::Einfach || unpersoenlich;
    for (std::size_t person = 0; person < neu.size(); ++person) {
        const bool fehlt = wieImPraesens && Formen[person].empty();
        Formen[person] = fehlt ? std::string() : std::move(neu[person]);
    }
    return !std::ranges::all_of(Formen, [](const std::string& form) { return form.empty(); });
}

} // namespace

std::string Ablehnungsgrund(std::string_view Eingabe, Zeitform Zeit) {
    if (Zeit != Zeitform::Praesens && Konjugiere(Eingabe, false)) {
        return "Dieses Verb hat im " + std::string(AngabeZu(Zeit).Name) + " keine Formen.";
    }
    return std::string(NichtUnterstuetzt);
}

void SucheInDatenbank(std::string Verb, std::array<std::string, 6>& Formen) {
    std::string_view Vorsilbe;
    std::string gesucht = Kleinschreibung(Verb);
    for (const auto& zeile : verben::VorsilbenVerben) {
        if (zeile.Infinitiv == gesucht) {
            gesucht = zeile.Grundverb;
            Vorsilbe = zeile.Vorsilbe;
            break;
        }
    }
    for (const auto& zeile : verben::UnregelmaessigeVerben) {
        if (zeile.Infinitiv == gesucht) {
            for (std::size_t person = 0; person < Formen.size(); ++person) {
                Formen[person] = std::string(Vorsilbe) + std::string(zeile.Formen[person]);
            }
            return;
        }
    }
}

bool Konsonantisch(std::string_view Verb) {
    return IstEintrag(Verb, verben::KonsonantischeVerben);
}

bool StammErweitert(std::string_view Verb) {
    return IstEintrag(Verb, verben::StammErweiterteVerben);
}

std::optional<Kartendaten> Konjugiere(std::string_view Eingabe, bool KonsonantischesH,
                                      Zeitform Zeit, bool Verneint) {
    const auto teile = ZerlegeEingabe(Eingabe);
    const auto& reflexiv = teile.Reflexiv;
    // Only the verb is lower-cased; the translation behind it is German and
    // keeps its capitals ("Angst haben").
    Kartendaten karte;
    karte.Verb = Kleinschreibung(teile.Phrase);
    karte.Ergaenzung = Kleinschreibung(teile.Ergaenzung);
    karte.Zusatz = std::string(teile.Rest);
    const std::string infinitiv = Kleinschreibung(teile.Infinitiv);
    bool aspiriertesH = false;
    if (!Praesens(infinitiv, karte.Formen, aspiriertesH) ||
        (Zeit != Zeitform::Praesens &&
         !InZeit(infinitiv, Zeit, reflexiv.has_value(), karte.Formen))) {
        return std::nullopt;
    }
    karte.Zeit = Zeit;

    // The pronoun before a form is elided by the form's first letter, not
    // the infinitive's: "avoir" gives "j´ai", "aller" gives "je vais", and
    // "haïr" gives "je hais" but "j´ai haï".
    const bool hKonsonantisch = Konsonantisch(infinitiv) || aspiriertesH;
    const auto elidiertVor = [&](std::string_view form) {
        const std::string Anfangsbuchstabe = Kleinschreibung(ErstesZeichen(form));
        if (Anfangsbuchstabe == "h" && (hKonsonantisch || KonsonantischesH)) {
            return false;
        }
        return Elidierend(Anfangsbuchstabe);
    };
    const Zeitangabe& angabe = AngabeZu(Zeit);
    const Zeitname& namen = Paar.Zeiten[static_cast<std::size_t>(Zeit)];
    const std::string en = reflexiv && reflexiv->En ? std::string(Paar.Adverbialpronomen) : "";
    // The reflexive pronoun before `verb`: "me lave", "m´appelle", "m´en vais".
    const auto mitPronomen = [&](std::size_t person, std::string_view verb) {
        if (!reflexiv) {
            return std::string(verb);
        }
        return Reflexivpronomen(person, reflexiv->En || elidiertVor(verb)) +
               (en.empty() ? "" : en + ' ') + std::string(verb);
    };
    karte.Reflexiv = reflexiv.has_value();
    karte.InfinitivElidiert = reflexiv && (reflexiv->En || elidiertVor(infinitiv));
    karte.Verneint = Verneint;
    if (Verneint && !karte.Ergaenzung.empty()) {
        karte.Ergaenzung =
            VerneinteErgaenzung(Infinitivtext(karte), karte.Ergaenzung, Elisionszeichen);
    }
    for (std::size_t person = 0; person < karte.Formen.size(); ++person) {
        std::string& form = karte.Formen[person];
        if (form.empty()) {
            continue;
        }
        // The conjugated verb with its object pronoun, which the negation
        // encloses, and what follows them: the participle, or the
        // infinitive of a periphrastic tense.
        std::string verb = form;
        std::string hinten;
        if (angabe.Art == Bildung::Hilfsverb) {
            const std::size_t leer = form.find(' ');
            verb = form.substr(0, leer);
            hinten = form.substr(leer + 1);
        }
        if (angabe.Art == Bildung::Umschreibung) {
            // "vais me laver", "viens d´arriver", "viens de me laver".
            hinten = mitPronomen(person, infinitiv);
            if (!namen.Bindewort.Ganz.empty()) {
                hinten =
                    Vorangestellt(namen.Bindewort, elidiertVor(hinten), Elisionszeichen) + hinten;
            }
        } else if (angabe.Art != Bildung::Befehl || Verneint) {
            // The negated imperative takes the pronoun before it, unstressed
            // as in the other tenses: "ne te lève pas", "ne t´en va pas".
            verb = mitPronomen(person, verb);
        } else if (reflexiv) {
            // The stressed pronoun behind the form: "lève-toi", "va-t´en",
            // "allons-nous-en".
            const Elisionswort& pronomen = Paar.Befehlspronomen[person];
            const bool elidiert = !en.empty() && !pronomen.Elidiert.empty();
            verb.append("-")
                .append(elidiert ? pronomen.Elidiert : pronomen.Ganz)
                .append(en.empty() ? ""
                        : elidiert ? Elisionszeichen
                                   : "-")
                .append(en);
        }
        if (Verneint) {
            // "ne mange pas", "n´ai pas mangé", "ne me suis pas levé(e)".
            verb = Vorangestellt(Paar.Verneinung, elidiertVor(verb), Elisionszeichen) + verb + ' ' +
                   std::string(Paar.Verneinungsende);
        }
        form = std::move(verb);
        for (const std::string& teil : {hinten, karte.Ergaenzung}) {
            if (!teil.empty()) {
                form.append(" ").append(teil);
            }
        }
    }
    // "Je" stays whole before a reflexive form, where the pronoun stands
    // between it and the form, and before "ne".
    karte.Elidiert = !reflexiv && !Verneint && !OhneSubjekt(Zeit) && elidiertVor(karte.Formen[0]);
    return karte;
}

std::string Infinitivtext(const Kartendaten& karte) {
    // Anki matches notes by their text; "’" and "´" would make a second note
    // of the same verb.
    std::string infinitiv = MitAsciiApostroph(karte.Verb);
    const auto anfang = karte.Reflexiv ? ReflexiverAnfang(infinitiv) : std::nullopt;
    if (!anfang || anfang->En) {
        return infinitiv;
    }
    return Vorangestellt(Paar.Infinitivpronomen, karte.InfinitivElidiert, "'") +
           infinitiv.substr(anfang->Laenge);
}

std::array<std::string, 6> FormenMitPronomen(const Kartendaten& karte) {
    std::array<std::string, 6> formen;
    for (std::size_t person = 0; person < formen.size(); ++person) {
        const std::string& form = karte.Formen[person];
        if (form.empty()) {
            continue;
        }
        // "Je" is elided only before the bare form; a reflexive form starts
        // with its own pronoun.
        const bool elidiert = person == 0 && karte.Elidiert && !karte.Reflexiv;
        formen[person] = PronomenVor(karte.Zeit, person, elidiert, "'") + MitAsciiApostroph(form);
    }
    return formen;
}

namespace {

// "entré(e)s" is read "entrés": the marks of agreement are for the eye.
std::string OhneKlammern(std::string_view text) {
    std::string ohne;
    ohne.reserve(text.size());
    int tiefe = 0;
    for (const char zeichen : text) {
        if (zeichen == '(') {
            ++tiefe;
        } else if (zeichen == ')' && tiefe > 0) {
            --tiefe;
        } else if (tiefe == 0) {
            ohne += zeichen;
        }
    }
    return ohne;
}

} // namespace

Sprechtexte SprechtexteZur(const Kartendaten& karte) {
    Sprechtexte texte{OhneKlammern(Infinitivtext(karte)), {}};
    for (const auto& form : FormenMitPronomen(karte)) {
        if (!form.empty()) {
            texte.Formen.append(texte.Formen.empty() ? "" : ", ").append(OhneKlammern(form));
        }
    }
    return texte;
}

} // namespace tormelin
