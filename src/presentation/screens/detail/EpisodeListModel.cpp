/*
 * Serves episodes to a view by role and turns a replacement list into the smallest tail removal or
 * insertion plus one change range. Row signals bracket each resize of the shared list, so the
 * view's row count stays in step with it.
 */
#include "EpisodeListModel.h"

namespace zentu {

int EpisodeListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant EpisodeListModel::data(const QModelIndex &index, int role) const {
    // Rejects invalid, foreign or out-of-range indexes before at(), which requires a row inside
    // the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Episode &episode = m_episodes.at(index.row());
    switch (role) {
    case EpisodeRole:
        return QVariant::fromValue(episode);
    case TitleRole:
        return cardTitle(episode);
    case DurationRole:
        return episode.durationText();
    case ThumbnailRole:
        return episode.thumbnailText();
    default:
        return {};
    }
}

QHash<int, QByteArray> EpisodeListModel::roleNames() const {
    return {{EpisodeRole, "episode"},
            {TitleRole, "title"},
            {DurationRole, "duration"},
            {ThumbnailRole, "thumbnail"}};
}

QString EpisodeListModel::cardTitle(const Episode &episode) {
    return episode.caption && !episode.caption->isEmpty() ? *episode.caption : episode.title;
}

void EpisodeListModel::setEpisodes(const QList<Episode> &episodes) {
    const int oldCount = count();
    const int newCount = static_cast<int>(episodes.size());
    const int common = std::min(oldCount, newCount);
    // Surplus rows leave from the end first: going from 5 to 3 removes rows 3 to 4, and only 0 to
    // 2 are compared.
    if (newCount < oldCount) {
        beginRemoveRows({}, newCount, oldCount - 1);
        m_episodes.resize(newCount);
        endRemoveRows();
    }
    int firstChanged = -1;
    int lastChanged = -1;
    for (int row = 0; row < common; ++row) {
        if (m_episodes.at(row) == episodes.at(row))
            continue;
        m_episodes[row] = episodes.at(row);
        // One range spans the first to last difference: changes in rows 1 and 4 announce 1 to 4,
        // unchanged rows included.
        firstChanged = firstChanged < 0 ? row : firstChanged;
        lastChanged = row;
    }
    if (firstChanged >= 0)
        emit dataChanged(index(firstChanged), index(lastChanged));
    if (newCount > oldCount) {
        beginInsertRows({}, oldCount, newCount - 1);
        m_episodes.append(episodes.mid(oldCount));
        endInsertRows();
    }
    // Emitted last, when count() already matches the new rows.
    if (newCount != oldCount)
        emit countChanged();
}

} // namespace zentu
