#include "oberflaeche/kurzanleitung.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tormelin {

using namespace Qt::StringLiterals;

Kurzanleitung::Kurzanleitung(QWidget* parent) : QDialog(parent) {
    setObjectName(u"Kurzanleitung"_s);
    setWindowTitle(u"Kurzanleitung"_s);
    resize(560, 600);

    auto* text = new QTextBrowser(this);
    text->setObjectName(u"Text"_s);
    QFile seite(u":/tormelin/kurzanleitung.html"_s);
    seite.open(QIODevice::ReadOnly);
    text->setHtml(QString::fromUtf8(seite.readAll()));

    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Close, this);
    knoepfe->button(QDialogButtonBox::Close)->setText(u"Schließen"_s);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(text);
    aufbau->addWidget(knoepfe);
}

void Kurzanleitung::Zeige() {
    show();
    raise();
    activateWindow();
}

} // namespace tormelin
