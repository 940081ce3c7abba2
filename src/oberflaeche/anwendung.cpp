#include "oberflaeche/anwendung.h"

#include "oberflaeche/Unit1.h"
#include "oberflaeche/aussehen.h"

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
    setStyle(Programmstil());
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
    form1.reset();
    form1 = std::make_unique<TForm1>();
}

int Anwendung::Run() {
    form1->show();
    // What is left once Qt has taken its own options: the files that a file
    // manager passes on a double click.
    for (const QString& pfad : arguments().mid(1)) {
        form1->OeffneListe(pfad);
    }
    return exec();
}

} // namespace tormelin
