#!/usr/bin/env bash
# Times the card tool writing a list of 1,000 verbs as one Anki deck, from
# reading the list to the finished package, without and with pronunciation,
# with its peak memory.
# Usage: bench/bench_anki_werkzeug.sh [BUILD-ORDNER]
# With TORMELIN_BENCH_KURZ=1 only 20 verbs, to see that it still works.
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
werkzeug=${1:-$wurzel/build}/src/werkzeug/tormelin-karte
[[ -x $werkzeug ]] || { echo "$werkzeug fehlt" >&2; exit 2; }
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT

anzahl=1000
[[ -z ${TORMELIN_BENCH_KURZ:-} ]] || anzahl=20
# Distinct verbs: a repeated one would be refused and make no note.
head -n "$anzahl" "$wurzel/tests/konjugation/daten/verben-2000.txt" |
    awk '{ print $0 "\tWort " NR }' >"$ordner/liste"

# The processor time beside the wall time: on a busy machine the two differ.
# Once as before, once with pronunciation: two spoken sounds per note.
for aussprache in "" --aussprache; do
    rm -f "$ordner/verben.apkg"
    beginn=$(date +%s%N)
    /usr/bin/time -o "$ordner/zeit" -f '%U %S %M' env -u DISPLAY -u WAYLAND_DISPLAY "$werkzeug" \
        --anki "$ordner/verben.apkg" $aussprache --liste "$ordner/liste" >/dev/null || true
    ende=$(date +%s%N)
    read -r nutzer system speicher < <(tail -n 1 "$ordner/zeit")

    notizen=$(cd "$ordner" && unzip -oq verben.apkg collection.anki2 &&
        sqlite3 collection.anki2 'select count(*) from notes')
    groesse=$(stat -c %s "$ordner/verben.apkg")
    awk -v n="$notizen" -v ns=$((ende - beginn)) -v b="$groesse" -v cpu="$nutzer + $system" \
        -v m="$speicher" -v art="${aussprache:-ohne Aussprache}" \
        'BEGIN { split(cpu, t, " + "); printf "%s: %d Notizen in %.3f s (Prozessorzeit %.2f s, höchstens %.0f MiB), Stapel %.1f MB\n",
                 art, n, ns / 1e9, t[1] + t[2], m / 1024, b / 1e6 }'
done
