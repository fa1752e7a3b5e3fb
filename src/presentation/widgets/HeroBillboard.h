#pragma once

#include "AppleTvTheme.h"
#include "MediaItem.h"

#include <QList>
#include <QObject>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// The state of the home screen's hero carousel: its titles, the page on view, the
// eight-second auto-advance, and the texts of each page. HeroBillboardView draws it.
class HeroBillboard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList items READ itemValues WRITE setItemValues NOTIFY itemsChanged)
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(bool autoScrolling READ autoScrolling NOTIFY autoScrollingChanged)
    Q_PROPERTY(bool laidOut READ laidOut WRITE setLaidOut NOTIFY laidOutChanged)

public:
    explicit HeroBillboard(QObject *parent = nullptr);

    static constexpr int kAutoScrollMs = 8000;
    static constexpr int kPageAnimationMs = AppleTvTheme::kHeroPageMs;

    void setItems(const QList<MediaItem> &items);
    [[nodiscard]] const QList<MediaItem> &items() const { return _items; }
    [[nodiscard]] QVariantList itemValues() const;
    void setItemValues(const QVariantList &values);
    [[nodiscard]] int count() const { return static_cast<int>(_items.size()); }
    [[nodiscard]] int currentIndex() const { return _currentIndex; }
    [[nodiscard]] bool autoScrolling() const { return _autoScrollTimer.isActive(); }
    [[nodiscard]] bool laidOut() const { return _laidOut; }
    void setLaidOut(bool laidOut);

    // The carousel settled on a page (after the timer's move or the viewer's drag).
    Q_INVOKABLE void pageSettled(int index);
    // Opening: with more than one title the carousel advances by itself.
    Q_INVOKABLE void open();
    // Closing: the timer stops.
    Q_INVOKABLE void close();

    // Height for the window: clamp(0.58 H, 380, 500) when narrow, clamp(0.68 H, 440, 640)
    // otherwise; 0 without titles.
    Q_INVOKABLE [[nodiscard]] qreal heightFor(qreal windowWidth, qreal windowHeight) const;
    Q_INVOKABLE [[nodiscard]] static bool isShort(qreal windowHeight) { return windowHeight < 680; }

    Q_INVOKABLE [[nodiscard]] static QString typeChip(const QString &type);
    // "3 TEMPORADAS", "12 EPISODIOS" or empty.
    Q_INVOKABLE [[nodiscard]] QString countBadge(int index) const;
    Q_INVOKABLE [[nodiscard]] bool hasMetadataLine(int index) const;
    // Year (when not empty) and the first 2 (narrow) or 3 genres, joined with " • ".
    Q_INVOKABLE [[nodiscard]] QString metadataLine(int index, bool narrow) const;

signals:
    void itemsChanged();
    void currentIndexChanged();
    void autoScrollingChanged();
    void laidOutChanged();
    // The view animates its carousel to this page over kPageAnimationMs.
    void advanceRequested(int page);

private:
    friend class HeroBillboardTesting;

    void _startAutoScroll();
    void _onTick();

    QList<MediaItem> _items;
    int _currentIndex = 0;
    QTimer _autoScrollTimer;
    bool _laidOut = false;
};

} // namespace zentu
