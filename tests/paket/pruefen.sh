#!/usr/bin/env bash
# Checks the built Debian package: the desktop entry, the AppStream data, the
# manual pages and lintian on the package; then installs it with apt-get, runs
# the installed card tool and the installed window with a list on the command
# line (on the X server of DISPLAY), and purges it again, leaving none of its
# files behind. The package is purged even when a check fails.
# Usage: pruefen.sh tormelin_VERSION_ARCH.deb
set -euo pipefail
paket=$(realpath "$1")
tests=$(cd "$(dirname "$0")/.." && pwd)
export LANG=C.UTF-8 LC_ALL=C.UTF-8

als_root=(env DEBIAN_FRONTEND=noninteractive)
[[ $(id -u) -eq 0 ]] || als_root=(sudo "${als_root[@]}")
apt=("${als_root[@]}" apt-get -q -y -o DPkg::Lock::Timeout=300)

arbeit=$(mktemp -d)
installiert=
aufraeumen() {
    [[ -z $installiert ]] || "${apt[@]}" purge tormelin >/dev/null || true
    rm -rf "$arbeit"
}
trap aufraeumen EXIT

scheitere() {
    echo "$*" >&2
    exit 1
}

# The package's own files, without the folders that it shares with others.
dpkg-deb --fsys-tarfile "$paket" | tar -t | grep -v '/$' | sed 's/^\.//' >"$arbeit/dateien"
dpkg-deb -x "$paket" "$arbeit/inhalt"

echo "== Abhängigkeiten"
# zlib reads the dictionary, which itself is only recommended.
dpkg-deb -f "$paket" Depends | grep -q 'zlib1g' || scheitere "Depends nennt zlib1g nicht"
dpkg-deb -f "$paket" Recommends | grep -q 'dict-freedict-fra-deu' ||
    scheitere "Recommends nennt dict-freedict-fra-deu nicht"
# The libraries from the scan of the programs, and the French voice, which
# no scan finds.
abhaengig=$(dpkg-deb -f "$paket" Depends)
haengt_ab() {
    grep -qE "(^|, )$1( |,|$)" <<<"$abhaengig" || scheitere "Das Paket hängt nicht von $1 ab: $abhaengig"
}
haengt_ab espeak-ng-data
# Every typed or read text is composed by libutf8proc.
haengt_ab "$(dpkg -S '*/libutf8proc.so.2' | head -n1 | cut -d: -f1)"
# The libraries that only the program parts link, which the programs open
# when first used: the dependency scan must see them too.
for bibliothek in libcups.so.2 libQt6PrintSupport.so.6 libzip.so.4 libsqlite3.so.0 \
    libverbiste-0.1.so.0 libxml2.so.2 libespeak-ng.so.1 libsndfile.so.1 libQt6Multimedia.so.6; do
    haengt_ab "$(dpkg -S "*/$bibliothek" | head -n1 | cut -d: -f1)"
done
for teil in anki aussprache drucken verbiste wiedergabe; do
    grep -qx "/usr/lib/tormelin/programmteile/tormelin-$teil.so" "$arbeit/dateien" ||
        scheitere "Das Paket enthält den Programmteil $teil nicht"
done
# The helper program that speaks for the part "aussprache", beside it.
[[ -x $arbeit/inhalt/usr/lib/tormelin/programmteile/tormelin-sprecher ]] ||
    scheitere "Das Paket enthält das Hilfsprogramm tormelin-sprecher nicht ausführbar neben den Programmteilen"

echo "== Startmenü-Eintrag, AppStream-Daten und Handbuchseiten"
desktop-file-validate "$arbeit/inhalt/usr/share/applications/tormelin.desktop"
# The metainfo file together with the desktop entry that it names.
appstreamcli validate-tree --no-net --pedantic "$arbeit/inhalt" | tee "$arbeit/appstream"
if grep -qE '^ *[EW]:' "$arbeit/appstream"; then
    scheitere "appstreamcli meldet Fehler oder Warnungen"
fi
for seite in "$arbeit"/inhalt/usr/share/man/man1/*.1.gz; do
    MANWIDTH=80 man --warnings -E UTF-8 -l "$seite" >/dev/null 2>"$arbeit/groff"
    if [[ -s $arbeit/groff ]]; then
        scheitere "$(basename "$seite"): $(cat "$arbeit/groff")"
    fi
done

echo "== lintian"
# The one warning: a package that Debian does not ship closes no bug of its
# archive with its first changelog entry.
if ! lintian --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs "$paket" \
    >"$arbeit/lintian" 2>&1; then
    cat "$arbeit/lintian" >&2
    scheitere "lintian meldet Fehler oder Warnungen"
fi

echo "== Installieren, benutzen und entfernen"
installiert=ja
"${apt[@]}" install "$paket" >/dev/null
if ! grep -q '^text/csv=.*tormelin\.desktop' /usr/share/applications/mimeinfo.cache; then
    scheitere "CSV-Dateien öffnen sich nicht mit Tormelin"
fi
MANPAGER=cat man tormelin-karte >"$arbeit/handbuch"
grep -q 'tormelin-karte - französische Verben' "$arbeit/handbuch" ||
    scheitere "man tormelin-karte zeigt nicht die Seite des Kartenwerkzeugs"

printf '%s\n' "entrer;eintreten" "se laver;sich waschen" >"$arbeit/liste.txt"
/usr/bin/tormelin-karte --liste "$arbeit/liste.txt" >"$arbeit/zeilen"
if [[ $(cut -f1,3 "$arbeit/zeilen") != $'entrer\tentre\nse laver\tme lave' ]]; then
    scheitere "Das installierte Kartenwerkzeug schrieb: $(cat "$arbeit/zeilen")"
fi
# A deck with pronunciation and the IPA need the installed program parts and
# the helper that speaks.
/usr/bin/tormelin-karte --anki "$arbeit/verben.apkg" --aussprache entrer >/dev/null ||
    scheitere "Das installierte Kartenwerkzeug schreibt keinen Anki-Stapel mit Aussprache"
[[ $(/usr/bin/tormelin-karte --lautschrift entrer 2>&1 | cut -f10) == ɑ̃tʁˈe ]] ||
    scheitere "Das installierte Kartenwerkzeug gibt keine Lautschrift"
"$tests/oberflaeche/befehlszeile_ende_zu_ende.sh" /usr/bin/tormelin /usr/bin/tormelin-karte ||
    scheitere "Das installierte Programm öffnet keine Liste von der Befehlszeile" \
        "(braucht einen X-Server: eval \"\$(scripts/testdienste start)\")"

"${apt[@]}" purge tormelin >/dev/null
installiert=
while read -r datei; do
    [[ ! -e $datei ]] || scheitere "Nach dem Entfernen ist $datei noch da"
done <"$arbeit/dateien"
[[ ! -e /usr/share/doc/tormelin ]] || scheitere "Nach dem Entfernen ist /usr/share/doc/tormelin noch da"
echo "Paket geprüft, installiert, benutzt und ohne Rest entfernt: $(basename "$paket")"
