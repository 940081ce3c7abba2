#include "karte/karte.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QString>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace tormelin::karte {
namespace {

const QColor Schwarz(0, 0, 0);
const QColor Weiss(255, 255, 255);
const QColor Gruen(0, 128, 0);
const QColor Blau(0, 0, 255);

constexpr int VorlageBreite = 380;
constexpr int VorlageHoehe = 266;

QImage BaueVorlage() {
    constexpr int blau = 12;
    constexpr int weiss = 15;
    QImage bild(VorlageBreite, VorlageHoehe, QImage::Format_Indexed8);
    bild.setColorTable(SechzehnFarben(Farbfolge::Vorlage));
    bild.setDotsPerMeterX(3780);
    bild.setDotsPerMeterY(3780);
    bild.fill(weiss);
    for (int linie = 0; linie < Linien; ++linie) {
        for (int x = 0; x < VorlageBreite; ++x) {
            bild.setPixel(x, Linie(linie), blau);
        }
    }
    return bild;
}

// The template with its transparent colour turned into alpha 0 and every
// other pixel opaque, so that painting it copies exactly the other pixels.
const QImage& Deckbild() {
    static const QImage bild = [] {
        const QImage& vorlage = Vorlage();
        const QRgb durchsichtig = vorlage.pixel(0, vorlage.height() - 1);
        QImage deck = vorlage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < deck.height(); ++y) {
            auto* zeile = reinterpret_cast<QRgb*>(deck.scanLine(y));
            for (int x = 0; x < deck.width(); ++x) {
                if (zeile[x] == durchsichtig) {
                    zeile[x] = 0;
                }
            }
        }
        return deck;
    }();
    return bild;
}

// The entry of `farben` nearest to `farbe` by squared RGB distance, the
// first of equals; a colour of the table finds itself.
uchar NaechsteFarbe(QRgb farbe, const QList<QRgb>& farben) {
    qsizetype beste = 0;
    int besterAbstand = std::numeric_limits<int>::max();
    for (qsizetype i = 0; i < farben.size(); ++i) {
        const int rot = qRed(farbe) - qRed(farben[i]);
        const int gruen = qGreen(farbe) - qGreen(farben[i]);
        const int blau = qBlue(farbe) - qBlue(farben[i]);
        const int abstand = rot * rot + gruen * gruen + blau * blau;
        if (abstand < besterAbstand) {
            beste = i;
            besterAbstand = abstand;
        }
    }
    return static_cast<uchar>(beste);
}

// QPainter cannot paint on a palette picture. Such a card is painted as a
// 32-bit copy and written back with its own colour table; the card's colours
// are all in that table, so they come back exactly.
template <typename Malen> void MaleAuf(QImage& karte, Malen malen) {
    if (karte.format() != QImage::Format_Indexed8) {
        QPainter maler(&karte);
        malen(maler);
        return;
    }
    QImage arbeit = karte.convertToFormat(QImage::Format_RGB32);
    {
        QPainter maler(&arbeit);
        malen(maler);
    }
    UebertrageInPalette(arbeit, karte);
}

void LegeVorlageAuf(QPainter& maler, QPoint ort) {
    maler.setCompositionMode(QPainter::CompositionMode_SourceOver);
    maler.drawImage(ort, Deckbild());
}

// How a card reaches its device. Zeichne's card is exact: one card pixel is
// one device pixel and each line is a filled one-pixel rectangle, which hits
// exactly the pixels it names. A scaled card draws each line through the
// middle of its card pixels with `stift`: one device pixel wide on a pixel
// device, so that it stays sharp at any ratio, one card pixel wide on a PDF or
// printer. Text is laid out with `masse` in card pixels either way.
struct Malart {
    QFontMetrics masse;
    std::optional<QPen> stift;
};

// A line along the row or column of card pixels `zelle`.
void Strich(QPainter& maler, const std::optional<QPen>& stift, const QRect& zelle,
            const QColor& farbe) {
    if (!stift) {
        maler.fillRect(zelle, farbe);
        return;
    }
    QPen farbstift = *stift;
    farbstift.setColor(farbe);
    maler.setPen(farbstift);
    const QRectF feld(zelle);
    if (zelle.height() == 1) {
        maler.drawLine(QPointF(feld.left(), feld.center().y()),
                       QPointF(feld.right(), feld.center().y()));
    } else {
        maler.drawLine(QPointF(feld.center().x(), feld.top()),
                       QPointF(feld.center().x(), feld.bottom()));
    }
}

// Outline on the outermost pixels of `feld`, inside filled white.
void Rechteck(QPainter& maler, const Malart& art, const QRect& feld, const QColor& farbe) {
    maler.fillRect(feld, Weiss);
    Strich(maler, art.stift, QRect(feld.left(), feld.top(), feld.width(), 1), farbe);
    Strich(maler, art.stift, QRect(feld.left(), feld.bottom(), feld.width(), 1), farbe);
    Strich(maler, art.stift, QRect(feld.left(), feld.top(), 1, feld.height()), farbe);
    Strich(maler, art.stift, QRect(feld.right(), feld.top(), 1, feld.height()), farbe);
}

