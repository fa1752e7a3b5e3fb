#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace zentu::devserver {

// The drawing itself, kept apart from caching and encoding. Every choice (palette, pattern,
// glow position) comes from a hash of `seedText`, never from a random source.
class ArtworkPainter {
public:
    struct Text {
        QString seedText;
        QString title;
        QString kicker; // small upper-case line above the title (genres)
        QString footer; // line below the title (year, type)
    };

    static QImage poster(const Text &text);
    static QImage banner(const Text &text);
    static QImage thumbnail(const Text &text);
    static QImage avatar(const Text &text);
};

} // namespace zentu::devserver
