#!/usr/bin/env bash
# Times the card tool on one very long input line of 1 MB and of 10 MB, as
# result lines and as a card file with --ordner (whose name is then too long
# for the file system, so the card is drawn but not written). Reports the
# processor time of each run (user + system), which a busy machine does not
# stretch, and the peak memory. Usage: bench/bench_lange_zeile.sh [BUILD-ORDNER]
# With TORMELIN_BENCH_KURZ=1 only the line of 1 MB, to see that it still works.
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
werkzeug=${1:-$wurzel/build}/src/werkzeug/tormelin-karte
[[ -x $werkzeug ]] || { echo "$werkzeug fehlt" >&2; exit 2; }
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
mkdir "$ordner/karten"

groessen=(1 10)
[[ -z ${TORMELIN_BENCH_KURZ:-} ]] || groessen=(1)
for groesse in "${groessen[@]}"; do
    python3 -c "import sys; sys.stdout.write('y' * ($groesse << 20) + 'er dt\n')" >"$ordner/zeile"
    for art in zeilen ordner; do
        optionen=()
        [[ $art == ordner ]] && optionen=(--ordner "$ordner/karten")
        env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/time -f '%U %S %M' -o "$ordner/zeit" \
            "$werkzeug" "${optionen[@]}" <"$ordner/zeile" >/dev/null 2>&1 || true
        read -r nutzer system speicher < <(tail -n 1 "$ordner/zeit")
        awk -v g="$groesse" -v a="$art" -v u="$nutzer" -v s="$system" -v m="$speicher" \
            'BEGIN { printf "%2d MB %-7s %6.2f s Prozessorzeit %6.0f MiB\n", g, a, u + s, m / 1024 }'
    done
done
