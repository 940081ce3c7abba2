// The built-in verb tables. They are constant data compiled into the program:
// nothing loads, extends or changes them at run time.
#pragma once

#include <array>
#include <string_view>

namespace tormelin::verben {

// Persons 1 to 6: the forms for je, tu, il, nous, vous, ils, without pronoun.
using SechsFormen = std::array<std::string_view, 6>;

// A verb made of a prefix and an irregular verb ("remettre" = "re" + "mettre").
struct VorsilbenVerb {
    std::string_view Infinitiv;
    std::string_view Grundverb;
    std::string_view Vorsilbe;
};

struct UnregelmaessigesVerb {
    std::string_view Infinitiv;
    SechsFormen Formen;
};

inline constexpr std::array<VorsilbenVerb, 3> VorsilbenVerben{{
    {"remettre", "mettre", "re"},
    {"comprendre", "prendre", "com"},
    {"apprendre", "prendre", "ap"},
}};

inline constexpr std::array<UnregelmaessigesVerb, 30> UnregelmaessigeVerben{{
    {"faire", {"fais", "fais", "fait", "faisons", "faites", "font"}},
    {"être", {"suis", "es", "est", "sommes", "êtes", "sont"}},
    {"avoir", {"ai", "as", "a", "avons", "avez", "ont"}},
    {"aller", {"vais", "vas", "va", "allons", "allez", "vont"}},
    {"mettre", {"mets", "mets", "met", "mettons", "mettez", "mettent"}},
    {"pouvoir", {"peux", "peux", "peut", "pouvons", "pouvez", "peuvent"}},
    {"vouloir", {"veux", "veux", "veut", "voulons", "voulez", "veulent"}},
    {"savoir", {"sais", "sais", "sait", "savons", "savez", "savent"}},
    {"dire", {"dis", "dis", "dit", "disons", "dites", "disent"}},
    {"lire", {"lis", "lis", "lit", "lisons", "lisez", "lisent"}},
    {"écrire", {"écris", "écris", "écrit", "écrivons", "écrivez", "écrivent"}},
    {"prendre", {"prends", "prends", "prend", "prenons", "prenez", "prennent"}},
    {"boire", {"bois", "bois", "boit", "buvons", "buvez", "boivent"}},
    {"venir", {"viens", "viens", "vient", "venons", "venez", "viennent"}},
    {"tenir", {"tiens", "tiens", "tient", "tenons", "tenez", "tiennent"}},
    {"voir", {"vois", "vois", "voit", "voyons", "voyez", "voient"}},
    {"croire", {"crois", "crois", "croit", "croyons", "croyez", "croient"}},
    {"devoir", {"dois", "dois", "doit", "devons", "devez", "doivent"}},
    {"courir", {"cours", "cours", "court", "courons", "courez", "courent"}},
    {"construire",
     {"construis", "construis", "construit", "construisons", "construisez", "construisent"}},
    {"connaître", {"connais", "connais", "connaît", "connaissons", "connaissez", "connaissent"}},
    {"ouvrir", {"ouvre", "ouvres", "ouvre", "ouvrons", "ouvrez", "ouvrent"}},
    {"plaire", {"plais", "plais", "plaît", "plaisons", "plaisez", "plaisent"}},
    {"rire", {"ris", "ris", "rit", "rions", "riez", "rient"}},
    {"vivre", {"vis", "vis", "vit", "vivons", "vivez", "vivent"}},
    {"payer", {"paie", "paies", "paie", "payons", "payez", "paient"}},
    {"manger", {"mange", "manges", "mange", "mangeons", "mangez", "mangent"}},
    {"commencer", {"commence", "commences", "commence", "commençons", "commencez", "commencent"}},
    {"préférer", {"préfère", "préfères", "préfère", "préférons", "préférez", "préfèrent"}},
    {"appeler", {"appelle", "appelles", "appelle", "appelons", "appelez", "appellent"}},
}};

// Verbs whose initial h counts as a consonant: "je hache", not "j'hache".
inline constexpr std::array<std::string_view, 8> KonsonantischeVerben{
    "hacher", "handicaper", "hausser", "hennir", "heurter", "hisser", "hocher", "hurler",
};

// Verbs in -ir conjugated like "partir": "je pars", "nous partons", without "ss".
inline constexpr std::array<std::string_view, 5> StammErweiterteVerben{
    "partir", "sentir", "sortir", "dormir", "mentir",
};

} // namespace tormelin::verben
