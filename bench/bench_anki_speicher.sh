#!/usr/bin/env bash
# Peak memory of the card tool writing a deck with pronunciation of 2,000 and
# of 10,000 notes, with the time and the deck's size: the pictures and sounds
# go to files as they are made, so that the memory stays flat while the deck
# grows. Made-up verbs of the first group ("vaaaer", "vbaaer", ...), each a
# note of its own.
# Usage: bench/bench_anki_speicher.sh [BUILD-ORDNER [ANZAHL...]]
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
werkzeug=${1:-$wurzel/build}/src/werkzeug/tormelin-karte
shift || true
anzahlen=("$@")
[[ ${#anzahlen[@]} -gt 0 ]] || anzahlen=(2000 10000)
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT

for anzahl in "${anzahlen[@]}"; do
    awk -v n="$anzahl" 'BEGIN {
        for (i = 0; i < n; ++i) {
            printf "v%c%c%cer\tWort %d\n", 97 + i % 26, 97 + int(i / 26) % 26, 97 + int(i / 676) % 26, i
        }
    }' >"$ordner/liste"
    rm -f "$ordner/verben.apkg"
    beginn=$(date +%s%N)
    /usr/bin/time -o "$ordner/zeit" -f '%U %S %M' env -u DISPLAY -u WAYLAND_DISPLAY "$werkzeug" \
        --anki "$ordner/verben.apkg" --aussprache --liste "$ordner/liste" >/dev/null 2>&1 || true
    ende=$(date +%s%N)
    read -r nutzer system speicher < <(tail -n 1 "$ordner/zeit")
    notizen=$(cd "$ordner" && unzip -oq verben.apkg collection.anki2 &&
        sqlite3 collection.anki2 'select count(*) from notes')
    groesse=$(stat -c %s "$ordner/verben.apkg")
    awk -v n="$notizen" -v ns=$((ende - beginn)) -v b="$groesse" -v u="$nutzer" -v s="$system" \
        -v m="$speicher" 'BEGIN {
            printf "%d Notizen mit Aussprache: höchstens %.0f MiB Speicher, %.1f s (Prozessorzeit %.1f s), Stapel %.1f MB\n",
                   n, m / 1024, ns / 1e9, u + s, b / 1e6 }'
done