// The ellipse inscribed in `feld`, outlined and filled white. An aliased
// QPainter outline covers one pixel more than its rectangle, hence the
// smaller rectangle on the exact card; a scaled outline runs through the
// middle of the border pixels and is smoothed, being no longer tied to them.
void Ellipse(QPainter& maler, const Malart& art, const QRect& feld, const QColor& farbe) {
    maler.setBrush(Weiss);
    if (!art.stift) {
        maler.setPen(QPen(farbe, 1));
        maler.drawEllipse(feld.adjusted(0, 0, -1, -1));
        return;
    }
    QPen stift = *art.stift;
    stift.setColor(farbe);
    maler.setPen(stift);
    maler.setRenderHint(QPainter::Antialiasing, true);
    maler.drawEllipse(QRectF(feld).adjusted(0.5, 0.5, -0.5, -0.5));
    maler.setRenderHint(QPainter::Antialiasing, false);
}

// The start of a text that can reach the card's right edge, as QString.
// Converting and laying out megabytes of a hostile input that lie beyond it
// would take seconds; four characters per pixel leave room for accents that
// take no width.
QString Sichtbar(std::string_view utf8) {
    std::size_t ende = 0;
    for (int zeichen = 0; ende < utf8.size(); ++ende) {
        if ((static_cast<unsigned char>(utf8[ende]) & 0xC0) != 0x80 && zeichen++ == 4 * Breite) {
            break;
        }
    }
    return QString::fromUtf8(utf8.substr(0, ende));
}

// Text with its cell box (advance width by one line) filled white first.
void Text(QPainter& maler, const Malart& art, int x, int zeile, const QString& text) {
    const int y = Zeile(zeile);
    maler.fillRect(QRect(x, y, art.masse.horizontalAdvance(text), art.masse.height()), Weiss);
    maler.drawText(QPoint(x, y + art.masse.ascent()), text);
}

// The template's ruled lines with its top-left corner at `ort`.
void MaleLinien(QPainter& maler, const QPen& stift, QPoint ort) {
    for (int linie = 0; linie < Linien; ++linie) {
        Strich(maler, stift, QRect(ort.x(), ort.y() + Linie(linie), VorlageBreite, 1), Blau);
    }
}

// The pen of a scaled card's lines.
QPen Linienstift(const QPainter& maler) {
    const QPaintEngine* antrieb = maler.paintEngine();
    const bool bildpunkte = antrieb && (antrieb->type() == QPaintEngine::Raster ||
                                        antrieb->type() == QPaintEngine::OpenGL2);
    QPen stift(Schwarz, 1, Qt::SolidLine, Qt::FlatCap);
    stift.setCosmetic(bildpunkte);
    return stift;
}

// Runs `malen` clipped to the card, in a state of its own.
template <typename Malen> void AufDerKarte(QPainter& maler, Malen malen) {
    maler.save();
    maler.setClipRect(QRect(0, 0, Breite, Hoehe), Qt::IntersectClip);
    maler.setRenderHint(QPainter::Antialiasing, false);
    maler.setCompositionMode(QPainter::CompositionMode_SourceOver);
    malen();
    maler.restore();
}

// Expects the painter to hold the card's font already, the font of `art`.
void ZeichneKarte(QPainter& maler, const Malart& art, const Kartendaten& daten,
                  const QColor& schrift) {
    const auto form = [&](int person) {
        return Sichtbar(daten.Formen[static_cast<std::size_t>(person - 1)]);
    };
    const QString verb = Sichtbar(daten.Verb);
    const auto anfaenge = Zeilenanfaenge(daten.Zeit, daten.Elidiert);
    const auto zeile = [&](int person) {
        return QString::fromUtf8(anfaenge[static_cast<std::size_t>(person - 1)]) + form(person);
    };

    Rechteck(maler, art, QRect(0, 0, Breite, Hoehe), Schwarz);
    maler.setPen(schrift);
    Text(maler, art, Textrand, 0, verb + u' ' + Sichtbar(daten.Zusatz));
    // Any tense but the present names itself at the right end of the heading,
    // over a long translation rather than under it.
    if (daten.Zeit != Zeitform::Praesens) {
        const QString zeit = QString::fromUtf8(AngabeZu(daten.Zeit).Name);
        Text(maler, art, Breite - Textrand - art.masse.horizontalAdvance(zeit), 0, zeit);
    }
    Text(maler, art, Textrand, 1, zeile(1));
    if (daten.Elidiert) {
        Ellipse(maler, art, QRect(2, 2, 5, 5), Gruen);
        maler.setPen(schrift);
    }
    for (int person = 2; person <= 6; ++person) {
        Text(maler, art, Textrand, person, zeile(person));
    }
    const int s = art.masse.horizontalAdvance(zeile(4)) + Spaltenabstand;
    // The separator crosses the frame, from the card's top row to its bottom row.
    Strich(maler, art.stift, QRect(s, 0, 1, Hoehe), Blau);
    maler.setPen(schrift);
    Text(maler, art, Textrand, 0, verb);
    const int zweiteSpalte = s + Spaltenabstand;
    Text(maler, art, zweiteSpalte, 1, form(1));
    Text(maler, art, zweiteSpalte, 4, form(4));
    Text(maler, art, zweiteSpalte, 5, form(5));
    if (art.stift) {
        MaleLinien(maler, *art.stift, QPoint(1, 0));
    } else {
        LegeVorlageAuf(maler, QPoint(1, 0));
    }
}

