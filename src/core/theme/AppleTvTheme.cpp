/*
 * Builds the whole dark theme as one value. Small helpers turn a colour and an opacity into a
 * QColor, one function per group fills that group's struct, and build puts the groups together
 * with the general colours and text styles. darkTheme runs build on its first call and keeps the
 * result. The group functions read constants and share no state, so they can run in any order.
 * Several colours are written out in more than one group, so changing a shade means looking for
 * its other copies.
 */
#include "AppleTvTheme.h"

namespace zentu {

namespace {

// Spacing is left at 0 except by the two display styles and the profile badge.
TextStyle style(qreal size, int weight, QColor color, qreal letterSpacing = 0) {
    TextStyle s;
    s.size = size;
    s.weight = weight;
    s.color = color;
    s.letterSpacing = letterSpacing;
    return s;
}

// White, black and the two accent blues at an opacity.
QColor whiteAt(float alpha) {
    return QColor::fromRgbF(1, 1, 1, alpha);
}

// The opacity runs from 0 to 1; QColor gives an invalid colour for an alpha outside that range.
QColor blackAt(float alpha) {
    return QColor::fromRgbF(0, 0, 0, alpha);
}

// The same hue as kAccentBlue: its green byte 0x7A is 122, and red 0 and blue 0xFF become 0 and 1.
// The channels are written out again here, so a new kAccentBlue does not reach these tints by
// itself.
QColor blueAt(float alpha) {
    return QColor::fromRgbF(0, static_cast<float>(122.0 / 255), 1, alpha);
}

// kLightBlue again, with 0x64 as 100 and 0xD2 as 210. The .0 makes the division a floating-point
// one; 100 / 255 in integers would be 0.
QColor lightBlueAt(float alpha) {
    return QColor::fromRgbF(static_cast<float>(100.0 / 255), static_cast<float>(210.0 / 255), 1,
                            alpha);
}

ThemeInk ink() {
    ThemeInk i;
    i.primary = QColor(Qt::white);
    // fromRgba reads 0xAARRGGBB and keeps the alpha byte, whereas the plain QColor(QRgb)
    // constructor ignores it and makes the colour opaque.
    i.secondary = QColor::fromRgba(AppleTvTheme::kSecondaryGrey);
    i.hover = QColor::fromRgba(0xFFD1D1D6);
    i.accent = QColor::fromRgba(AppleTvTheme::kLightBlue);
    i.onLight = QColor(Qt::black);
    i.onBanner = whiteAt(0.88F);
    // The same value as gradients().kidsStart, so the two need changing together to stay matched.
    i.onKidsButton = QColor::fromRgba(0xFF3813C2);
    i.metadata = whiteAt(0.75F);
    i.synopsis = whiteAt(0.7F);
    i.rating = QColor::fromRgba(0xFFFFD60A);
    i.rankTop = QColor::fromRgba(0xFFE5E5EA);
    i.rankMiddle = QColor::fromRgba(AppleTvTheme::kSecondaryGrey);
    i.rankBottom = QColor::fromRgba(0xFF3A3A3C);
    return i;
}

// Mostly white at a low opacity, so a fill lightens whatever lies beneath it instead of replacing
// it. Hover states use a higher share than their resting state, as with button at 0.18 and
// buttonHover at 0.28.
ThemeFills fills() {
    ThemeFills f;
    // White at zero opacity, not Qt::transparent, which is black at zero. A blend from here to
    // another white fill therefore changes opacity alone and does not pass through grey.
    f.clear = whiteAt(0);
    f.chipHover = whiteAt(0.06F);
    f.windowButtonHover = whiteAt(0.08F);
    f.control = whiteAt(0.1F);
    f.indicator = whiteAt(0.12F);
    f.tabSelected = whiteAt(0.14F);
    f.chipSelected = whiteAt(0.16F);
    f.button = whiteAt(0.18F);
    f.buttonHover = whiteAt(0.28F);
    f.glyph = whiteAt(0.22F);
    f.track = whiteAt(0.18F);
    f.light = QColor(Qt::white);
    f.lightHover = QColor::fromRgba(0xFFE9E9EE);
    f.kidsButtonHover = whiteAt(0.9F);
    f.sheen = whiteAt(0.07F);
    f.wideSheen = whiteAt(0.06F);
    f.sheenHighlighted = whiteAt(0.16F);
    f.dot = whiteAt(0.35F);
    // A nearly opaque dark grey, unlike the white washes around it, so it covers what is behind
    // it.
    f.closeHover = QColor::fromRgbF(0.25F, 0.25F, 0.28F, 0.95F);
    f.windowCloseHover = QColor::fromRgba(0xFFFF453A);
    f.innerGlow = whiteAt(0.35F);
    f.wideInnerGlow = whiteAt(0.3F);
    return f;
}

// The white lines are listed by rising opacity, from 0.06 up to solid white for selected. The two
// light blue entries stand outside that scale.
ThemeLines lines() {
    ThemeLines l;
    l.faint = whiteAt(0.06F);
    l.frame = whiteAt(0.08F);
    l.glass = whiteAt(0.1F);
    l.bar = whiteAt(0.12F);
    l.badge = whiteAt(0.14F);
    l.control = whiteAt(0.2F);
    l.chip = whiteAt(0.22F);
    l.closeButton = whiteAt(0.25F);
    l.ring = whiteAt(0.35F);
    l.kidsRing = QColor::fromRgba(AppleTvTheme::kLightBlue);
    l.glyph = whiteAt(0.4F);
    l.wideGlyph = whiteAt(0.45F);
    l.focus = whiteAt(0.6F);
    l.selected = QColor(Qt::white);
    l.accentFocus = QColor::fromRgba(AppleTvTheme::kLightBlue);
    return l;
}

// Black at rising opacity, from 0 to 0.95. Since clear is also black, a gradient from it to any of
// the scrims fades without a change of hue.
ThemeVeils veils() {
    ThemeVeils v;
    v.clear = blackAt(0);
    v.badge = blackAt(0.55F);
    v.shadow = blackAt(0.6F);
    v.button = blackAt(0.7F);
    v.side = blackAt(0.8F);
    v.posterScrim = blackAt(0.88F);
    v.stillScrim = blackAt(0.9F);
    v.heroScrim = blackAt(0.95F);
    return v;
}

ThemeAccents accents() {
    ThemeAccents a;
    // Hover is lighter than kAccentBlue and pressed is darker: 0.8 of its channels 0, 122 and 255
    // gives 0, 98 and 204, which is 0x0062CC. Both values are written out again in t.browsing, and
    // the hover one in account() as well.
    a.hover = QColor::fromRgba(0xFF1A88FF);
    a.pressed = QColor::fromRgba(0xFF0062CC);
    a.glow = blueAt(0.45F);
    a.lightGlow = lightBlueAt(0.4F);
    a.avatarGlow = blueAt(0.3F);
    a.badgeFill = blueAt(0.22F);
    a.badgeBorder = blueAt(0.35F);
    a.seasonBadge = blueAt(0.75F);
    a.typeChip = blueAt(0.85F);
    return a;
}

// The tints stay below full opacity so that what lies behind still shows through. Blue is the
// highest channel in each tint, which keeps the greys cool, and the hover versions are both
// lighter and more opaque than the resting ones.
ThemeGlass glass() {
    ThemeGlass g;
    g.tint = QColor::fromRgbF(0.08F, 0.08F, 0.1F, 0.55F);
    g.tintHover = QColor::fromRgbF(0.2F, 0.2F, 0.24F, 0.6F);
    g.bar = QColor::fromRgbF(0.06F, 0.06F, 0.08F, 0.64F);
    g.bottomBar = QColor::fromRgbF(0.06F, 0.06F, 0.08F, 0.62F);
    g.button = QColor::fromRgbF(0.07F, 0.07F, 0.09F, 0.6F);
    g.buttonHover = QColor::fromRgbF(0.2F, 0.2F, 0.24F, 0.66F);
    g.kids = QColor::fromRgbF(0.02F, 0.1F, 0.16F, 0.7F);
    g.kidsBorder = lightBlueAt(0.5F);
    return g;
}

ThemePanels panels() {
    const QColor success = QColor::fromRgba(AppleTvTheme::kSuccessGreen);
    const QColor danger = QColor::fromRgba(AppleTvTheme::kDangerRed);
    // The colour is taken by value, so setAlphaF alters a copy and success and danger stay opaque
    // for the next call. For example, at(success, 0.22F) is 52, 199, 89 at 22 percent.
    const auto at = [](QColor colour, float alpha) {
        colour.setAlphaF(alpha);
        return colour;
    };
    ThemePanels p;
    p.backdropGlow = blueAt(0.2F);
    p.glass = QColor::fromRgbF(0.09F, 0.09F, 0.11F, 0.62F);
    p.shadow = blackAt(0.75F);
    p.edge = whiteAt(0.14F);
    p.glow = whiteAt(0.16F);
    p.onCode = QColor::fromRgba(0xFF1C1C1E);
    p.field = whiteAt(0.06F);
    p.tile = whiteAt(0.08F);
    p.tileEdge = whiteAt(0.16F);
    p.selectorEdge = whiteAt(0.12F);
    p.pillShadow = blackAt(0.35F);
    p.chip = whiteAt(0.1F);
    p.chipEdge = whiteAt(0.18F);
    p.buttonHover = whiteAt(0.16F);
    p.iconHover = whiteAt(0.2F);
    p.buttonEdge = whiteAt(0.22F);
    p.primaryDisabled = whiteAt(0.3F);
    p.guidance = whiteAt(0.82F);
    p.caption = whiteAt(0.6F);
    p.dash = whiteAt(0.4F);
    p.successGlow = at(success, 0.22F);
    p.successEdge = at(success, 0.55F);
    p.successBadge = at(success, 0.16F);
    p.successBadgeEdge = at(success, 0.4F);
    p.errorFill = at(danger, 0.12F);
    p.errorEdge = at(danger, 0.35F);
    return p;
}

// All of these are opaque near-blacks, so nothing underneath shows through. The shimmer highlight
// has to stay lighter than skeletonCard, here 0x28 against 0x1C in red, or the moving band would
// not be visible.
ThemeSurfaces surfaces() {
    ThemeSurfaces s;
    s.card = QColor::fromRgba(0xFF0E0E10);
    s.hero = QColor::fromRgba(0xFF050506);
    s.placeholder = QColor::fromRgba(0xFF141418);
    s.imageError = QColor::fromRgba(0xFF0A0A0C);
    s.skeletonCard = QColor::fromRgba(0xFF1C1C21);
    s.shimmerHighlight = QColor::fromRgba(0xFF282832);
    return s;
}

ThemeGradients gradients() {
    ThemeGradients g;
    g.accentStart = QColor::fromRgba(AppleTvTheme::kAccentBlue);
    g.accentEnd = QColor::fromRgba(AppleTvTheme::kLightBlue);
    g.kidsStart = QColor::fromRgba(0xFF3813C2);
    g.kidsEnd = QColor::fromRgba(0xFF10E7FF);
    g.avatarStart = QColor::fromRgba(AppleTvTheme::kAccentBlue);
    g.avatarEnd = QColor::fromRgba(0xFF5E5CE6);
    return g;
}

// One scale of white from 0.05 to 0.22, in rising order, so parts that overlap or touch can still
// be told apart.
ThemeSkeleton skeleton() {
    ThemeSkeleton s;
    s.row = whiteAt(0.05F);
    s.tab = whiteAt(0.08F);
    s.subtitle = whiteAt(0.1F);
    s.block = whiteAt(0.12F);
    s.shape = whiteAt(0.14F);
    s.title = whiteAt(0.16F);
    s.selected = whiteAt(0.22F);
    return s;
}

// Times in milliseconds. The three taken from AppleTvTheme are shared with C++ code, so they are
// to be changed in the header; a literal here would let the two sides drift apart.
ThemeMotion motion() {
    ThemeMotion m;
    m.press = 80;
    m.buttonPress = 100;
    m.glassPress = 120;
    m.hover = 140;
    m.buttonHover = 150;
    m.reveal = 160;
    m.scrollButtonFade = 180;
    m.select = 200;
    m.highlight = 220;
    m.imageFade = 250;
    m.pageFade = 200;
    m.pageSlideIn = 260;
    m.pageSlideOut = 220;
    m.dots = 300;
    m.shelfScroll = AppleTvTheme::kShelfScrollMs;
    // Equal to kShelfScrollMs today but not tied to it.
    m.tabSwitch = 350;
    m.heroPage = AppleTvTheme::kHeroPageMs;
    m.shimmer = AppleTvTheme::kShimmerPeriodMs;
    return m;
}

ThemeRadii radii() {
    ThemeRadii r;
    r.tinyCard = 8;
    r.smallCard = 10;
    r.compactCard = 12;
    // t.cardRadius in build holds the same 14 as a literal of its own.
    r.card = 14;
    r.button = 12;
    r.chip = 7;
    r.banner = 18;
    return r;
}

ThemeAccount account() {
    // Takes channels from 0 to 255 but an opacity from 0 to 1. The cast to float comes before the
    // division because 199 / 255 in integers would be 0.
    const auto rgba = [](int r, int g, int b, float alpha) {
        return QColor::fromRgbF(static_cast<float>(r) / 255, static_cast<float>(g) / 255,
                                static_cast<float>(b) / 255, alpha);
    };
    ThemeAccount a;
    a.success = QColor::fromRgba(0xFF34C759);
    // 52, 199, 89 are the bytes 0x34, 0xC7, 0x59 of success above, so tint and border share its
    // hue.
    a.successTint = rgba(52, 199, 89, 0.1F);
    a.successBorder = rgba(52, 199, 89, 0.45F);
    a.destructive = QColor::fromRgba(0xFFFF453A);
    // 255, 69, 58 are the bytes of destructive, 0xFF453A. A new red has to be entered in both
    // forms.
    a.destructiveTint = rgba(255, 69, 58, 0.12F);
    a.destructiveBorder = rgba(255, 69, 58, 0.7F);
    a.panel = rgba(255, 255, 255, 0.05F);
    a.panelBorder = rgba(255, 255, 255, 0.09F);
    a.control = rgba(255, 255, 255, 0.08F);
    a.controlHover = rgba(255, 255, 255, 0.16F);
    a.controlBorder = rgba(255, 255, 255, 0.14F);
    a.light = QColor(Qt::white);
    a.lightHover = QColor::fromRgba(0xFFE9E9EE);
    a.onLight = QColor(Qt::black);
    // kAccentBlue in decimal, as 0x007AFF is 0, 122, 255.
    a.accentTint = rgba(0, 122, 255, 0.16F);
    a.accentBorder = rgba(0, 122, 255, 0.4F);
    a.accentGlow = rgba(0, 122, 255, 0.5F);
    a.accentHover = QColor::fromRgba(0xFF1A88FF);
    a.field = QColor::fromRgba(0xFF0C0C10);
    a.fieldBorder = rgba(255, 255, 255, 0.14F);
    a.emptyIcon = rgba(255, 255, 255, 0.3F);
    a.track = rgba(255, 255, 255, 0.18F);
    a.thumbnail = QColor::fromRgba(0xFF1C1C21);
    a.removeButton = rgba(0, 0, 0, 0.75F);
    a.scrim = rgba(0, 0, 0, 0.65F);
    a.dialog = QColor::fromRgba(0xFF1C1C1E);
    a.focusRing = QColor::fromRgba(AppleTvTheme::kLightBlue);
    return a;
}

// Replaces the alpha byte of rgb instead of multiplying it, so the FF in the constants passed in
// has no effect. withAlpha(0xFFFF453A, 0.16F) gives that red at 16 percent.
QColor withAlpha(QRgb rgb, float alpha) {
    QColor color = QColor::fromRgba(rgb);
    color.setAlphaF(alpha);
    return color;
}

ThemeProfiles profiles() {
    // Kept as QRgb numbers because withAlpha takes a QRgb, not a QColor.
    constexpr QRgb white = 0xFFFFFFFF;
    constexpr QRgb black = 0xFF000000;
    constexpr QRgb red = 0xFFFF453A;
    ThemeProfiles p;
    p.destructive = QColor::fromRgba(red);
    p.destructiveFill = withAlpha(red, 0.16F);
    p.destructiveFillHover = withAlpha(red, 0.28F);
    p.pageGlow = withAlpha(AppleTvTheme::kAccentBlue, 0.24F);
    p.ring = withAlpha(white, 0.3F);
    p.addRing = withAlpha(white, 0.2F);
    p.addFill = withAlpha(white, 0.06F);
    p.addFillHover = withAlpha(white, 0.14F);
    p.manageVeil = withAlpha(black, 0.55F);
    p.control = withAlpha(white, 0.1F);
    p.controlHover = withAlpha(white, 0.18F);
    p.controlBorder = withAlpha(white, 0.16F);
    p.lightHover = QColor::fromRgba(0xFFE9E9EE);
    p.focusRing = QColor::fromRgba(AppleTvTheme::kLightBlue);
    p.scrim = withAlpha(black, 0.6F);
    p.sheetTint = QColor::fromRgbF(0.07F, 0.07F, 0.09F, 0.95F);
    p.sheetBorder = withAlpha(white, 0.1F);
    p.handle = withAlpha(white, 0.28F);
    p.field = withAlpha(white, 0.07F);
    p.fieldBorder = withAlpha(white, 0.12F);
    p.chooserRing = withAlpha(white, 0.2F);
    p.kidsRow = withAlpha(white, 0.05F);
    // When on, the row changes from a white wash to a light blue one and gains opacity, 0.05 to
    // 0.12.
    p.kidsRowOn = withAlpha(AppleTvTheme::kLightBlue, 0.12F);
    p.kidsRowBorderOn = withAlpha(AppleTvTheme::kLightBlue, 0.45F);
    p.kidsBadge = withAlpha(white, 0.1F);
    p.switchTrack = withAlpha(white, 0.2F);
    p.outline = withAlpha(white, 0.3F);
    p.dialog = QColor::fromRgba(0xFF1C1C1E);
    p.notice = QColor::fromRgbF(0.11F, 0.11F, 0.12F, 0.96F);
    p.avatarName = style(10, 500, QColor::fromRgba(AppleTvTheme::kSecondaryGrey));
    // The positive spacing opens up the small heavy letters, the opposite of the display styles.
    p.badge = style(10, 800, QColor(Qt::black), 0.6);
    p.sheetRadius = 28;
    p.dialogRadius = 22;
    p.fieldRadius = 14;
    p.hoverMs = 200;
    p.sheetMs = 280;
    return p;
}

// Each call makes a complete new value.
ThemeData build() {
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    const QColor grey = QColor::fromRgba(AppleTvTheme::kSecondaryGrey);

    ThemeData t;
    t.dark = true;
    t.designGeneration = 3;
    t.pageBackground = black;
    t.canvas = black;
    t.primary = QColor::fromRgba(AppleTvTheme::kAccentBlue);
    t.secondary = QColor::fromRgba(AppleTvTheme::kAccentBlue);
    t.onPrimary = black;
    t.onSecondary = black;
    // A different red from danger below; changing one leaves the other as it is.
    t.error = QColor::fromRgba(0xFFCF6679);
    t.onError = black;
    t.surface = QColor::fromRgba(0xFF0A0A0C);
    t.onSurface = white;
    t.background = QColor::fromRgba(0xFF121212);
    t.onBackground = white;
    t.accentLight = QColor::fromRgba(AppleTvTheme::kLightBlue);
    t.secondaryText = grey;
    t.cardColor = QColor::fromRgba(AppleTvTheme::kCardColor);
    t.success = QColor::fromRgba(AppleTvTheme::kSuccessGreen);
    t.danger = QColor::fromRgba(AppleTvTheme::kDangerRed);
    t.lightShimmerBase = QColor::fromRgba(0xFFE5E5EA);
    // The first byte is the opacity: 0x1F is 31 of 255, about 12 percent, then 0x38 about 22 and
    // 0x24 about 14. With the plain QColor constructor all three would turn solid white.
    t.glassFill = QColor::fromRgba(0x1FFFFFFF);
    t.glassFillHover = QColor::fromRgba(0x38FFFFFF);
    t.glassBorder = QColor::fromRgba(0x24FFFFFF);
    t.cardElevation = 0;
    t.cardRadius = 14;
    t.scrollbarThickness = 0;
    // Scrollbars are switched off by thickness, colour and visibility alike, in line with
    // AppleTvScrollBehavior. Bringing them back means changing every one of these values.
    t.scrollbarThumbColor = QColor(Qt::transparent);
    t.scrollbarTrackColor = QColor(Qt::transparent);
    t.scrollbarThumbVisible = false;
    t.scrollbarTrackVisible = false;
    t.fontFamily = QStringLiteral("Inter");

    // The body styles keep the toolkit's default weight (regular, 400).
    t.displayLarge = style(34, 700, white, -0.5);
    // Negative spacing draws large letters together, and less so as the size falls: -0.5 at 34,
    // -0.3 at 28, none from 22 down.
    t.displayMedium = style(28, 700, white, -0.3);
    t.titleLarge = style(22, 600, white);
    t.titleMedium = style(18, 600, white);
    t.bodyLarge = style(16, 400, white);
    // The two smaller body styles carry the secondary grey, so text using them is dimmed without
    // setting a colour.
    t.bodyMedium = style(14, 400, grey);
    t.bodySmall = style(12, 400, grey);
    t.shelfTitle = style(20, 700, white);
    t.shelfTitleCompact = style(17, 700, white);

    t.ink = ink();
    t.fills = fills();
    t.lines = lines();
    t.veils = veils();
    t.accents = accents();
    t.glass = glass();
    t.panels = panels();
    t.surfaces = surfaces();
    t.gradients = gradients();
    t.skeleton = skeleton();
    t.motion = motion();
    t.radii = radii();
    t.account = account();
    t.profiles = profiles();

    // A reference into t, so the assignments below land in the value that is returned; a copy
    // would lose them.
    ThemeBrowsing &b = t.browsing;
    b.ink = white;
    b.inkDimmed = QColor::fromRgbF(1, 1, 1, 0.72F);
    b.inkOnLight = black;
    b.chipFill = QColor::fromRgbF(1, 1, 1, 0.08F);
    b.chipFillHover = QColor::fromRgbF(1, 1, 1, 0.16F);
    b.chipBorder = QColor::fromRgbF(1, 1, 1, 0.12F);
    b.chipSelected = white;
    b.chipGlow = QColor::fromRgbF(1, 1, 1, 0.45F);
    b.focusRing = QColor::fromRgba(AppleTvTheme::kLightBlue);
    b.panel = QColor::fromRgbF(1, 1, 1, 0.07F);
    b.panelBorder = QColor::fromRgbF(1, 1, 1, 0.14F);
    b.panelBorderFocus = QColor::fromRgbF(1, 1, 1, 0.32F);
    b.pill = QColor::fromRgbF(0.11F, 0.11F, 0.13F, 0.86F);
    b.pillHover = QColor::fromRgbF(0.18F, 0.18F, 0.21F, 0.9F);
    b.pillBorder = QColor::fromRgbF(1, 1, 1, 0.14F);
    // The same colour as lightBlueAt(0.14F). The F suffix keeps the division in floating point.
    b.kidsStrip = QColor::fromRgbF(100 / 255.0F, 210 / 255.0F, 1, 0.14F);
    b.kidsStripBorder = QColor::fromRgbF(100 / 255.0F, 210 / 255.0F, 1, 0.45F);
    b.accentHover = QColor::fromRgba(0xFF1A88FF);
    b.accentPressed = QColor::fromRgba(0xFF0062CC);
    b.genreChipMs = 250;
    b.typeChipMs = 200;
    b.hoverMs = 140;
    b.spinMs = 900;
    return t;
}

} // namespace

// Built once; every read is a copy, so no view can change what another sees.
ThemeData AppleTvTheme::darkTheme() {
    // Initialised on the first call, not at program start, and C++ lets one thread do it while
    // others wait.
    static const ThemeData theme = build();
    return theme;
}

} // namespace zentu
