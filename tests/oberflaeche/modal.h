// Dealing with the modal windows that a user action opens.
#pragma once

#include <QWidget>
#include <functional>

namespace tormelin {

// Runs `aktion`; each modal window that opens meanwhile goes to `behandle`,
// which closes it.
void BeiModal(const std::function<void()>& aktion, const std::function<void(QWidget*)>& behandle);

} // namespace tormelin
