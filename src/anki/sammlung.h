// The collection inside the package: the SQLite file "collection.anki2" in
// the legacy schema, version 11.
#pragma once

#include "anki/paket.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tormelin::anki {

// Field and note type text is HTML; the user's text is escaped into it.
std::string Html(std::string_view text);

// Writes the collection as the new file `datei`, unsynced: it is packed
// into the package and then removed. `jetzt` is the time of writing in
// milliseconds since 1970: Anki takes a note from the package over its own
// copy only when the package's is younger. `fortschritt` is asked before
// each note.
std::optional<Paketfehler> Sammlung(const std::string& datei, std::string_view stapelname,
                                    const std::vector<Ankinotiz>& notizen,
                                    const Fortschritt& fortschritt, std::int64_t jetzt);

} // namespace tormelin::anki
