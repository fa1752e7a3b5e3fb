#pragma once

#include <QList>
#include <QString>

#include <mpv/client.h>
#include <mpv/render.h>

namespace zentu {

// The libmpv functions the player uses. The library is loaded the first time a player asks
// for it (MediaEngine::isAvailable), not when the program starts: it brings in a few hundred
// libraries of its own, which a viewer who only browses should not wait for or carry.
struct MpvApi {
    decltype(&::mpv_client_api_version) client_api_version = nullptr;
    decltype(&::mpv_error_string) error_string = nullptr;
    decltype(&::mpv_free_node_contents) free_node_contents = nullptr;
    decltype(&::mpv_create) create = nullptr;
    decltype(&::mpv_initialize) initialize = nullptr;
    decltype(&::mpv_terminate_destroy) terminate_destroy = nullptr;
    decltype(&::mpv_set_option_string) set_option_string = nullptr;
    decltype(&::mpv_command) command = nullptr;
    decltype(&::mpv_command_async) command_async = nullptr;
    decltype(&::mpv_set_property) set_property = nullptr;
    decltype(&::mpv_set_property_string) set_property_string = nullptr;
    decltype(&::mpv_get_property) get_property = nullptr;
    decltype(&::mpv_observe_property) observe_property = nullptr;
    decltype(&::mpv_request_log_messages) request_log_messages = nullptr;
    decltype(&::mpv_wait_event) wait_event = nullptr;
    decltype(&::mpv_set_wakeup_callback) set_wakeup_callback = nullptr;
    decltype(&::mpv_render_context_create) render_context_create = nullptr;
    decltype(&::mpv_render_context_set_update_callback) render_context_set_update_callback =
        nullptr;
    decltype(&::mpv_render_context_update) render_context_update = nullptr;
    decltype(&::mpv_render_context_render) render_context_render = nullptr;
    decltype(&::mpv_render_context_free) render_context_free = nullptr;
};

// A name libmpv's shared library goes by; a version below 0 means none in the file name.
struct MpvLibraryName {
    QString name;
    int version = -1;
};

// This system's names for libmpv, in the order to try them.
QList<MpvLibraryName> defaultMpvLibraryNames();

// Loads the first of `names` that loads and fills `api` from it. Returns why it cannot be
// used (English, for the log), or nothing when `api` is filled.
QString loadMpvApi(const QList<MpvLibraryName> &names, MpvApi &api);

// The process's functions. Only valid once MediaEngine::isAvailable() has returned true, which
// every player checks before it makes a core.
const MpvApi &libmpv();

} // namespace zentu
