/*
 * Gives QML fixed colours, sizes and times as constant properties of a singleton. Numbers are
 * static constexpr members that the properties read directly through MEMBER, while colours and the
 * subtitle style come from static getters that make a new value on each read. No instance state is
 * involved, so C++ can use the public members without an object. CONSTANT means there is no change
 * signal: a binding reads a value and is never told to read it again. A new value needs both its
 * member or getter and a property line.
 */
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
    // The overlay of controls.
    Q_PROPERTY(QColor overlayTop READ overlayTop CONSTANT)
    Q_PROPERTY(QColor overlayBottom READ overlayBottom CONSTANT)
    Q_PROPERTY(qreal overlayClearStop MEMBER kOverlayClearStop CONSTANT)
    Q_PROPERTY(qreal overlayPadding MEMBER kOverlayPadding CONSTANT)
    Q_PROPERTY(qreal overlayCompactPadding MEMBER kOverlayCompactPadding CONSTANT)
    Q_PROPERTY(QColor controlFill READ controlFill CONSTANT)
    Q_PROPERTY(QColor controlFillActive READ controlFillActive CONSTANT)
    Q_PROPERTY(QColor controlBorder READ controlBorder CONSTANT)
    Q_PROPERTY(QColor controlBorderActive READ controlBorderActive CONSTANT)
    Q_PROPERTY(qreal controlBorderWidth MEMBER kControlBorderWidth CONSTANT)
    Q_PROPERTY(qreal controlBorderWidthActive MEMBER kControlBorderWidthActive CONSTANT)
    Q_PROPERTY(QColor iconIdle READ iconIdle CONSTANT)
    Q_PROPERTY(QColor iconActive READ iconActive CONSTANT)
    Q_PROPERTY(QColor playDisc READ playDisc CONSTANT)
    Q_PROPERTY(QColor playIcon READ playIcon CONSTANT)
    Q_PROPERTY(QColor speedAccent READ speedAccent CONSTANT)
    Q_PROPERTY(QColor chipText READ chipText CONSTANT)
    Q_PROPERTY(QColor chipTextDim READ chipTextDim CONSTANT)
    Q_PROPERTY(QColor secondaryText READ secondaryText CONSTANT)
    Q_PROPERTY(int tooltipDelay MEMBER kTooltipDelay CONSTANT)
    Q_PROPERTY(qreal glassBlur MEMBER kGlassBlur CONSTANT)
    // The progress bar.
    Q_PROPERTY(QColor trackFill READ trackFill CONSTANT)
    Q_PROPERTY(QColor trackBuffered READ trackBuffered CONSTANT)
    Q_PROPERTY(QColor trackPlayed READ trackPlayed CONSTANT)
    Q_PROPERTY(QColor thumbHalo READ thumbHalo CONSTANT)
    Q_PROPERTY(qreal thumbHaloRadius MEMBER kThumbHaloRadius CONSTANT)
    Q_PROPERTY(QColor thumbShadow READ thumbShadow CONSTANT)
    // Toasts, the next-episode window and the sheets.
    Q_PROPERTY(QColor actionToastBackground READ actionToastBackground CONSTANT)
    Q_PROPERTY(qreal actionToastTextSize MEMBER kActionToastTextSize CONSTANT)
    Q_PROPERTY(qreal resumeToastTextSize MEMBER kResumeToastTextSize CONSTANT)
    Q_PROPERTY(QColor windowTint READ windowTint CONSTANT)
    Q_PROPERTY(qreal windowRadius MEMBER kWindowRadius CONSTANT)
    Q_PROPERTY(QColor sheetScrim READ sheetScrim CONSTANT)
    Q_PROPERTY(qreal speedSheetMaxWidth MEMBER kSpeedSheetMaxWidth CONSTANT)
    Q_PROPERTY(qreal speedSheetMaxHeightShare MEMBER kSpeedSheetMaxHeightShare CONSTANT)
    Q_PROPERTY(qreal trackSheetMaxWidth MEMBER kTrackSheetMaxWidth CONSTANT)
    Q_PROPERTY(qreal trackSheetMaxHeightShare MEMBER kTrackSheetMaxHeightShare CONSTANT)
    Q_PROPERTY(qreal sheetRadius MEMBER kSheetRadius CONSTANT)
    Q_PROPERTY(int sheetDuration MEMBER kSheetDuration CONSTANT)
    Q_PROPERTY(QColor tileFill READ tileFill CONSTANT)
    Q_PROPERTY(QColor tileFillSelected READ tileFillSelected CONSTANT)
    Q_PROPERTY(QColor tileBorder READ tileBorder CONSTANT)
    Q_PROPERTY(QColor tileBorderSelected READ tileBorderSelected CONSTANT)
    // The compact controls of picture-in-picture.
    Q_PROPERTY(QColor pipShadeTop READ pipShadeTop CONSTANT)
    Q_PROPERTY(QColor pipShadeBottom READ pipShadeBottom CONSTANT)
    Q_PROPERTY(int pipFadeDuration MEMBER kPipFadeDuration CONSTANT)
    Q_PROPERTY(qreal pipProgressHeight MEMBER kPipProgressHeight CONSTANT)
    Q_PROPERTY(QColor pipProgressTrack READ pipProgressTrack CONSTANT)
    Q_PROPERTY(qreal pipPlayDiscSize MEMBER kPipPlayDiscSize CONSTANT)
    Q_PROPERTY(qreal pipButtonSize MEMBER kPipButtonSize CONSTANT)
    Q_PROPERTY(qreal pipPadding MEMBER kPipPadding CONSTANT)
    Q_PROPERTY(qreal pipSubtitleSize MEMBER kPipSubtitleSize CONSTANT)
    Q_PROPERTY(qreal skipIntroHeight MEMBER kSkipIntroHeight CONSTANT)
    Q_PROPERTY(qreal skipIntroPadding MEMBER kSkipIntroPadding CONSTANT)
    Q_PROPERTY(qreal skipIntroTextSize MEMBER kSkipIntroTextSize CONSTANT)

