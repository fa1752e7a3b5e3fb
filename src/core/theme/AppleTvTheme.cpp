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
    t.ratingStar = QColor::fromRgba(0xFFFFD60A);
    t.glassFill = QColor::fromRgba(0x1FFFFFFF);
    t.glassFillHover = QColor::fromRgba(0x38FFFFFF);
    t.glassBorder = QColor::fromRgba(0x24FFFFFF);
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
    return t;
}

} // namespace zentu
