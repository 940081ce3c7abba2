#include "oberflaeche/meldung.h"

#include "grundlage/ergebnis.h"
#include "woerterbuch/woerterbuch.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <utility>

namespace tormelin {
namespace {

void ZeigeBox(QMessageBox::Icon symbol, const QString& text) {
    // Without a parent the box is centred on the screen; exec() makes it
    // modal for the whole program.
    QMessageBox box(symbol, QCoreApplication::applicationName(), text, QMessageBox::Ok);
    box.exec();
}

} // namespace

QString Fehlertext(std::string_view text) {
    return QString::fromStdString(Meldungssatz(text));
}

void ZeigeMeldung(const QString& text) {
    ZeigeBox(QMessageBox::NoIcon, text);
}

void ZeigeFehler(std::string_view text) {
    ZeigeBox(QMessageBox::Critical, Fehlertext(text));
}

bool WoerterbuchLesbar() {
    static bool gemeldet = false;
    const auto& fehler = Standardwoerterbuch().Fehler();
    if (fehler && !std::exchange(gemeldet, true)) {
        ZeigeFehler(*fehler);
    }
    return !fehler;
}

} // namespace tormelin
