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

ThemeAccount account() {
    const auto rgba = [](int r, int g, int b, float alpha) {
        return QColor::fromRgbF(static_cast<float>(r) / 255, static_cast<float>(g) / 255,
                                static_cast<float>(b) / 255, alpha);
    };
    ThemeAccount a;
    a.success = QColor::fromRgba(0xFF34C759);
    a.successTint = rgba(52, 199, 89, 0.1F);
    a.successBorder = rgba(52, 199, 89, 0.45F);
    a.destructive = QColor::fromRgba(0xFFFF453A);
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
    t.account = account();
    return t;
}

} // namespace zentu
