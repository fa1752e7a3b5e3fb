#pragma once

#include "Episode.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// The rows of a title's list of episodes or parts, as its cards show them. A new list
// updates the rows in place (and adds or removes only the difference), so the cards on
// screen stay: a card whose thumbnail address did not change keeps its picture, or keeps
// waiting for it, when the service's list replaces the one built from the part addresses.
class EpisodeListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by DetailScreen")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        EpisodeRole = Qt::UserRole + 1, // the Episode value, handed back to play it
        TitleRole,                      // the caption when there is one, else the title
        DurationRole,
        ThumbnailRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int count() const { return static_cast<int>(m_episodes.size()); }
    void setEpisodes(const QList<Episode> &episodes);

    // The text a card shows as its title.
    [[nodiscard]] static QString cardTitle(const Episode &episode);

signals:
    void countChanged();

private:
    QList<Episode> m_episodes;
};

} // namespace zentu
