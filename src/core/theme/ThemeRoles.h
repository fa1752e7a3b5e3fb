#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The groups of named roles a ThemeData holds besides its base palette. Views read them
// as AppleTvTheme.darkTheme.<group>.<role>; each role names what a colour, time or radius
// is for, so a view never writes a literal and two views that mean the same thing agree.

namespace zentu {

// Text and icon colours.
class ThemeInk {
    Q_GADGET
    QML_VALUE_TYPE(themeInk)
    Q_PROPERTY(QColor primary MEMBER primary CONSTANT)
    Q_PROPERTY(QColor secondary MEMBER secondary CONSTANT)
    Q_PROPERTY(QColor hover MEMBER hover CONSTANT)
    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
    Q_PROPERTY(QColor onLight MEMBER onLight CONSTANT)
    Q_PROPERTY(QColor onBanner MEMBER onBanner CONSTANT)
    Q_PROPERTY(QColor onKidsButton MEMBER onKidsButton CONSTANT)
    Q_PROPERTY(QColor metadata MEMBER metadata CONSTANT)
    Q_PROPERTY(QColor synopsis MEMBER synopsis CONSTANT)
    Q_PROPERTY(QColor rating MEMBER rating CONSTANT)
    Q_PROPERTY(QColor rankTop MEMBER rankTop CONSTANT)
    Q_PROPERTY(QColor rankMiddle MEMBER rankMiddle CONSTANT)
    Q_PROPERTY(QColor rankBottom MEMBER rankBottom CONSTANT)

public:
    QColor primary;      // text and icons on dark
    QColor secondary;    // quieter text, resting tab labels
    QColor hover;        // a resting label under the pointer
    QColor accent;       // light-blue highlights: subtitles, leads, the kids chip
    QColor onLight;      // on a white button
    QColor onBanner;     // the kids banner's line of explanation
    QColor onKidsButton; // the kids banner's button label
    QColor metadata;     // the hero's metadata line
    QColor synopsis;     // the hero's synopsis
    QColor rating;       // the star of a rating
    // The top-ten numeral's fill, top to bottom.
    QColor rankTop;
    QColor rankMiddle;
    QColor rankBottom;

    friend bool operator==(const ThemeInk &, const ThemeInk &) = default;
};

// White washes behind controls and over pictures.
class ThemeFills {
    Q_GADGET
    QML_VALUE_TYPE(themeFills)
    Q_PROPERTY(QColor clear MEMBER clear CONSTANT)
    Q_PROPERTY(QColor chipHover MEMBER chipHover CONSTANT)
    Q_PROPERTY(QColor windowButtonHover MEMBER windowButtonHover CONSTANT)
    Q_PROPERTY(QColor control MEMBER control CONSTANT)
    Q_PROPERTY(QColor indicator MEMBER indicator CONSTANT)
    Q_PROPERTY(QColor tabSelected MEMBER tabSelected CONSTANT)
    Q_PROPERTY(QColor chipSelected MEMBER chipSelected CONSTANT)
    Q_PROPERTY(QColor button MEMBER button CONSTANT)
    Q_PROPERTY(QColor buttonHover MEMBER buttonHover CONSTANT)
    Q_PROPERTY(QColor glyph MEMBER glyph CONSTANT)
    Q_PROPERTY(QColor track MEMBER track CONSTANT)
    Q_PROPERTY(QColor light MEMBER light CONSTANT)
    Q_PROPERTY(QColor lightHover MEMBER lightHover CONSTANT)
    Q_PROPERTY(QColor kidsButtonHover MEMBER kidsButtonHover CONSTANT)
    Q_PROPERTY(QColor sheen MEMBER sheen CONSTANT)
    Q_PROPERTY(QColor wideSheen MEMBER wideSheen CONSTANT)
    Q_PROPERTY(QColor sheenHighlighted MEMBER sheenHighlighted CONSTANT)
    Q_PROPERTY(QColor dot MEMBER dot CONSTANT)
    Q_PROPERTY(QColor closeHover MEMBER closeHover CONSTANT)
    Q_PROPERTY(QColor windowCloseHover MEMBER windowCloseHover CONSTANT)
    Q_PROPERTY(QColor innerGlow MEMBER innerGlow CONSTANT)
    Q_PROPERTY(QColor wideInnerGlow MEMBER wideInnerGlow CONSTANT)

public:
    QColor clear;             // white at nothing: the far end of a sheen, a resting button
    QColor chipHover;         // a top-bar tab under the pointer
    QColor windowButtonHover; // a title-bar button under the pointer
    QColor control;           // a round control at rest (back button, account circle)
    QColor indicator;         // the pull-to-refresh disc
    QColor tabSelected;       // the selected bottom tab
    QColor chipSelected;      // the selected top tab, hero chips
    QColor button;            // a translucent button at rest, a control under the pointer
    QColor buttonHover;       // a translucent hero button under the pointer
    QColor glyph;             // the play glyph's disc
    QColor track;             // the empty part of a progress bar
    QColor light;             // a white button
    QColor lightHover;        // a white button under the pointer
    QColor kidsButtonHover;   // the kids banner's button under the pointer
    // Light along the top edge of a card: poster and skeleton, wide card, highlighted.
    QColor sheen;
    QColor wideSheen;
    QColor sheenHighlighted;
    QColor dot;              // a page dot that is not the current one
    QColor closeHover;       // a card's close button under the pointer
    QColor windowCloseHover; // the window's close button under the pointer
    // The white halo just around a highlighted card: poster, wide card.
    QColor innerGlow;
    QColor wideInnerGlow;

