// The window's widgets take QString; the program's text is UTF-8 everywhere
// else.
#pragma once

#include <QString>
#include <string_view>

namespace tormelin {

inline QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace tormelin
