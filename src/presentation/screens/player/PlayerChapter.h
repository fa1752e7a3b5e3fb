#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace zentu {

// One entry of the stream's chapter list: its title (empty when it has none) and where it
// starts. A chapter ends where the next one starts, the last one at the end of the stream.
struct PlayerChapter {
    QString title;
    qint64 startMs = 0;

    friend bool operator==(const PlayerChapter &, const PlayerChapter &) = default;
};

} // namespace zentu

Q_DECLARE_METATYPE(zentu::PlayerChapter)
