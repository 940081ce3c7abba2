#!/usr/bin/env bash
# Times the card tool writing a whole vocabulary list of 1,000 inputs as BMP
# files into a folder. Usage: bench/bench_ordner.sh [BUILD-ORDNER]
# With TORMELIN_BENCH_KURZ=1 only 20 inputs, to see that it still works.
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
werkzeug=${1:-$wurzel/build}/src/werkzeug/tormelin-karte
[[ -x $werkzeug ]] || { echo "$werkzeug fehlt" >&2; exit 2; }
anzahl=1000
[[ -z ${TORMELIN_BENCH_KURZ:-} ]] || anzahl=20
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT

verben=(entrer finir vendre aller partir prendre habiter manger venir être)
for ((i = 0; i < anzahl; ++i)); do
    echo "${verben[i % ${#verben[@]}]} Wort $i"
done >"$ordner/liste"
mkdir "$ordner/karten"

beginn=$(date +%s%N)
env -u DISPLAY -u WAYLAND_DISPLAY "$werkzeug" --ordner "$ordner/karten" <"$ordner/liste" >/dev/null
ende=$(date +%s%N)

geschrieben=$(find "$ordner/karten" -name '*.bmp' | wc -l)
awk -v n="$geschrieben" -v ns=$((ende - beginn)) \
    'BEGIN { printf "%d Karten in %.3f s: %.0f Karten/s\n", n, ns / 1e9, n / (ns / 1e9) }'
