/*
 * Sets up and tears down what surrounds one player session: private preferences, a server that
 * hands out clips, and libmpv options without outputs. Clip paths and the preferences object come
 * from prepare() and outlive the single test, so it has to succeed before start() uses them. The
 * server environment and its clips are rebuilt by start() and dropped by stop(). History goes in
 * through the preferences store and is read back through the history service, so both ends work on
 * the same stored list.
 */
#include "PlayerSessionFixture.h"

#include "MpvPlayerTesting.h"
#include "PageNavigator.h"
#include "TestClips.h"
#include "WatchHistoryService.h"

#include <nlohmann/json.hpp>

namespace zentu::test {

bool PlayerSessionFixture::prepare() {
    m_preferences = std::make_unique<IsolatedPreferences>();
    m_clip10 = TestClips::path({.seconds = 10});
    m_clip20 = TestClips::path({.seconds = 20});
    m_clip30 = TestClips::path({.seconds = 30});
    // An empty path means that clip could not be had; start() hands the paths on without checking
    // them again.
    return m_preferences->isValid() && !m_clip10.isEmpty() && !m_clip20.isEmpty() &&
           !m_clip30.isEmpty();
}

bool PlayerSessionFixture::start() {
    m_preferences->reset();
    // A test may have raised the speed, so each start returns to real time before a screen is
    // made.
    playAt(1);
    m_env = std::make_unique<ApiTestEnvironment>();
    // Returning here leaves m_clips null, so clips() must not be used after a failed start.
    if (!m_env->isReady())
        return false;
    m_env->setToken(QStringLiteral("viewer-token"));
    m_clips = std::make_unique<ClipServer>(m_env->server());
    // The chain stops at the first clip that fails, and the result is returned after the mappings.
    // "missing" can share the 10 s file because its fault answers instead.
    const bool added = m_clips->addClip(QStringLiteral("c10"), m_clip10) &&
                       m_clips->addClip(QStringLiteral("c20"), m_clip20) &&
                       m_clips->addClip(QStringLiteral("c30"), m_clip30) &&
                       m_clips->addClip(QStringLiteral("missing"), m_clip10) &&
                       m_clips->addClip(QStringLiteral("dropping"), m_clip30);
    m_clips->setFault(QStringLiteral("missing"), ClipServer::Fault::NotFound);
    m_clips->mapRaw(QStringLiteral("raw-10"), QStringLiteral("c10"));
    m_clips->mapRaw(QStringLiteral("raw-20"), QStringLiteral("c20"));
    m_clips->mapRaw(QStringLiteral("raw-30"), QStringLiteral("c30"));
    m_clips->mapRaw(QStringLiteral("raw-missing"), QStringLiteral("missing"));
    m_clips->mapRaw(QStringLiteral("raw-drop"), QStringLiteral("dropping"));
    return added;
}

void PlayerSessionFixture::stop() {
    PageNavigator::instance()->popToHome();
    // The clip server was built on the environment's server, so it goes first.
    m_clips.reset();
    m_env.reset();
    MpvPlayerTesting::reset();
}

void PlayerSessionFixture::playAt(double speed) {
    // The null outputs are repeated with each speed so that one call gives the complete set.
    MpvPlayerTesting::setExtraOptions(
        {{"vo", "null"}, {"ao", "null"}, {"speed", QByteArray::number(speed)}});
}

std::unique_ptr<PlayerScreen> PlayerSessionFixture::makeScreen(const QString &raw,
                                                               const QString &mediaId) {
    auto screen = std::make_unique<PlayerScreen>();
    screen->setTitle(QStringLiteral("Serie de prueba"));
    screen->setEpisodeTitle(QStringLiteral("T1 E1"));
    screen->setStreamUrl(raw);
    screen->setMediaId(mediaId);
    screen->setMediaType(QStringLiteral("series"));
    screen->setImageUrl(QStringLiteral("http://127.0.0.1:9/banner.jpg"));
    screen->setGenres({QStringLiteral("Drama")});
    return screen;
}

WatchHistoryItem PlayerSessionFixture::entry(const QString &mediaId, const QString &rawUrl,
                                             qint64 position, qint64 duration) {
    WatchHistoryItem item;
    item.mediaId = mediaId;
    item.title = QStringLiteral("Serie de prueba");
    item.type = QStringLiteral("series");
    item.rawUrl = rawUrl;
    item.positionMillis = position;
    item.durationMillis = duration;
    item.updatedAt = QDateTime::currentDateTime();
    return item;
}

void PlayerSessionFixture::storeHistory(const QList<WatchHistoryItem> &items) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Starting from an explicit array makes an empty list store "[]" rather than "null".
    for (const WatchHistoryItem &item : items)
        list.push_back(item.toJson());
    IsolatedPreferences::write(WatchHistoryService::_getKey(), QString::fromStdString(list.dump()));
}

std::optional<WatchHistoryItem> PlayerSessionFixture::savedEntry(const QString &rawUrl) {
    const QList<WatchHistoryItem> all = WatchHistoryService::instance()->getAll();
    // With duplicate addresses the first in the service's order wins.
    for (const WatchHistoryItem &item : all) {
        if (item.rawUrl == rawUrl)
            return item;
    }
    return std::nullopt;
}

} // namespace zentu::test
