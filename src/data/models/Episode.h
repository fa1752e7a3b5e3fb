#pragma once

#include <QMetaType>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace zentu {

// One playable episode or part of a title.
class Episode {
    Q_GADGET
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString caption READ captionText CONSTANT)
    Q_PROPERTY(QString duration READ durationText CONSTANT)
    Q_PROPERTY(QString thumbnail READ thumbnailText CONSTANT)
    Q_PROPERTY(QString streamUrl READ streamUrlText CONSTANT)
    Q_PROPERTY(QString rawUrl READ rawUrlText CONSTANT)

public:
    int index = 0;
    QString title;
    // As the service sent it, untrimmed.
    std::optional<QString> caption;
    // Shown to the viewer as it is.
    std::optional<QString> duration;
    std::optional<QString> thumbnail;
    std::optional<QString> streamUrl;
    std::optional<QString> rawUrl;

    // position: the 1-based place of the episode in the list it came from. It names an
    // untitled episode even when the JSON carries its own "index".
    static Episode fromJson(const nlohmann::ordered_json &json, int position);
    nlohmann::ordered_json toJson() const;

    QString captionText() const { return caption.value_or(QString()); }
    QString durationText() const { return duration.value_or(QString()); }
    QString thumbnailText() const { return thumbnail.value_or(QString()); }
    QString streamUrlText() const { return streamUrl.value_or(QString()); }
    QString rawUrlText() const { return rawUrl.value_or(QString()); }

    friend bool operator==(const Episode &, const Episode &) = default;
};

} // namespace zentu

Q_DECLARE_METATYPE(zentu::Episode)
