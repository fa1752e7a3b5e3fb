#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// The roles of the account page and its dialogs: the status colours (in use, sign out),
// the translucent panels that stand for frosted glass on a black page, and the page's own
// times. Views read them as AppleTvTheme.darkTheme.account.
class ThemeAccount {
    Q_GADGET
    QML_VALUE_TYPE(themeAccount)
    Q_PROPERTY(QColor success MEMBER success CONSTANT)
    Q_PROPERTY(QColor successTint MEMBER successTint CONSTANT)
    Q_PROPERTY(QColor successBorder MEMBER successBorder CONSTANT)
    Q_PROPERTY(QColor destructive MEMBER destructive CONSTANT)
    Q_PROPERTY(QColor destructiveTint MEMBER destructiveTint CONSTANT)
    Q_PROPERTY(QColor destructiveBorder MEMBER destructiveBorder CONSTANT)
    Q_PROPERTY(QColor panel MEMBER panel CONSTANT)
    Q_PROPERTY(QColor panelBorder MEMBER panelBorder CONSTANT)
    Q_PROPERTY(QColor control MEMBER control CONSTANT)
    Q_PROPERTY(QColor controlHover MEMBER controlHover CONSTANT)
    Q_PROPERTY(QColor controlBorder MEMBER controlBorder CONSTANT)
    Q_PROPERTY(QColor light MEMBER light CONSTANT)
    Q_PROPERTY(QColor lightHover MEMBER lightHover CONSTANT)
    Q_PROPERTY(QColor onLight MEMBER onLight CONSTANT)
    Q_PROPERTY(QColor accentTint MEMBER accentTint CONSTANT)
    Q_PROPERTY(QColor accentBorder MEMBER accentBorder CONSTANT)
    Q_PROPERTY(QColor accentGlow MEMBER accentGlow CONSTANT)
    Q_PROPERTY(QColor accentHover MEMBER accentHover CONSTANT)
    Q_PROPERTY(QColor field MEMBER field CONSTANT)
    Q_PROPERTY(QColor fieldBorder MEMBER fieldBorder CONSTANT)
    Q_PROPERTY(QColor emptyIcon MEMBER emptyIcon CONSTANT)
    Q_PROPERTY(QColor track MEMBER track CONSTANT)
    Q_PROPERTY(QColor thumbnail MEMBER thumbnail CONSTANT)
    Q_PROPERTY(QColor removeButton MEMBER removeButton CONSTANT)
    Q_PROPERTY(QColor scrim MEMBER scrim CONSTANT)
    Q_PROPERTY(QColor dialog MEMBER dialog CONSTANT)
    Q_PROPERTY(QColor focusRing MEMBER focusRing CONSTANT)
    Q_PROPERTY(qreal dialogTitleSize MEMBER dialogTitleSize CONSTANT)
    Q_PROPERTY(qreal cardTitleSize MEMBER cardTitleSize CONSTANT)
    Q_PROPERTY(qreal buttonTextSize MEMBER buttonTextSize CONSTANT)
    Q_PROPERTY(qreal captionSize MEMBER captionSize CONSTANT)
    Q_PROPERTY(qreal labelSize MEMBER labelSize CONSTANT)
    Q_PROPERTY(qreal badgeSize MEMBER badgeSize CONSTANT)
    Q_PROPERTY(qreal panelRadius MEMBER panelRadius CONSTANT)
    Q_PROPERTY(qreal buttonRadius MEMBER buttonRadius CONSTANT)
    Q_PROPERTY(qreal contentMaxWidth MEMBER contentMaxWidth CONSTANT)
    Q_PROPERTY(qreal pagePadding MEMBER pagePadding CONSTANT)
    Q_PROPERTY(int hoverMs MEMBER hoverMs CONSTANT)
    Q_PROPERTY(int pressMs MEMBER pressMs CONSTANT)
    Q_PROPERTY(int chipSelectMs MEMBER chipSelectMs CONSTANT)
    Q_PROPERTY(int tabSelectMs MEMBER tabSelectMs CONSTANT)
    Q_PROPERTY(int imageFadeMs MEMBER imageFadeMs CONSTANT)
    Q_PROPERTY(int dialogMs MEMBER dialogMs CONSTANT)

public:
    // In use (this device) and signing out (buttons, the revoke dialog's icon).
    QColor success;
    QColor successTint;
    QColor successBorder;
    QColor destructive;
    QColor destructiveTint;
    QColor destructiveBorder;
    // Cards and bars over the black page.
    QColor panel;
    QColor panelBorder;
    // Translucent buttons and chips.
    QColor control;
    QColor controlHover;
    QColor controlBorder;
    // White buttons and their text.
    QColor light;
    QColor lightHover;
    QColor onLight;
    // Blue-tinted tiles and badges; the glow under the selected tab and chip.
    QColor accentTint;
    QColor accentBorder;
    QColor accentGlow;
    QColor accentHover;
    // The code field.
    QColor field;
    QColor fieldBorder;
    // The empty states' icon; the progress track under a history thumbnail; the box of a
    // thumbnail without a picture; the round remove button on a poster.
    QColor emptyIcon;
    QColor track;
    QColor thumbnail;
    QColor removeButton;
    // Dialogs: the veil over the page and the dialog's own surface.
    QColor scrim;
    QColor dialog;
    // Keyboard focus around buttons, chips and rows.
    QColor focusRing;
    // Text sizes between the theme's shared styles: a dialog's title, a card's title, button
    // texts, the grey lines under names, small tags and the "NIÑOS" badge.
    qreal dialogTitleSize = 19;
    qreal cardTitleSize = 17;
    qreal buttonTextSize = 15;
    qreal captionSize = 13;
    qreal labelSize = 11;
    qreal badgeSize = 10;
    qreal panelRadius = 18;
    qreal buttonRadius = 12;
    // The page's column: at most this wide, with this padding around it.
    qreal contentMaxWidth = 820;
    qreal pagePadding = 24;
    int hoverMs = 140;
    int pressMs = 100;
    int chipSelectMs = 180;
    int tabSelectMs = 200;
    int imageFadeMs = 250;
    int dialogMs = 160;
};

} // namespace zentu
