/*
 * Turns a drawn card into a 16-colour BMP or a PNG and writes it to a path. The BMP route first
 * reduces the caller's image to palette indices in place and then packs two of them into each
 * byte, while the PNG route encodes a converted copy. Both build the whole file in memory before
 * SchreibeDatei gets it, so a failed encoding never reaches the target. Exportiere chooses between
 * them by suffix and words the failure.
 */
#include "ausgabe/ausgabe.h"
#include "karte/karte.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace tormelin::ausgabe {

using namespace Qt::StringLiterals;

namespace {

constexpr int Dateikopf = 14;
constexpr int Infokopf = 40;
constexpr int Tabellengroesse = 16 * 4;
// 14 + 40 + 64 = 118 bytes stand before the first pixel.
constexpr int Pixelbeginn = Dateikopf + Infokopf + Tabellengroesse;

// A row of 4-bit pixels, padded to whole 32-bit words.
int Zeilenlaenge(int breite) {
    // A row of 9 pixels has 36 bits: (36 + 31) / 32 = 2 words, so 8 bytes.
    return (breite * 4 + 31) / 32 * 4;
}

// `ort` counts bytes, and ort + sizeof(T) must lie within `daten`.
template <typename T> void Schreibe(QByteArray& daten, int ort, T wert) {
    qToLittleEndian<T>(wert, daten.data() + ort);
}

} // namespace

const QList<QRgb>& Farbtabelle() {
    static const QList<QRgb> tabelle = karte::SechzehnFarben(karte::Farbfolge::Export);
    return tabelle;
}

void WandleInSechzehnFarben(QImage& karte) {
    const QList<QRgb>& tabelle = Farbtabelle();
    // A card already in this palette is left untouched, so exporting it again converts nothing.
    if (karte.format() == QImage::Format_Indexed8 && karte.colorTable() == tabelle) {
        return;
    }
    QImage ziel(karte.size(), QImage::Format_Indexed8);
    ziel.setColorTable(tabelle);
    karte::UebertrageInPalette(karte, ziel);
    karte = std::move(ziel);
}

// Needs an indexed image, as WandleInSechzehnFarben leaves it: each scan line is read as one byte
// per pixel.
QByteArray BmpDaten(const QImage& karte) {
    const int breite = karte.width();
    const int hoehe = karte.height();
    const int zeilenlaenge = Zeilenlaenge(breite);
    const int bildgroesse = zeilenlaenge * hoehe;
    // The zeros stand for the header fields not set below, the fourth byte of each colour entry
    // and the row padding.
    QByteArray daten(Pixelbeginn + bildgroesse, '\0');

    Schreibe<quint16>(daten, 0, 0x4D42); // "BM"
    Schreibe<quint32>(daten, 2, Pixelbeginn + bildgroesse);
    Schreibe<quint32>(daten, 10, Pixelbeginn);
    Schreibe<quint32>(daten, 14, Infokopf);
    Schreibe<qint32>(daten, 18, breite);
    Schreibe<qint32>(daten, 22, hoehe);
    Schreibe<quint16>(daten, 26, 1);
    Schreibe<quint16>(daten, 28, 4);
    Schreibe<quint32>(daten, 34, bildgroesse);
    Schreibe<quint32>(daten, 46, 16);

    const QList<QRgb>& tabelle = Farbtabelle();
    for (int i = 0; i < tabelle.size(); ++i) {
        char* eintrag = daten.data() + Dateikopf + Infokopf + 4 * i;
        eintrag[0] = char(qBlue(tabelle[i]));
        eintrag[1] = char(qGreen(tabelle[i]));
        eintrag[2] = char(qRed(tabelle[i]));
    }

    for (int y = 0; y < hoehe; ++y) {
        const uchar* pixel = karte.constScanLine(y);
        // A positive height means rows from the bottom up: of 3 rows, y = 0 goes to place 2.
        auto* ziel = reinterpret_cast<uchar*>(daten.data()) + Pixelbeginn +
                     qsizetype(hoehe - 1 - y) * zeilenlaenge;
        int x = 0;
        for (; x + 1 < breite; x += 2) {
            *ziel++ = uchar((pixel[x] & 0x0F) << 4 | (pixel[x + 1] & 0x0F));
        }
        // With an odd width the last pixel takes the high half of its byte.
        if (x < breite) {
            *ziel = uchar((pixel[x] & 0x0F) << 4);
        }
    }
    return daten;
}

std::optional<Schreibfehler> SpeichereBmp(QImage& karte, const QByteArray& pfad) {
    WandleInSechzehnFarben(karte);
    return SchreibeDatei(pfad, BmpDaten(karte));
}

QByteArray PngDaten(const QImage& karte) {
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    // After a BMP export the card has a palette; its PNG stays the same.
    if (!karte.convertToFormat(QImage::Format_RGB32).save(&puffer, "PNG")) {
        return {};
    }
    return png;
}

std::optional<Schreibfehler> SpeicherePng(const QImage& karte, const QByteArray& pfad) {
    const QByteArray png = PngDaten(karte);
    // Empty data means the encoder failed; `false` makes Exportiere report a file that cannot be
    // created.
    if (png.isEmpty()) {
        return Schreibfehler{Schreibgrund::EinAusgabefehler, false};
    }
    return SchreibeDatei(pfad, png);
}

// A suffix other than .png gives a BMP and leaves `karte` in the palette.
Ergebnis Exportiere(QImage& karte, const QString& pfad) {
    const QByteArray name = QFile::encodeName(pfad);
    const auto fehler = pfad.endsWith(u".png"_s, Qt::CaseInsensitive) ? SpeicherePng(karte, name)
                                                                      : SpeichereBmp(karte, name);
    if (!fehler) {
        return std::nullopt;
    }
    if (fehler->beimSchreiben) {
        return Fehler{"Stream-Write-Fehler"};
    }
    return Fehler{u"Datei %1 kann nicht erstellt werden"_s
                      .arg(QDir::toNativeSeparators(QFileInfo(pfad).absoluteFilePath()))
                      .toStdString()};
}

} // namespace tormelin::ausgabe
