#pragma once

#include "TextStyle.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// The roles of the profile picker, its sheets and its delete confirmation. Read in QML as
// AppleTvTheme.darkTheme.profiles.
class ThemeProfiles {
    Q_GADGET
    QML_VALUE_TYPE(themeProfiles)
    Q_PROPERTY(QColor destructive MEMBER destructive CONSTANT)
    Q_PROPERTY(QColor destructiveFill MEMBER destructiveFill CONSTANT)
    Q_PROPERTY(QColor destructiveFillHover MEMBER destructiveFillHover CONSTANT)
    Q_PROPERTY(QColor pageGlow MEMBER pageGlow CONSTANT)
    Q_PROPERTY(QColor ring MEMBER ring CONSTANT)
    Q_PROPERTY(QColor addRing MEMBER addRing CONSTANT)
    Q_PROPERTY(QColor addFill MEMBER addFill CONSTANT)
    Q_PROPERTY(QColor addFillHover MEMBER addFillHover CONSTANT)
    Q_PROPERTY(QColor manageVeil MEMBER manageVeil CONSTANT)
    Q_PROPERTY(QColor control MEMBER control CONSTANT)
    Q_PROPERTY(QColor controlHover MEMBER controlHover CONSTANT)
    Q_PROPERTY(QColor controlBorder MEMBER controlBorder CONSTANT)
    Q_PROPERTY(QColor lightHover MEMBER lightHover CONSTANT)
    Q_PROPERTY(QColor focusRing MEMBER focusRing CONSTANT)
    Q_PROPERTY(QColor scrim MEMBER scrim CONSTANT)
    Q_PROPERTY(QColor sheetTint MEMBER sheetTint CONSTANT)
    Q_PROPERTY(QColor sheetBorder MEMBER sheetBorder CONSTANT)
    Q_PROPERTY(QColor handle MEMBER handle CONSTANT)
    Q_PROPERTY(QColor field MEMBER field CONSTANT)
    Q_PROPERTY(QColor fieldBorder MEMBER fieldBorder CONSTANT)
    Q_PROPERTY(QColor chooserRing MEMBER chooserRing CONSTANT)
    Q_PROPERTY(QColor kidsRow MEMBER kidsRow CONSTANT)
    Q_PROPERTY(QColor kidsRowOn MEMBER kidsRowOn CONSTANT)
    Q_PROPERTY(QColor kidsRowBorderOn MEMBER kidsRowBorderOn CONSTANT)
    Q_PROPERTY(QColor kidsBadge MEMBER kidsBadge CONSTANT)
    Q_PROPERTY(QColor switchTrack MEMBER switchTrack CONSTANT)
    Q_PROPERTY(QColor outline MEMBER outline CONSTANT)
    Q_PROPERTY(QColor dialog MEMBER dialog CONSTANT)
    Q_PROPERTY(QColor notice MEMBER notice CONSTANT)
    Q_PROPERTY(zentu::TextStyle avatarName MEMBER avatarName CONSTANT)
    Q_PROPERTY(zentu::TextStyle badge MEMBER badge CONSTANT)
    Q_PROPERTY(qreal sheetRadius MEMBER sheetRadius CONSTANT)
    Q_PROPERTY(qreal dialogRadius MEMBER dialogRadius CONSTANT)
    Q_PROPERTY(qreal fieldRadius MEMBER fieldRadius CONSTANT)
    Q_PROPERTY(int hoverMs MEMBER hoverMs CONSTANT)
    Q_PROPERTY(int sheetMs MEMBER sheetMs CONSTANT)

public:
    // Delete actions and the failed load (red), and its translucent fills.
    QColor destructive;
    QColor destructiveFill;
    QColor destructiveFillHover;
    // The soft glow from the top of the page.
    QColor pageGlow;
    // A profile circle's ring when neither hovered nor active.
    QColor ring;
    // The add card's circle.
    QColor addRing;
    QColor addFill;
    QColor addFillHover;
    // Over a profile circle in manage mode.
    QColor manageVeil;
    // Translucent buttons (the mode button, "Reintentar", the close button).
    QColor control;
    QColor controlHover;
    QColor controlBorder;
    // A white button under the pointer.
    QColor lightHover;
    // Keyboard focus on buttons and fields.
    QColor focusRing;
    // Under a sheet or a dialog.
    QColor scrim;
    // The frosted sheet.
    QColor sheetTint;
    QColor sheetBorder;
    QColor handle;
    // The name field.
    QColor field;
    QColor fieldBorder;
    // An avatar of the sheet's row that is not the chosen one.
    QColor chooserRing;
    // The kids row, off and on, and its badge while off.
    QColor kidsRow;
    QColor kidsRowOn;
    QColor kidsRowBorderOn;
    QColor kidsBadge;
    QColor switchTrack;
    // Outlined buttons.
    QColor outline;
    // The delete confirmation's panel and the brief message of a refused change.
    QColor dialog;
    QColor notice;
    // Names under the avatars of a sheet's row (10 high), and small labels ("NIÑOS").
    TextStyle avatarName;
    TextStyle badge;
    qreal sheetRadius = 0;
    qreal dialogRadius = 0;
    qreal fieldRadius = 0;
    // A card growing under the pointer; a sheet rising or a dialog appearing.
    int hoverMs = 0;
    int sheetMs = 0;

    friend bool operator==(const ThemeProfiles &, const ThemeProfiles &) = default;
};

} // namespace zentu
