// Renders the player page to PNG files in <build>/screenshots, in each of its states, at
// 1280x720 and 1920x1080: resolving the stream, the sign-in panel, the error panel, and
// playing (real video frames with subtitle text); and its overlay over real video frames at
// those sizes and at 560x360 (compact) and 700x260 (short): the controls, the speed sheet,
// an action toast, the next-episode window, and full screen. The artwork is a banner of
// zentu-devserver's catalogue; the stream comes from a scripted loopback server.
#include "ApiConstants.h"
#include "ApiConstantsTesting.h"
#include "ApiService.h"
#include "ApiTestEnvironment.h"
#include "AppWindowFixture.h"
#include "ClipServer.h"
#include "DevServerProcess.h"
#include "GuiTestMain.h"
#include "IsolatedPreferences.h"
#include "MpvPlayerTesting.h"
#include "MpvVideoItem.h"
#include "NetworkImagesSettled.h"
#include "PageNavigator.h"
#include "PlayerScreen.h"
#include "TestClips.h"
#include "TestPaths.h"

#include <QDir>
#include <QQuickItem>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

const QList<QSize> kSizes{QSize(1280, 720), QSize(1920, 1080)};
const QList<QSize> kOverlaySizes{QSize(1280, 720), QSize(1920, 1080), QSize(560, 360),
                                 QSize(700, 260)};
constexpr int kTimeout = 30000;

} // namespace

