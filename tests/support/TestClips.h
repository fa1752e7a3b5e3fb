#pragma once

#include <QSize>
#include <QString>

namespace zentu::test {

// Real, short video files for player tests, made with ffmpeg on first need and kept in
// <build>/test-clips so later runs reuse them: a test pattern with a running clock, a tone
// (unless the clip is silent), and optionally a default Spanish subtitle track that changes
// every second.
class TestClips {
public:
    struct Recipe {
        int seconds = 10;
        QSize size{256, 144};
        int frameRate = 10;
        bool subtitles = false;
        // False: no audio track at all.
        bool audio = true;
    };

    // The file's path, or an empty string (with a QtTest warning) when ffmpeg failed.
    static QString path(const Recipe &recipe);
};

} // namespace zentu::test
