// The program part "drucken": the system's printers through Qt Print
// Support, and their answers through libcups.
#include "ausgabe/ausgabe.h"
#include "ausgabe/drucker.h"
#include "ausgabe/druckteil.h"
#include "programmteil/programmteil.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace tormelin::ausgabe {
namespace {

using namespace Qt::StringLiterals;

// Prints single pages on the printer it was created with. Each call sets up a fresh QPrinter, so
// no page settings carry over from one print to the next.
class Standarddrucker final : public Standarddruck {
  public:
    explicit Standarddrucker(QPrinterInfo info) : info(std::move(info)) {}

    Ergebnis Drucke(const QImage& seite, const QString& titel) override {
        QPrinter drucker(info, QPrinter::HighResolution);
        drucker.setDocName(titel);
        if (Ergebnis fehler = DruckeSeite(drucker, seite, BildschirmDpi())) {
            return fehler;
        }
        // Must follow the print directly on the same thread, since the answer is read from the
        // status of the last libcups request.
        return Auftragsfehler(info.printerName(), KarteNichtGedruckt);
    }

  private:
    // Kept as looked up: a printer that has gone since is then reported as
    // gone rather than replaced by another.
    QPrinterInfo info;
};

class Bogendrucker final : public Bogendruck {
  public:
    QString Text() const override { return Drucktext(drucker); }

    Ergebnis Drucke(std::span<const Kartendaten> karten, const Fortschritt& fortschritt) override {
        return DruckeBoegen(drucker, karten, fortschritt);
    }

    // Waehle lets the print dialog set this printer up; Text and Drucke then read the chosen
    // paper, page range and output from it.
    QPrinter drucker{QPrinter::HighResolution};
};

Wert<std::unique_ptr<Standarddruck>> Standard() {
    QPrinterInfo standard = QPrinterInfo::defaultPrinter();
    if (standard.isNull()) {
        return Fehler{"Zur Zeit ist kein Standard-Drucker gewählt"};
    }
    return std::make_unique<Standarddrucker>(std::move(standard));
}

Wert<std::unique_ptr<Bogendruck>> Waehle(QWidget* eltern) {
    // Checked before the dialog opens, so without a printer the user gets this message instead of
    // a dialog.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        return Fehler{"Zur Zeit ist kein Drucker eingerichtet"};
    }
    // Created before the dialog, which works on its printer through a pointer and is destroyed
    // first. Cancelling discards both.
    auto druck = std::make_unique<Bogendrucker>();
    QPrintDialog dialog(&druck->drucker, eltern);
    dialog.setObjectName(u"Druckdialog"_s);
    if (dialog.exec() != QDialog::Accepted) {
        return Abbruch();
    }
    return druck;
}

const Druckteil druckteil{&Standard, &Waehle};

} // namespace
} // namespace tormelin::ausgabe

TORMELIN_PROGRAMMTEIL(tormelin::ausgabe::druckteil)
