/*
 * Holds the hero carousel's state and works out the text and height the view draws. The timer
 * never moves the page itself: a tick only emits a request, the view animates to that page and
 * reports back through pageSettled, which is where the current index changes. Ticks do nothing
 * until the view has set laidOut. Text lookups take a page index and give an empty result when it
 * is out of range.
 */
#include "HeroBillboard.h"

#include "Breakpoints.h"

#include <algorithm>

namespace zentu {

HeroBillboard::HeroBillboard(QObject *parent)
    : QObject(parent) {
    _autoScrollTimer.setInterval(kAutoScrollMs);
    connect(&_autoScrollTimer, &QTimer::timeout, this, &HeroBillboard::_onTick);
}

void HeroBillboard::setItems(const QList<MediaItem> &items) {
    _items = items;
    emit itemsChanged();
}

QVariantList HeroBillboard::itemValues() const {
    QVariantList values;
    values.reserve(_items.size());
    for (const auto &item : _items) {
        values.append(QVariant::fromValue(item));
    }
    return values;
}

void HeroBillboard::setItemValues(const QVariantList &values) {
    QList<MediaItem> items;
    items.reserve(values.size());
    for (const auto &value : values) {
        // Entries that are not a MediaItem are dropped, so later titles move down an index
        // compared with the incoming list.
        if (value.canConvert<MediaItem>()) {
            items.append(value.value<MediaItem>());
        }
    }
    setItems(items);
}

void HeroBillboard::setLaidOut(bool laidOut) {
    if (laidOut != _laidOut) {
        _laidOut = laidOut;
        emit laidOutChanged();
    }
}

void HeroBillboard::open() {
    // The count is looked at only here: the owner rebuilds the billboard on every reload.
    if (_items.size() > 1) {
        _startAutoScroll();
    }
}

void HeroBillboard::close() {
    // autoScrolling is read straight from the timer, so the signal goes out only when the timer
    // really was running.
    if (_autoScrollTimer.isActive()) {
        _autoScrollTimer.stop();
        emit autoScrollingChanged();
    }
}

void HeroBillboard::_startAutoScroll() {
    _autoScrollTimer.start();
    emit autoScrollingChanged();
}

void HeroBillboard::_onTick() {
    if (!_laidOut || _items.isEmpty()) {
        return;
    }
    // The modulo wraps the last page to the first: with 3 titles and page 2 on view, (2 + 1) % 3
    // asks for page 0.
    emit advanceRequested((_currentIndex + 1) % static_cast<int>(_items.size()));
}

void HeroBillboard::pageSettled(int index) {
    if (index != _currentIndex && index >= 0 && index < _items.size()) {
        _currentIndex = index;
        emit currentIndexChanged();
    }
}

qreal HeroBillboard::heightFor(qreal windowWidth, qreal windowHeight) const {
    if (_items.isEmpty()) {
        return 0;
    }
    // A narrow window 800 high gives 464; a wide one 1000 high would give 680 and is held at 640.
    if (Breakpoints::isNarrow(windowWidth)) {
        return std::clamp(0.58 * windowHeight, 380.0, 500.0);
    }
    return std::clamp(0.68 * windowHeight, 440.0, 640.0);
}

QString HeroBillboard::typeChip(const QString &type) {
    if (type == u"movie") {
        return tr("PELÍCULA");
    }
    if (type == u"series") {
        return tr("SERIE");
    }
    return type.toUpper();
}

QString HeroBillboard::countBadge(int index) const {
    if (index < 0 || index >= _items.size()) {
        return {};
    }
    const MediaItem &item = _items.at(index);
    if (!item.isSeriesLike()) {
        return {};
    }
    // A single season says little, so it falls through to the episode count: 1 season with 10
    // episodes reads "10 EPISODIOS".
    if (item.seasonsTotal >= 2) {
        return tr("%1 TEMPORADAS").arg(item.seasonsTotal);
    }
    if (item.episodesTotal > 0) {
        return item.episodesTotal == 1 ? tr("1 EPISODIO")
                                       : tr("%1 EPISODIOS").arg(item.episodesTotal);
    }
    return {};
}

bool HeroBillboard::hasMetadataLine(int index) const {
    if (index < 0 || index >= _items.size()) {
        return false;
    }
    const MediaItem &item = _items.at(index);
    return !item.genres.isEmpty() || item.year.has_value();
}

QString HeroBillboard::metadataLine(int index, bool narrow) const {
    if (!hasMetadataLine(index)) {
        return {};
    }
    const MediaItem &item = _items.at(index);
    QStringList parts;
    if (item.year && !item.year->isEmpty()) {
        parts.append(*item.year);
    }
    // mid() stops at the end of the list, so a title with fewer genres than the limit is fine.
    parts += item.genres.mid(0, narrow ? 2 : 3);
    return parts.join(QStringLiteral(" • "));
}

} // namespace zentu