    friend bool operator==(const ThemeFills &, const ThemeFills &) = default;
};

// Hairlines, frames and rings.
class ThemeLines {
    Q_GADGET
    QML_VALUE_TYPE(themeLines)
    Q_PROPERTY(QColor faint MEMBER faint CONSTANT)
    Q_PROPERTY(QColor frame MEMBER frame CONSTANT)
    Q_PROPERTY(QColor glass MEMBER glass CONSTANT)
    Q_PROPERTY(QColor bar MEMBER bar CONSTANT)
    Q_PROPERTY(QColor badge MEMBER badge CONSTANT)
    Q_PROPERTY(QColor control MEMBER control CONSTANT)
    Q_PROPERTY(QColor chip MEMBER chip CONSTANT)
    Q_PROPERTY(QColor closeButton MEMBER closeButton CONSTANT)
    Q_PROPERTY(QColor ring MEMBER ring CONSTANT)
    Q_PROPERTY(QColor kidsRing MEMBER kidsRing CONSTANT)
    Q_PROPERTY(QColor glyph MEMBER glyph CONSTANT)
    Q_PROPERTY(QColor wideGlyph MEMBER wideGlyph CONSTANT)
    Q_PROPERTY(QColor focus MEMBER focus CONSTANT)
    Q_PROPERTY(QColor selected MEMBER selected CONSTANT)
    Q_PROPERTY(QColor accentFocus MEMBER accentFocus CONSTANT)

public:
    QColor faint;       // the title bar's edge, a skeleton card's border
    QColor frame;       // a card's frame at rest
    QColor glass;       // the edge of frosted glass
    QColor bar;         // the navigation bars' edges
    QColor badge;       // badges, chips and frosted buttons
    QColor control;     // buttons and selected tabs
    QColor chip;        // the selected top tab
    QColor closeButton; // a card's close button
    QColor ring;        // an avatar's ring
    QColor kidsRing;    // a kids profile's avatar ring
    // The play glyph's edge: poster cards, wide cards.
    QColor glyph;
    QColor wideGlyph;
    QColor focus;       // keyboard focus on a glass control or a tab
    QColor selected;    // a highlighted card's frame, focus on an avatar
    QColor accentFocus; // keyboard focus on a hero button

