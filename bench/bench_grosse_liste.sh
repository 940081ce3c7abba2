#!/usr/bin/env bash
# Times the card tool on the largest lists it reads: 50 MB of one-letter
# lines (25 million, more entries than a list may hold, so refused once
# counted) as result lines and with --pdf, and 200,000 entries of real verbs,
# the most a list may hold, as result lines. Reports the processor time
# (user + system) and the peak memory of each run.
# Usage: bench/bench_grosse_liste.sh [BUILD-ORDNER]
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
werkzeug=${1:-$wurzel/build}/src/werkzeug/tormelin-karte
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT

python3 -c "import sys; sys.stdout.write('a\n' * (25 << 20))" >"$ordner/buchstaben.txt"
python3 -c "
import sys
verben = ['entrer', 'finir', 'vendre', 'être', 'avoir', 'se laver', 'manger', 'partir']
sys.stdout.write(''.join(verben[i % len(verben)] + ' x%d\n' % i for i in range(200000)))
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

miss "50 MB Buchstaben, Zeilen" --liste "$ordner/buchstaben.txt"
miss "50 MB Buchstaben, --pdf" --pdf "$ordner/bogen.pdf" --liste "$ordner/buchstaben.txt"
miss "200.000 Verben, Zeilen" --liste "$ordner/verben.txt"
