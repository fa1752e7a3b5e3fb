#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace zentu {

// What a viewer chose to hear or read, described by the track's attributes rather than its
// number, so the same choice finds its track in another episode whose tracks come in
// another order.
struct TrackChoice {
    enum class Kind { Plain, Forced, Sdh };

    // Subtitles only: none on screen. The other fields are then empty.
    bool off = false;
    // "spa", "eng", "jpn", ...: the language the track's tags and title name (see
    // PlayerScreen::_trackChoiceOf); never empty for a choice that is not "off".
    QString language;
    // "latino", "castellano", or empty when the track names no variant.
    QString variant;
    // Subtitles: forced, SDH or plain; audio is always plain.
    Kind kind = Kind::Plain;
    // Audio: the track is marked as the original version.
    bool original = false;

    [[nodiscard]] nlohmann::ordered_json toJson() const;
    // Absent for anything that is not a sound choice.
    static std::optional<TrackChoice> fromJson(const nlohmann::ordered_json &json);

    friend bool operator==(const TrackChoice &, const TrackChoice &) = default;
};

// The audio and subtitle choices of one show.
struct ShowTrackChoices {
    std::optional<TrackChoice> audio;
    std::optional<TrackChoice> subtitles;

    friend bool operator==(const ShowTrackChoices &, const ShowTrackChoices &) = default;
};

// Each profile's remembered track choices, per show: stored in the preferences under
// "zentu_track_choices_v1_<id>" (the bare key without a profile) as one JSON object, show id
// to {"audio": ..., "subtitles": ...}, the show chosen in last at its end. At most kMaxShows
// shows are kept: the one changed longest ago goes first. An unreadable stored value reads
// as no choices, and the next save replaces it. Local only: nothing goes to the service.
class TrackChoiceStore {
public:
    static constexpr const char *kStorageKey = "zentu_track_choices_v1";
    static constexpr int kMaxShows = 200;

    TrackChoiceStore() = delete;

    // That profile's key (the active one's when none is given; the bare key without one).
    static QString key(const std::optional<QString> &profileId = std::nullopt);

    // The show's choices for that profile (the active one when none is given).
    static ShowTrackChoices read(const QString &showId,
                                 const std::optional<QString> &profileId = std::nullopt);
    // Replaces the show's audio or subtitle choice, keeping the other. Nothing for an empty
    // show id.
    static void saveAudio(const QString &showId, const TrackChoice &choice,
                          const std::optional<QString> &profileId = std::nullopt);
    static void saveSubtitles(const QString &showId, const TrackChoice &choice,
                              const std::optional<QString> &profileId = std::nullopt);
    // Forgets all of that profile's choices (a non-empty identifier only).
    static void removeProfile(const QString &profileId);
};

} // namespace zentu
