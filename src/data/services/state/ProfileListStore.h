#pragma once

#include "ApiResult.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <utility>

namespace zentu {

// Where a per-profile list lives in the preferences, and how it is written: under a
// versioned base key, "_" and the profile identifier (the bare base key when there is no
// profile), as the JSON text of the whole list.
class ProfileListStorage {
public:
    explicit ProfileListStorage(const char *baseKey);

    // The key of that profile's list, the active profile's when none is given; the bare
    // base key when the identifier is absent or empty.
    [[nodiscard]] QString key(const std::optional<QString> &profileId = std::nullopt) const;
    // Removes the active profile's list; gives the profile's identifier, as update() does.
    [[nodiscard]] std::optional<QString> removeActive() const;
    // Removes the list kept without a profile.
    void removeProfileless() const;

    // The active profile's identifier when there is a non-empty one: only then does a
    // change go to the service.
    static std::optional<QString> activeProfileId();

protected:
    // The stored array; absent when nothing, an empty text or anything but a JSON array is
    // stored.
    static std::optional<nlohmann::ordered_json> readArray(const QString &key);
    static void writeArray(const QString &key, const nlohmann::ordered_json &array);

private:
    QString m_baseKey;
};

// A per-profile list of records that read themselves from JSON and write themselves back.
// A list that does not read back whole (bad JSON, an element that is not an entry) reads
// as empty, so the next write replaces it with a sound one.
template <typename Entry>
class ProfileListStore : public ProfileListStorage {
public:
    // One stored element as an entry; absent makes the whole list unreadable.
    using ReadEntry = std::optional<Entry> (*)(const nlohmann::ordered_json &element);

    ProfileListStore(const char *baseKey, ReadEntry readEntry)
        : ProfileListStorage(baseKey)
        , m_readEntry(readEntry) {}

    [[nodiscard]] QList<Entry> read(const QString &key) const {
        const std::optional<nlohmann::ordered_json> array = readArray(key);
        if (!array)
            return {};
        QList<Entry> entries;
        entries.reserve(static_cast<qsizetype>(array->size()));
        for (const nlohmann::ordered_json &element : *array) {
            std::optional<Entry> entry = m_readEntry(element);
            if (!entry)
                return {};
            entries.append(std::move(*entry));
        }
        return entries;
    }

    void write(const QString &key, const QList<Entry> &entries) const {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const Entry &entry : entries)
            array.push_back(entry.toJson());
        writeArray(key, array);
    }

    // One read-change-write of the active profile's list, with no suspension point in it
    // so that two changes cannot interleave. The profile is taken once, at the start: a
    // switch halfway must not split the change over two lists. Gives the profile's
    // identifier (absent without one) for the call that mirrors the change.
    template <typename Change>
    std::optional<QString> update(Change change) const {
        std::optional<QString> profileId = activeProfileId();
        const QString listKey = key(profileId.value_or(QString()));
        QList<Entry> entries = read(listKey);
        change(entries);
        write(listKey, entries);
        return profileId;
    }

    // Replaces the active profile's list by the service's copy (fetched by `fetch` for the
    // profile's identifier, an ApiResult) when that copy is not empty, as it is: no merge and
    // no cap. Without an active profile nothing is asked. Gives the list now held locally,
    // failed when the service gave no answer, and calls `written` when it replaced the
    // stored one.
    template <typename Fetch, typename Written>
    QCoro::Task<ApiResult<QList<Entry>>> syncWithServer(Fetch fetch, Written written) const {
        using Result = ApiResult<QList<Entry>>;
        const std::optional<QString> profileId = activeProfileId();
        if (!profileId)
            co_return Result::answered(read(key()));
        QCoro::Task<Result> fetched = fetch(*profileId);
        Result remote = co_await fetched;
        const QString profileKey = key(*profileId);
        // Nothing usable from the service (empty, or no answer): the local list stays.
        if (remote.value.isEmpty())
            co_return Result{read(profileKey), remote.failed};
        write(profileKey, remote.value);
        written();
        co_return remote;
    }

    // Moves the entries kept without a profile into that profile's list: an entry for
    // something the list already holds (`same`) stays out, and `arrange` puts the merged
    // list in its order and length. The list kept without a profile is left as it is (the
    // caller removes it once the service has the entries). Gives the entries of that list
    // that are now in the profile's, moved by this call or by an earlier one whose sending
    // was cut short.
    template <typename Same, typename Arrange>
    QList<Entry> adoptProfileless(const QString &profileId, Same same, Arrange arrange) const {
        if (profileId.isEmpty())
            return {};
        const QList<Entry> loose = read(key(QString()));
        if (loose.isEmpty())
            return {};
        const QString profileKey = key(profileId);
        QList<Entry> entries = read(profileKey);
        bool added = false;
        for (const Entry &entry : loose) {
            const bool known = std::any_of(entries.cbegin(), entries.cend(),
                                           [&](const Entry &kept) { return same(kept, entry); });
            if (known)
                continue;
            entries.append(entry);
            added = true;
        }
        if (added) {
            arrange(entries);
            write(profileKey, entries);
        }
        QList<Entry> moved;
        for (const Entry &entry : loose) {
            if (entries.contains(entry))
                moved.append(entry);
        }
        return moved;
    }

private:
    ReadEntry m_readEntry;
};

} // namespace zentu
