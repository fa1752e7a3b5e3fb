// The "Audio y Subtítulos" sheet in the app's real window (Xvfb with a window manager,
// OpenGL), over a zentu-devserver demo clip: opened by the tracks button and by the track
// badge, its sections side by side or stacked by width, a tapped tile marked at once with
// the sheet left open, the keyboard walking the tiles, and Escape closing it before the page.
#include "ApiTestEnvironment.h"
#include "AppWindowFixture.h"
#include "ClipServer.h"
#include "DevServerClips.h"
#include "DevServerProcess.h"
#include "GuiTestMain.h"
#include "IsolatedPreferences.h"
#include "MpvPlayer.h"
#include "PageNavigator.h"
#include "PlayerScreen.h"

#include <QAccessible>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int kTimeout = 30000;

bool isSelected(const QVariantList &tiles, const QString &id) {
    for (const QVariant &tile : tiles)
        if (tile.toMap().value(u"id"_s).toString() == id)
            return tile.toMap().value(u"selected"_s).toBool();
    return false;
}

} // namespace

class TestPlayerTrackSheetView : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    std::unique_ptr<ApiTestEnvironment> m_env;
    std::unique_ptr<ClipServer> m_clips;
    QTemporaryDir m_files;
    QString m_clip;

    PlayerScreen *screenOf(const AppWindowFixture &app) const {
        QQuickItem *view = app.item(u"playerScreenView"_s);
        return view ? view->property("screen").value<PlayerScreen *>() : nullptr;
    }

    PlayerScreen *openPaused(AppWindowFixture &app) {
        PageNavigator::instance()->open(PlayerScreen::kPlayerPage,
                                        {{u"title"_s, u"Película de prueba"_s},
                                         {u"streamUrl"_s, u"raw-demo"_s},
                                         {u"mediaId"_s, u"movie-1"_s},
                                         {u"mediaType"_s, u"movie"_s}});
        if (!QTest::qWaitFor(
                [&] { return screenOf(app) && screenOf(app)->audioTracks().size() == 3; },
                kTimeout))
            return nullptr;
        PlayerScreen *screen = screenOf(app);
        screen->player()->pause();
        if (!QTest::qWaitFor([&] { return !screen->isPlaying(); }, kTimeout))
            return nullptr;
        return screen;
    }

    void click(AppWindowFixture &app, const QString &objectName) {
        QQuickItem *item = app.item(objectName);
        QVERIFY2(item && item->isVisible(), qPrintable(objectName));
        QTest::mouseClick(app.window(), Qt::LeftButton, {}, AppWindowFixture::centerOf(item));
    }

    // The sheet has risen all the way.
    static bool settled(AppWindowFixture &app) {
        QQuickItem *panel = app.item(u"playerTrackPanel"_s);
        return panel && panel->parentItem() &&
               qAbs(panel->y() + panel->height() - panel->parentItem()->height()) < 1;
    }