    friend bool operator==(const ThemeLines &, const ThemeLines &) = default;
};

// Black veils: scrims that keep text readable over pictures, shadows, dark badges.
class ThemeVeils {
    Q_GADGET
    QML_VALUE_TYPE(themeVeils)
    Q_PROPERTY(QColor clear MEMBER clear CONSTANT)
    Q_PROPERTY(QColor badge MEMBER badge CONSTANT)
    Q_PROPERTY(QColor shadow MEMBER shadow CONSTANT)
    Q_PROPERTY(QColor button MEMBER button CONSTANT)
    Q_PROPERTY(QColor side MEMBER side CONSTANT)
    Q_PROPERTY(QColor posterScrim MEMBER posterScrim CONSTANT)
    Q_PROPERTY(QColor stillScrim MEMBER stillScrim CONSTANT)
    Q_PROPERTY(QColor heroScrim MEMBER heroScrim CONSTANT)

public:
    QColor clear;       // black at nothing: where a scrim starts
    QColor badge;       // a dark badge over a picture
    QColor shadow;      // a card's shadow at rest
    QColor button;      // a dark round button over a picture, the numeral's shadow
    QColor side;        // the hero's veil from the left
    QColor posterScrim; // the bottom of a poster card
    QColor stillScrim;  // the bottom of a wide card
    QColor heroScrim;   // the bottom of the hero

    friend bool operator==(const ThemeVeils &, const ThemeVeils &) = default;
};

// The accent blues: washes, glows and the states of an accent button.
class ThemeAccents {
    Q_GADGET
    QML_VALUE_TYPE(themeAccents)
    Q_PROPERTY(QColor hover MEMBER hover CONSTANT)
    Q_PROPERTY(QColor pressed MEMBER pressed CONSTANT)
    Q_PROPERTY(QColor glow MEMBER glow CONSTANT)
    Q_PROPERTY(QColor lightGlow MEMBER lightGlow CONSTANT)
    Q_PROPERTY(QColor avatarGlow MEMBER avatarGlow CONSTANT)
    Q_PROPERTY(QColor badgeFill MEMBER badgeFill CONSTANT)
    Q_PROPERTY(QColor badgeBorder MEMBER badgeBorder CONSTANT)
    Q_PROPERTY(QColor seasonBadge MEMBER seasonBadge CONSTANT)
    Q_PROPERTY(QColor typeChip MEMBER typeChip CONSTANT)

public:
    QColor hover;       // an accent button under the pointer
    QColor pressed;     // an accent button pressed
    QColor glow;        // around a highlighted poster card
    QColor lightGlow;   // around a highlighted wide card
    QColor avatarGlow;  // under an account's initial
    QColor badgeFill;   // the title bar's "tv+" badge
    QColor badgeBorder; // its edge
    QColor seasonBadge; // a poster's season badge
    QColor typeChip;    // the hero's type chip

    friend bool operator==(const ThemeAccents &, const ThemeAccents &) = default;
};

// Frosted glass tints (the blur shows through them).
class ThemeGlass {
    Q_GADGET
    QML_VALUE_TYPE(themeGlass)
    Q_PROPERTY(QColor tint MEMBER tint CONSTANT)
    Q_PROPERTY(QColor tintHover MEMBER tintHover CONSTANT)
    Q_PROPERTY(QColor bar MEMBER bar CONSTANT)
    Q_PROPERTY(QColor bottomBar MEMBER bottomBar CONSTANT)
    Q_PROPERTY(QColor button MEMBER button CONSTANT)
    Q_PROPERTY(QColor buttonHover MEMBER buttonHover CONSTANT)
    Q_PROPERTY(QColor kids MEMBER kids CONSTANT)
    Q_PROPERTY(QColor kidsBorder MEMBER kidsBorder CONSTANT)

public:
    QColor tint;        // plain glass, a shelf's scroll buttons
    QColor tintHover;   // a scroll button under the pointer
    QColor bar;         // the top bar's tab selector
    QColor bottomBar;   // the bottom tab bar
    QColor button;      // a top-bar button
    QColor buttonHover; // a top-bar button under the pointer
    QColor kids;        // the kids chip
    QColor kidsBorder;  // its edge

