#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zentu {

// One audio or subtitle track as the player reports it: an entry of libmpv's "track-list",
// or one of the two choices every list starts with, "auto" and "no".
class PlayerTrack {
    Q_GADGET
    QML_VALUE_TYPE(playerTrack)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title READ titleText CONSTANT)
    Q_PROPERTY(QString language READ languageText CONSTANT)
    Q_PROPERTY(QString codec READ codecText CONSTANT)
    Q_PROPERTY(QString channels READ channelsText CONSTANT)

public:
    // libmpv's number of the track within its type, or "auto" / "no".
    QString id;
    std::optional<QString> title;
    std::optional<QString> language;
    std::optional<QString> codec;
    // Audio only: libmpv's "demux-channels" (a count or a layout name).
    std::optional<QString> channels;

    static PlayerTrack choice(const QString &id) {
        PlayerTrack track;
        track.id = id;
        return track;
    }

    [[nodiscard]] QString titleText() const { return title.value_or(QString()); }
    [[nodiscard]] QString languageText() const { return language.value_or(QString()); }
    [[nodiscard]] QString codecText() const { return codec.value_or(QString()); }
    [[nodiscard]] QString channelsText() const { return channels.value_or(QString()); }

    friend bool operator==(const PlayerTrack &, const PlayerTrack &) = default;
};

} // namespace zentu

Q_DECLARE_METATYPE(zentu::PlayerTrack)
