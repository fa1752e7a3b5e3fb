#include "MediaEngine.h"

#include "LogCategories.h"

#include <mpv/client.h>

#include <clocale>

namespace zentu {

namespace {

bool s_initialized = false;
QString s_failure;

} // namespace

void MediaEngine::initialize() {
    // libmpv parses numbers with the C library and refuses to create a core under a locale
    // whose decimal separator is not a dot; Qt has just set the locale from the environment.
    std::setlocale(LC_NUMERIC, "C");
    if (s_initialized)
        return;
    s_initialized = true;
    // A library of another major version has another ABI: using it would be undefined.
    const unsigned long loaded = mpv_client_api_version();
    if ((loaded >> 16U) != (MPV_CLIENT_API_VERSION >> 16U)) {
        s_failure = QStringLiteral("libmpv client API %1.%2 found, %3.x required")
                        .arg(loaded >> 16U)
                        .arg(loaded & 0xFFFFU)
                        .arg(MPV_CLIENT_API_VERSION >> 16U);
        qCWarning(lcPlayer).noquote() << s_failure;
    }
}

bool MediaEngine::isAvailable() {
    if (!s_initialized)
        initialize();
    return s_failure.isEmpty();
}

QString MediaEngine::unavailableReason() {
    return s_failure;
}

} // namespace zentu
