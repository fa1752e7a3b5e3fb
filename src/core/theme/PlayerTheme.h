#pragma once

#include "TextStyle.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// The player page's own values, next to the app theme: the artwork scrim, the panels, the
// subtitle style, the spinner and the toast.
class PlayerTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor scrimTop READ scrimTop CONSTANT)
    Q_PROPERTY(QColor scrimBottom READ scrimBottom CONSTANT)
    Q_PROPERTY(QColor panelColor READ panelColor CONSTANT)
    Q_PROPERTY(QColor panelBorder READ panelBorder CONSTANT)
    Q_PROPERTY(qreal panelRadius MEMBER kPanelRadius CONSTANT)
    Q_PROPERTY(qreal panelPadding MEMBER kPanelPadding CONSTANT)
    Q_PROPERTY(qreal signInPanelMaxWidth MEMBER kSignInPanelMaxWidth CONSTANT)
    Q_PROPERTY(qreal errorPanelMaxWidth MEMBER kErrorPanelMaxWidth CONSTANT)
    Q_PROPERTY(qreal panelMaxHeightShare MEMBER kPanelMaxHeightShare CONSTANT)
    Q_PROPERTY(QColor alertColor READ alertColor CONSTANT)
    Q_PROPERTY(QColor glassFill READ glassFill CONSTANT)
    Q_PROPERTY(QColor glassFillHover READ glassFillHover CONSTANT)
    Q_PROPERTY(QColor glassBorder READ glassBorder CONSTANT)
    Q_PROPERTY(QColor focusRing READ focusRing CONSTANT)
    Q_PROPERTY(qreal buttonHeight MEMBER kButtonHeight CONSTANT)
    Q_PROPERTY(qreal backButtonSize MEMBER kBackButtonSize CONSTANT)
    Q_PROPERTY(zentu::TextStyle subtitleStyle READ subtitleStyle CONSTANT)
    Q_PROPERTY(qreal subtitleLineHeight MEMBER kSubtitleLineHeight CONSTANT)
    Q_PROPERTY(QColor subtitleBackground READ subtitleBackground CONSTANT)
    Q_PROPERTY(qreal subtitleSidePadding MEMBER kSubtitleSidePadding CONSTANT)
    Q_PROPERTY(qreal subtitleBottomMargin MEMBER kSubtitleBottomMargin CONSTANT)
    Q_PROPERTY(QColor spinnerBackdrop READ spinnerBackdrop CONSTANT)
    Q_PROPERTY(qreal spinnerSize MEMBER kSpinnerSize CONSTANT)
    Q_PROPERTY(qreal spinnerBackdropSize MEMBER kSpinnerBackdropSize CONSTANT)
    Q_PROPERTY(int spinnerTurnDuration MEMBER kSpinnerTurnDuration CONSTANT)
    Q_PROPERTY(QColor toastBackground READ toastBackground CONSTANT)
    Q_PROPERTY(QColor toastBorder READ toastBorder CONSTANT)
    Q_PROPERTY(qreal resumeToastTop MEMBER kResumeToastTop CONSTANT)
    Q_PROPERTY(int fadeDuration MEMBER kFadeDuration CONSTANT)

public:
    using QObject::QObject;

    static constexpr qreal kPanelRadius = 24;
    static constexpr qreal kPanelPadding = 32;
    static constexpr qreal kSignInPanelMaxWidth = 520;
    static constexpr qreal kErrorPanelMaxWidth = 480;
    static constexpr qreal kPanelMaxHeightShare = 0.85;
    static constexpr qreal kButtonHeight = 46;
    static constexpr qreal kBackButtonSize = 44;
    static constexpr qreal kSubtitleLineHeight = 1.4;
    static constexpr qreal kSubtitleSidePadding = 16;
    static constexpr qreal kSubtitleBottomMargin = 24;
    static constexpr qreal kSpinnerSize = 40;
    static constexpr qreal kSpinnerBackdropSize = 76;
    static constexpr int kSpinnerTurnDuration = 900;
    static constexpr qreal kResumeToastTop = 76;
    static constexpr int kFadeDuration = 250;

    [[nodiscard]] static QColor scrimTop() { return QColor::fromRgba(0x73000000); }
    [[nodiscard]] static QColor scrimBottom() { return QColor::fromRgba(0xE0000000); }
    [[nodiscard]] static QColor panelColor() { return QColor::fromRgba(0xEB141416); }
    [[nodiscard]] static QColor panelBorder() { return QColor::fromRgba(0x1FFFFFFF); }
    [[nodiscard]] static QColor alertColor() { return QColor::fromRgba(0xFFFF453A); }
    [[nodiscard]] static QColor glassFill() { return QColor::fromRgba(0x29FFFFFF); }
    [[nodiscard]] static QColor glassFillHover() { return QColor::fromRgba(0x40FFFFFF); }
    [[nodiscard]] static QColor glassBorder() { return QColor::fromRgba(0x4DFFFFFF); }
    [[nodiscard]] static QColor focusRing() { return QColor::fromRgba(0xFF64D2FF); }
    [[nodiscard]] static QColor subtitleBackground() { return QColor::fromRgba(0xAA000000); }
    [[nodiscard]] static QColor spinnerBackdrop() { return QColor::fromRgba(0x8C000000); }
    [[nodiscard]] static QColor toastBackground() { return QColor::fromRgba(0xA6000000); }
    [[nodiscard]] static QColor toastBorder() { return QColor::fromRgba(0x26FFFFFF); }
    [[nodiscard]] static TextStyle subtitleStyle() {
        TextStyle style;
        style.size = 32;
        style.weight = 400;
        style.color = Qt::white;
        return style;
    }
};

} // namespace zentu