    friend bool operator==(const ThemeGlass &, const ThemeGlass &) = default;
};

// Panels that float over a page's backdrop, and what sits on them (the sign-in page).
class ThemePanels {
    Q_GADGET
    QML_VALUE_TYPE(themePanels)
    Q_PROPERTY(QColor backdropGlow MEMBER backdropGlow CONSTANT)
    Q_PROPERTY(QColor glass MEMBER glass CONSTANT)
    Q_PROPERTY(QColor shadow MEMBER shadow CONSTANT)
    Q_PROPERTY(QColor edge MEMBER edge CONSTANT)
    Q_PROPERTY(QColor glow MEMBER glow CONSTANT)
    Q_PROPERTY(QColor onCode MEMBER onCode CONSTANT)
    Q_PROPERTY(QColor field MEMBER field CONSTANT)
    Q_PROPERTY(QColor tile MEMBER tile CONSTANT)
    Q_PROPERTY(QColor tileEdge MEMBER tileEdge CONSTANT)
    Q_PROPERTY(QColor selectorEdge MEMBER selectorEdge CONSTANT)
    Q_PROPERTY(QColor pillShadow MEMBER pillShadow CONSTANT)
    Q_PROPERTY(QColor chip MEMBER chip CONSTANT)
    Q_PROPERTY(QColor chipEdge MEMBER chipEdge CONSTANT)
    Q_PROPERTY(QColor buttonHover MEMBER buttonHover CONSTANT)
    Q_PROPERTY(QColor iconHover MEMBER iconHover CONSTANT)
    Q_PROPERTY(QColor buttonEdge MEMBER buttonEdge CONSTANT)
    Q_PROPERTY(QColor primaryDisabled MEMBER primaryDisabled CONSTANT)
    Q_PROPERTY(QColor guidance MEMBER guidance CONSTANT)
    Q_PROPERTY(QColor caption MEMBER caption CONSTANT)
    Q_PROPERTY(QColor dash MEMBER dash CONSTANT)
    Q_PROPERTY(QColor successGlow MEMBER successGlow CONSTANT)
    Q_PROPERTY(QColor successEdge MEMBER successEdge CONSTANT)
    Q_PROPERTY(QColor successBadge MEMBER successBadge CONSTANT)
    Q_PROPERTY(QColor successBadgeEdge MEMBER successBadgeEdge CONSTANT)
    Q_PROPERTY(QColor errorFill MEMBER errorFill CONSTANT)
    Q_PROPERTY(QColor errorEdge MEMBER errorEdge CONSTANT)

public:
    QColor backdropGlow;     // the blue light behind the sign-in page
    QColor glass;            // a floating panel's ground (the sign-in methods, the success card)
    QColor shadow;           // the shadow under such a panel
    QColor edge;             // its edge
    QColor glow;             // the light around the QR card
    QColor onCode;           // the QR placeholder glyph on the white card
    QColor field;            // a text field's ground
    QColor tile;             // a code tile, the method selector's track, a quiet button
    QColor tileEdge;         // their edge, a round icon button's edge
    QColor selectorEdge;     // the method selector's edge
    QColor pillShadow;       // the shadow under the selector's pill
    QColor chip;             // a step number's disc, a round icon button's ground
    QColor chipEdge;         // a step number's edge
    QColor buttonHover;      // a quiet button or icon button under the pointer
    QColor iconHover;        // a round icon button under the pointer
    QColor buttonEdge;       // a quiet button's edge
    QColor primaryDisabled;  // a white button that cannot be pressed yet
    QColor guidance;         // guidance and waiting texts
    QColor caption;          // small captions under a panel
    QColor dash;             // the dash between code tiles
    QColor successGlow;      // the light around the success card
    QColor successEdge;      // the success card's edge
    QColor successBadge;     // the success tick's disc
    QColor successBadgeEdge; // its edge
    QColor errorFill;        // an error message's ground
    QColor errorEdge;        // its edge

