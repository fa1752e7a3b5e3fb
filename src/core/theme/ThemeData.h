#pragma once

#include "TextStyle.h"
#include "ThemeProfiles.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// The values of one theme, by role. Views read them through AppleTvTheme.darkTheme.
class ThemeData {
    Q_GADGET
    QML_VALUE_TYPE(themeData)
    Q_PROPERTY(bool dark MEMBER dark CONSTANT)
    Q_PROPERTY(int designGeneration MEMBER designGeneration CONSTANT)
    Q_PROPERTY(QColor pageBackground MEMBER pageBackground CONSTANT)
    Q_PROPERTY(QColor canvas MEMBER canvas CONSTANT)
    Q_PROPERTY(QColor primary MEMBER primary CONSTANT)
    Q_PROPERTY(QColor secondary MEMBER secondary CONSTANT)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary CONSTANT)
    Q_PROPERTY(QColor onSecondary MEMBER onSecondary CONSTANT)
    Q_PROPERTY(QColor error MEMBER error CONSTANT)
    Q_PROPERTY(QColor onError MEMBER onError CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor onSurface MEMBER onSurface CONSTANT)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor onBackground MEMBER onBackground CONSTANT)
    Q_PROPERTY(QColor accentLight MEMBER accentLight CONSTANT)
    Q_PROPERTY(QColor secondaryText MEMBER secondaryText CONSTANT)
    Q_PROPERTY(QColor cardColor MEMBER cardColor CONSTANT)
    Q_PROPERTY(qreal cardElevation MEMBER cardElevation CONSTANT)
    Q_PROPERTY(qreal cardRadius MEMBER cardRadius CONSTANT)
    Q_PROPERTY(qreal scrollbarThickness MEMBER scrollbarThickness CONSTANT)
    Q_PROPERTY(QColor scrollbarThumbColor MEMBER scrollbarThumbColor CONSTANT)
    Q_PROPERTY(QColor scrollbarTrackColor MEMBER scrollbarTrackColor CONSTANT)
    Q_PROPERTY(bool scrollbarThumbVisible MEMBER scrollbarThumbVisible CONSTANT)
    Q_PROPERTY(bool scrollbarTrackVisible MEMBER scrollbarTrackVisible CONSTANT)
    Q_PROPERTY(QString fontFamily MEMBER fontFamily CONSTANT)
    Q_PROPERTY(zentu::TextStyle displayLarge MEMBER displayLarge CONSTANT)
    Q_PROPERTY(zentu::TextStyle displayMedium MEMBER displayMedium CONSTANT)
    Q_PROPERTY(zentu::TextStyle titleLarge MEMBER titleLarge CONSTANT)
    Q_PROPERTY(zentu::TextStyle titleMedium MEMBER titleMedium CONSTANT)
    Q_PROPERTY(zentu::TextStyle bodyLarge MEMBER bodyLarge CONSTANT)
    Q_PROPERTY(zentu::TextStyle bodyMedium MEMBER bodyMedium CONSTANT)
    Q_PROPERTY(zentu::TextStyle bodySmall MEMBER bodySmall CONSTANT)
    Q_PROPERTY(zentu::ThemeProfiles profiles MEMBER profiles CONSTANT)

public:
    bool dark = true;
    int designGeneration = 3;
    QColor pageBackground;
    QColor canvas;
    QColor primary;
    QColor secondary;
    QColor onPrimary;
    QColor onSecondary;
    QColor error;
    QColor onError;
    QColor surface;
    QColor onSurface;
    QColor background;
    QColor onBackground;
    QColor accentLight;
    QColor secondaryText;
    QColor cardColor;
    qreal cardElevation = 0;
    qreal cardRadius = 0;
    qreal scrollbarThickness = 0;
    QColor scrollbarThumbColor;
    QColor scrollbarTrackColor;
    bool scrollbarThumbVisible = false;
    bool scrollbarTrackVisible = false;
    QString fontFamily;
    TextStyle displayLarge;
    TextStyle displayMedium;
    TextStyle titleLarge;
    TextStyle titleMedium;
    TextStyle bodyLarge;
    TextStyle bodyMedium;
    TextStyle bodySmall;
    // The profile picker and its sheets.
    ThemeProfiles profiles;
};

} // namespace zentu
