#include "ausgabe/bogen.h"
#include "ausgabe/drucker.h"
#include "ausgabe/druckteil.h"

#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace tormelin::ausgabe {

using namespace Qt::StringLiterals;

QString Drucktext(const QPrinter& drucker) {
    // A printer that prints to a file writes the PDF file at true size.
    const double massstab = drucker.outputFormat() == QPrinter::PdfFormat
                                ? 1.0
                                : Druckaufteilung(drucker.pageLayout()).massstab;
    if (massstab >= 1) {
        return u"Die Bögen werden gedruckt …"_s;
    }
    return u"Die Bögen werden auf %1 % verkleinert gedruckt, damit sie in den druckbaren "
           u"Bereich des Druckers passen …"_s.arg(
               QLocale(QLocale::German).toString(std::floor(massstab * 1000) / 10, 'f', 1));
}

Ergebnis DruckeBoegen(QPrinter& drucker, std::span<const Kartendaten> karten,
                      const Fortschritt& fortschritt) {
    if (karten.empty()) {
        return Fehler{"Die Liste ergibt keine einzige Karte"};
    }
    // Without any printer, Qt sets up PDF output without a file.
    const bool inDatei = drucker.outputFormat() == QPrinter::PdfFormat;
    if (inDatei ? drucker.outputFileName().isEmpty() : drucker.printerName().isEmpty()) {
        return Fehler{"Zur Zeit ist kein Drucker eingerichtet"};
    }
    // The sheet is laid out on the whole paper, within the printable area.
    drucker.setFullPage(true);
    if (Druckaufteilung(drucker.pageLayout()).KartenJeBogen() == 0) {
        return Fehler{"Auf dieses Papier passt keine Karte"};
    }
    if (inDatei) {
        // Printing to a file: Qt would write it in place, so a cancelled or
        // failed print would leave half a file where an earlier one was.
        const QPageLayout papier = drucker.pageLayout();
        return SchreibePdf(karten, QPageLayout(papier.pageSize(), papier.orientation(), {}),
                           drucker.pageRanges(), QFile::encodeName(drucker.outputFileName()),
                           fortschritt);
    }
    drucker.setDocName(u"Vokabelkarten"_s);
    QPainter maler;
    if (!maler.begin(&drucker)) {
        return Fehler{"Ausgewählter Drucker ist ungültig"};
    }
    if (!MaleBoegen(maler, drucker, karten, drucker.pageRanges(), fortschritt)) {
        drucker.abort();
        maler.end();
        return Abbruch();
    }
    if (!maler.end() || drucker.printerState() == QPrinter::Error ||
        drucker.printerState() == QPrinter::Aborted) {
        return Fehler{"Die Bögen konnten nicht an den Drucker übergeben werden"};
    }
    return Auftragsfehler(drucker.printerName(), BoegenNichtGedruckt);
}

} // namespace tormelin::ausgabe
