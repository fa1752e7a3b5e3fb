/*
 * Makes, configures and starts one libmpv core, and destroys it when the last shared owner lets
 * go. Calls go through the libmpv() table, which must be filled before create runs.
 */
#include "MpvHandle.h"

#include "MpvApi.h"

namespace zentu {

MpvHandle::~MpvHandle() {
    libmpv().terminate_destroy(m_handle);
}

std::shared_ptr<MpvHandle> MpvHandle::create(const Options &options, QString *failure) {
    mpv_handle *handle = libmpv().create();
    if (handle == nullptr) {
        if (failure)
            *failure = QStringLiteral("mpv_create failed");
        return nullptr;
    }
    // Owned from here on, so every early return destroys the half-made core.
    std::shared_ptr<MpvHandle> core(new MpvHandle(handle));
    // Options go in before initialize, since libmpv reads some of them only at start-up. A name
    // listed twice is set twice, the later value last; the first refusal ends the attempt.
    for (const auto &[name, value] : options) {
        const int result = libmpv().set_option_string(handle, name.constData(), value.constData());
        if (result < 0) {
            if (failure)
                *failure = QStringLiteral("libmpv option %1: %2")
                               .arg(QString::fromLatin1(name),
                                    QString::fromUtf8(libmpv().error_string(result)));
            return nullptr;
        }
    }
    const int result = libmpv().initialize(handle);
    if (result < 0) {
        if (failure)
            *failure = QStringLiteral("mpv_initialize: %1")
                           .arg(QString::fromUtf8(libmpv().error_string(result)));
        return nullptr;
    }
    return core;
}

} // namespace zentu
