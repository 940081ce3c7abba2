/*
 * Draws the card the output tests use and inspects PDF files by running command-line tools.
 * Ausgabe runs a program and returns its standard output; the PDF readers build on it and turn its
 * empty result into their own sign of failure. NeuesPdf instead watches a folder and the print
 * queue until a job has arrived. ErsteSeite turns a page into an image, which Abweichung can
 * compare with the picture that was put on it.
 */
#include "hilfe.h"

#include "karte/karte.h"
#include "konjugation/konjugation.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

namespace tormelin::ausgabe {

using namespace Qt::StringLiterals;

namespace {

// A program that does not start, runs longer than 60 seconds or exits with an error yields empty
// bytes, the same as one that prints nothing. Arguments go over as a list without a shell, so
// paths need no quoting.
QByteArray Ausgabe(const QString& programm, const QStringList& argumente) {
    QProcess prozess;
    prozess.start(programm, argumente);
    if (!prozess.waitForFinished(60000) || prozess.exitCode() != 0) {
        return {};
    }
    return prozess.readAllStandardOutput();
}

// If lpstat itself fails, the queue counts as not empty, so NeuesPdf keeps waiting rather than
// taking an unfinished file.
bool WarteschlangeLeer() {
    QProcess lpstat;
    lpstat.start(u"lpstat"_s, {u"-o"_s});
    return lpstat.waitForFinished(10000) && lpstat.exitCode() == 0 &&
           lpstat.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

QImage GezeichneteKarte(std::string_view eingabe) {
    QImage karte;
    // The result is dereferenced unchecked, so `eingabe` must be a verb that can be conjugated.
    karte::Zeichne(karte, *Konjugiere(eingabe, false));
    return karte;
}

std::string Abweichung(const QImage& gerendert, const QRect& ziel, const QImage& bild, int spiel) {
    // The pixels of `bild` on one axis that the rendered pixels from `von`
    // to `bis` may show, -1 for the white around it.
    const auto moeglich = [spiel](int von, int bis, int anfang, int laenge, int bildlaenge) {
        // With a picture of 379 pixels drawn at 0 over 758, p = 1 maps to 0 and p = 2 to 1, so the
        // rendered pixel 1 may show either, while pixel 0 may show only 0.
        QList<int> indizes;
        for (int p = von - spiel; p <= bis + spiel; ++p) {
            const int i = p < anfang || p >= anfang + laenge
                              ? -1
                              : int(qint64(p - anfang) * bildlaenge / laenge);
            if (!indizes.contains(i)) {
                indizes.append(i);
            }
        }
        return indizes;
    };
    for (int y = 0; y < gerendert.height(); ++y) {
        const QList<int> zeilen = moeglich(y, y + 1, ziel.y(), ziel.height(), bild.height());
        for (int x = 0; x < gerendert.width(); ++x) {
            const QList<int> spalten = moeglich(x, x + 1, ziel.x(), ziel.width(), bild.width());
            bool passt = false;
            for (const int sy : zeilen) {
                for (const int sx : spalten) {
                    // Being outside on one axis is enough for white.
                    const QRgb farbe = sx < 0 || sy < 0 ? qRgb(255, 255, 255) : bild.pixel(sx, sy);
                    passt = passt || gerendert.pixel(x, y) == farbe;
                }
            }
            // Stops at the first mismatch in reading order and gives its colour in hexadecimal
            // with alpha in front.
            if (!passt) {
                return "Pixel " + std::to_string(x) + ", " + std::to_string(y) + " ist " +
                       QString::number(gerendert.pixel(x, y), 16).toStdString();
            }
        }
    }
    return {};
}

int Seitenzahl(const QString& pdf) {
    const auto treffer =
        QRegularExpression(u"^Pages:\\s+(\\d+)$"_s, QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(Ausgabe(u"pdfinfo"_s, {pdf})));
    return treffer.hasMatch() ? treffer.captured(1).toInt() : -1;
}

QSizeF Seitengroesse(const QString& pdf) {
    // The pattern is left open after "pts" because pdfinfo may add the paper's name there.
    const auto treffer = QRegularExpression(u"^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"_s,
                                            QRegularExpression::MultilineOption)
                             .match(QString::fromUtf8(Ausgabe(u"pdfinfo"_s, {pdf})));
    if (!treffer.hasMatch()) {
        return {};
    }
    return {treffer.captured(1).toDouble(), treffer.captured(2).toDouble()};
}

QString TextIn(const QString& pdf, int seite, const QRectF& feld) {
    // pdftotext takes the area in whole pixels at 72 per inch by default, so one pixel is one
    // point and only rounding is needed.
    const QRect punkte = feld.toRect();
    return QString::fromUtf8(Ausgabe(
        u"pdftotext"_s,
        {u"-f"_s, QString::number(seite), u"-l"_s, QString::number(seite), u"-x"_s,
         QString::number(punkte.x()), u"-y"_s, QString::number(punkte.y()), u"-W"_s,
         QString::number(punkte.width()), u"-H"_s, QString::number(punkte.height()), pdf, u"-"_s}));
}

QStringList PdfDateien(const QString& ordner) {
    return QDir(ordner).entryList({u"*.pdf"_s}, QDir::Files);
}

QString NeuesPdf(const QString& ordner, const QStringList& vorher) {
    QStringList neu;
    const QDeadlineTimer frist(60000);
    while (!frist.hasExpired()) {
        neu = PdfDateien(ordner);
        for (const QString& alt : vorher) {
            neu.removeOne(alt);
        }
        // The file can appear while the job is still being written, so a new name alone does not
        // end the wait.
        if (!neu.isEmpty() && WarteschlangeLeer()) {
            break;
        }
        QThread::msleep(50);
    }
    return neu.size() == 1 ? QDir(ordner).filePath(neu.front()) : QString();
}

QImage ErsteSeite(const QString& pdf, int dpi, QSize ausschnitt) {
    QTemporaryDir ordner;
    const QString ziel = ordner.filePath(u"seite"_s);
    Ausgabe(u"pdftoppm"_s,
            {u"-r"_s, QString::number(dpi), u"-W"_s, QString::number(ausschnitt.width()), u"-H"_s,
             QString::number(ausschnitt.height()), u"-singlefile"_s, u"-png"_s, pdf, ziel});
    // With -singlefile pdftoppm adds no page number to the name, only ".png". The image is loaded
    // before `ordner` deletes the file on return.
    return QImage(ziel + u".png"_s).convertToFormat(QImage::Format_RGB32);
}

} // namespace tormelin::ausgabe
