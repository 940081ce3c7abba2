#!/usr/bin/env bash
# Runs the test against Mnemosyne's importer. Only its library is needed: the
# Debian package is fetched once and unpacked into the build folder instead
# of being installed with its graphical dependencies.
# Usage: mnemosyne_test.sh TESTPROGRAMM ORDNER
# Exit code 77 (skipped) when the package cannot be fetched.
set -euo pipefail
testprogramm=$1
ordner=$2
bibliothek="$ordner/usr/lib/python3/dist-packages"

if [[ ! -d $bibliothek/mnemosyne ]]; then
    laden=$(mktemp -d "$ordner.laden-XXXXXX")
    trap 'rm -rf "$laden"' EXIT
    if ! (cd "$laden" && apt-get download -q mnemosyne >/dev/null 2>&1); then
        echo "Das Paket mnemosyne lässt sich nicht laden; Test übersprungen." >&2
        exit 77
    fi
    rm -rf "$ordner"
    dpkg-deb -x "$laden"/mnemosyne_*.deb "$laden/entpackt"
    mv "$laden/entpackt" "$ordner"
fi

# Debian's Python, which has the modules the library imports.
export MNEMOSYNE_PYTHONPATH="$bibliothek"
exec "$testprogramm"
