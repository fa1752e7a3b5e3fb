#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <list>
#include <optional>
#include <utility>

namespace zentu {

// Image file bytes by address, least recently used first, bounded by entry count.
class ImageMemoryCache {
public:
    explicit ImageMemoryCache(int capacity);

    // A hit becomes the most recently used entry.
    std::optional<QByteArray> get(const QString &url);
    // A new address evicts the least recently used entry when the cache is full; an
    // address already present keeps its place and gets the new bytes.
    void put(const QString &url, const QByteArray &bytes);

    [[nodiscard]] bool contains(const QString &url) const { return m_index.contains(url); }
    [[nodiscard]] int size() const { return static_cast<int>(m_index.size()); }
    [[nodiscard]] int capacity() const { return m_capacity; }
    // Addresses from the least to the most recently used.
    [[nodiscard]] QStringList urls() const;
    void clear();

private:
    using Entry = std::pair<QString, QByteArray>;

    int m_capacity;
    std::list<Entry> m_entries;
    QHash<QString, std::list<Entry>::iterator> m_index;
};

} // namespace zentu
