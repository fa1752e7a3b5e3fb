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

    ThemeBrowsing &b = t.browsing;
    b.ink = white;
    b.inkDimmed = QColor::fromRgbF(1, 1, 1, 0.72F);
    b.inkOnLight = black;
    b.chipFill = QColor::fromRgbF(1, 1, 1, 0.08F);
    b.chipFillHover = QColor::fromRgbF(1, 1, 1, 0.16F);
    b.chipBorder = QColor::fromRgbF(1, 1, 1, 0.12F);
    b.chipSelected = white;
    b.chipGlow = QColor::fromRgbF(1, 1, 1, 0.45F);
    b.focusRing = QColor::fromRgba(kLightBlue);
    b.panel = QColor::fromRgbF(1, 1, 1, 0.07F);
    b.panelBorder = QColor::fromRgbF(1, 1, 1, 0.14F);
    b.panelBorderFocus = QColor::fromRgbF(1, 1, 1, 0.32F);
    b.pill = QColor::fromRgbF(0.11F, 0.11F, 0.13F, 0.86F);
    b.pillHover = QColor::fromRgbF(0.18F, 0.18F, 0.21F, 0.9F);
    b.pillBorder = QColor::fromRgbF(1, 1, 1, 0.14F);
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

} // namespace zentu
