#pragma once

#include "DevServerProcess.h"

#include <QString>

namespace zentu::test {

// Fetches one of zentu-devserver's demo clips ("c1-720", "c2-720", ...) into a file, through
// the service's stream endpoint and download link as the app would play it, so a test can
// serve the clip the demo catalogue points at from its own scripted server. With the tiny
// media profile a clip is made in about a second.
class DevServerClips {
public:
    DevServerClips() = delete;

    // The file written at `target`, or an empty string (with a QtTest warning).
    static QString fetch(DevServerProcess &server, const QString &clipKey, const QString &target);
};

} // namespace zentu::test
