#include "oberflaeche/kurzanleitung.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

namespace tormelin {

using namespace Qt::StringLiterals;

Kurzanleitung::Kurzanleitung(QWidget* parent) : QDialog(parent) {
    setObjectName(u"Kurzanleitung"_s);
    setWindowTitle(u"Kurzanleitung"_s);
    resize(560, 600);
    // Asks the window manager not to hand it the keyboard: the next verb
    // typed belongs in the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);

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
    if (!isVisible()) {
        StelleNebenHauptfenster();
    }
    show();
    raise();
}

// Right of the main window where the screen has room, else left of it, else
// at the screen's right edge; top edges level.
void Kurzanleitung::StelleNebenHauptfenster() {
    const QWidget* haupt = parentWidget();
    if (!haupt || !haupt->screen()) {
        return;
    }
    constexpr int abstand = 8;
    const QRect neben = haupt->frameGeometry();
    const QRect schirm = haupt->screen()->availableGeometry();
    // Before the first show the frame is not known yet; its size will not be
    // much more than the page's own.
    const QSize groesse = frameGeometry().size().expandedTo(size());
    int links = neben.right() + 1 + abstand;
    if (links + groesse.width() - 1 > schirm.right()) {
        links = neben.left() - abstand - groesse.width();
    }
    if (links < schirm.left()) {
        links = schirm.right() + 1 - groesse.width();
    }
    const int oben = std::clamp(neben.top(), schirm.top(),
                                std::max(schirm.top(), schirm.bottom() + 1 - groesse.height()));
    move(links, oben);
}

} // namespace tormelin
