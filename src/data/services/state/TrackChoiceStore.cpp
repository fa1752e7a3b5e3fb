/*
 * Remembers audio and subtitle choices per show, in one JSON object for each profile. A save reads
 * the whole object, changes one field of one show, moves that show to the end and writes
 * everything back. The code relies on ordered_json keeping insertion order, because the front of
 * the object is what gets dropped when there are too many shows. Reading is lenient: whatever does
 * not parse as a choice counts as not remembered.
 */
#include "TrackChoiceStore.h"

#include "PreferencesStore.h"
#include "ProfileListStore.h"

#include <string>

namespace zentu {

using Json = nlohmann::ordered_json;

namespace {

// These names are the stored form, so kindNamed() must accept each of them, or saved choices stop
// reading back.
const char *kindName(TrackChoice::Kind kind) {
    switch (kind) {
    case TrackChoice::Kind::Forced:
        return "forced";
    case TrackChoice::Kind::Sdh:
        return "sdh";
    case TrackChoice::Kind::Plain:
        break;
    }
    return "plain";
}

// An unknown name gives nothing instead of falling back to plain, which makes fromJson() reject
// the whole choice.
std::optional<TrackChoice::Kind> kindNamed(const std::string &name) {
    if (name == "plain")
        return TrackChoice::Kind::Plain;
    if (name == "forced")
        return TrackChoice::Kind::Forced;
    if (name == "sdh")
        return TrackChoice::Kind::Sdh;
    return std::nullopt;
}

// A missing field and one of another type look the same to the caller; the type check also keeps
// get() from throwing.
std::optional<std::string> textAt(const Json &json, const char *name) {
    const auto it = json.find(name);
    if (it == json.end() || !it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

bool flagAt(const Json &json, const char *name) {
    const auto it = json.find(name);
    return it != json.end() && it->is_boolean() && it->get<bool>();
}

// The profile's whole object; an empty one for nothing or anything unreadable stored.
Json readAll(const QString &key) {
    const std::optional<QString> text = PreferencesStore::readText(key);
    if (!text || text->isEmpty())
        return Json::object();
    // Malformed text yields a discarded value instead of an exception, so the next save starts
    // from an empty object.
    Json json = Json::parse(text->toStdString(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return Json::object();
    return json;
}

void save(const QString &showId, const char *field, const TrackChoice &choice,
          const std::optional<QString> &profileId) {
    if (showId.isEmpty())
        return;
    // The profile is taken once: a switch halfway must not split the change over two keys.
    const QString storeKey = TrackChoiceStore::key(profileId);
    Json all = readAll(storeKey);
    const std::string show = showId.toStdString();
    // Starting from the stored entry keeps the other field: saving audio leaves the show's
    // subtitles choice in place. A stored value that is not an object is replaced.
    Json entry = Json::object();
    if (const auto it = all.find(show); it != all.end() && it->is_object())
        entry = *it;
    entry[field] = choice.toJson();
    // Moved to the end: the object's order is the order of the last changes.
    all.erase(show);
    // Assigning to a key that still existed would keep its old position, so the erase above has to
    // come first. The entry is a copy and survives that erase.
    all[show] = std::move(entry);
    // The front holds the show changed longest ago. A new show on top of kMaxShows others pushes
    // out one; saving a show already present drops none while the object is within the limit.
    while (all.size() > static_cast<size_t>(TrackChoiceStore::kMaxShows))
        all.erase(all.begin());
    PreferencesStore::writeText(
        storeKey, QString::fromStdString(all.dump(-1, ' ', false, Json::error_handler_t::replace)));
}

} // namespace

Json TrackChoice::toJson() const {
    // Nothing else is stored for an off choice, and fromJson() reads nothing else from it.
    if (off)
        return Json{{"off", true}};
    // The variant and original fields are written only when set, and fromJson() reads their
    // absence as empty and false. A simple choice becomes {"language":"en","kind":"plain"}.
    Json json{{"language", language.toStdString()}, {"kind", kindName(kind)}};
    if (!variant.isEmpty())
        json["variant"] = variant.toStdString();
    if (original)
        json["original"] = true;
    return json;
}

std::optional<TrackChoice> TrackChoice::fromJson(const Json &json) {
    if (!json.is_object())
        return std::nullopt;
    TrackChoice choice;
    // Checked before the language, because an off choice is stored without one and would be
    // rejected below.
    if (flagAt(json, "off")) {
        choice.off = true;
        return choice;
    }
    const std::optional<std::string> language = textAt(json, "language");
    if (!language || language->empty())
        return std::nullopt;
    choice.language = QString::fromStdString(*language);
    choice.variant = QString::fromStdString(textAt(json, "variant").value_or(std::string()));
    // A missing kind, or one that is not text, counts as plain; only an unrecognized name rejects
    // the choice.
    const std::optional<TrackChoice::Kind> kind =
        kindNamed(textAt(json, "kind").value_or(std::string("plain")));
    if (!kind)
        return std::nullopt;
    choice.kind = *kind;
    choice.original = flagAt(json, "original");
    return choice;
}

QString TrackChoiceStore::key(const std::optional<QString> &profileId) {
    // Using the list storage's key rule gives the same suffixes as the per-profile lists,
    // including the bare key for an empty identifier.
    static const ProfileListStorage storage(kStorageKey);
    return storage.key(profileId);
}

ShowTrackChoices TrackChoiceStore::read(const QString &showId,
                                        const std::optional<QString> &profileId) {
    if (showId.isEmpty())
        return {};
    const Json all = readAll(key(profileId));
    const auto it = all.find(showId.toStdString());
    if (it == all.end() || !it->is_object())
        return {};
    ShowTrackChoices choices;
    // Each side is read separately, so an unreadable audio choice does not cost the show its
    // subtitles choice.
    if (const auto audio = it->find("audio"); audio != it->end())
        choices.audio = TrackChoice::fromJson(*audio);
    if (const auto subtitles = it->find("subtitles"); subtitles != it->end())
        choices.subtitles = TrackChoice::fromJson(*subtitles);
    // Audio is never "off": the sound does not go silent by a remembered choice.
    if (choices.audio && choices.audio->off)
        choices.audio.reset();
    return choices;
}

void TrackChoiceStore::saveAudio(const QString &showId, const TrackChoice &choice,
                                 const std::optional<QString> &profileId) {
    // An ignored call leaves the earlier audio choice stored; it does not clear it.
    if (choice.off || choice.language.isEmpty())
        return;
    save(showId, "audio", choice, profileId);
}

void TrackChoiceStore::saveSubtitles(const QString &showId, const TrackChoice &choice,
                                     const std::optional<QString> &profileId) {
    // Turning subtitles off needs no language. Any other choice does, since fromJson() would
    // refuse to read it back.
    if (!choice.off && choice.language.isEmpty())
        return;
    save(showId, "subtitles", choice, profileId);
}

void TrackChoiceStore::removeProfile(const QString &profileId) {
    // An empty identifier would name the bare key and remove the choices kept without a profile.
    if (profileId.isEmpty())
        return;
    PreferencesStore::remove(key(profileId));
}

} // namespace zentu
