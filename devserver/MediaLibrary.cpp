#include "MediaLibrary.h"

#include "ClipRecipe.h"
#include "ProcessRunner.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace zentu::devserver {

namespace fs = std::filesystem;

namespace {
constexpr int kSources = 3;
constexpr const char *kRecipeVersion = "r2";
constexpr int kHeights[] = {1080, 720, 480};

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

MediaLibrary::MediaLibrary(std::string directory, std::string profile)
    : m_directory(std::move(directory))
    , m_profile(std::move(profile)) {
    fs::create_directories(m_directory);
}

MediaLibrary::~MediaLibrary() {
    if (m_preparer.joinable())
        m_preparer.detach();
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

std::string MediaLibrary::ensureClip(const std::string &key) {
    if (!isKnown(key))
        throw std::invalid_argument("unknown clip " + key);
    std::string path = pathFor(key);
    if (fs::exists(path))
        return path;
    std::lock_guard lock(m_encodeMutex);
    if (!fs::exists(path))
        encode(key, path);
    return path;
}

void MediaLibrary::prepareInBackground() {
    m_preparer = std::thread([this] {
        for (const int height : {720, 1080})
            for (int source = 1; source <= kSources; ++source) {
                try {
                    ensureClip(keyFor(source, height));
                } catch (const std::exception &error) {
                    std::fprintf(stderr, "Clip %s could not be made: %s\n",
                                 keyFor(source, height).c_str(), error.what());
                }
            }
    });
}

void MediaLibrary::encode(const std::string &key, const std::string &target) {
    int source = 0, height = 0;
    parseKey(key, source, height);
    const auto started = std::chrono::steady_clock::now();
    std::printf("Making clip %s (%s profile)...\n", key.c_str(), m_profile.c_str());
    std::fflush(stdout);

    const std::string work = m_directory + "/work-" + key;
    fs::remove_all(work);
    fs::create_directories(work);
    const ClipRecipe recipe(source, height, m_profile);
    const std::string partial = target + ".partial.mkv";
    const auto arguments = recipe.ffmpegArguments(work, partial);
    std::string output;
    const int status = ProcessRunner::run(arguments, output);
    if (status != 0) {
        fs::remove(partial);
        fs::remove_all(work);
        throw std::runtime_error("ffmpeg exited with " + std::to_string(status) + ": " +
                                 output.substr(output.size() > 2000 ? output.size() - 2000 : 0));
    }
    // Renaming last means a half-made file is never served, also after a crash.
    fs::rename(partial, target);
    fs::remove_all(work);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started);
    std::printf("Clip %s ready in %.1f s\n", key.c_str(), seconds.count());
    std::fflush(stdout);
}

} // namespace zentu::devserver
