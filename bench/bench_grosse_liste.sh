#!/usr/bin/env bash
# Times the card tool on the largest lists it reads: 50 MB of one-letter
# lines (25 million, more entries than a list may hold, so refused once
# counted) as result lines and with --pdf, and 200,000 entries of real verbs,
# the most a list may hold, as result lines. Reports the processor time
# (user + system) and the peak memory of each run.
# Usage: bench/bench_grosse_liste.sh [BUILD-ORDNER]
# With TORMELIN_BENCH_KURZ=1 1 MB of one-letter lines (still too many) and
# 2,000 verbs, to see that it still works.
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
werkzeug=${1:-$wurzel/build}/src/werkzeug/tormelin-karte
[[ -x $werkzeug ]] || { echo "$werkzeug fehlt" >&2; exit 2; }
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT

megabyte=50 verben=200000
[[ -z ${TORMELIN_BENCH_KURZ:-} ]] || megabyte=1 verben=2000
python3 -c "import sys; sys.stdout.write('a\n' * ($megabyte << 19))" >"$ordner/buchstaben.txt"
python3 -c "
import sys
verben = ['entrer', 'finir', 'vendre', 'être', 'avoir', 'se laver', 'manger', 'partir']
sys.stdout.write(''.join(verben[i % len(verben)] + ' x%d\n' % i for i in range($verben)))
" >"$ordner/verben.txt"

miss() {
    local name=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/time -f '%U %S %M' -o "$ordner/zeit" \
        "$werkzeug" "$@" >/dev/null 2>&1 || true
    read -r nutzer system speicher < <(tail -n 1 "$ordner/zeit")
    awk -v n="$name" -v u="$nutzer" -v s="$system" -v m="$speicher" \
        'BEGIN { printf "%-32s %6.2f s Prozessorzeit %6.0f MiB\n", n, u + s, m / 1024 }'
}

miss "$megabyte MB Buchstaben, Zeilen" --liste "$ordner/buchstaben.txt"
miss "$megabyte MB Buchstaben, --pdf" --pdf "$ordner/bogen.pdf" --liste "$ordner/buchstaben.txt"
miss "$verben Verben, Zeilen" --liste "$ordner/verben.txt"
