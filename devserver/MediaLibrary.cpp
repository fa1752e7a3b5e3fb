/*
 * Turns a clip key into a file on disk, running ffmpeg on one worker thread when the file is
 * missing. Requests and the worker share the queue, the key in progress and the recent failures
 * under one mutex, and a single condition variable announces both new work and finished work. The
 * mutex is released during an encode, so requests can queue and wait meanwhile. The final file's
 * existence is the record of success; failures are kept in memory and forgotten at a restart.
 */
#include "MediaLibrary.h"

#include "ClipRecipe.h"
#include "ProcessRunner.h"

#include "DevServerLog.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <stdexcept>

namespace zentu::devserver {

namespace fs = std::filesystem;

namespace {
constexpr int kSources = 3;
constexpr const char *kRecipeVersion = "r5";
constexpr int kHeights[] = {1080, 720, 480};

// Compares with the keys keyFor() can build instead of taking the text apart, so "c4-720" and
// "c1-0720" are refused and an accepted key adds no slash to a file name. On false, `source` and
// `height` are left as they were.
bool parseKey(const std::string &key, int &source, int &height) {
    for (int s = 1; s <= kSources; ++s)
        for (const int h : kHeights)
            if (key == MediaLibrary::keyFor(s, h)) {
                source = s;
                height = h;
                return true;
            }
    return false;
}
} // namespace

MediaLibrary::MediaLibrary(std::string directory, std::string profile, std::chrono::seconds wait)
    : m_directory(std::move(directory))
    , m_profile(std::move(profile))
    , m_wait(wait) {
    fs::create_directories(m_directory);
    // Started last: the thread uses the mutex, the queue and the directory at once, so all of them
    // must exist by now.
    m_worker = std::thread([this] { work(); });
}

MediaLibrary::~MediaLibrary() {
    shutdown();
    // An encode that started just as we stopped has its process id published a moment later.
    while (!m_workerDone.load()) {
        // An id of 0 means no encoder is running. It must not reach kill(), which would then
        // signal the server's own process group.
        if (const pid_t encoder = m_encoder.load(); encoder > 0)
            kill(encoder, SIGTERM);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_worker.join();
}

void MediaLibrary::shutdown() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex, so a thread that has just tested its wait condition cannot miss the
        // notification that follows.
        m_stopping = true;
        m_queue.clear();
        m_wanted.clear();
    }
    m_changed.notify_all();
    if (const pid_t encoder = m_encoder.load(); encoder > 0)
        kill(encoder, SIGTERM);
}

std::string MediaLibrary::keyFor(int source, int height) {
    // (Appending rather than "literal" + std::string avoids a false -Wrestrict of GCC 12.)
    return std::string("c")
        .append(std::to_string(source))
        .append("-")
        .append(std::to_string(height));
}

std::vector<std::string> MediaLibrary::clipKeys() {
    std::vector<std::string> keys;
    for (int s = 1; s <= kSources; ++s)
        for (const int h : kHeights)
            keys.push_back(keyFor(s, h));
    return keys;
}

bool MediaLibrary::isKnown(const std::string &key) {
    int source = 0, height = 0;
    return parseKey(key, source, height);
}

int MediaLibrary::durationSeconds(const std::string &key) const {
    int source = 0, height = 0;
    if (!parseKey(key, source, height))
        return 0;
    return ClipRecipe(source, height, m_profile).durationSeconds();
}

std::string MediaLibrary::pathFor(const std::string &key) const {
    // The recipe's version is part of the name: a changed recipe never reuses old clips.
    return m_directory + "/" + m_profile + "-" + key + "-" + kRecipeVersion + ".mkv";
}

MediaLibrary::Clip MediaLibrary::clip(const std::string &key) {
    // An unknown key gives an empty path with a retry time of 0, and nothing is queued.
    if (!isKnown(key))
        return {};
    std::string path = pathFor(key);
    if (fs::exists(path))
        return {path, 0};
    std::unique_lock lock(m_mutex);
    enqueueLocked(key, true);
    // A remembered failure ends the wait at once, even one from an earlier request:
    // enqueueLocked() keeps it while it is younger than kFailureMemory.
    const auto settled = [&] {
        return m_stopping || fs::exists(path) || m_failedAt.count(key) > 0;
    };
    // The wait can also end because of a stop or a failure, so the file is looked for once more
    // before its path is returned.
    if (!m_changed.wait_for(lock, m_wait, settled) || !fs::exists(path)) {
        const auto failed = m_failedAt.find(key);
        // With no failure on record, time ran out or the server is stopping, and the caller is
        // told to come back in 5 seconds.
        if (failed == m_failedAt.end())
            return {{}, 5};
        // A failure 12.5 seconds old leaves 47.5 of the 60, cut to 47. The lower bound of 1 covers
        // a rest below one second or already past.
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(
            failed->second + kFailureMemory - std::chrono::steady_clock::now());
        return {{}, int(std::max<std::int64_t>(1, left.count()))};
    }
    return {path, 0};
}