    friend bool operator==(const ThemePanels &, const ThemePanels &) = default;
};

// Opaque grounds: what shows behind pictures and while they load.
class ThemeSurfaces {
    Q_GADGET
    QML_VALUE_TYPE(themeSurfaces)
    Q_PROPERTY(QColor card MEMBER card CONSTANT)
    Q_PROPERTY(QColor hero MEMBER hero CONSTANT)
    Q_PROPERTY(QColor placeholder MEMBER placeholder CONSTANT)
    Q_PROPERTY(QColor imageError MEMBER imageError CONSTANT)
    Q_PROPERTY(QColor skeletonCard MEMBER skeletonCard CONSTANT)
    Q_PROPERTY(QColor shimmerHighlight MEMBER shimmerHighlight CONSTANT)

public:
    QColor card;             // behind a card's picture
    QColor hero;             // behind the hero's picture
    QColor placeholder;      // an image loading; the shimmer's base
    QColor imageError;       // an image that could not be shown
    QColor skeletonCard;     // a card's outline while loading
    QColor shimmerHighlight; // the band of light the shimmer sweeps

    friend bool operator==(const ThemeSurfaces &, const ThemeSurfaces &) = default;
};

// Two-colour gradients, start to end.
class ThemeGradients {
    Q_GADGET
    QML_VALUE_TYPE(themeGradients)
    Q_PROPERTY(QColor accentStart MEMBER accentStart CONSTANT)
    Q_PROPERTY(QColor accentEnd MEMBER accentEnd CONSTANT)
    Q_PROPERTY(QColor kidsStart MEMBER kidsStart CONSTANT)
    Q_PROPERTY(QColor kidsEnd MEMBER kidsEnd CONSTANT)
    Q_PROPERTY(QColor avatarStart MEMBER avatarStart CONSTANT)
    Q_PROPERTY(QColor avatarEnd MEMBER avatarEnd CONSTANT)

public:
    // Blue to light blue: progress, the logo's stand-in, a placeholder page's emblem.
    QColor accentStart;
    QColor accentEnd;
    // The kids banner.
    QColor kidsStart;
    QColor kidsEnd;
    // An account's initial.
    QColor avatarStart;
    QColor avatarEnd;

    friend bool operator==(const ThemeGradients &, const ThemeGradients &) = default;
};

// The shapes of loading outlines, seen only through the shimmer: how much of its light
// each lets through.
class ThemeSkeleton {
    Q_GADGET
    QML_VALUE_TYPE(themeSkeleton)
    Q_PROPERTY(QColor row MEMBER row CONSTANT)
    Q_PROPERTY(QColor tab MEMBER tab CONSTANT)
    Q_PROPERTY(QColor subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QColor block MEMBER block CONSTANT)
    Q_PROPERTY(QColor shape MEMBER shape CONSTANT)
    Q_PROPERTY(QColor title MEMBER title CONSTANT)
    Q_PROPERTY(QColor selected MEMBER selected CONSTANT)

public:
    QColor row;      // a list row's ground
    QColor tab;      // a tab that is not selected
    QColor subtitle; // a second line of text
    QColor block;    // a picture or a button
    QColor shape;    // an avatar, a tile, a heading
    QColor title;    // a first line of text
    QColor selected; // the selected tab or season

