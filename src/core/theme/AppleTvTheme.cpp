#include "AppleTvTheme.h"

namespace zentu {

namespace {

TextStyle style(qreal size, int weight, QColor color, qreal letterSpacing = 0) {
    TextStyle s;
    s.size = size;
    s.weight = weight;
    s.color = color;
    s.letterSpacing = letterSpacing;
    return s;
}

QColor withAlpha(QRgb rgb, float alpha) {
    QColor color = QColor::fromRgba(rgb);
    color.setAlphaF(alpha);
    return color;
}

ThemeProfiles profiles() {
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
    p.sheetTint = QColor::fromRgbF(0.07F, 0.07F, 0.09F, 0.86F);
    p.sheetBorder = withAlpha(white, 0.1F);
    p.handle = withAlpha(white, 0.28F);
    p.field = withAlpha(white, 0.07F);
    p.fieldBorder = withAlpha(white, 0.12F);
    p.chooserRing = withAlpha(white, 0.2F);
    p.kidsRow = withAlpha(white, 0.05F);
    p.kidsRowOn = withAlpha(AppleTvTheme::kLightBlue, 0.12F);
    p.kidsRowBorderOn = withAlpha(AppleTvTheme::kLightBlue, 0.45F);
    p.kidsBadge = withAlpha(white, 0.1F);
    p.switchTrack = withAlpha(white, 0.2F);
    p.outline = withAlpha(white, 0.3F);
    p.dialog = QColor::fromRgba(0xFF1C1C1E);
    p.notice = QColor::fromRgbF(0.11F, 0.11F, 0.12F, 0.96F);
    p.avatarName = style(10, 500, QColor::fromRgba(AppleTvTheme::kSecondaryGrey));
    p.badge = style(10, 800, QColor(Qt::black), 0.6);
    p.sheetRadius = 28;
    p.dialogRadius = 22;
    p.fieldRadius = 14;
    p.hoverMs = 200;
    p.sheetMs = 280;
    return p;
}

} // namespace

ThemeData AppleTvTheme::darkTheme() {
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    const QColor grey = QColor::fromRgba(kSecondaryGrey);

    ThemeData t;
    t.dark = true;
    t.designGeneration = 3;
    t.pageBackground = black;
    t.canvas = black;
    t.primary = QColor::fromRgba(kAccentBlue);
    t.secondary = QColor::fromRgba(kAccentBlue);
    t.onPrimary = black;
    t.onSecondary = black;
    t.error = QColor::fromRgba(0xFFCF6679);
    t.onError = black;
    t.surface = QColor::fromRgba(0xFF0A0A0C);
    t.onSurface = white;
    t.background = QColor::fromRgba(0xFF121212);
    t.onBackground = white;
    t.accentLight = QColor::fromRgba(kLightBlue);
    t.secondaryText = grey;
    t.cardColor = QColor::fromRgba(kCardColor);
    t.cardElevation = 0;
    t.cardRadius = 14;
    t.scrollbarThickness = 0;
    t.scrollbarThumbColor = QColor(Qt::transparent);
    t.scrollbarTrackColor = QColor(Qt::transparent);
    t.scrollbarThumbVisible = false;
    t.scrollbarTrackVisible = false;
    t.fontFamily = QStringLiteral("Inter");

    // The body styles keep the toolkit's default weight (regular, 400).
    t.displayLarge = style(34, 700, white, -0.5);
    t.displayMedium = style(28, 700, white, -0.3);
    t.titleLarge = style(22, 600, white);
    t.titleMedium = style(18, 600, white);
    t.bodyLarge = style(16, 400, white);
    t.bodyMedium = style(14, 400, grey);
    t.bodySmall = style(12, 400, grey);
    t.profiles = profiles();
    return t;
}

} // namespace zentu
