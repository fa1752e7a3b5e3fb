#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zentu::devserver {

// The demo's video clips, made with ffmpeg on first need and kept in the data directory.
// Three source clips at three heights cover the whole catalogue; each carries several tagged
// audio tracks, subtitle tracks and chapters so the player's track menus have work to do.
class MediaLibrary {
public:
    MediaLibrary(std::string directory, std::string profile);
    ~MediaLibrary();
    MediaLibrary(const MediaLibrary &) = delete;
    MediaLibrary &operator=(const MediaLibrary &) = delete;

    // "c1-1080", "c2-720", ...: every clip key the catalogue may point at.
    static std::vector<std::string> clipKeys();
    static bool isKnown(const std::string &key);
    static std::string keyFor(int source, int height);

    // Path of the clip's file, encoding it first when it does not exist yet. Encodes run one
    // at a time (two cores); a request for a clip being made waits for it. Throws when ffmpeg
    // fails.
    std::string ensureClip(const std::string &key);
    // Encodes the clips a real run plays first, in the background, so the first play is quick.
    void prepareInBackground();
    int durationSeconds(const std::string &key) const;

private:
    std::string pathFor(const std::string &key) const;
    void encode(const std::string &key, const std::string &target);

    std::string m_directory;
    std::string m_profile;
    std::mutex m_encodeMutex;
    std::thread m_preparer;
};

} // namespace zentu::devserver
