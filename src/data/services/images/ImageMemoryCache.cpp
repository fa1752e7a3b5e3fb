/*
 * Pairs a list in order of use with a hash of iterators into it, so lookup, reordering and
 * eviction never search the list.
 */
#include "ImageMemoryCache.h"

namespace zentu {

// At least 1: with 0, the first put would find the empty cache full and call front() on an empty
// list.
ImageMemoryCache::ImageMemoryCache(int capacity)
    : m_capacity(capacity > 0 ? capacity : 1) {}

std::optional<QByteArray> ImageMemoryCache::get(const QString &url) {
    const auto found = m_index.constFind(url);
    if (found == m_index.cend()) {
        return std::nullopt;
    }
    // Splicing relinks the node without copying it, and the iterators held in m_index stay valid.
    m_entries.splice(m_entries.end(), m_entries, found.value());
    return found.value()->second;
}

void ImageMemoryCache::put(const QString &url, const QByteArray &bytes) {
    const auto found = m_index.constFind(url);
    if (found != m_index.cend()) {
        found.value()->second = bytes;
        return;
    }
    if (size() >= m_capacity) {
        m_index.remove(m_entries.front().first);
        m_entries.pop_front();
    }
    m_entries.emplace_back(url, bytes);
    m_index.insert(url, std::prev(m_entries.end()));
}

QStringList ImageMemoryCache::urls() const {
    QStringList result;
    result.reserve(size());
    for (const Entry &entry : m_entries) {
        result.append(entry.first);
    }
    return result;
}

void ImageMemoryCache::clear() {
    m_index.clear();
    m_entries.clear();
}

} // namespace zentu