class TestPlayerScreenshots : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    std::unique_ptr<DevServerProcess> m_devserver;
    std::unique_ptr<ApiTestEnvironment> m_env;
    std::unique_ptr<ClipServer> m_clips;
    QString m_bannerUrl;
    QString m_title;
    QDir m_out;

    PlayerScreen *screenOf(const AppWindowFixture &app) const {
        QQuickItem *view = app.item(u"playerScreenView"_s);
        return view ? view->property("screen").value<PlayerScreen *>() : nullptr;
    }

    void resizeTo(AppWindowFixture &app, const QSize &size) {
        app.window()->resize(size);
        QTRY_COMPARE(app.window()->size(), size);
    }

    void save(AppWindowFixture &app, const QString &name, int settleMs = 600) {
        QTest::qWait(settleMs);
        const QImage image = app.window()->grabWindow();
        QVERIFY(!image.isNull());
        const QString file = m_out.filePath(
            u"%1-%2x%3.png"_s.arg(name).arg(app.window()->width()).arg(app.window()->height()));
        QVERIFY2(image.save(file), qPrintable(file));
    }

    void openPlayer(const QString &raw) {
        PageNavigator::instance()->open(PlayerScreen::kPlayerPage,
                                        {{u"title"_s, m_title},
                                         {u"episodeTitle"_s, u"PELÍCULA • 2023"_s},
                                         {u"streamUrl"_s, raw},
                                         {u"imageUrl"_s, m_bannerUrl},
                                         {u"mediaId"_s, u"movie-1"_s},
                                         {u"mediaType"_s, u"movie"_s}});
    }

    void openEpisode(const QString &raw) {
        PageNavigator::instance()->open(PlayerScreen::kPlayerPage,
                                        {{u"title"_s, m_title},
                                         {u"episodeTitle"_s, u"T1 E3 · El regreso"_s},
                                         {u"streamUrl"_s, raw},
                                         {u"imageUrl"_s, m_bannerUrl},
                                         {u"mediaId"_s, u"series-1"_s},
                                         {u"mediaType"_s, u"series"_s},
                                         {u"nextEpisodeTitle"_s, u"T1 E4 · La última noche"_s},
                                         {u"hasNextEpisode"_s, true},
                                         {u"hasPreviousEpisode"_s, true}});
    }

    // Pauses at `positionMs` with a new frame drawn there and the overlay shown.
    static bool pauseAt(AppWindowFixture &app, PlayerScreen *s, qint64 positionMs) {
        s->player()->pause();
        if (!QTest::qWaitFor([&] { return !s->isPlaying(); }, kTimeout))
            return false;
        s->player()->seek(positionMs);
        if (!QTest::qWaitFor([&] { return std::abs(s->position() - positionMs) < 200; }, kTimeout))
            return false;
        s->showControlsTemporarily();
        auto *video = qobject_cast<MpvVideoItem *>(app.item(u"playerVideo"_s));
        return video && video->hasFrame();
    }

    // Opens the page on `raw`, waits for `ready` and saves it at every size.
    template <typename Ready>
    void render(const QString &name, const QString &raw, Ready ready) {
        AppWindowFixture app;
        QVERIFY(app.start());
        openPlayer(raw);
        QTRY_VERIFY_WITH_TIMEOUT(screenOf(app), kTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(ready(app, screenOf(app)), kTimeout * 2);
        for (const QSize &size : kSizes) {
            resizeTo(app, size);
            QTRY_VERIFY_WITH_TIMEOUT(networkImagesSettled(app.window()) || !m_bannerUrl.isEmpty(),
                                     kTimeout);
            save(app, name, 900);
        }
        PageNavigator::instance()->popToHome();
    }

private slots:
    void initTestCase() {
        m_out.setPath((binaryDir().isEmpty() ? QDir::currentPath() : binaryDir()) +
                      u"/screenshots"_s);
        QVERIFY(m_out.mkpath(u"."_s));
        m_preferences = std::make_unique<IsolatedPreferences>();
        m_devserver = std::make_unique<DevServerProcess>();
        QVERIFY2(m_devserver->start(), qPrintable(m_devserver->errorString()));
        // A catalogue title's name and banner, from the development service.
        ApiTestEnvironment lookup;
        ApiConstantsTesting::setBaseUrl(m_devserver->baseUrl());
        const QList<MediaItem> hero = QCoro::waitFor(ApiService::instance()->getHeroItems(false));
        QVERIFY(!hero.isEmpty());
        m_title = hero.first().title;
        m_bannerUrl = ApiConstants::resolveImageUrl(hero.first().bannerUrl);
        QVERIFY(!m_bannerUrl.isEmpty());
        // Sound is not part of a picture.
        MpvPlayerTesting::setExtraOptions({{"ao", "null"}});
    }

    void cleanupTestCase() {
        MpvPlayerTesting::reset();
        m_devserver.reset();
    }

    void init() {
        m_preferences->reset();
        // Long enough that a held resolution is still in progress when its picture is taken.
        m_env = std::make_unique<ApiTestEnvironment>(std::chrono::minutes(2));
        m_env->setToken(u"viewer-token"_s);
        m_clips = std::make_unique<ClipServer>(m_env->server());
        const QString clip =
            TestClips::path({.seconds = 12, .size = QSize(1280, 720), .subtitles = true});
        QVERIFY(!clip.isEmpty());
        QVERIFY(m_clips->addClip(u"clip"_s, clip));
        QVERIFY(m_clips->addClip(u"missing"_s, clip));
        m_clips->setFault(u"missing"_s, ClipServer::Fault::NotFound);
        m_clips->mapRaw(u"raw-clip"_s, u"clip"_s);
        m_clips->mapRaw(u"raw-missing"_s, u"missing"_s);
    }

    void cleanup() {
        PageNavigator::instance()->popToHome();
        m_clips.reset();
        m_env.reset();
    }

    void resolving() {
        m_clips->holdResolutions(true);
        render(u"player-resolving"_s, u"raw-clip"_s, [](AppWindowFixture &app, PlayerScreen *s) {
            return s->isResolving() && networkImagesSettled(app.window());
        });
    }

    void signIn() {
        m_env->setToken(std::nullopt);
        render(u"player-sign-in"_s, u"raw-clip"_s, [](AppWindowFixture &app, PlayerScreen *s) {
            return s->needsLogin() && networkImagesSettled(app.window());
        });
    }

    // The stream is not there: two re-opens, then the connection text.
    void error() {
        render(u"player-error"_s, u"raw-missing"_s, [](AppWindowFixture &app, PlayerScreen *s) {
            return s->hasError() && networkImagesSettled(app.window());
        });
    }

    void playing() {
        render(u"player-playing"_s, u"raw-clip"_s, [](AppWindowFixture &app, PlayerScreen *s) {
            auto *video = qobject_cast<MpvVideoItem *>(app.item(u"playerVideo"_s));
            return s->isPlaying() && s->position() > 1200 && video && video->hasFrame() &&
                   !s->player()->subtitleText().isEmpty();
        });
    }

    // The overlay over a paused frame of an episode with a next one, at every size.
    void overlay() {
        const QString clip =
            TestClips::path({.seconds = 30, .size = QSize(1280, 720), .subtitles = true});
        QVERIFY(!clip.isEmpty());
        QVERIFY(m_clips->addClip(u"episode"_s, clip));
        m_clips->mapRaw(u"raw-episode"_s, u"episode"_s);
        AppWindowFixture app;
        QVERIFY(app.start());
        openEpisode(u"raw-episode"_s);
        QTRY_VERIFY_WITH_TIMEOUT(screenOf(app), kTimeout);
        PlayerScreen *s = screenOf(app);
        auto *video = qobject_cast<MpvVideoItem *>(app.item(u"playerVideo"_s));
        QTRY_VERIFY_WITH_TIMEOUT(s->isPlaying() && s->duration() > 0 && video->hasFrame(),
                                 kTimeout * 2);
        QVERIFY(pauseAt(app, s, 6200));
        // A rate off normal shows the highlighted speed chip and button.
        s->player()->setRate(1.25);
        QTRY_COMPARE_WITH_TIMEOUT(s->playbackRate(), 1.25, kTimeout);
        // The compact and short sizes are below the app's own minimum.
        app.window()->setMinimumSize(QSize(320, 200));

        for (const QSize &size : kOverlaySizes) {
            resizeTo(app, size);
            // The previous size's toast is gone first.
            QTRY_VERIFY_WITH_TIMEOUT(s->feedbackText().isEmpty(), kTimeout);
            s->showControlsTemporarily();
            save(app, u"player-overlay"_s, 900);

            s->openSpeedSheet();
            save(app, u"player-speed-sheet"_s, 700);
            s->closeSpeedSheet();

            QVERIFY(s->handleKey(Qt::Key_Down, Qt::NoModifier, {}, false));
            save(app, u"player-toast"_s, 300);
        }

        QVERIFY(pauseAt(app, s, s->duration() - 12'000));
        QVERIFY(s->nextEpisodeDue());
        for (const QSize &size : kOverlaySizes) {
            resizeTo(app, size);
            s->showControlsTemporarily();
            save(app, u"player-next-episode"_s, 900);
        }
        // Hidden controls: the window drops to the bottom.
        s->toggleControls();
        QVERIFY(!s->showControls());
        save(app, u"player-next-episode-hidden"_s, 900);

        resizeTo(app, QSize(1280, 720));
        QVERIFY(pauseAt(app, s, 9000));
        s->toggleFullscreen();
        QTRY_VERIFY_WITH_TIMEOUT(s->isFullscreen(), kTimeout);
        s->showControlsTemporarily();
        save(app, u"player-fullscreen"_s, 1200);
        s->toggleFullscreen();
        QTRY_VERIFY_WITH_TIMEOUT(!s->isFullscreen(), kTimeout);
        PageNavigator::instance()->popToHome();
    }
};

ZENTU_GUI_TEST_MAIN(TestPlayerScreenshots)
#include "tst_PlayerScreenshots.moc"
