// Feeds arbitrary bytes to the list reader and checks what the list window
// and the card tool rely on: every entry is clean UTF-8 on one line, in line
// order, and made of its verb part and translation; the list saved
// unedited gives back the very bytes it was read from, and saved without
// them, each line in the writer's own form, it reads back to the same
// entries in the encoding the writer names.
#include "grundlage/text.h"
#include "liste/liste.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool IstSauber(std::string_view text) {
    const bool steuerzeichen = std::ranges::any_of(text, [](char zeichen) {
        const auto wert = static_cast<unsigned char>(zeichen);
        return wert < 0x20 || wert == 0x7F;
    });
    return !steuerzeichen && tormelin::IstGueltigesUtf8(text) && !text.starts_with(' ') &&
           !text.ends_with(' ');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view bytes(reinterpret_cast<const char*>(daten), groesse);
    const auto ergebnis = tormelin::LeseListe(bytes);
    if (const auto* fehler = std::get_if<tormelin::Fehler>(&ergebnis)) {
        if (fehler->Meldung.empty()) {
            std::abort();
        }
        return 0;
    }
    std::size_t vorige = 0;
    for (const auto& eintrag : std::get<tormelin::Liste>(ergebnis).Eintraege) {
        const auto& verb = eintrag.Verbteil;
        const auto& uebersetzung = eintrag.Uebersetzung;
        const bool zusammengesetzt =
            eintrag.Eingabe.starts_with(verb) &&
            (uebersetzung.empty() || eintrag.Eingabe.ends_with(uebersetzung));
        if (eintrag.Zeile <= vorige || eintrag.Eingabe.empty() || !zusammengesetzt ||
            !IstSauber(verb) || !IstSauber(uebersetzung) ||
            !tormelin::IstGueltigesUtf8(eintrag.Eingabe)) {
            std::abort();
        }
        vorige = eintrag.Zeile;
    }
    const auto& liste = std::get<tormelin::Liste>(ergebnis);
    const auto gleich = [](const tormelin::Listeneintrag& a, const tormelin::Listeneintrag& b) {
        return a.Zeile == b.Zeile && a.Eingabe == b.Eingabe && a.Verbteil == b.Verbteil &&
               a.Uebersetzung == b.Uebersetzung;
    };
    const auto gespeichert = tormelin::SchreibeListe(liste);
    if (gespeichert.Bytes != bytes || gespeichert.Kodierung != liste.Kodierung ||
        !gespeichert.Verluste.empty()) {
        std::abort();
    }
    // A refused line without its bytes becomes a comment.
    if (std::ranges::any_of(liste.Eintraege, [](const auto& e) { return !e.Abgelehnt.empty(); })) {
        return 0;
    }
    auto geformt = liste;
    geformt.Rohbytes.clear();
    const auto neu = tormelin::SchreibeListe(geformt);
    const auto wieder = tormelin::LeseListe(neu.Bytes);
    const auto* zurueck = std::get_if<tormelin::Liste>(&wieder);
    if (!zurueck || zurueck->Kodierung != neu.Kodierung || zurueck->Uebrige != liste.Uebrige ||
        zurueck->Kopfzeile.has_value() != liste.Kopfzeile.has_value() ||
        (liste.Kopfzeile && !gleich(*zurueck->Kopfzeile, *liste.Kopfzeile)) ||
        !std::ranges::equal(zurueck->Eintraege, liste.Eintraege, gleich)) {
        std::abort();
    }
    return 0;
}
