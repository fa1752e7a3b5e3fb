#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// The controls of the catalogue and search pages: filter chips, the search field, the
// load-more pill, the kids strip, round page buttons and the accent button. Read as
// AppleTvTheme.darkTheme.browsing.<role>.
class ThemeBrowsing {
    Q_GADGET
    QML_VALUE_TYPE(themeBrowsing)
    Q_PROPERTY(QColor ink MEMBER ink CONSTANT)
    Q_PROPERTY(QColor inkDimmed MEMBER inkDimmed CONSTANT)
    Q_PROPERTY(QColor inkOnLight MEMBER inkOnLight CONSTANT)
    Q_PROPERTY(QColor chipFill MEMBER chipFill CONSTANT)
    Q_PROPERTY(QColor chipFillHover MEMBER chipFillHover CONSTANT)
    Q_PROPERTY(QColor chipBorder MEMBER chipBorder CONSTANT)
    Q_PROPERTY(QColor chipSelected MEMBER chipSelected CONSTANT)
    Q_PROPERTY(QColor chipGlow MEMBER chipGlow CONSTANT)
    Q_PROPERTY(QColor focusRing MEMBER focusRing CONSTANT)
    Q_PROPERTY(QColor panel MEMBER panel CONSTANT)
    Q_PROPERTY(QColor panelBorder MEMBER panelBorder CONSTANT)
    Q_PROPERTY(QColor panelBorderFocus MEMBER panelBorderFocus CONSTANT)
    Q_PROPERTY(QColor pill MEMBER pill CONSTANT)
    Q_PROPERTY(QColor pillHover MEMBER pillHover CONSTANT)
    Q_PROPERTY(QColor pillBorder MEMBER pillBorder CONSTANT)
    Q_PROPERTY(QColor kidsStrip MEMBER kidsStrip CONSTANT)
    Q_PROPERTY(QColor kidsStripBorder MEMBER kidsStripBorder CONSTANT)
    Q_PROPERTY(QColor accentHover MEMBER accentHover CONSTANT)
    Q_PROPERTY(QColor accentPressed MEMBER accentPressed CONSTANT)
    Q_PROPERTY(int genreChipMs MEMBER genreChipMs CONSTANT)
    Q_PROPERTY(int typeChipMs MEMBER typeChipMs CONSTANT)
    Q_PROPERTY(int hoverMs MEMBER hoverMs CONSTANT)
    Q_PROPERTY(int spinMs MEMBER spinMs CONSTANT)

public:
    QColor ink;              // text and icons on the black page
    QColor inkDimmed;        // a type chip that is not selected
    QColor inkOnLight;       // on a selected chip or the light-blue kids chip
    QColor chipFill;         // a chip at rest
    QColor chipFillHover;    // a chip under the pointer
    QColor chipBorder;       // a chip's edge
    QColor chipSelected;     // the selected chip
    QColor chipGlow;         // the glow around the selected genre chip
    QColor focusRing;        // keyboard focus on a chip, a pill or a round button
    QColor panel;            // the search field's panel, round page buttons
    QColor panelBorder;      // its edge
    QColor panelBorderFocus; // its edge while the field is being typed in
    QColor pill;             // the load-more pill
    QColor pillHover;        // the pill under the pointer
    QColor pillBorder;       // its edge
    QColor kidsStrip;        // the catalogue's kids strip (a light-blue wash)
    QColor kidsStripBorder;  // its edge
    QColor accentHover;      // an accent button under the pointer
    QColor accentPressed;    // an accent button pressed
    int genreChipMs = 0;     // a genre chip's change of state
    int typeChipMs = 0;      // a type chip's change of state
    int hoverMs = 0;         // a fill following the pointer
    int spinMs = 0;          // one turn of the loading spinner

    friend bool operator==(const ThemeBrowsing &, const ThemeBrowsing &) = default;
};

} // namespace zentu
