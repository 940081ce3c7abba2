#!/usr/bin/env python3
"""Draws the program's icon: the outline of France in three vertical bands
(blue, white, red) on a transparent ground, with a grey drop shadow in the
32-pixel image. Writes 4-bit PNGs with the standard 16-colour palette, so the
icon keeps the look of a 16-colour icon. Run once; the PNGs are committed.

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


def zeichne(groesse, rand, schatten):
    """Returns rows of palette indices for a square picture."""
    breitenfaktor = cos(radians(46.5))
    xs = [lon * breitenfaktor for lon, _ in UMRISS]
    ys = [-lat for _, lat in UMRISS]
    ausdehnung = max(max(xs) - min(xs), max(ys) - min(ys))
    nutzbar = groesse - 2 * rand - schatten
    massstab = nutzbar / ausdehnung
    punkte = [(rand + (x - min(xs)) * massstab, rand + (y - min(ys)) * massstab)
              for x, y in zip(xs, ys)]
    form = [[innen(x + 0.5, y + 0.5, punkte) for x in range(groesse)] for y in range(groesse)]
    # Brittany reaches far to the west: cutting the bands at equal areas
    # rather than equal widths keeps the blue band as broad as the others.
    spalten = [sum(form[y][x] for y in range(groesse)) for x in range(groesse)]
    flaeche, grenzen = 0, []
    for x, anzahl in enumerate(spalten):
        flaeche += anzahl
        if len(grenzen) < 2 and flaeche >= sum(spalten) * (len(grenzen) + 1) / 3:
            grenzen.append(x)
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
            nachbarn = [form[y + dy][x + dx] if 0 <= y + dy < groesse and 0 <= x + dx < groesse
                        else False for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))]
            if not all(nachbarn):
                bild[y][x] = SCHWARZ
                continue
            bild[y][x] = BLAU if x <= grenzen[0] else WEISS if x <= grenzen[1] else ROT
    return bild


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
    schreibe_png(ziel / "tormelin-32.png", zeichne(32, 1, 2))
    schreibe_png(ziel / "tormelin-16.png", zeichne(16, 0, 0))


if __name__ == "__main__":
    main()
