#include "oberflaeche/aussehen.h"

#include <QApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>

namespace tormelin {

namespace {

// A style icon fetched from `stil` the first time it is drawn or measured.
class SpaetesSymbol final : public QIconEngine {
  public:
    SpaetesSymbol(QStyle* stil, QStyle::StandardPixmap art) : stil(stil), art(art) {}

    void paint(QPainter* maler, const QRect& feld, QIcon::Mode modus,
               QIcon::State zustand) override {
        Symbol().paint(maler, feld, Qt::AlignCenter, modus, zustand);
    }
    QSize actualSize(const QSize& groesse, QIcon::Mode modus, QIcon::State zustand) override {
        return Symbol().actualSize(groesse, modus, zustand);
    }
    QPixmap pixmap(const QSize& groesse, QIcon::Mode modus, QIcon::State zustand) override {
        return Symbol().pixmap(groesse, modus, zustand);
    }
    QPixmap scaledPixmap(const QSize& groesse, QIcon::Mode modus, QIcon::State zustand,
                         qreal faktor) override {
        return Symbol().pixmap(groesse, faktor, modus, zustand);
    }
    QList<QSize> availableSizes(QIcon::Mode modus, QIcon::State zustand) override {
        return Symbol().availableSizes(modus, zustand);
    }
    bool isNull() override { return Symbol().isNull(); }
    QIconEngine* clone() const override { return new SpaetesSymbol(*this); }

  private:
    const QIcon& Symbol() {
        if (!geholt) {
            symbol = (stil ? stil.get() : QApplication::style())->standardIcon(art);
            geholt = true;
        }
        return symbol;
    }

    QPointer<QStyle> stil;
    QStyle::StandardPixmap art;
    QIcon symbol;
    bool geholt = false;
};

// Qt's styles read these icons from PNG files without naming the format,
// and guessing it loads every image format plugin with its libraries. A
// menu bar asks for one when it is made, though its overflow button shows
// only when the menus do not fit, which the main window's never do.
class Stil final : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap art, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (option == nullptr && (art == SP_ToolBarHorizontalExtensionButton ||
                                  art == SP_ToolBarVerticalExtensionButton)) {
            return QIcon(new SpaetesSymbol(baseStyle(), art));
        }
        return QProxyStyle::standardIcon(art, option, widget);
    }
};

} // namespace

QFont Formschrift(int pixelhoehe) {
    QFont schrift(QStringLiteral("Liberation Sans"));
    schrift.setStyleHint(QFont::SansSerif);
    schrift.setPixelSize(pixelhoehe);
    return schrift;
}

QIcon Programmsymbol() {
    QIcon symbol;
    for (const QString& datei :
         {QStringLiteral(":/tormelin/symbol-16.png"), QStringLiteral(":/tormelin/symbol-32.png")}) {
        // Named as PNG and not guessed: guessing asks every image format
        // plugin Qt has and loads them all, with their libraries, at start.
        QImageReader leser(datei, "png");
        leser.setAutoDetectImageFormat(false);
        symbol.addPixmap(QPixmap::fromImage(leser.read()));
    }
    return symbol;
}

QStyle* Programmstil() {
    return new Stil(QApplication::style()->name());
}

} // namespace tormelin
