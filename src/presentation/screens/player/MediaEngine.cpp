#include "MediaEngine.h"

#include "LogCategories.h"
#include "MpvApi.h"

#include <clocale>
#include <mutex>

namespace zentu {

namespace {

MpvApi s_api;
QString s_failure;
std::once_flag s_loaded;

void load() {
    s_failure = loadMpvApi(defaultMpvLibraryNames(), s_api);
    if (s_failure.isEmpty())
        qCDebug(lcPlayer) << "libmpv loaded";
    else
        qCWarning(lcPlayer).noquote() << s_failure;
}

} // namespace

const MpvApi &libmpv() {
    Q_ASSERT_X(MediaEngine::isAvailable(), "libmpv", "used before MediaEngine::isAvailable()");
    return s_api;
}

void MediaEngine::initialize() {
    // libmpv parses numbers with the C library and refuses to create a core under a locale
    // whose decimal separator is not a dot; Qt has just set the locale from the environment.
    std::setlocale(LC_NUMERIC, "C");
}

bool MediaEngine::isAvailable() {
    std::call_once(s_loaded, load);
    return s_failure.isEmpty();
}

QString MediaEngine::unavailableReason() {
    std::call_once(s_loaded, load);
    return s_failure;
}

} // namespace zentu