private slots:
    void initTestCase() {
        m_preferences = std::make_unique<IsolatedPreferences>();
        QVERIFY(m_files.isValid());
        DevServerProcess server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        m_clip = DevServerClips::fetch(server, u"c1-720"_s, m_files.filePath(u"c1.mkv"_s));
        QVERIFY(!m_clip.isEmpty());
    }

    void init() {
        m_preferences->reset();
        m_env = std::make_unique<ApiTestEnvironment>();
        m_env->setToken(u"viewer-token"_s);
        m_clips = std::make_unique<ClipServer>(m_env->server());
        QVERIFY(m_clips->addClip(u"demo"_s, m_clip));
        m_clips->mapRaw(u"raw-demo"_s, u"demo"_s);
    }

    void cleanup() {
        PageNavigator::instance()->popToHome();
        m_clips.reset();
        m_env.reset();
    }

    void sheetInTheWindow() {
        AppWindowFixture app;
        QVERIFY(app.start());
        PlayerScreen *screen = openPaused(app);
        QVERIFY(screen);
        screen->showControlsTemporarily();
        click(app, u"playerTracksButton"_s);
        QTRY_VERIFY(screen->trackSheetOpen());
        QTRY_VERIFY(settled(app));

        // Wide: audio on the left, subtitles on the right, both at the top.
        QQuickItem *audio = app.item(u"playerAudioSection"_s);
        QQuickItem *subtitles = app.item(u"playerSubtitleSection"_s);
        QVERIFY(audio && subtitles);
        QCOMPARE(subtitles->y(), audio->y());
        QVERIFY(subtitles->x() >= audio->x() + audio->width());
        QTRY_VERIFY(app.item(u"playerAudioTile_1"_s)->hasActiveFocus());

        // A tap marks the tile at once and leaves the sheet open.
        click(app, u"playerAudioTile_3"_s);
        QTRY_VERIFY(isSelected(screen->audioTrackOptions(), u"3"_s));
        QCOMPARE(screen->feedbackText(), u"Audio: Japonés (Original)"_s);
        QVERIFY(screen->trackSheetOpen());
        click(app, u"playerSubtitleTile_3"_s);
        QTRY_VERIFY(isSelected(screen->subtitleTrackOptions(), u"3"_s));
        QCOMPARE(screen->feedbackText(), u"Subtítulos: Inglés [SDH]"_s);

        // The keyboard: Down from the last audio tile reaches "Desactivados"; Enter picks it.
        app.item(u"playerAudioTile_3"_s)->forceActiveFocus();
        QTest::keyClick(app.window(), Qt::Key_Down);
        QTRY_VERIFY(app.item(u"playerSubtitleTile_no"_s)->hasActiveFocus());
        QTest::keyClick(app.window(), Qt::Key_Return);
        QTRY_VERIFY(isSelected(screen->subtitleTrackOptions(), u"no"_s));

        // Escape closes the sheet, not the page.
        QTest::keyClick(app.window(), Qt::Key_Escape);
        QTRY_VERIFY(!screen->trackSheetOpen());
        QCOMPARE(PageNavigator::instance()->depth(), 1);
        QTRY_VERIFY(app.item(u"playerScreenView"_s)->hasActiveFocus());
    }

    // Narrow, the sections stack with audio first; the track badge opens the same sheet.
    void stackedWhenNarrow() {
        AppWindowFixture app;
        QVERIFY(app.start());
        app.window()->setMinimumSize(QSize(320, 200));
        app.window()->resize(QSize(440, 640));
        QTRY_COMPARE(app.window()->size(), QSize(440, 640));
        PlayerScreen *screen = openPaused(app);
        QVERIFY(screen);
        screen->showControlsTemporarily();
        click(app, u"playerTrackBadge"_s);
        QTRY_VERIFY(screen->trackSheetOpen());
        QTRY_VERIFY(settled(app));
        QQuickItem *audio = app.item(u"playerAudioSection"_s);
        QQuickItem *subtitles = app.item(u"playerSubtitleSection"_s);
        QCOMPARE(subtitles->x(), audio->x());
        QVERIFY(subtitles->y() >= audio->y() + audio->height());
        // A tap on the shade outside the sheet closes it.
        QQuickItem *panel = app.item(u"playerTrackPanel"_s);
        QTest::mouseClick(app.window(), Qt::LeftButton, {},
                          panel->mapToScene(QPointF(panel->width() / 2, -30)).toPoint());
        QTRY_VERIFY(!screen->trackSheetOpen());
    }

    // Over the clip's opening (its first second): the button is named for screen readers,
    // and a click jumps to the opening's end and takes the button away.
    void skipIntroInTheWindow() {
        AppWindowFixture app;
        QVERIFY(app.start());
        PlayerScreen *screen = openPaused(app);
        QVERIFY(screen);
        screen->player()->seek(300);
        QTRY_VERIFY_WITH_TIMEOUT(screen->showSkipIntro(), kTimeout);
        QQuickItem *button = app.item(u"playerSkipIntro"_s);
        QVERIFY(button);
        QTRY_VERIFY(button->isVisible());
        QAccessibleInterface *named = QAccessible::queryAccessibleInterface(button);
        QVERIFY(named);
        QCOMPARE(named->role(), QAccessible::Button);
        QCOMPARE(named->text(QAccessible::Name), u"Saltar intro"_s);
        click(app, u"playerSkipIntro"_s);
        QTRY_VERIFY_WITH_TIMEOUT(screen->position() >= 1000, kTimeout);
        QTRY_VERIFY(!button->isVisible());
        QVERIFY(!screen->isPlaying());
    }
};

ZENTU_GUI_TEST_MAIN(TestPlayerTrackSheetView)
#include "tst_PlayerTrackSheetView.moc"
