/*
 * Finds libmpv at run time and turns it into a table of function pointers, so the program needs no
 * link-time dependency on it. The candidate names are tried in order, the symbols are looked up in
 * the first library that loads, and its API version is then checked. An empty result means
 * success; otherwise the text says which of these steps failed.
 */
#include "MpvApi.h"

#include <QLibrary>

namespace zentu {

namespace {

// The cast takes its type from the slot, which MpvApi declares from libmpv's own header, so the
// two signatures cannot drift apart. Only the first missing symbol is kept; later lookups still
// run but leave the name alone.
template <typename Function>
void resolve(QLibrary &library, const char *symbol, Function &slot, QString &missing) {
    slot = reinterpret_cast<Function>(library.resolve(symbol));
    if (slot == nullptr && missing.isEmpty())
        missing = QString::fromLatin1(symbol);
}

} // namespace

QList<MpvLibraryName> defaultMpvLibraryNames() {
#if defined(Q_OS_WIN)
    return {{QStringLiteral("libmpv-2"), -1}, {QStringLiteral("mpv-2"), -1}};
#else
    return {{QStringLiteral("mpv"), 2}};
#endif
}

QString loadMpvApi(const QList<MpvLibraryName> &names, MpvApi &api) {
    QLibrary library;
    QStringList errors;
    for (const MpvLibraryName &candidate : names) {
        if (candidate.version >= 0)
            library.setFileNameAndVersion(candidate.name, candidate.version);
        else
            library.setFileName(candidate.name);
        if (library.load())
            break;
        // Kept for each failed name, so the final message explains them all. With an empty list
        // the loop does nothing and the load is reported as failed without a reason.
        errors << library.errorString();
    }
    if (!library.isLoaded())
        return QStringLiteral("libmpv could not be loaded: %1").arg(errors.join(u"; "));
    // The library stays loaded for the life of the process (QLibrary's destructor does not
    // unload it): cores and render contexts may outlive any one player.
    MpvApi loaded;
    QString missing;
    resolve(library, "mpv_client_api_version", loaded.client_api_version, missing);
    resolve(library, "mpv_error_string", loaded.error_string, missing);
    resolve(library, "mpv_free_node_contents", loaded.free_node_contents, missing);
    resolve(library, "mpv_create", loaded.create, missing);
    resolve(library, "mpv_initialize", loaded.initialize, missing);
    resolve(library, "mpv_terminate_destroy", loaded.terminate_destroy, missing);
    resolve(library, "mpv_set_option_string", loaded.set_option_string, missing);
    resolve(library, "mpv_command", loaded.command, missing);
    resolve(library, "mpv_command_async", loaded.command_async, missing);
    resolve(library, "mpv_set_property", loaded.set_property, missing);
    resolve(library, "mpv_set_property_string", loaded.set_property_string, missing);
    resolve(library, "mpv_get_property", loaded.get_property, missing);
    resolve(library, "mpv_observe_property", loaded.observe_property, missing);
    resolve(library, "mpv_request_log_messages", loaded.request_log_messages, missing);
    resolve(library, "mpv_wait_event", loaded.wait_event, missing);
    resolve(library, "mpv_set_wakeup_callback", loaded.set_wakeup_callback, missing);
    resolve(library, "mpv_render_context_create", loaded.render_context_create, missing);
    resolve(library, "mpv_render_context_set_update_callback",
            loaded.render_context_set_update_callback, missing);
    resolve(library, "mpv_render_context_update", loaded.render_context_update, missing);
    resolve(library, "mpv_render_context_render", loaded.render_context_render, missing);
    resolve(library, "mpv_render_context_free", loaded.render_context_free, missing);
    // Must come before the version check, which calls through one of these pointers and would
    // crash on a null one.
    if (!missing.isEmpty())
        return QStringLiteral("%1 lacks %2").arg(library.fileName(), missing);
    // A library of another major version has another ABI: using it would be undefined.
    const unsigned long version = loaded.client_api_version();
    // The major version sits above the low 16 bits: 0x20003 reads as 2.3. A differing minor
    // version is accepted.
    if ((version >> 16U) != (MPV_CLIENT_API_VERSION >> 16U)) {
        return QStringLiteral("libmpv client API %1.%2 found, %3.x required")
            .arg(version >> 16U)
            .arg(version & 0xFFFFU)
            .arg(MPV_CLIENT_API_VERSION >> 16U);
    }
    // Copied only after every check, so a failure leaves the caller's table untouched.
    api = loaded;
    return {};
}

} // namespace zentu
