/*
 * Restricts a directory to its owner and replaces files in a way that survives a crash. A
 * replacement goes through a randomly named neighbour file that is written, synced and renamed
 * over the target, after which the directory is synced too; the order of these steps is what gives
 * the guarantee.
 */
#include "PrivateFiles.h"

#include "Crypto.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace zentu::devserver {

namespace fs = std::filesystem;

namespace {
std::runtime_error failure(const std::string &what, const std::string &path) {
    return std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

// A rename is a change to the directory, which needs its own fsync to survive a power loss.
// Failure is ignored, as the new content is already in place. A bare file name has an empty
// parent, hence ".".
void syncDirectoryOf(const std::string &path) {
    const std::string directory = fs::path(path).parent_path().string();
    const int fd =
        open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}
} // namespace

void PrivateFiles::prepareDirectory(const std::string &directory) {
    fs::create_directories(directory);
    // Closing the directory first keeps other users out while the loop below goes through its
    // files.
    fs::permissions(directory, fs::perms::owner_all, fs::perm_options::replace);
    for (const auto &entry : fs::directory_iterator(directory)) {
        if (!entry.is_regular_file())
            continue;
        // With an error code, one file that vanished or cannot be changed does not stop the rest.
        std::error_code ignored;
        fs::permissions(entry.path(), fs::perms::group_all | fs::perms::others_all,
                        fs::perm_options::remove, ignored);
    }
}

void PrivateFiles::replace(const std::string &path, const std::string &content) {
    const std::string partial = path + "." + Crypto::randomToken(6) + ".partial";
    // O_EXCL refuses a name that exists, even as a symbolic link, and the mode applies from
    // creation on.
    const int fd = open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw failure("Cannot create", partial);
    size_t written = 0;
    while (written < content.size()) {
        const ssize_t count = write(fd, content.data() + written, content.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            close(fd);
            unlink(partial.c_str());
            throw failure("Cannot write", partial);
        }
        // write() may take less than asked: after 4096 of 10000 bytes, the next round offers the
        // remaining 5904.
        written += size_t(count);
    }
    // On disk before it takes the old file's name: after a crash the name holds the old
    // content or the new one, never an empty file.
    const bool synced = fsync(fd) == 0;
    close(fd);
    if (!synced || rename(partial.c_str(), path.c_str()) != 0) {
        unlink(partial.c_str());
        throw failure("Cannot replace", path);
    }
    syncDirectoryOf(path);
}

} // namespace zentu::devserver
