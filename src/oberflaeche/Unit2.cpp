#include "oberflaeche/Unit2.h"

#include "oberflaeche/aussehen.h"
#include "ui_Unit2.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

namespace tormelin {
namespace {

// Set when the program is configured (see src/oberflaeche/CMakeLists.txt).
const QString Autorenzeile = QStringLiteral(TORMELIN_AUTORENZEILE);
const QString Webadresse = QStringLiteral(TORMELIN_WEBADRESSE);
const QString Mailadresse = QStringLiteral(TORMELIN_MAILADRESSE);

constexpr QPoint Ort(282, 114);

} // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TForm2>()) {
    ui->setupUi(this);
    setFont(Formschrift());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());

    ui->Image1->setPixmap(Programmsymbol().pixmap(32, 32));
    ui->Label1->setFont(Formschrift(19));
    ui->Label3->setText(Autorenzeile);
    ui->Label4->setText(Webadresse);
    ui->Label5->setText(Mailadresse);
    for (QLabel* verweis : {ui->Label4, ui->Label5}) {
        QPalette farben = verweis->palette();
        farben.setColor(QPalette::WindowText, Qt::blue);
        verweis->setPalette(farben);
        verweis->installEventFilter(this);
    }
    // These labels take the size of their texts, keeping their top-left corners.
    for (QLabel* zeile : {ui->Label3, ui->Label4, ui->Label5}) {
        zeile->adjustSize();
    }

    connect(ui->Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

TForm2::~TForm2() = default;

void TForm2::ZeigeModal() {
    move(Ort);
    exec();
}

bool TForm2::eventFilter(QObject* quelle, QEvent* ereignis) {
    if (ereignis->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(ereignis)->button() == Qt::LeftButton) {
        if (quelle == ui->Label4) {
            Label4Click();
        } else if (quelle == ui->Label5) {
            Label5Click();
        }
    }
    return QDialog::eventFilter(quelle, ereignis);
}

// The dialog has no cancel button, so Escape closes nothing; Enter presses "OK".
void TForm2::keyPressEvent(QKeyEvent* ereignis) {
    if (ereignis->key() == Qt::Key_Escape) {
        ereignis->ignore();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}

void TForm2::Button1Click() {
    close();
}

// Whether a browser or mail program could be started is not reported: the
// dialog stays as it is either way.
void TForm2::Label4Click() {
    QDesktopServices::openUrl(QUrl(QStringLiteral("https://") + Webadresse));
}

void TForm2::Label5Click() {
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + Mailadresse));
}

} // namespace tormelin
