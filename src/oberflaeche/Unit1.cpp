#include "oberflaeche/Unit1.h"

#include "ausgabe/dateiname.h"
#include "karte/karte.h"
#include "konjugation/konjugation.h"
#include "oberflaeche/Unit2.h"
#include "oberflaeche/aussehen.h"
#include "oberflaeche/exportdialog.h"
#include "oberflaeche/kurzanleitung.h"
#include "oberflaeche/meldung.h"
#include "ui_Unit1.h"

#include <QKeyEvent>
#include <QLayout>
#include <limits>

namespace tormelin {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::TForm1>()) {
    ui->setupUi(this);
    setFont(Formschrift());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The client area below the menu bar has a fixed size; the window
    // follows it, whatever height the menu bar takes.
    centralWidget()->setFixedSize(414, 383);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(250, 153);

    ui->Vokabel->setMaxLength(std::numeric_limits<int>::max());
    ui->Vokabel->installEventFilter(this);

    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui->Neu1, &QAction::triggered, this, &TForm1::Neu1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    // The menu item "Drucken" prints, as its caption says.
    connect(ui->Drucken1, &QAction::triggered, this, &TForm1::Button3Click);
    connect(ui->Beenden1, &QAction::triggered, this, &TForm1::Beenden1Click);
    connect(ui->Infos1, &QAction::triggered, this, &TForm1::Infos1Click);
    connect(ui->Kurzanleitung1, &QAction::triggered, this, &TForm1::Kurzanleitung1Click);
    // Ticked by Alt+K in the middle of an entry, the box must not keep the
    // focus: the next blank typed would untick it.
    connect(ui->CheckBox1, &QCheckBox::toggled, ui->Vokabel, [this] { ui->Vokabel->setFocus(); });

    // Created after the window, hidden, so that "Info" only has to show it.
    info = std::make_unique<TForm2>();
}

TForm1::~TForm1() = default;

void TForm1::ZeichneKarte(const QString& Eingabe) {
    const auto daten = Konjugiere(Eingabe.toStdString(), ui->CheckBox1->isChecked());
    if (!daten) {
        ZeigeMeldung(QString::fromUtf8(NichtUnterstuetzt.data(),
                                       static_cast<qsizetype>(NichtUnterstuetzt.size())));
        FokusAufVokabel();
        return;
    }
    gezeichnet = Eingabe;
    // The letters take the desktop's text colour, but a dark theme's light
    // text would vanish in the card's white boxes.
    QColor schrift = palette().color(QPalette::WindowText);
    if (schrift.lightness() > 127) {
        schrift = Qt::black;
    }
    karte::Zeichne(ui->PaintBox1->Bild(), *daten, schrift);
    ui->PaintBox1->update();
    FokusAufVokabel();
}

void TForm1::FokusAufVokabel() {
    ui->Vokabel->setFocus();
    ui->Vokabel->selectAll();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Restoring the minimized window shows it again; the start-up runs once.
    if (!gezeigt) {
        gezeigt = true;
        FormShow();
    }
}

void TForm1::FormShow() {
    setWindowTitle(windowTitle() + QStringLiteral(" " TORMELIN_VERSION));
    ZeichneKarte(QStringLiteral("entrer"));
}

// VokabelKeyDown: Enter draws whatever modifiers are held, and the key still
// reaches the edit field.
bool TForm1::eventFilter(QObject* quelle, QEvent* ereignis) {
    if (quelle == ui->Vokabel && ereignis->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(ereignis)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            Button2Click();
        }
    }
    return QMainWindow::eventFilter(quelle, ereignis);
}

void TForm1::Button2Click() {
    ZeichneKarte(ui->Vokabel->text());
}

// The export: the card as it is now, under a name made from the text that
// drew it, not from whatever the edit field holds by now. The first BMP export
// converts the card to 16 colours for the rest of the run.
void TForm1::Neu1Click() {
    if (!SaveDialog1) {
        SaveDialog1 = new Exportdialog(this);
    }
    const QString name = QString::fromStdString(ausgabe::Dateiname(gezeichnet.toStdString()));
    const auto pfad = SaveDialog1->Frage(name + QStringLiteral(".bmp"));
    if (pfad) {
        const auto fehler = ausgabe::Exportiere(ui->PaintBox1->Bild(), *pfad);
        ui->PaintBox1->update();
        if (fehler) {
            ZeigeFehler(fehler->toStdString());
        }
    }
    FokusAufVokabel();
}

void TForm1::Button1Click() {
    Neu1Click();
}

// Printing lays the template over the card once more, one pixel further left
// than the drawing does, so the ruled lines also cross column 0; the card
// keeps that until the next drawing, whether the print succeeds or not.
void TForm1::Button3Click() {
    QImage& karte = ui->PaintBox1->Bild();
    karte::LegeVorlageAuf(karte, QPoint(0, 0));
    ui->PaintBox1->update();
    if (const auto fehler = Drucker.Drucke(ausgabe::Seitenbild(karte))) {
        ZeigeFehler(fehler->toStdString());
    }
    FokusAufVokabel();
}

void TForm1::Beenden1Click() {
    QCoreApplication::quit();
}

void TForm1::Infos1Click() {
    info->ZeigeModal();
}

// Made at the first call, like the save dialog, to keep the start quick.
void TForm1::Kurzanleitung1Click() {
    if (!anleitung) {
        anleitung = new Kurzanleitung(this);
    }
    anleitung->Zeige();
}

} // namespace tormelin
