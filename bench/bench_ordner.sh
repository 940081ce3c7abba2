#!/usr/bin/env bash
# Times the card tool writing a whole vocabulary list of 1,000 inputs as BMP
# files into a folder. Usage: bench/bench_ordner.sh [BUILD-ORDNER]
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
werkzeug=${1:-$wurzel/build}/src/werkzeug/tormelin-karte
anzahl=1000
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
