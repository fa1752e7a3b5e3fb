// Renders the player's audio and subtitle sheet to PNG files in <build>/screenshots, over real
// frames of a zentu-devserver demo clip with its real track names: side by side at 1280x720
// and 560x360, stacked at 440x640; a subtitle of the clip drawn over the video, with and
// without the controls; and the small picture-in-picture window the app's window host makes
// of the window, with its compact controls shown and hidden.
#include "ApiTestEnvironment.h"
#include "AppWindowFixture.h"
#include "ClipServer.h"
#include "DevServerClips.h"
#include "DevServerProcess.h"
#include "GuiTestMain.h"
#include "IsolatedPreferences.h"
#include "MpvPlayerTesting.h"
#include "MpvVideoItem.h"
#include "PageNavigator.h"
#include "PipWindowHost.h"
#include "PlayerScreen.h"
#include "TestPaths.h"

#include <QDir>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

// Only trackSheet() runs through this list. Its narrowest entry is 440 wide and its lowest 360
// high, and the minimum window size set in that test has to stay at or under both.
const QList<QSize> kSheetSizes{QSize(1280, 720), QSize(560, 360), QSize(440, 640)};
// Milliseconds for one wait on the player. openDemo() allows twice as much, 60 seconds, since it
// covers opening the page and decoding the first frame.
constexpr int kTimeout = 30000;

} // namespace

// The clip is fetched once for the whole run, while the scripted service and the clip server are
// built anew for each test. A test starts its own window, reaches the playing demo through
// openDemo(), pauses it so that the video frame stays put, arranges the screen and hands the
// window to save(). Waits on the screen's own state come before the pictures, and save() adds a
// fixed delay for what has no state to wait on.
class TestPlayerTrackScreenshots : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    // Has to outlive m_clips, which is built on this environment's server.
    std::unique_ptr<ApiTestEnvironment> m_env;
    std::unique_ptr<ClipServer> m_clips;
    // Holds the fetched clip for as long as the test object lives; the directory is removed along
    // with it.
    QTemporaryDir m_files;
    QString m_clip;
    QDir m_out;

    // Null until the player page has created its view, so openDemo() asks again on each round of
    // its wait.
    PlayerScreen *screenOf(const AppWindowFixture &app) const {
        QQuickItem *view = app.item(u"playerScreenView"_s);
        return view ? view->property("screen").value<PlayerScreen *>() : nullptr;
    }

    void resizeTo(AppWindowFixture &app, const QSize &size) {
        app.window()->resize(size);
        QTRY_COMPARE(app.window()->size(), size);
    }

    // The name carries the window's real size at the moment of the grab, not a requested one:
    // "player-track-sheet" at 560x360 becomes player-track-sheet-560x360.png. In
    // picture-in-picture that is the size of the small window.
    void save(AppWindowFixture &app, const QString &name, int settleMs = 600) {
        QTest::qWait(settleMs);
        const QImage image = app.window()->grabWindow();
        QVERIFY(!image.isNull());
        const QString file = m_out.filePath(
            u"%1-%2x%3.png"_s.arg(name).arg(app.window()->width()).arg(app.window()->height()));
        QVERIFY2(image.save(file), qPrintable(file));
    }

    // Returns null when the player isn't ready in time, so callers check the result before using
    // it. The "raw-demo" stream address is the one init() maps to the fetched clip; the two have
    // to stay the same.
    PlayerScreen *openDemo(AppWindowFixture &app) {
        PageNavigator::instance()->open(PlayerScreen::kPlayerPage,
                                        {{u"title"_s, u"Crónicas del Abismo"_s},
                                         {u"episodeTitle"_s, u"T1 E2 · La corriente"_s},
                                         {u"streamUrl"_s, u"raw-demo"_s},
                                         {u"mediaId"_s, u"series-1"_s},
                                         {u"mediaType"_s, u"series"_s}});
        // Playing alone is not enough: the sheet needs the clip's three audio tracks, and a
        // picture taken before the first decoded frame would show no video.
        auto ready = [&] {
            PlayerScreen *s = screenOf(app);
            auto *video = qobject_cast<MpvVideoItem *>(app.item(u"playerVideo"_s));
            return s && s->isPlaying() && s->audioTracks().size() == 3 && video &&
                   video->hasFrame();
        };
        if (!QTest::qWaitFor(ready, kTimeout * 2))
            return nullptr;
        return screenOf(app);
    }

