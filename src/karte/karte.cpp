#include "karte/karte.h"

#include "grundlage/text.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QString>
#include <algorithm>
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

// The persons whose forms the second column repeats.
constexpr std::array<int, 3> WiederholtePersonen{1, 4, 5};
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

// A line along the row or column of card pixels `zelle`. Zeichne's card is
// exact: one card pixel is one device pixel and each line is a filled
// one-pixel rectangle, which hits exactly the pixels it names. A scaled card
// draws each line through the middle of its card pixels with `stift`: one
// device pixel wide on a pixel device, so that it stays sharp at any ratio,
// one card pixel wide on a PDF or printer.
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
void Rechteck(QPainter& maler, const std::optional<QPen>& stift, const QRect& feld,
              const QColor& farbe) {
    maler.fillRect(feld, Weiss);
    Strich(maler, stift, QRect(feld.left(), feld.top(), feld.width(), 1), farbe);
    Strich(maler, stift, QRect(feld.left(), feld.bottom(), feld.width(), 1), farbe);
    Strich(maler, stift, QRect(feld.left(), feld.top(), 1, feld.height()), farbe);
    Strich(maler, stift, QRect(feld.right(), feld.top(), 1, feld.height()), farbe);
}

// The ellipse inscribed in `feld`, outlined and filled white. An aliased
// QPainter outline covers one pixel more than its rectangle, hence the
// smaller rectangle on the exact card; a scaled outline runs through the
// middle of the border pixels and is smoothed, being no longer tied to them.
void Ellipse(QPainter& maler, const std::optional<QPen>& stift, const QRect& feld,
             const QColor& farbe) {
    maler.setBrush(Weiss);
    if (!stift) {
        maler.setPen(QPen(farbe, 1));
        maler.drawEllipse(feld.adjusted(0, 0, -1, -1));
        return;
    }
    QPen umriss = *stift;
    umriss.setColor(farbe);
    maler.setPen(umriss);
    maler.setRenderHint(QPainter::Antialiasing, true);
    maler.drawEllipse(QRectF(feld).adjusted(0.5, 0.5, -0.5, -0.5));
    maler.setRenderHint(QPainter::Antialiasing, false);
}

// The start of a text that can reach the card's right edge, as QString.
// Converting and laying out megabytes of a hostile input that lie beyond it
// would take seconds; four characters per pixel leave room for accents that
// take no width.
QString Sichtbar(std::string_view utf8) {
    return QString::fromUtf8(utf8.substr(0, BytesDerErsten(utf8, 4 * Breite)));
}

// The card's type at `groesse` pixels.
QFont Schriftgrad(int groesse) {
    QFont schrift = Schrift();
    schrift.setPixelSize(groesse);
    return schrift;
}

// Measures in card pixels: on a plain image at ratio 1, whatever device the
// card is painted on later.
QFontMetrics Masse(const QFont& schrift) {
    static const QImage bezug(1, 1, QImage::Format_RGB32);
    return QFontMetrics(schrift, &bezug);
}

// `text` in the type of `masse` at `groesse` pixels, from column `x` on the
// baseline `grundlinie`; `breite` is its advance width if known.
Kartentext Setze(QString text, const QFontMetrics& masse, int groesse, int x, int grundlinie,
                 std::optional<int> breite = std::nullopt) {
    const QRect kasten(x, grundlinie - masse.ascent(),
                       breite ? *breite : masse.horizontalAdvance(text), masse.height());
    return {std::move(text), kasten, grundlinie, groesse};
}

// Setze for a text that must end within `platz` pixels of `x`: ended with
// "…" where it is wider.
Kartentext SetzeGekuerzt(const QString& text, const QFontMetrics& masse, int groesse, int x,
                         int grundlinie, int platz) {
    const int breite = masse.horizontalAdvance(text);
    if (breite <= platz) {
        return Setze(text, masse, groesse, x, grundlinie, breite);
    }
    return Setze(masse.elidedText(text, Qt::ElideRight, platz), masse, groesse, x, grundlinie);
}

// Text with its cell box filled white first.
void Text(QPainter& maler, const Kartentext& text) {
    if (maler.font().pixelSize() != text.Groesse) {
        maler.setFont(Schriftgrad(text.Groesse));
    }
    maler.fillRect(text.Kasten, Weiss);
    maler.drawText(QPoint(text.Kasten.left(), text.Grundlinie), text.Text);
}

