#!/usr/bin/env python3
"""Draws the program's icon: the outline of France in three vertical bands
(blue, white, red) on a transparent ground, with a grey drop shadow from 24
pixels up. Writes 4-bit PNGs with the standard 16-colour palette in every
size a desktop asks for, so the icon keeps the look of a 16-colour icon, and
the same picture as SVG for any other size. Run once; the files are
committed.

Usage: zeichne_symbol.py ZIELORDNER
"""
import struct
import sys
import zlib
from math import cos, radians
from pathlib import Path

# Longitude, latitude of the mainland coast and borders, clockwise from the
# Belgian border at the North Sea.
UMRISS = [
    (2.55, 51.09), (3.6, 50.5), (4.2, 49.97), (4.85, 49.8), (5.8, 49.55),
    (6.8, 49.2), (8.2, 48.97), (7.6, 47.6), (7.0, 47.5), (6.1, 46.4),
    (7.0, 45.9), (6.6, 45.1), (7.0, 44.2), (7.5, 43.8), (6.6, 43.15),
    (5.4, 43.25), (4.6, 43.4), (3.5, 43.3), (3.0, 42.9), (3.15, 42.43),
    (1.8, 42.5), (0.0, 42.7), (-1.0, 43.05), (-1.78, 43.36), (-1.2, 44.6),
    (-1.15, 45.8), (-2.2, 47.15), (-3.2, 47.6), (-4.4, 47.8), (-4.75, 48.3),
    (-4.1, 48.7), (-3.0, 48.8), (-2.0, 48.6), (-1.55, 48.65), (-1.85, 49.7),
    (-1.25, 49.65), (-1.1, 49.35), (0.1, 49.45), (0.2, 49.7), (1.45, 50.15),
    (1.6, 50.9),
]

