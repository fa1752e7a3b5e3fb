/*
 * Gathers the colours, text styles, sizes and times of one theme into a single value that QML can
 * read but not write. A base palette sits directly on the object, and narrower roles sit in nested
 * value types, so a view reaches them by a dotted path such as motion.hover. The groups are held
 * by value: copying a ThemeData copies the whole tree, and each nested type has to be complete
 * here, not just forward declared. C++ code can set the public fields directly, but the properties
 * announce no changes, so the values belong in place before views bind to them.
 */
#pragma once

#include "TextStyle.h"
#include "ThemeAccount.h"
#include "ThemeBrowsing.h"
#include "ThemeProfiles.h"
#include "ThemeRoles.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// The values of one theme, by role. Views read them through AppleTvTheme.darkTheme.
class ThemeData {
    // A gadget has properties but no signals, and CONSTANT tells QML that a binding need not be
    // evaluated again. A new role needs both a member and a Q_PROPERTY line, or QML cannot see it.
    // Nested types are written with zentu:: in the properties because moc records the type name as
    // text.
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
    Q_PROPERTY(QColor success MEMBER success CONSTANT)
    Q_PROPERTY(QColor danger MEMBER danger CONSTANT)
    Q_PROPERTY(QColor lightShimmerBase MEMBER lightShimmerBase CONSTANT)
    Q_PROPERTY(QColor glassFill MEMBER glassFill CONSTANT)
    Q_PROPERTY(QColor glassFillHover MEMBER glassFillHover CONSTANT)
    Q_PROPERTY(QColor glassBorder MEMBER glassBorder CONSTANT)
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
    Q_PROPERTY(zentu::TextStyle shelfTitle MEMBER shelfTitle CONSTANT)
    Q_PROPERTY(zentu::TextStyle shelfTitleCompact MEMBER shelfTitleCompact CONSTANT)
    Q_PROPERTY(zentu::ThemeInk ink MEMBER ink CONSTANT)
    Q_PROPERTY(zentu::ThemeFills fills MEMBER fills CONSTANT)
    Q_PROPERTY(zentu::ThemeLines lines MEMBER lines CONSTANT)
    Q_PROPERTY(zentu::ThemeVeils veils MEMBER veils CONSTANT)
    Q_PROPERTY(zentu::ThemeAccents accents MEMBER accents CONSTANT)
    Q_PROPERTY(zentu::ThemeGlass glass MEMBER glass CONSTANT)
    Q_PROPERTY(zentu::ThemePanels panels MEMBER panels CONSTANT)
    Q_PROPERTY(zentu::ThemeSurfaces surfaces MEMBER surfaces CONSTANT)
    Q_PROPERTY(zentu::ThemeGradients gradients MEMBER gradients CONSTANT)
    Q_PROPERTY(zentu::ThemeSkeleton skeleton MEMBER skeleton CONSTANT)
    Q_PROPERTY(zentu::ThemeMotion motion MEMBER motion CONSTANT)
    Q_PROPERTY(zentu::ThemeRadii radii MEMBER radii CONSTANT)
    Q_PROPERTY(zentu::ThemeBrowsing browsing MEMBER browsing CONSTANT)
    Q_PROPERTY(zentu::ThemeAccount account MEMBER account CONSTANT)
    Q_PROPERTY(zentu::ThemeProfiles profiles MEMBER profiles CONSTANT)

public:
    bool dark = true;
    int designGeneration = 3;
    // A QColor starts out invalid, so a role that is left unset can be told from a deliberate
    // black by isValid().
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
    // Confirmation green (signed in, waiting dots) and the red of error messages.
    QColor success;
    // Stored apart from error, account.destructive and profiles.destructive, so changing one red
    // leaves the others as they are.
    QColor danger;
    // Base of the shimmer over light placeholders (the QR card); the sweep is white.
    QColor lightShimmerBase;
    // Translucent white layers of chips and secondary buttons over dark pages and pictures.
    QColor glassFill;
    QColor glassFillHover;
    QColor glassBorder;
    qreal cardElevation = 0;
    // Independent of radii.card: neither value is derived from the other.
    qreal cardRadius = 0;
    qreal scrollbarThickness = 0;
    QColor scrollbarThumbColor;
    QColor scrollbarTrackColor;
    // Thumb and track are switched separately, and both start hidden whatever their colours and
    // thickness.
    bool scrollbarThumbVisible = false;
    bool scrollbarTrackVisible = false;
    // TextStyle carries no family, so the name is kept once here beside the styles.
    QString fontFamily;
    // An unset style is still usable, unlike an unset colour: TextStyle starts at size 14, weight
    // 400, white, with no extra letter spacing.
    TextStyle displayLarge;
    TextStyle displayMedium;
    TextStyle titleLarge;
    TextStyle titleMedium;
    TextStyle bodyLarge;
    TextStyle bodyMedium;
    TextStyle bodySmall;
    // A shelf's heading, on wide and on compact shelves.
    TextStyle shelfTitle;
    TextStyle shelfTitleCompact;

    // A group may reuse a base name for another value: ink.primary is a text colour, while primary
    // above is a separate field.
    ThemeInk ink;
    ThemeFills fills;
    ThemeLines lines;
    ThemeVeils veils;
    ThemeAccents accents;
    ThemeGlass glass;
    ThemePanels panels;
    ThemeSurfaces surfaces;
    ThemeGradients gradients;
    ThemeSkeleton skeleton;
    // Times start at 0, so a duration that is not filled in gives no visible animation.
    ThemeMotion motion;
    ThemeRadii radii;
    // Has its own hoverMs and accentHover, which do not follow motion.hover or accents.hover.
    ThemeBrowsing browsing;
    // The account page.
    ThemeAccount account;
    // The profile picker and its sheets.
    ThemeProfiles profiles;
};

} // namespace zentu