private slots:
    void initTestCase() {
        // Falls back to the current directory when no build directory is known.
        m_out.setPath((binaryDir().isEmpty() ? QDir::currentPath() : binaryDir()) +
                      u"/screenshots"_s);
        QVERIFY(m_out.mkpath(u"."_s));
        m_preferences = std::make_unique<IsolatedPreferences>();
        QVERIFY(m_files.isValid());
        // Needed only for the download. It goes out of scope with this function, and the tests
        // play the local copy through ClipServer.
        DevServerProcess server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        m_clip = DevServerClips::fetch(server, u"c1-720"_s, m_files.filePath(u"c1.mkv"_s));
        QVERIFY(!m_clip.isEmpty());
        // Sound is not part of a picture.
        MpvPlayerTesting::setExtraOptions({{"ao", "null"}});
    }

    void cleanupTestCase() { MpvPlayerTesting::reset(); }

    void init() {
        m_preferences->reset();
        m_env = std::make_unique<ApiTestEnvironment>();
        m_env->setToken(u"viewer-token"_s);
        m_clips = std::make_unique<ClipServer>(m_env->server());
        QVERIFY(m_clips->addClip(u"demo"_s, m_clip));
        // The page is opened with the raw address, so the clip needs this second name besides
        // "demo".
        m_clips->mapRaw(u"raw-demo"_s, u"demo"_s);
    }

    void cleanup() {
        // The navigator is shared by all tests in the process. Without this the player page would
        // still be open when the next test starts its window.
        PageNavigator::instance()->popToHome();
        // Released before the environment whose server it uses.
        m_clips.reset();
        m_env.reset();
    }

    // The sheet with the Japanese audio and the SDH subtitles chosen.
    void trackSheet() {
        AppWindowFixture app;
        QVERIFY(app.start());
        // resizeTo() waits for the exact size, which a larger minimum would never let the window
        // reach.
        app.window()->setMinimumSize(QSize(320, 200));
        PlayerScreen *s = openDemo(app);
        QVERIFY(s);
        s->player()->pause();
        QTRY_VERIFY_WITH_TIMEOUT(!s->isPlaying(), kTimeout);
        s->chooseAudioTrack(u"3"_s);
        s->chooseSubtitleTrack(u"3"_s);
        for (const QSize &size : kSheetSizes) {
            resizeTo(app, size);
            // The message on screen has to be gone first, or it would be drawn into the picture.
            QTRY_VERIFY_WITH_TIMEOUT(s->feedbackText().isEmpty(), kTimeout);
            s->showControlsTemporarily();
            s->openTrackSheet();
            save(app, u"player-track-sheet"_s, 900);
            // Closed after each picture, so that the next size opens the sheet afresh in its own
            // layout.
            s->closeTrackSheet();
        }
    }

    // A subtitle of the clip over the video, with the controls up and hidden.
    void subtitles() {
        AppWindowFixture app;
        QVERIFY(app.start());
        PlayerScreen *s = openDemo(app);
        QVERIFY(s);
        // "Español", the full Spanish subtitles.
        s->chooseSubtitleTrack(u"2"_s);
        // Paused before the seek, so that playback can't run on past the cue while the test waits.
        s->player()->pause();
        QTRY_VERIFY_WITH_TIMEOUT(!s->isPlaying(), kTimeout);
        // Inside the second cue of the four-second clip.
        s->player()->seek(1300);
        // Text here proves that the seek has landed and the chosen track is being shown.
        QTRY_VERIFY_WITH_TIMEOUT(!s->player()->subtitleText().isEmpty(), kTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(s->feedbackText().isEmpty(), kTimeout);
        s->showControlsTemporarily();
        save(app, u"player-subtitles-controls"_s, 600);
        // The controls were put up just before, so toggling hides them for the second picture.
        s->toggleControls();
        save(app, u"player-subtitles"_s, 600);
    }

    // "Saltar intro" over the clip's opening, with the controls up and hidden.
    void skipIntro() {
        AppWindowFixture app;
        QVERIFY(app.start());
        app.window()->setMinimumSize(QSize(320, 200));
        PlayerScreen *s = openDemo(app);
        QVERIFY(s);
        s->player()->pause();
        QTRY_VERIFY_WITH_TIMEOUT(!s->isPlaying(), kTimeout);
        // 300 ms into the clip lies within the opening, where the screen offers the button; the
        // next line waits for that offer.
        s->player()->seek(300);
        QTRY_VERIFY_WITH_TIMEOUT(s->showSkipIntro(), kTimeout);
        for (const QSize &size : {QSize(1280, 720), QSize(560, 360)}) {
            resizeTo(app, size);
            QTRY_VERIFY_WITH_TIMEOUT(s->feedbackText().isEmpty(), kTimeout);
            s->showControlsTemporarily();
            save(app, u"player-skip-intro-controls"_s, 600);
            s->toggleControls();
            save(app, u"player-skip-intro"_s, 600);
        }
    }

    // Takes three pictures in one visit to the small window: the message shown on entering, the
    // controls under the pointer, and the bare video with its subtitle.
    void pictureInPicture() {
        AppWindowFixture app;
        QVERIFY(app.start());
        PlayerScreen *s = openDemo(app);
        QVERIFY(s);
        s->chooseSubtitleTrack(u"2"_s);
        s->player()->pause();
        QTRY_VERIFY_WITH_TIMEOUT(!s->isPlaying(), kTimeout);
        s->player()->seek(1300);
        QTRY_VERIFY_WITH_TIMEOUT(!s->player()->subtitleText().isEmpty(), kTimeout);
        s->togglePip();
        QTRY_VERIFY_WITH_TIMEOUT(s->isPipMode() && !s->isChangingPip(), kTimeout);
        // The screen and the window host each report their own change. Both have to be finished,
        // or the grab could catch the window between two sizes.
        QTRY_VERIFY_WITH_TIMEOUT(!PipWindowHost::instance()->isChanging(), kTimeout);
        // A short delay, because this picture wants the message that the next line waits to see
        // disappear.
        save(app, u"player-pip-toast"_s, 300);
        QTRY_VERIFY_WITH_TIMEOUT(s->feedbackText().isEmpty(), kTimeout);
        s->pipPointerEntered();
        save(app, u"player-pip-controls"_s, 500);
        s->pipTapped();
        save(app, u"player-pip"_s, 500);
        // Leaves the mode again before the test ends, as the window host is shared with later
        // tests.
        s->togglePip();
        QTRY_VERIFY_WITH_TIMEOUT(!s->isPipMode() && !s->isChangingPip(), kTimeout);
    }
};

ZENTU_GUI_TEST_MAIN(TestPlayerTrackScreenshots)
#include "tst_PlayerTrackScreenshots.moc"