# The standard 16-colour palette, in its usual order.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
    (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
SCHWARZ, GRAU, ROT, BLAU, WEISS = 0, 8, 9, 12, 15
# Fuchsia does not occur in the picture; it stands for the transparent ground.
DURCHSICHTIG = 13


def innen(x, y, punkte):
    """Even-odd test of a point against the polygon."""
    drin = False
    for (x1, y1), (x2, y2) in zip(punkte, punkte[1:] + punkte[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            drin = not drin
    return drin


# Size in pixels: margin, drop shadow and outline width. The 16- and 32-pixel
# pictures are those of the first icon; the larger ones scale the 32-pixel one.
GROESSEN = {16: (0, 0, 1), 22: (0, 0, 1), 24: (0, 1, 1), 32: (1, 2, 1)}
for _groesse in (48, 64, 96, 128, 256, 512):
    GROESSEN[_groesse] = (_groesse // 32, _groesse // 16, _groesse // 32)


def umriss(groesse, rand, schatten):
    """The outline as polygon points in pixel coordinates of the picture."""
    breitenfaktor = cos(radians(46.5))
    xs = [lon * breitenfaktor for lon, _ in UMRISS]
    ys = [-lat for _, lat in UMRISS]
    ausdehnung = max(max(xs) - min(xs), max(ys) - min(ys))
    nutzbar = groesse - 2 * rand - schatten
    massstab = nutzbar / ausdehnung
    return [(rand + (x - min(xs)) * massstab, rand + (y - min(ys)) * massstab)
            for x, y in zip(xs, ys)]


def bandgrenzen(form):
    """The last columns of the blue and the white band."""
    # Brittany reaches far to the west: cutting the bands at equal areas
    # rather than equal widths keeps the blue band as broad as the others.
    groesse = len(form)
    spalten = [sum(form[y][x] for y in range(groesse)) for x in range(groesse)]
    flaeche, grenzen = 0, []
    for x, anzahl in enumerate(spalten):
        flaeche += anzahl
        if len(grenzen) < 2 and flaeche >= sum(spalten) * (len(grenzen) + 1) / 3:
            grenzen.append(x)
    return grenzen


def zeichne(groesse, rand, schatten, linie):
    """Returns rows of palette indices for a square picture."""
    punkte = umriss(groesse, rand, schatten)
    form = [[innen(x + 0.5, y + 0.5, punkte) for x in range(groesse)] for y in range(groesse)]
    grenzen = bandgrenzen(form)
    # What lies more than `linie` steps inside the edge gets the bands.
    kern = form
    for _ in range(linie):
        kern = [[kern[y][x] and all(0 <= y + dy < groesse and 0 <= x + dx < groesse
                                    and kern[y + dy][x + dx]
                                    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                 for x in range(groesse)] for y in range(groesse)]
    bild = [[DURCHSICHTIG] * groesse for _ in range(groesse)]
    for y in range(groesse):
        for x in range(groesse):
            if schatten and not form[y][x] and y >= schatten and x >= schatten \
                    and form[y - schatten][x - schatten]:
                bild[y][x] = GRAU
    for y in range(groesse):
        for x in range(groesse):
            if not form[y][x]:
                continue
            if not kern[y][x]:
                bild[y][x] = SCHWARZ
                continue
            bild[y][x] = BLAU if x <= grenzen[0] else WEISS if x <= grenzen[1] else ROT
    return bild


def schreibe_svg(pfad, groesse):
    """The picture of that size as vector graphics: the bands cut where the
    raster cuts them, the outline inside the shape as in the PNGs."""
    rand, schatten, linie = GROESSEN[groesse]
    punkte = umriss(groesse, rand, schatten)
    form = [[innen(x + 0.5, y + 0.5, punkte) for x in range(groesse)] for y in range(groesse)]
    blau, weiss = (grenze + 1 for grenze in bandgrenzen(form))

    def farbe(index):
        return "#%02x%02x%02x" % PALETTE[index]

    weg = "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in punkte) + " Z"
    pfad.write_text(f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="{groesse}" height="{groesse}" \
viewBox="0 0 {groesse} {groesse}">
  <title>Tormelin</title>
  <defs>
    <path id="umriss" d="{weg}"/>
    <clipPath id="innen"><use href="#umriss"/></clipPath>
  </defs>
  <use href="#umriss" fill="{farbe(GRAU)}" transform="translate({schatten},{schatten})"/>
  <g clip-path="url(#innen)">
    <rect x="0" y="0" width="{blau}" height="{groesse}" fill="{farbe(BLAU)}"/>
    <rect x="{blau}" y="0" width="{weiss - blau}" height="{groesse}" fill="{farbe(WEISS)}"/>
    <rect x="{weiss}" y="0" width="{groesse - weiss}" height="{groesse}" fill="{farbe(ROT)}"/>
    <use href="#umriss" fill="none" stroke="{farbe(SCHWARZ)}" stroke-width="{2 * linie}" \
stroke-linejoin="round"/>
  </g>
</svg>
""")


def schreibe_png(pfad, bild):
    def block(art, daten):
        return (struct.pack(">I", len(daten)) + art + daten
                + struct.pack(">I", zlib.crc32(art + daten) & 0xFFFFFFFF))

    hoehe, breite = len(bild), len(bild[0])
    roh = b""
    for zeile in bild:
        zeile = zeile + [0] * (len(zeile) % 2)
        roh += b"\0" + bytes(zeile[i] << 4 | zeile[i + 1] for i in range(0, len(zeile), 2))
    alpha = bytes(0 if i == DURCHSICHTIG else 255 for i in range(16))
    pfad.write_bytes(
        b"\x89PNG\r\n\x1a\n"
        + block(b"IHDR", struct.pack(">IIBBBBB", breite, hoehe, 4, 3, 0, 0, 0))
        + block(b"PLTE", b"".join(bytes(farbe) for farbe in PALETTE))
        + block(b"tRNS", alpha)
        + block(b"IDAT", zlib.compress(roh, 9))
        + block(b"IEND", b""))


def main():
    ziel = Path(sys.argv[1])
    for groesse, masse in GROESSEN.items():
        schreibe_png(ziel / f"tormelin-{groesse}.png", zeichne(groesse, *masse))
    schreibe_svg(ziel / "tormelin.svg", max(GROESSEN))


if __name__ == "__main__":
    main()
