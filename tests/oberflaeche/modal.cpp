/*
 * Looks for an active modal window every 5 ms, because the action blocks in that window's event
 * loop, where timers still fire.
 */
#include "modal.h"

#include <QApplication>
#include <QTimer>

namespace tormelin {

void BeiModal(const std::function<void()>& aktion, const std::function<void(QWidget*)>& behandle) {
    QTimer wache;
    wache.setInterval(5);
    QObject::connect(&wache, &QTimer::timeout, &wache, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            behandle(modal);
        }
    });
    wache.start();
    aktion();
}

} // namespace tormelin
