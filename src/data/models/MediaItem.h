#pragma once

#include "Season.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>

namespace zentu {

// A catalogue title: a movie, a series or an anime. A value, copied freely; the quality
// map is shared between copies because it is never changed once read.
class MediaItem {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString year READ yearText CONSTANT)
    Q_PROPERTY(QString rating READ ratingText CONSTANT)
    Q_PROPERTY(QString synopsis READ synopsisText CONSTANT)
    Q_PROPERTY(QStringList genres MEMBER genres CONSTANT)
    Q_PROPERTY(QString type MEMBER type CONSTANT)
    Q_PROPERTY(QString imageUrl READ imageUrlText CONSTANT)
    Q_PROPERTY(QString bannerUrl READ bannerUrlText CONSTANT)
    Q_PROPERTY(int episodesTotal MEMBER episodesTotal CONSTANT)
    Q_PROPERTY(QStringList partes READ partesOrEmpty CONSTANT)
    Q_PROPERTY(QString temporada READ temporadaText CONSTANT)
    Q_PROPERTY(int seasonsTotal MEMBER seasonsTotal CONSTANT)
    Q_PROPERTY(bool isAnimated READ isAnimated CONSTANT)
    Q_PROPERTY(QStringList qualityNames READ qualityNames CONSTANT)

public:
    QString id;
    QString title = QStringLiteral("Sin título");
    std::optional<QString> year;
    std::optional<QString> rating;
    std::optional<QString> synopsis;
    QStringList genres;
    // "movie", "series" or "anime".
    QString type = QStringLiteral("movie");
    std::optional<QString> imageUrl;
    std::optional<QString> bannerUrl;
    int episodesTotal = 0;
    std::optional<QStringList> partes;
    std::optional<QString> temporada;
    int seasonsTotal = 1;
    std::optional<QList<Season>> seasons;
    // Quality variants by name, in the service's order; null when absent.
    std::shared_ptr<const nlohmann::ordered_json> calidades;

    // Never fails on a JSON object: every field falls back.
    static MediaItem fromJson(const nlohmann::ordered_json &json);
    nlohmann::ordered_json toJson() const;

    // The children's-content test behind every kids filter.
    bool isAnimated() const;
    bool isSeriesLike() const { return type == u"series" || type == u"anime"; }

    // The keys of calidades in map order, and the part addresses of one of them (its
    // "partes" list with each element turned into text; empty when it has none).
    QStringList qualityNames() const;
    QStringList qualityParts(const QString &name) const;
    bool hasQualities() const;

    QString yearText() const { return year.value_or(QString()); }
    QString ratingText() const { return rating.value_or(QString()); }
    QString synopsisText() const { return synopsis.value_or(QString()); }
    QString imageUrlText() const { return imageUrl.value_or(QString()); }
    QString bannerUrlText() const { return bannerUrl.value_or(QString()); }
    QString temporadaText() const { return temporada.value_or(QString()); }
    QStringList partesOrEmpty() const { return partes.value_or(QStringList()); }

    friend bool operator==(const MediaItem &a, const MediaItem &b);
};

} // namespace zentu

Q_DECLARE_METATYPE(zentu::MediaItem)
