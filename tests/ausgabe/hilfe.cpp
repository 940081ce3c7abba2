#include "hilfe.h"

#include "karte/karte.h"
#include "konjugation/konjugation.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace tormelin::ausgabe {

using namespace Qt::StringLiterals;

namespace {

QByteArray Ausgabe(const QString& programm, const QStringList& argumente) {
    QProcess prozess;
    prozess.start(programm, argumente);
    if (!prozess.waitForFinished(60000) || prozess.exitCode() != 0) {
        return {};
    }
    return prozess.readAllStandardOutput();
}

} // namespace

QImage GezeichneteKarte(std::string_view eingabe) {
    QImage karte;
    karte::Zeichne(karte, *Konjugiere(eingabe, false));
    return karte;
}

int Seitenzahl(const QString& pdf) {
    const auto treffer =
        QRegularExpression(u"^Pages:\\s+(\\d+)$"_s, QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(Ausgabe(u"pdfinfo"_s, {pdf})));
    return treffer.hasMatch() ? treffer.captured(1).toInt() : -1;
}

QImage ErsteSeite(const QString& pdf, int dpi, QSize ausschnitt) {
    QTemporaryDir ordner;
    const QString ziel = ordner.filePath(u"seite"_s);
    Ausgabe(u"pdftoppm"_s,
            {u"-r"_s, QString::number(dpi), u"-W"_s, QString::number(ausschnitt.width()), u"-H"_s,
             QString::number(ausschnitt.height()), u"-singlefile"_s, u"-png"_s, pdf, ziel});
    return QImage(ziel + u".png"_s).convertToFormat(QImage::Format_RGB32);
}

} // namespace tormelin::ausgabe