// A tense made with avoir or être ends every form in the past participle.
bool EndetImPartizip(Zeitform zeit) {
    return AngabeZu(zeit).Art == Bildung::Hilfsverb;
}

// The template's ruled lines with its top-left corner at `ort`: its only
// pixels that are not transparent, so drawing them lays the template over
// the card without a copy of the template picture.
void MaleLinien(QPainter& maler, const std::optional<QPen>& stift, QPoint ort) {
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

// Paints the card laid out in `aufbau`; lines take `stift` if given, else
// they are filled card pixels.
void ZeichneKarte(QPainter& maler, const std::optional<QPen>& stift, const Kartenaufbau& aufbau,
                  bool elidiert, const QColor& schrift) {
    Rechteck(maler, stift, QRect(0, 0, Breite, Hoehe), Schwarz);
    maler.setPen(schrift);
    Text(maler, aufbau.Ueberschrift);
    Text(maler, aufbau.Personen[0]);
    if (elidiert) {
        Ellipse(maler, stift, QRect(2, 2, 5, 5), Gruen);
        maler.setPen(schrift);
    }
    for (std::size_t person = 1; person < aufbau.Personen.size(); ++person) {
        Text(maler, aufbau.Personen[person]);
    }
    if (aufbau.Trennspalte < Breite) {
        // The separator crosses the frame, from the card's top row to its
        // bottom row.
        Strich(maler, stift, QRect(aufbau.Trennspalte, 0, 1, Hoehe), Blau);
        maler.setPen(schrift);
    }
    Text(maler, aufbau.UeberDemTrenner);
    for (const Kartentext& form : aufbau.ZweiteSpalte) {
        Text(maler, form);
    }
    if (aufbau.Zeitname) {
        Text(maler, *aufbau.Zeitname);
    }
    MaleLinien(maler, stift, QPoint(1, 0));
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
    MaleAuf(karte, [&](QPainter& maler) { MaleLinien(maler, std::nullopt, ort); });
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

Kartenaufbau Aufbau(const Kartendaten& daten) {
    const QFont kopfschrift = Schrift();
    const int kopfgroesse = kopfschrift.pixelSize();
    const QFontMetrics kopf = Masse(kopfschrift);
    // Every row of any size sits on the baseline of the card's type, just
    // above its ruled line.
    const auto grundlinie = [&kopf](int zeile) { return Zeile(zeile) + kopf.ascent(); };
    const QString verb = Sichtbar(daten.Verb);
    const auto anfaenge = Zeilenanfaenge(daten.Zeit, daten.Elidiert);
    std::array<QString, 6> formen;
    std::array<QString, 6> zeilen;
    for (std::size_t person = 0; person < formen.size(); ++person) {
        formen[person] = Sichtbar(daten.Formen[person]);
        zeilen[person] = QString::fromUtf8(anfaenge[person]) + formen[person];
        if (OhneSubjekt(daten.Zeit) && !formen[person].isEmpty()) {
            // Without a pronoun the form begins the row: "2 Écoute".
            const qsizetype erstes = anfaenge[person].size();
            zeilen[person][erstes] = zeilen[person][erstes].toUpper();
        }
    }
    const QString ueberschrift = verb + u' ' + Sichtbar(daten.Zusatz);
    Kartenaufbau aufbau;

    if (daten.Zeit == Zeitform::Praesens && !daten.Reflexiv && daten.Ergaenzung.empty() &&
        !daten.Verneint) {
        aufbau.Ueberschrift = Setze(ueberschrift, kopf, kopfgroesse, Textrand, grundlinie(0));
        for (std::size_t person = 0; person < zeilen.size(); ++person) {
            aufbau.Personen[person] =
                Setze(zeilen[person], kopf, kopfgroesse, Textrand, grundlinie(int(person) + 1));
        }
        aufbau.Trennspalte = aufbau.Personen[3].Kasten.width() + Spaltenabstand;
        aufbau.UeberDemTrenner = Setze(verb, kopf, kopfgroesse, Textrand, grundlinie(0));
        for (const int person : WiederholtePersonen) {
            aufbau.ZweiteSpalte.push_back(Setze(formen[std::size_t(person - 1)], kopf, kopfgroesse,
                                                aufbau.Trennspalte + Spaltenabstand,
                                                grundlinie(person)));
        }
        return aufbau;
    }

    aufbau.Ueberschrift = SetzeGekuerzt(ueberschrift, kopf, kopfgroesse, Textrand, grundlinie(0),
                                        Textende - Textrand);
    aufbau.UeberDemTrenner = aufbau.Ueberschrift;

    int groesse = kopfgroesse;
    QFontMetrics masse = kopf;
    std::array<int, 6> breiten{};
    const auto breiteste = [&] {
        for (std::size_t person = 0; person < zeilen.size(); ++person) {
            breiten[person] = masse.horizontalAdvance(zeilen[person]);
        }
        return *std::ranges::max_element(breiten);
    };
    while (Textrand + breiteste() > Textende && groesse > Mindestgroesse) {
        masse = Masse(Schriftgrad(--groesse));
    }
    int trenner = 0;
    for (std::size_t person = 0; person < zeilen.size(); ++person) {
        const int grund = grundlinie(int(person) + 1);
        aufbau.Personen[person] =
            Textrand + breiten[person] <= Textende
                ? Setze(zeilen[person], masse, groesse, Textrand, grund, breiten[person])
                : SetzeGekuerzt(zeilen[person], masse, groesse, Textrand, grund,
                                Textende - Textrand);
        trenner = std::max(trenner, aufbau.Personen[person].Kasten.width() + Spaltenabstand);
    }

    const int spalte = trenner + Spaltenabstand;
    const auto passt = [&](const std::array<QString, WiederholtePersonen.size()>& texte) {
        return std::ranges::all_of(texte, [&](const QString& text) {
            return spalte + masse.horizontalAdvance(text) <= Textende;
        });
    };
    std::array<QString, WiederholtePersonen.size()> wiederholt;
    for (std::size_t i = 0; i < wiederholt.size(); ++i) {
        wiederholt[i] = formen[std::size_t(WiederholtePersonen[i] - 1)];
    }
    if (!passt(wiederholt) && EndetImPartizip(daten.Zeit)) {
        // A verb phrase's complement follows the participle: "souvenu(e) de".
        const QString ergaenzung =
            daten.Ergaenzung.empty() ? QString() : u' ' + QString::fromStdString(daten.Ergaenzung);
        for (QString& form : wiederholt) {
            const QString ohne = form.endsWith(ergaenzung) ? form.chopped(ergaenzung.size()) : form;
            form = ohne.mid(ohne.lastIndexOf(u' ') + 1) + ergaenzung;
        }
    }
    // The second column repeats forms that the rows show behind a pronoun;
    // the imperative's rows are the bare forms already.
    if (!OhneSubjekt(daten.Zeit) && passt(wiederholt)) {
        aufbau.Trennspalte = trenner;
        for (std::size_t i = 0; i < wiederholt.size(); ++i) {
            aufbau.ZweiteSpalte.push_back(
                Setze(wiederholt[i], masse, groesse, spalte, grundlinie(WiederholtePersonen[i])));
        }
    }

    if (NenntZeitform(daten.Zeit)) {
        // The free row below person 6, at its right end unless the separator
        // would cross it there.
        const QString name = QString::fromUtf8(AngabeZu(daten.Zeit).Name);
        Kartentext zeitname =
            Setze(name, masse, groesse, Textende - masse.horizontalAdvance(name), grundlinie(7));
        if (aufbau.Trennspalte < Breite &&
            zeitname.Kasten.left() < aufbau.Trennspalte + Spaltenabstand) {
            zeitname = SetzeGekuerzt(name, masse, groesse, Textrand, grundlinie(7),
                                     trenner - Spaltenabstand);
        }
        aufbau.Zeitname = zeitname;
    }
    return aufbau;
}

void Zeichne(QImage& karte, const Kartendaten& daten, QColor schrift) {
    if (karte.isNull()) {
        karte = QImage(Breite, Hoehe, QImage::Format_RGB32);
        karte.fill(Qt::white);
    }
    const Kartenaufbau aufbau = Aufbau(daten);
    MaleAuf(karte, [&](QPainter& maler) {
        maler.setFont(Schrift());
        ZeichneKarte(maler, std::nullopt, aufbau, daten.Elidiert, schrift);
    });
}

void Male(QPainter& maler, const Kartendaten& daten, QColor schrift) {
    const Kartenaufbau aufbau = Aufbau(daten);
    AufDerKarte(maler, [&] {
        maler.setFont(Schrift());
        ZeichneKarte(maler, Linienstift(maler), aufbau, daten.Elidiert, schrift);
    });
}

void MaleVorlage(QPainter& maler, QPoint ort) {
    AufDerKarte(maler, [&] { MaleLinien(maler, Linienstift(maler), ort); });
}

} // namespace tormelin::karte
