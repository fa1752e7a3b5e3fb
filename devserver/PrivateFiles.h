#pragma once

#include <string>

namespace zentu::devserver {

// The data directory holds the server's signing secret (in the database) and the demo
// tokens: nothing in it is for other users of the machine, at no moment.
class PrivateFiles {
public:
    PrivateFiles() = delete;

    // Creates `directory` owner-only (0700), and takes group and other access away from
    // what an earlier version left readable in it.
    static void prepareDirectory(const std::string &directory);
    // Writes `content` to a new owner-only file (0600), flushes it to disk, then renames it
    // over `path`: readers see the old content or the new, never part of it. Throws on
    // failure.
    static void replace(const std::string &path, const std::string &content);
};

} // namespace zentu::devserver