    friend bool operator==(const ThemeSkeleton &, const ThemeSkeleton &) = default;
};

// Animation times, in milliseconds.
class ThemeMotion {
    Q_GADGET
    QML_VALUE_TYPE(themeMotion)
    Q_PROPERTY(int press MEMBER press CONSTANT)
    Q_PROPERTY(int buttonPress MEMBER buttonPress CONSTANT)
    Q_PROPERTY(int glassPress MEMBER glassPress CONSTANT)
    Q_PROPERTY(int hover MEMBER hover CONSTANT)
    Q_PROPERTY(int buttonHover MEMBER buttonHover CONSTANT)
    Q_PROPERTY(int reveal MEMBER reveal CONSTANT)
    Q_PROPERTY(int scrollButtonFade MEMBER scrollButtonFade CONSTANT)
    Q_PROPERTY(int select MEMBER select CONSTANT)
    Q_PROPERTY(int highlight MEMBER highlight CONSTANT)
    Q_PROPERTY(int imageFade MEMBER imageFade CONSTANT)
    Q_PROPERTY(int pageFade MEMBER pageFade CONSTANT)
    Q_PROPERTY(int pageSlideIn MEMBER pageSlideIn CONSTANT)
    Q_PROPERTY(int pageSlideOut MEMBER pageSlideOut CONSTANT)
    Q_PROPERTY(int dots MEMBER dots CONSTANT)
    Q_PROPERTY(int shelfScroll MEMBER shelfScroll CONSTANT)
    Q_PROPERTY(int tabSwitch MEMBER tabSwitch CONSTANT)
    Q_PROPERTY(int heroPage MEMBER heroPage CONSTANT)
    Q_PROPERTY(int shimmer MEMBER shimmer CONSTANT)

public:
    int press = 0;            // a card or button shrinking under a press
    int buttonPress = 0;      // a hero button shrinking under a press
    int glassPress = 0;       // a top-bar button shrinking under a press
    int hover = 0;            // a control's fill following the pointer
    int buttonHover = 0;      // a hero button's fill following the pointer
    int reveal = 0;           // a close button appearing, the avatar growing
    int scrollButtonFade = 0; // a shelf's scroll buttons appearing
    int select = 0;           // a bottom tab's selection
    int highlight = 0;        // a card's or top tab's highlight
    int imageFade = 0;        // a network image's cross-fade
    int pageFade = 0;         // pages fading in and out of the stack
    int pageSlideIn = 0;      // a page sliding in
    int pageSlideOut = 0;     // a page sliding out
    int dots = 0;             // the hero's page dots
    int shelfScroll = 0;      // a shelf's animated scroll
    int tabSwitch = 0;        // the home screen's bodies cross-fading
    int heroPage = 0;         // the hero moving to the next page
    int shimmer = 0;          // one sweep of the loading shimmer

    friend bool operator==(const ThemeMotion &, const ThemeMotion &) = default;
};

// Corner radii, in logical pixels.
class ThemeRadii {
    Q_GADGET
    QML_VALUE_TYPE(themeRadii)
    Q_PROPERTY(qreal tinyCard MEMBER tinyCard CONSTANT)
    Q_PROPERTY(qreal smallCard MEMBER smallCard CONSTANT)
    Q_PROPERTY(qreal compactCard MEMBER compactCard CONSTANT)
    Q_PROPERTY(qreal card MEMBER card CONSTANT)
    Q_PROPERTY(qreal button MEMBER button CONSTANT)
    Q_PROPERTY(qreal chip MEMBER chip CONSTANT)
    Q_PROPERTY(qreal banner MEMBER banner CONSTANT)

public:
    // Cards by the width they are given (CardMetrics' size classes), smallest first.
    qreal tinyCard = 0;
    qreal smallCard = 0;
    qreal compactCard = 0;
    qreal card = 0;
    qreal button = 0; // a hero button, a skeleton card
    qreal chip = 0;   // the hero's chips
    qreal banner = 0; // the kids banner

    friend bool operator==(const ThemeRadii &, const ThemeRadii &) = default;
};

} // namespace zentu