// Chosen once from the installed families, so that every card of a run, and
// of every run on the same system, uses the same face.
QString Schriftart() {
    static const QString art = [] {
        const QStringList vorhanden = QFontDatabase::families();
        for (const QString& name :
             {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
              QStringLiteral("DejaVu Sans")}) {
            if (vorhanden.contains(name)) {
                return name;
            }
        }
        return QStringLiteral("Sans Serif");
    }();
    return art;
}

} // namespace

QList<QRgb> SechzehnFarben(Farbfolge folge) {
    QList<QRgb> farben{
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    if (folge == Farbfolge::Export) {
        farben.swapItemsAt(7, 8);
    }
    return farben;
}

void UebertrageInPalette(const QImage& bild, QImage& palettenbild) {
    const QList<QRgb> farben = palettenbild.colorTable();
    const QImage quelle =
        bild.format() == QImage::Format_RGB32 || bild.format() == QImage::Format_ARGB32
            ? bild
            : bild.convertToFormat(QImage::Format_RGB32);
    // Letters switch colours every few pixels; a small cache of the colours
    // met so far spares most searches of the table. Qt's own conversion
    // looks every pixel up in a hash and is several times slower.
    struct Bekannt {
        QRgb farbe = 0;
        uchar index = 0;
        bool belegt = false;
    };
    std::array<Bekannt, 64> bekannt{};
    const int breite = quelle.width();
    for (int y = 0; y < quelle.height(); ++y) {
        const auto* pixel = reinterpret_cast<const QRgb*>(quelle.constScanLine(y));
        uchar* index = palettenbild.scanLine(y);
        for (int x = 0; x < breite; ++x) {
            Bekannt& eintrag = bekannt[(pixel[x] * 0x9E3779B1u) >> 26];
            if (!eintrag.belegt || eintrag.farbe != pixel[x]) {
                eintrag = {pixel[x], NaechsteFarbe(pixel[x], farben), true};
            }
            index[x] = eintrag.index;
        }
    }
}

const QImage& Vorlage() {
    static const QImage bild = BaueVorlage();
    return bild;
}

void LegeVorlageAuf(QImage& karte, QPoint ort) {
    MaleAuf(karte, [&](QPainter& maler) { LegeVorlageAuf(maler, ort); });
}

QFont Schrift() {
    const QScreen* schirm = QGuiApplication::primaryScreen();
    const qreal dpi = schirm ? schirm->logicalDotsPerInchY() : 96.0;
    QFont schrift(Schriftart());
    schrift.setPixelSize(static_cast<int>(std::lround(14.0 * dpi / 72.0)));
    schrift.setWeight(QFont::Normal);
    schrift.setStyle(QFont::StyleNormal);
    schrift.setStyleStrategy(QFont::NoAntialias);
    return schrift;
}

void Zeichne(QImage& karte, const Kartendaten& daten, QColor schrift) {
    if (karte.isNull()) {
        karte = QImage(Breite, Hoehe, QImage::Format_RGB32);
        karte.fill(Qt::white);
    }
    MaleAuf(karte, [&](QPainter& maler) {
        maler.setFont(Schrift());
        ZeichneKarte(maler, Malart{maler.fontMetrics(), std::nullopt}, daten, schrift);
    });
}

void Male(QPainter& maler, const Kartendaten& daten, QColor schrift) {
    // The layout comes from the font on a plain image at ratio 1, so that the
    // rows, the separator and what reaches past the edge match Zeichne's card
    // whatever the painter's device and scale.
    static const QImage bezug(1, 1, QImage::Format_RGB32);
    AufDerKarte(maler, [&] {
        const QFont buchstaben = Schrift();
        maler.setFont(buchstaben);
        ZeichneKarte(maler, Malart{QFontMetrics(buchstaben, &bezug), Linienstift(maler)}, daten,
                     schrift);
    });
}

void MaleVorlage(QPainter& maler, QPoint ort) {
    AufDerKarte(maler, [&] { MaleLinien(maler, Linienstift(maler), ort); });
}

} // namespace tormelin::karte
