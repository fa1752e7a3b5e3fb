#pragma once

#include "ThemeData.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// The app's one theme. darkTheme hands out a fresh value on every read, so no view can
// change what another sees.
class AppleTvTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(zentu::ThemeData darkTheme READ darkThemeValue CONSTANT)
    Q_PROPERTY(int animationDuration READ animationDurationValue CONSTANT)

public:
    using QObject::QObject;

    static ThemeData darkTheme();

    // Duration of theme change animations, in milliseconds.
    static constexpr int kAnimationDuration = 200;

    static constexpr QRgb kAccentBlue = 0xFF007AFF;
    static constexpr QRgb kLightBlue = 0xFF64D2FF;
    static constexpr QRgb kSecondaryGrey = 0xFF8E8E93;
    static constexpr QRgb kCardColor = 0xFF141416;
    static constexpr QRgb kSuccessGreen = 0xFF34C759;
    static constexpr QRgb kDangerRed = 0xFFFF453A;

    // Times the views share with the C++ that drives them, in milliseconds.
    static constexpr int kShelfScrollMs = 350;
    static constexpr int kHeroPageMs = 900;
    static constexpr int kShimmerPeriodMs = 1400;

private:
    [[nodiscard]] ThemeData darkThemeValue() const { return darkTheme(); }
    [[nodiscard]] int animationDurationValue() const { return kAnimationDuration; }
};

} // namespace zentu
