/*
 * Serves a flat list of titles to QML views and turns each replacement of that list into small
 * model signals. Rows are compared by position, not by id, so putting one title in front changes
 * the rows after it as well.
 */
#include "MediaItemListModel.h"

#include <algorithm>

namespace zentu {

int MediaItemListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant MediaItemListModel::data(const QModelIndex &index, int role) const {
    // Rejects the root index, stale rows and indexes with a parent, so the at() below stays in
    // range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MediaItem &item = m_items.at(index.row());
    switch (role) {
    case ItemRole:
        return QVariant::fromValue(item);
    case TitleRole:
    case Qt::DisplayRole:
        return item.title;
    case IdRole:
        return item.id;
    default:
        return {};
    }
}

QHash<int, QByteArray> MediaItemListModel::roleNames() const {
    return {{ItemRole, "item"}, {TitleRole, "title"}, {IdRole, "itemId"}};
}

QVariant MediaItemListModel::itemAt(int row) const {
    if (row < 0 || row >= count())
        return {};
    return QVariant::fromValue(m_items.at(row));
}

void MediaItemListModel::setItems(const QList<MediaItem> &items) {
    // Only rows present in both lists are compared; the tail is then inserted or removed.
    const qsizetype shared = std::min(m_items.size(), items.size());
    for (qsizetype row = 0; row < shared; ++row) {
        if (m_items.at(row) == items.at(row))
            continue;
        m_items[row] = items.at(row);
        const QModelIndex changed = index(static_cast<int>(row));
        emit dataChanged(changed, changed);
    }
    if (items.size() > m_items.size()) {
        // The range is inclusive and must be announced before the list changes: growing from 20 to
        // 30 titles announces rows 20 to 29.
        beginInsertRows({}, static_cast<int>(m_items.size()), static_cast<int>(items.size() - 1));
        m_items.append(items.mid(m_items.size()));
        endInsertRows();
        emit countChanged();
    } else if (items.size() < m_items.size()) {
        // Shrinking from 5 titles to 3 removes rows 3 to 4.
        beginRemoveRows({}, static_cast<int>(items.size()), static_cast<int>(m_items.size() - 1));
        m_items.resize(items.size());
        endRemoveRows();
        emit countChanged();
    }
}

} // namespace zentu
