#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// The sizing and text rules of poster cards and shelves, shared by AppleTvCard,
// MediaShelf and the continue-watching shelf.
class CardMetrics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // By the width the card body is actually given.
    enum class SizeClass { Tiny, Small, Compact, Regular };
    Q_ENUM(SizeClass)

    using QObject::QObject;

    // Card width in a shelf, by the window's width.
    Q_INVOKABLE [[nodiscard]] static int shelfCardWidth(qreal windowWidth);
    Q_INVOKABLE [[nodiscard]] static zentu::CardMetrics::SizeClass sizeClass(qreal cardWidth);

    // The season badge ("3T" / "3 TEMPORADAS"), empty when the card shows none.
    Q_INVOKABLE [[nodiscard]] static QString seasonBadge(const QString &type, int seasonsTotal,
                                                         zentu::CardMetrics::SizeClass sizeClass);
    // The light-blue start of the metadata line ("3T" / "3 Temp", or the season label).
    Q_INVOKABLE [[nodiscard]] static QString metadataLead(const QString &type, int seasonsTotal,
                                                          const QString &temporada,
                                                          zentu::CardMetrics::SizeClass sizeClass);

    // The ranked variant, by the card width w.
    Q_INVOKABLE [[nodiscard]] static int rankExtraWidth(qreal w);
    Q_INVOKABLE [[nodiscard]] static int rankNumeralSize(qreal w);
    Q_INVOKABLE [[nodiscard]] static int rankNumeralOffset(qreal w);
    Q_INVOKABLE [[nodiscard]] static int rankLetterSpacing(qreal w);

    static constexpr qreal kDefaultWidth = 160;
};

} // namespace zentu
