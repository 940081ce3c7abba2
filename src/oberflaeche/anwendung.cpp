#include "oberflaeche/anwendung.h"

#include "oberflaeche/Unit1.h"
#include "oberflaeche/Unit2.h"
#include "oberflaeche/Unit3.h"

#include <QLibraryInfo>
#include <QLocale>

// The resources live in a static library; nothing else would pull them in.
static void LadeRessourcen() {
    Q_INIT_RESOURCE(oberflaeche);
}

namespace tormelin {

Anwendung::Anwendung(int& argc, char** argv) : QApplication(argc, argv) {
    LadeRessourcen();
    // Only the name, not a display name: Qt would append that to every
    // window title.
    setApplicationName(QStringLiteral("Tormelin"));
    setDesktopFileName(QStringLiteral("tormelin"));
    setWindowIcon(Programmsymbol());
    if (qtTexte.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(&qtTexte);
    }
}

Anwendung::~Anwendung() = default;

Anwendung& Anwendung::Instanz() {
    return *static_cast<Anwendung*>(QCoreApplication::instance());
}

void Anwendung::ErzeugeFormulare() {
    printForm.reset();
    form2.reset();
    form1.reset();
    form1 = std::make_unique<TForm1>();
}

TForm2& Anwendung::Form2() {
    if (!form2) {
        form2 = std::make_unique<TForm2>();
    }
    return *form2;
}

TPrintForm& Anwendung::PrintForm() {
    if (!printForm) {
        printForm = std::make_unique<TPrintForm>();
    }
    return *printForm;
}

int Anwendung::Run() {
    form1->show();
    return exec();
}

QFont Formschrift(int pixelhoehe) {
    QFont schrift(QStringLiteral("Liberation Sans"));
    schrift.setStyleHint(QFont::SansSerif);
    schrift.setPixelSize(pixelhoehe);
    return schrift;
}

QIcon Programmsymbol() {
    QIcon symbol;
    symbol.addFile(QStringLiteral(":/tormelin/symbol-16.png"));
    symbol.addFile(QStringLiteral(":/tormelin/symbol-32.png"));
    return symbol;
}

} // namespace tormelin
