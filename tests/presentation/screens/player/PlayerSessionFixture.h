#pragma once

#include "ApiTestEnvironment.h"
#include "ClipServer.h"
#include "IsolatedPreferences.h"
#include "PlayerScreen.h"
#include "WatchHistoryItem.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace zentu::test {

// What the session tests share: a real libmpv without video or audio output, three clips
// (10, 20 and 30 s) behind a scripted service that resolves "raw-10", "raw-20", "raw-30",
// "raw-missing" (its clip answers 404) and "raw-drop" (a 30 s clip whose connection can
// be made to drop), a stored token, and history in a private preferences store.
class PlayerSessionFixture {
public:
    // Generous bounds for events on two busy cores; every wait ends as soon as its event
    // comes.
    static constexpr int kPlayTimeout = 30000;

    // initTestCase: makes (or finds) the clips. False when ffmpeg cannot.
    bool prepare();
    // init / cleanup of every test function.
    bool start();
    void stop();

    // libmpv plays this many times faster than real time in the players made from now on.
    static void playAt(double speed);

    std::unique_ptr<PlayerScreen> makeScreen(const QString &raw,
                                             const QString &mediaId = QStringLiteral("series-1"));

    static WatchHistoryItem entry(const QString &mediaId, const QString &rawUrl, qint64 position,
                                  qint64 duration);
    // Stored as the history service would have stored it, without its finishing rules.
    static void storeHistory(const QList<WatchHistoryItem> &items);
    static std::optional<WatchHistoryItem> savedEntry(const QString &rawUrl);

    ApiTestEnvironment &env() { return *m_env; }
    ClipServer &clips() { return *m_clips; }
    [[nodiscard]] QString clip30() const { return m_clip30; }

private:
    std::unique_ptr<IsolatedPreferences> m_preferences;
    std::unique_ptr<ApiTestEnvironment> m_env;
    std::unique_ptr<ClipServer> m_clips;
    QString m_clip10;
    QString m_clip20;
    QString m_clip30;
};

} // namespace zentu::test
