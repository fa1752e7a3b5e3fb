#pragma once

#include "MediaItem.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// Titles for a grid of cards. Replacing the list touches only what changed: rows that
// stay equal are left alone, a changed row is updated in place and new rows are appended,
// so a grid that grows page by page keeps its scroll position and its pictures.
class MediaItemListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screens that fill it")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { ItemRole = Qt::UserRole + 1, TitleRole, IdRole };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int count() const { return static_cast<int>(m_items.size()); }
    [[nodiscard]] const QList<MediaItem> &items() const { return m_items; }
    // The title at a row, for the view's handlers (undefined outside the list).
    Q_INVOKABLE [[nodiscard]] QVariant itemAt(int row) const;

    void setItems(const QList<MediaItem> &items);
    void clear() { setItems({}); }

signals:
    void countChanged();

private:
    QList<MediaItem> m_items;
};

} // namespace zentu
