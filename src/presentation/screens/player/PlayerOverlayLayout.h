#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// The sizes of the player's overlay, by the room the page has: a short layout (no top bar,
// smallest buttons) below 280 units of height, compact below 600 units of width and
// smaller again below 380; and where the next-episode window sits.
class PlayerOverlayLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static constexpr qreal kShortHeight = 280;
    static constexpr qreal kCompactWidth = 600;
    static constexpr qreal kNarrowWidth = 380;
    static constexpr qreal kNextEpisodeWideWidth = 500;
    static constexpr qreal kNextEpisodeMinTop = 8;
    static constexpr qreal kTrackSectionsSideBySide = 450;

    Q_INVOKABLE [[nodiscard]] static bool isShort(qreal height) { return height < kShortHeight; }
    Q_INVOKABLE [[nodiscard]] static bool isCompact(qreal width) { return width < kCompactWidth; }

    // The bottom bar's play/pause disc, its other buttons, their icons and the play icon.
    Q_INVOKABLE [[nodiscard]] static qreal playButtonSize(qreal width, qreal height);
    Q_INVOKABLE [[nodiscard]] static qreal buttonSize(qreal width, qreal height);
    Q_INVOKABLE [[nodiscard]] static qreal iconSize(qreal width, qreal height);
    Q_INVOKABLE [[nodiscard]] static qreal playIconSize(qreal width, qreal height);
    // The top bar's back button.
    Q_INVOKABLE [[nodiscard]] static qreal backButtonSize(qreal width) {
        return isCompact(width) ? 38 : 44;
    }
    // The progress bar's track height and thumb radius.
    Q_INVOKABLE [[nodiscard]] static qreal trackHeight(qreal width, qreal height);
    Q_INVOKABLE [[nodiscard]] static qreal thumbRadius(qreal width, qreal height);

    // The next-episode window, anchored to the bottom right of the page.
    Q_INVOKABLE [[nodiscard]] static qreal nextEpisodeSideMargin(qreal width) {
        return width >= kNextEpisodeWideWidth ? 28 : 16;
    }
    // Its offset from the page's foot, kept low enough that a window of `windowHeight` stays
    // inside a short page.
    Q_INVOKABLE [[nodiscard]] static qreal
    nextEpisodeBottomMargin(qreal width, qreal height, bool controlsShown, qreal windowHeight);
    Q_INVOKABLE [[nodiscard]] static qreal nextEpisodeMaxWidth(qreal width) {
        return width >= kNextEpisodeWideWidth ? 330 : 360;
    }

    // The track sheet puts audio and subtitles side by side when its body is this wide.
    Q_INVOKABLE [[nodiscard]] static bool trackSectionsSideBySide(qreal bodyWidth) {
        return bodyWidth >= kTrackSectionsSideBySide;
    }
};

} // namespace zentu
