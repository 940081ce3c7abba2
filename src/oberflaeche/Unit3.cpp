/*
 * Lays a card image on a white form that stays hidden and grabs the form's pixels as the page to
 * print.
 */
#include "oberflaeche/Unit3.h"

#include "oberflaeche/anwendung.h"
#include "ui_Unit3.h"

#include <QPixmap>

namespace tormelin {

TPrintForm::TPrintForm(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TPrintForm>()) {
    ui->setupUi(this);
    setFont(Formschrift());
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    move(264, 110);
    QPalette farben = palette();
    farben.setColor(QPalette::Window, Qt::white);
    setPalette(farben);
    setAutoFillBackground(true);
}

TPrintForm::~TPrintForm() = default;

QImage TPrintForm::Formbild(const QImage& karte) {
    ui->Image1->setPixmap(QPixmap::fromImage(karte));
    ui->Image1->resize(karte.size());
    // The margin is added only at the left and top: a 400 by 300 card at (32, 32) makes a 432 by
    // 332 form.
    resize(karte.width() + ui->Image1->x(), karte.height() + ui->Image1->y());
    return grab().toImage();
}

} // namespace tormelin
