#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// The sizing rules of a title's page: the header that collapses into a pinned toolbar and
// stretches when over-scrolled, the episode cards that turn compact on narrow widths, and
// where the page scrolls to bring a keyboard-focused control into view.
class DetailLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static constexpr qreal kToolbarHeight = 56;
    static constexpr qreal kHeaderMin = 340;
    static constexpr qreal kHeaderMax = 520;
    static constexpr qreal kHeaderShare = 0.55;
    // Below this available width an episode card is compact.
    static constexpr qreal kCompactCardWidth = 460;
    static constexpr qreal kCardSpacing = 12;
    // How far the texts below the header reach up over its darkened foot.
    static constexpr qreal kHeaderOverlap = 72;
    // Beyond this the texts and the list stop growing, so lines stay readable.
    static constexpr qreal kMaxContentWidth = 1100;

    Q_INVOKABLE [[nodiscard]] static qreal toolbarHeight() { return kToolbarHeight; }
    Q_INVOKABLE [[nodiscard]] static qreal cardSpacing() { return kCardSpacing; }
    // The header's resting height: 55 % of the window height, kept within 340 … 520.
    Q_INVOKABLE [[nodiscard]] static qreal headerHeight(qreal windowHeight);
    // The header's drawn height at a scroll position: it shrinks with the content down to
    // the toolbar and grows by the over-scroll when the page is pulled past its top.
    Q_INVOKABLE [[nodiscard]] static qreal headerExtent(qreal headerHeight, qreal contentY);
    // 0 while the header is fully open, 1 once it has collapsed into the toolbar.
    Q_INVOKABLE [[nodiscard]] static qreal collapseProgress(qreal headerHeight, qreal contentY);

    // The header picture moves up at half the scroll speed while the header collapses.
    Q_INVOKABLE [[nodiscard]] static qreal parallaxOffset(qreal contentY) {
        return contentY > 0 ? -contentY / 2 : 0;
    }
    // The pinned toolbar's backdrop and title appear over the last stretch of the collapse.
    Q_INVOKABLE [[nodiscard]] static qreal toolbarOpacity(qreal headerHeight, qreal contentY);
    // Where the texts start, in the page's scrolled content.
    Q_INVOKABLE [[nodiscard]] static qreal contentTop(qreal headerHeight) {
        return headerHeight - kHeaderOverlap;
    }
    // Side padding, in line with the home screen's billboard texts.
    Q_INVOKABLE [[nodiscard]] static int sidePadding(qreal windowWidth);
    Q_INVOKABLE [[nodiscard]] static qreal contentWidth(qreal windowWidth);

    Q_INVOKABLE [[nodiscard]] static bool isCompactCard(qreal availableWidth) {
        return availableWidth < kCompactCardWidth;
    }
    Q_INVOKABLE [[nodiscard]] static int thumbnailWidth(bool compact) { return compact ? 90 : 130; }
    Q_INVOKABLE [[nodiscard]] static int thumbnailHeight(bool compact) { return compact ? 56 : 76; }
    Q_INVOKABLE [[nodiscard]] static int playBadgeSize(bool compact) { return compact ? 32 : 40; }

    // The scroll position that shows an item lying between top and bottom (content
    // coordinates) in a viewport of viewportHeight whose top topInset is hidden under the
    // pinned toolbar, with margin to spare; the current position when it is already shown.
    // Always within 0 … maxContentY.
    Q_INVOKABLE [[nodiscard]] static qreal revealPosition(qreal top, qreal bottom, qreal contentY,
                                                          qreal viewportHeight, qreal topInset,
                                                          qreal margin, qreal maxContentY);
};

} // namespace zentu
