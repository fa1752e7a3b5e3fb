#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <optional>

namespace zentu {

// Where playback of one title stopped. The same JSON form is stored locally and sent to
// the service.
class WatchHistoryItem {
    Q_GADGET
    Q_PROPERTY(QString mediaId MEMBER mediaId CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString type MEMBER type CONSTANT)
    Q_PROPERTY(QString imageUrl READ imageUrlText CONSTANT)
    Q_PROPERTY(QString bannerUrl READ bannerUrlText CONSTANT)
    Q_PROPERTY(QString episodeTitle READ episodeTitleText CONSTANT)
    Q_PROPERTY(QString rawUrl MEMBER rawUrl CONSTANT)
    Q_PROPERTY(qint64 positionMillis MEMBER positionMillis CONSTANT)
    Q_PROPERTY(qint64 durationMillis MEMBER durationMillis CONSTANT)
    Q_PROPERTY(QStringList genres MEMBER genres CONSTANT)
    Q_PROPERTY(QDateTime updatedAt MEMBER updatedAt CONSTANT)
    Q_PROPERTY(double progress READ progress CONSTANT)
    Q_PROPERTY(qint64 remainingMillis READ remainingMillis CONSTANT)

public:
    QString mediaId;
    QString title = QStringLiteral("Sin título");
    // Stored as given: "movie", "series" or "anime".
    QString type = QStringLiteral("movie");
    std::optional<QString> imageUrl;
    std::optional<QString> bannerUrl;
    std::optional<QString> episodeTitle;
    // The raw part address that was played.
    QString rawUrl;
    qint64 positionMillis = 0;
    qint64 durationMillis = 0;
    QStringList genres;
    QDateTime updatedAt;

    // Read positions and durations are held within ±kMaxMillis (about 317 years).
    static constexpr qint64 kMaxMillis = 10'000'000'000'000;

    // Absent when "positionMillis" or "durationMillis" is present but not a number: such an
    // entry is unreadable, and so is any list holding it.
    static std::optional<WatchHistoryItem> fromJson(const nlohmann::ordered_json &json);
    nlohmann::ordered_json toJson() const;

    // 0 to 1; 0 while the duration is unknown.
    double progress() const;
    std::chrono::milliseconds remainingDuration() const;
    qint64 remainingMillis() const { return remainingDuration().count(); }

    QString imageUrlText() const { return imageUrl.value_or(QString()); }
    QString bannerUrlText() const { return bannerUrl.value_or(QString()); }
    QString episodeTitleText() const { return episodeTitle.value_or(QString()); }

    friend bool operator==(const WatchHistoryItem &, const WatchHistoryItem &) = default;
};

} // namespace zentu

Q_DECLARE_METATYPE(zentu::WatchHistoryItem)
