#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace zentu::devserver {

// The demo's video clips, made with ffmpeg on first need and kept in the data directory.
// Three source clips at three heights cover the whole catalogue; each carries several tagged
// audio tracks, subtitle tracks and chapters so the player's track menus have work to do.
//
// Clips are made one at a time (two cores) by one worker thread, from a queue that holds each
// clip at most once. A clip a request waits for goes to the front of the queue; clips made
// ahead of need are made at the lowest priority, so that they never slow the app beside them.
// A request waits a bounded time for a clip being made, so an encode of minutes never holds
// the HTTP workers; a failed encode is not tried again for a while.
class MediaLibrary {
public:
    // What a request gets: the clip's file, or (empty path) a number of seconds after which
    // asking again makes sense.
    struct Clip {
        std::string path;
        int retryAfterSeconds = 0;
    };

    static constexpr std::chrono::seconds kFailureMemory{60};

    MediaLibrary(std::string directory, std::string profile, std::chrono::seconds wait);
    // Stops the worker: the encode in progress is ended and the thread joined.
    ~MediaLibrary();
    // Ends the encode in progress and wakes every waiting request, which then answers at
    // once; called when the server stops, before its workers are joined.
    void shutdown();
    MediaLibrary(const MediaLibrary &) = delete;
    MediaLibrary &operator=(const MediaLibrary &) = delete;

    // "c1-1080", "c2-720", ...: every clip key the catalogue may point at.
    static std::vector<std::string> clipKeys();
    static bool isKnown(const std::string &key);
    static std::string keyFor(int source, int height);

    // The clip's file when it exists; otherwise queues it and waits for it, up to the wait
    // given at construction.
    Clip clip(const std::string &key);
    // Queues the clips a real run plays first, so the first play is quick.
    void prepareInBackground();
    int durationSeconds(const std::string &key) const;

private:
    std::string pathFor(const std::string &key) const;
    // With m_mutex held: queues `key` unless it is made, being made or failed lately. A clip
    // that is `wanted` goes to the front (also when it was queued already).
    void enqueueLocked(const std::string &key, bool wanted);
    void work();
    // A clip nobody waits for is made at background priority.
    void encode(const std::string &key, const std::string &target, bool wanted);

    std::string m_directory;
    std::string m_profile;
    std::chrono::seconds m_wait;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::string> m_queue;
    // Queued clips that a request waits for.
    std::set<std::string> m_wanted;
    std::string m_making;
    std::map<std::string, std::chrono::steady_clock::time_point> m_failedAt;
    bool m_stopping = false;
    std::atomic<pid_t> m_encoder{0};
    std::atomic<bool> m_workerDone{false};
    std::thread m_worker;
};

} // namespace zentu::devserver