public:
    using QObject::QObject;

    // Takes an opacity from 0 to 1; outside that range QColor returns an invalid colour. The cast
    // makes the narrowing from qreal explicit. The getters below use this for many whites and
    // write the other colours as 0xAARRGGBB.
    [[nodiscard]] static QColor whiteAt(qreal alpha) {
        return QColor::fromRgbF(1, 1, 1, float(alpha));
    }

    // These need CONSTANT in their property lines: without it a MEMBER property is writable, and a
    // constexpr member cannot be assigned.
    static constexpr qreal kPanelRadius = 24;
    static constexpr qreal kPanelPadding = 32;
    static constexpr qreal kSignInPanelMaxWidth = 520;
    static constexpr qreal kErrorPanelMaxWidth = 480;
    // A fraction and not a length like its neighbours: 0.85 of a height of 800 is 680.
    static constexpr qreal kPanelMaxHeightShare = 0.85;
    static constexpr qreal kButtonHeight = 46;
    static constexpr qreal kBackButtonSize = 44;
    // A factor, not pixels: applied to the subtitle size of 32 it gives 44.8.
    static constexpr qreal kSubtitleLineHeight = 1.4;
    static constexpr qreal kSubtitleSidePadding = 16;
    static constexpr qreal kSubtitleBottomMargin = 24;
    static constexpr qreal kSpinnerSize = 40;
    // Centred behind the spinner, this leaves a rim of (76 - 40) / 2 = 18 on each side.
    static constexpr qreal kSpinnerBackdropSize = 76;
    static constexpr int kSpinnerTurnDuration = 900;
    // The same number as the spinner backdrop by value alone; either can change without the other.
    static constexpr qreal kResumeToastTop = 76;
    static constexpr int kFadeDuration = 250;
    static constexpr qreal kOverlayClearStop = 0.42;
    static constexpr qreal kOverlayPadding = 24;
    // Half of the normal overlay padding, as a separate literal that does not follow it.
    static constexpr qreal kOverlayCompactPadding = 12;
    static constexpr qreal kControlBorderWidth = 1.2;
    // The active state adds to the width and also to the opacity, from 0.30 to 0.55 in the border
    // getters, so the difference does not rest on a 0.2 wider line alone.
    static constexpr qreal kControlBorderWidthActive = 1.4;
    static constexpr int kTooltipDelay = 500;
    static constexpr qreal kGlassBlur = 24;
    static constexpr qreal kThumbHaloRadius = 14;
    static constexpr qreal kActionToastTextSize = 18;
    static constexpr qreal kResumeToastTextSize = 13;
    static constexpr qreal kWindowRadius = 18;
    // Each sheet has a fixed limit for its width but a fraction for its height. With a height of
    // 1000, the speed sheet's share is 650 and the track sheet's is 720.
    static constexpr qreal kSpeedSheetMaxWidth = 480;
    static constexpr qreal kSpeedSheetMaxHeightShare = 0.65;
    static constexpr qreal kTrackSheetMaxWidth = 720;
    static constexpr qreal kTrackSheetMaxHeightShare = 0.72;
    // Equal to kPanelRadius but not derived from it.
    static constexpr qreal kSheetRadius = 24;
    static constexpr int kSheetDuration = 220;
    static constexpr int kPipFadeDuration = 200;
    static constexpr qreal kPipProgressHeight = 3;
    // The picture-in-picture sizes are set separately and not scaled from the full player, so a
    // change to the large controls leaves them alone.
    static constexpr qreal kPipPlayDiscSize = 36;
    static constexpr qreal kPipButtonSize = 30;
    static constexpr qreal kPipPadding = 10;
    // Subtitles keep to a size the small window can hold.
    static constexpr qreal kPipSubtitleSize = 16;
    static constexpr qreal kSkipIntroHeight = 44;
    // Half of the height above, 44 / 2, though nothing in the code ties the two.
    static constexpr qreal kSkipIntroPadding = 22;
    static constexpr qreal kSkipIntroTextSize = 15;

    // The first byte is the opacity: 0x73 is 115 of 255, or 45 percent black. The bottom colour
    // starts with 0xE0, about 88 percent, so the scrim is much heavier there.
    [[nodiscard]] static QColor scrimTop() { return QColor::fromRgba(0x73000000); }
    [[nodiscard]] static QColor scrimBottom() { return QColor::fromRgba(0xE0000000); }
    // The colour bytes are those of AppleTvTheme::kCardColor, here at 0xEB, about 92 percent, so a
    // trace of the artwork still comes through.
    [[nodiscard]] static QColor panelColor() { return QColor::fromRgba(0xEB141416); }
    [[nodiscard]] static QColor panelBorder() { return QColor::fromRgba(0x1FFFFFFF); }
    // The same red as AppleTvTheme::kDangerRed, written out because this header does not include
    // the app theme. A change there has to be repeated here.
    [[nodiscard]] static QColor alertColor() { return QColor::fromRgba(0xFFFF453A); }
    // About 16 percent white, rising to 25 on hover, with a 30 percent border. The app theme's
    // glass has 12, 22 and 14, so the two sets are not interchangeable.
    [[nodiscard]] static QColor glassFill() { return QColor::fromRgba(0x29FFFFFF); }
    [[nodiscard]] static QColor glassFillHover() { return QColor::fromRgba(0x40FFFFFF); }
    [[nodiscard]] static QColor glassBorder() { return QColor::fromRgba(0x4DFFFFFF); }
    // The value of AppleTvTheme::kLightBlue, used again by speedAccent below. The three are
    // separate literals.
    [[nodiscard]] static QColor focusRing() { return QColor::fromRgba(0xFF64D2FF); }
    // 0xAA is 170 of 255, so the box behind the text is two-thirds opaque black.
    [[nodiscard]] static QColor subtitleBackground() { return QColor::fromRgba(0xAA000000); }
    [[nodiscard]] static QColor spinnerBackdrop() { return QColor::fromRgba(0x8C000000); }
    // 65 percent black; actionToastBackground is heavier at 0xBF, or 75 percent.
    [[nodiscard]] static QColor toastBackground() { return QColor::fromRgba(0xA6000000); }
    [[nodiscard]] static QColor toastBorder() { return QColor::fromRgba(0x26FFFFFF); }
    // 85 percent black at the top and 90 at the bottom, both heavier than the matching scrim
    // colours.
    [[nodiscard]] static QColor overlayTop() { return QColor::fromRgba(0xD9000000); }
    [[nodiscard]] static QColor overlayBottom() { return QColor::fromRgba(0xE6000000); }
    // Fill, border and icon each have an idle and an active value, and the active one is more
    // opaque in all three pairs: 0.16 to 0.22, 0.30 to 0.55, and 0.70 to solid white.
    [[nodiscard]] static QColor controlFill() { return whiteAt(0.16); }
    [[nodiscard]] static QColor controlFillActive() { return whiteAt(0.22); }
    [[nodiscard]] static QColor controlBorder() { return whiteAt(0.30); }
    [[nodiscard]] static QColor controlBorderActive() { return whiteAt(0.55); }
    [[nodiscard]] static QColor iconIdle() { return whiteAt(0.70); }
    [[nodiscard]] static QColor iconActive() { return Qt::white; }
    // The disc is solid white, so its icon has to be dark; the white used for the other icons
    // would vanish on it.
    [[nodiscard]] static QColor playDisc() { return Qt::white; }
    [[nodiscard]] static QColor playIcon() { return Qt::black; }
    [[nodiscard]] static QColor speedAccent() { return QColor::fromRgba(0xFF64D2FF); }
    [[nodiscard]] static QColor chipText() { return Qt::white; }
    [[nodiscard]] static QColor chipTextDim() { return whiteAt(0.65); }
    [[nodiscard]] static QColor secondaryText() { return whiteAt(0.62); }
    // The bar's three parts are told apart by opacity alone: 0.16, then 0.32, then solid white.
    // Where one lies over another the opacities combine: 0.32 over 0.16 gives 1 - 0.68 * 0.84,
    // about 0.43.
    [[nodiscard]] static QColor trackFill() { return whiteAt(0.16); }
    [[nodiscard]] static QColor trackBuffered() { return whiteAt(0.32); }
    [[nodiscard]] static QColor trackPlayed() { return Qt::white; }
    [[nodiscard]] static QColor thumbHalo() { return whiteAt(0.18); }
    [[nodiscard]] static QColor thumbShadow() { return QColor::fromRgba(0x66000000); }
    [[nodiscard]] static QColor actionToastBackground() { return QColor::fromRgba(0xBF000000); }
    // A dark grey at 88 percent and not pure black.
    [[nodiscard]] static QColor windowTint() { return QColor::fromRgba(0xE0141418); }
    // Equal to scrimTop in value but independent of it, so the sheets can be dimmed differently
    // without touching the artwork.
    [[nodiscard]] static QColor sheetScrim() { return QColor::fromRgba(0x73000000); }
    [[nodiscard]] static QColor tileFill() { return whiteAt(0.06); }
    // Selection raises the fill from 0.06 to 0.16 and the border from 0.08 to 0.45, so the border
    // carries most of the contrast.
    [[nodiscard]] static QColor tileFillSelected() { return whiteAt(0.16); }
    [[nodiscard]] static QColor tileBorder() { return whiteAt(0.08); }
    [[nodiscard]] static QColor tileBorderSelected() { return whiteAt(0.45); }
    [[nodiscard]] static QColor pipShadeTop() { return QColor::fromRgba(0xBF000000); }
    [[nodiscard]] static QColor pipShadeBottom() { return QColor::fromRgba(0xD9000000); }
    // Denser than trackFill at 0.16; the bar it belongs to is just 3 high.
    [[nodiscard]] static QColor pipProgressTrack() { return whiteAt(0.24); }
    // Returned by value, so a caller that changes its copy does not affect later reads. Line
    // height and background are separate properties because this style does not set them.
    [[nodiscard]] static TextStyle subtitleStyle() {
        TextStyle style;
        // Twice kPipSubtitleSize, which replaces it in the small window.
        style.size = 32;
        style.weight = 400;
        style.color = Qt::white;
        return style;
    }
};

} // namespace zentu
