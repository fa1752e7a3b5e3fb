#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zentu {

// One of the seven fixed avatars of viewer profiles. Profiles store only the id; colours
// and icon come from this table on the device, so the table is the same on every build.
class ProfileAvatarPreset {
    Q_GADGET
    QML_VALUE_TYPE(profileAvatarPreset)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QList<QColor> colors MEMBER colors CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(bool isKids MEMBER isKids CONSTANT)

public:
    QString id;
    QString name;
    // Gradient stops, top-left to bottom-right.
    QList<QColor> colors;
    // Lucide outline icon, drawn white on a 24 × 24 grid with stroke 1.5.
    QString icon;
    bool isKids = false;

    static constexpr qreal kIconStrokeWidth = 1.5;

    // The table, in the order the avatar choosers list it.
    static const QList<ProfileAvatarPreset> &all();
    // Exact (case-sensitive) match; the first preset for an unknown or empty id.
    static const ProfileAvatarPreset &getPresetById(const QString &id);

    friend bool operator==(const ProfileAvatarPreset &, const ProfileAvatarPreset &) = default;
};

} // namespace zentu
