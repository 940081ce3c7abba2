// The image control that holds the card and shows it.
#pragma once

#include <QImage>
#include <QWidget>

namespace tormelin {

class Kartenbild : public QWidget {
    Q_OBJECT

  public:
    explicit Kartenbild(QWidget* parent = nullptr);

    // The card, null until the first drawing. Whoever changes it calls
    // update() so that the control shows the change.
    QImage& Bild() { return bild; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage bild;
};

} // namespace tormelin
