#pragma once

#include <string>
#include <vector>

namespace zentu::devserver {

// How one demo clip is made: picture source, size, length, audio and subtitle tracks with
// their language tags and titles, chapters. Pure description; MediaLibrary runs it.
class ClipRecipe {
public:
    ClipRecipe(int source, int height, const std::string &profile);

    int durationSeconds() const { return m_duration; }
    // Writes the subtitle and chapter files into `workDir` and returns ffmpeg's command line.
    std::vector<std::string> ffmpegArguments(const std::string &workDir,
                                             const std::string &output) const;

private:
    struct Track {
        std::string language;
        std::string title;
        // Audio only: E-AC-3 in 5.1 instead of stereo AAC, so the player has a surround
        // track to describe.
        bool surround = false;
    };

    std::string videoSource() const;
    std::string subtitleText(const std::string &kind) const;
    std::string chapterText() const;

    int m_source;
    int m_width;
    int m_height;
    int m_duration;
    int m_rate;
    bool m_tiny;
    std::vector<Track> m_audio;
    std::vector<Track> m_subtitles; // title "Forzados", "Español" or "SDH"
};

} // namespace zentu::devserver