void MediaLibrary::enqueueLocked(const std::string &key, bool wanted) {
    // The key being made has left the queue, so without this test it would be queued again. Its
    // waiters are woken when work() finishes it.
    if (m_stopping || key == m_making)
        return;
    if (const auto queued = std::find(m_queue.begin(), m_queue.end(), key);
        queued != m_queue.end()) {
        // Needs no notification: the queue was not empty before, and only the order changes.
        if (wanted) {
            m_queue.erase(queued);
            m_queue.push_front(key);
            m_wanted.insert(key);
        }
        return;
    }
    if (const auto failed = m_failedAt.find(key); failed != m_failedAt.end()) {
        if (std::chrono::steady_clock::now() - failed->second < kFailureMemory)
            return;
        // An expired failure has to go before the new attempt, or clip() would take it for the
        // result and stop waiting.
        m_failedAt.erase(failed);
    }
    if (wanted) {
        // The latest request comes first: with c1-720 queued, asking for c2-480 and then c3-480
        // gives c3-480, c2-480, c1-720.
        m_queue.push_front(key);
        m_wanted.insert(key);
    } else {
        m_queue.push_back(key);
    }
    // Requests wait on the same condition variable as the worker, so waking just one thread could
    // pick a request and leave the worker asleep.
    m_changed.notify_all();
}

void MediaLibrary::prepareInBackground() {
    std::lock_guard lock(m_mutex);
    // Queues all sources at 720 before the first at 1080; clips at 480 are made only on request.
    // The file check belongs here because enqueueLocked() does not look at the disk.
    for (const int height : {720, 1080})
        for (int source = 1; source <= kSources; ++source)
            if (!fs::exists(pathFor(keyFor(source, height))))
                enqueueLocked(keyFor(source, height), false);
}

void MediaLibrary::work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping) {
            m_workerDone.store(true);
            return;
        }
        // Popping the key and naming it as in progress happen under one lock, so enqueueLocked()
        // cannot find it in neither place.
        m_making = m_queue.front();
        m_queue.pop_front();
        const std::string key = m_making;
        const bool wanted = m_wanted.erase(key) > 0;
        lock.unlock();
        bool failed = false;
        try {
            const std::string path = pathFor(key);
            // clip() looks for the file before it takes the lock, so a key can be queued just
            // after its clip was finished.
            if (!fs::exists(path))
                encode(key, path, wanted);
        } catch (const std::exception &error) {
            qCWarning(lcDevServer).noquote()
                << "Clip" << QString::fromStdString(key)
                << "could not be made:" << QString::fromStdString(error.what());
            failed = true;
        }
        lock.lock();
        // The result is recorded under the lock before the notification, so woken requests see
        // either the file or the failure.
        m_making.clear();
        if (failed)
            m_failedAt[key] = std::chrono::steady_clock::now();
        m_changed.notify_all();
    }
}

void MediaLibrary::encode(const std::string &key, const std::string &target, bool wanted) {
    int source = 0, height = 0;
    parseKey(key, source, height);
    const auto started = std::chrono::steady_clock::now();
    qCInfo(lcDevServer).noquote() << "Making clip" << QString::fromStdString(key) << "("
                                  << QString::fromStdString(m_profile) << "profile,"
                                  << (wanted ? "asked for)" : "in the background)");

    const std::string work = m_directory + "/work-" + key;
    // Clears what an interrupted run may have left under the same name.
    fs::remove_all(work);
    fs::create_directories(work);
    const ClipRecipe recipe(source, height, m_profile);
    const std::string partial = target + ".partial.mkv";
    const auto arguments = recipe.ffmpegArguments(work, partial);
    std::string output;
    // run() publishes the process id in m_encoder while ffmpeg works, which is how shutdown() can
    // end it.
    const int status = ProcessRunner::run(arguments, output, &m_encoder,
                                          wanted ? ProcessRunner::Priority::Normal
                                                 : ProcessRunner::Priority::Background);
    if (status != 0) {
        fs::remove(partial);
        fs::remove_all(work);
        // Keeps the last 2000 bytes, where ffmpeg reports its error: of 5000 bytes, the text from
        // 3000 on.
        throw std::runtime_error("ffmpeg exited with " + std::to_string(status) + ": " +
                                 output.substr(output.size() > 2000 ? output.size() - 2000 : 0));
    }
    // Renaming last means a half-made file is never served, also after a crash.
    fs::rename(partial, target);
    fs::remove_all(work);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started);
    qCInfo(lcDevServer).noquote() << "Clip" << QString::fromStdString(key) << "ready in"
                                  << QString::number(seconds.count(), 'f', 1) << "s";
}

} // namespace zentu::devserver
