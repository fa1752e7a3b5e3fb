// The player's keys and controls against a real libmpv (no video or audio output) playing
// real clips from a scripted service on 127.0.0.1: the key table, the action toast, the
// progress drag, the next-episode window, the speed sheet and the track badge.
#include "MpvPlayer.h"
#include "PlayerScreen.h"
#include "PlayerSessionFixture.h"
#include "WindowFrameController.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int kTimeout = PlayerSessionFixture::kPlayTimeout;

// One key event in the form handleKey() takes it, together with the return value the row expects
// from it.
struct Press {
    int key = 0;
    QString text{};
    int modifiers = Qt::NoModifier;
    bool repeat = false;
    // Whether the page is expected to take it.
    bool handled = true;
};

Press press(int key, const QString &text = {}) {
    return Press{.key = key, .text = text};
}

// A key the page must leave alone: handleKey() has to return false. The modifiers default to none,
// so this serves both plain X and Ctrl+F.
Press ignored(int key, const QString &text = {}, int modifiers = Qt::NoModifier) {
    return Press{.key = key, .text = text, .modifiers = modifiers, .handled = false};
}

// An auto-repeat of a key that is still down. It counts as not handled, unlike the first press of
// the same key.
Press held(int key) {
    return Press{.key = key, .repeat = true, .handled = false};
}

// The state a row starts from; NaN, 0 or -1 leave the player as it opened.
struct Start {
    // NaN marks "not set" because 0 is a real volume, while a rate of 0 is free to mean it.
    // Likewise seekTo uses -1, as 0 is the start of the clip.
    double volume = NAN;
    double rate = 0;
    qint64 seekTo = -1;
    bool paused = false;
    bool hasNextEpisode = false;
    bool speedSheet = false;
};

// What a row expects afterwards; NaN, 0 or -1 are not checked. A position of kAtEnd means
// the stream's duration.
struct Expect {
    // Empty is an expectation too: on a page that stays open it means no toast may be showing.
    QString feedback{};
    double volume = NAN;
    double rate = 0;
    qint64 position = -1;
    // Three states: -1 is not checked, 0 expects paused and 1 expects playing.
    int playing = -1;
    // Unlike the fields above, this flag and closed have no "not checked" value, so a row that
    // leaves them out expects a windowed page that is still open.
    bool fullscreen = false;
    bool closed = false;
    // Compared when the page closes. The default, an invalid QVariant, stands for closing without
    // asking for the next episode.
    QVariant result{};
};

// Must stay negative, so it cannot be a real position, and differ from -1, which means not
// checked.
constexpr qint64 kAtEnd = -2;

} // namespace

// The data columns carry these types as QVariants through addColumn and QFETCH. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(QList<Press>)
Q_DECLARE_METATYPE(Start)
Q_DECLARE_METATYPE(Expect)

class TestPlayerControls : public QObject {
    Q_OBJECT

    PlayerSessionFixture m_fixture;

    // Opens a screen and returns it once it plays and knows its length, or null on timeout.
    // QVERIFY cannot be used here because it returns without a value, so callers check the pointer
    // themselves.
    std::unique_ptr<PlayerScreen> playing(const QString &raw = u"raw-30"_s) {
        auto screen = m_fixture.makeScreen(raw);
        screen->open();
        if (!QTest::qWaitFor([&] { return screen->isPlaying() && screen->duration() > 0; },
                             kTimeout))
            return nullptr;
        return screen;
    }

    // Pauses first and seeks second, so that playback cannot carry the position away from the
    // target while it is awaited. A target of 2000 is accepted from 1851 to 2149 ms.
    static bool pauseAt(PlayerScreen &screen, qint64 positionMs) {
        screen.player()->pause();
        if (!QTest::qWaitFor([&] { return !screen.isPlaying(); }, kTimeout))
            return false;
        screen.player()->seek(positionMs);
        return QTest::qWaitFor([&] { return std::abs(screen.position() - positionMs) < 150; },
                               kTimeout);
    }

private slots:
    void initTestCase() { QVERIFY(m_fixture.prepare()); }
    void init() { QVERIFY(m_fixture.start()); }
    // QTest runs this after a failed row as well. The frame controller is shared by the whole
    // process, so full screen left on by one row would otherwise break the next row's window
    // check.
    void cleanup() {
        m_fixture.stop();
        WindowFrameController::instance()->setFullScreen(false);
    }

    void keys_data() {
        QTest::addColumn<Start>("start");
        QTest::addColumn<QList<Press>>("presses");
        QTest::addColumn<Expect>("expect");

        QTest::newRow("Space while playing pauses")
            << Start{} << QList{press(Qt::Key_Space, u" "_s)}
            << Expect{.feedback = u"Pausa"_s, .playing = 0};
        QTest::newRow("Enter while paused plays")
            << Start{.paused = true} << QList{press(Qt::Key_Return, u"\r"_s)}
            << Expect{.feedback = u"Reproducir"_s, .playing = 1};
        // 4000 - 10000 would be -6000; the position is held at 0 while the toast still names the
        // full step.
        QTest::newRow("Left at 00:04 stops at the start")
            << Start{.seekTo = 4000, .paused = true} << QList{press(Qt::Key_Left)}
            << Expect{.feedback = u"-10s"_s, .position = 0};
        // 25000 + 10000 passes the end of the 30 s clip. The row compares with the reported
        // duration because an encoded clip need not be exactly 30000 ms long.
        QTest::newRow("Right 5 s before the end stops at the end")
            << Start{.seekTo = 25'000, .paused = true} << QList{press(Qt::Key_Right)}
            << Expect{.feedback = u"+10s"_s, .position = kAtEnd};
        // One step gives 2000 + 10000 = 12000. If the two repeats sought as well, the position
        // would run to the end of the clip.
        QTest::newRow("held Right seeks once")
            << Start{.seekTo = 2000, .paused = true}
            << QList{press(Qt::Key_Right), held(Qt::Key_Right), held(Qt::Key_Right)}
            << Expect{.feedback = u"+10s"_s, .position = 12'000};
        // This row and the next check the two ends of the volume range: the result must be exactly
        // 100 and exactly 0.
        QTest::newRow("Up at 95") << Start{.volume = 95} << QList{press(Qt::Key_Up)}
                                  << Expect{.feedback = u"Volumen: 100%"_s, .volume = 100};
        QTest::newRow("Down at 5") << Start{.volume = 5} << QList{press(Qt::Key_Down)}
                                   << Expect{.feedback = u"Volumen: 0%"_s, .volume = 0};
        QTest::newRow("m at 40 mutes") << Start{.volume = 40} << QList{press(Qt::Key_M, u"m"_s)}
                                       << Expect{.feedback = u"Silenciado"_s, .volume = 0};
        // The second press does not bring back 40: leaving mute sets full volume. The texts differ
        // in case to show that both letters work.
        QTest::newRow("M at 40 then M gives 100")
            << Start{.volume = 40} << QList{press(Qt::Key_M, u"M"_s), press(Qt::Key_M, u"m"_s)}
            << Expect{.feedback = u"Sonido activado"_s, .volume = 100};
        // 2.0 is the last of the offered speeds and 0.5 the first, so stepping up from the end
        // starts over.
        QTest::newRow("] at 2.0 wraps to 0.5")
            << Start{.rate = 2.0} << QList{press(Qt::Key_BracketRight, u"]"_s)}
            << Expect{.feedback = u"Velocidad: 0.5x"_s, .rate = 0.5};
        // 1.1 is not among the offered speeds; the step goes to the next one above it, not to a
        // neighbour by index.
        QTest::newRow("] at 1.1 gives 1.25")
            << Start{.rate = 1.1} << QList{press(Qt::Key_BracketRight, u"]"_s)}
            << Expect{.feedback = u"Velocidad: 1.25x"_s, .rate = 1.25};
        QTest::newRow("[ at 0.5 wraps to 2.0")
            << Start{.rate = 0.5} << QList{press(Qt::Key_BracketLeft, u"["_s)}
            << Expect{.feedback = u"Velocidad: 2.0x"_s, .rate = 2.0};
        // A Spanish keyboard types "]" with AltGr (Ctrl+Alt on Windows).
        QTest::newRow("] typed with AltGr")
            << Start{}
            << QList{Press{.key = Qt::Key_BracketRight,
                           .text = u"]"_s,
                           .modifiers = Qt::ControlModifier | Qt::AltModifier}}
            << Expect{.feedback = u"Velocidad: 1.25x"_s, .rate = 1.25};
        // The first Escape is spent on leaving full screen, so the page must still be open
        // afterwards.
        QTest::newRow("F then Escape leaves full screen")
            << Start{} << QList{press(Qt::Key_F, u"f"_s), press(Qt::Key_Escape)}
            << Expect{.feedback = u"Ventana normal"_s};
        // The toast from the first Escape is still set when the second closes the page, and since
        // the row names a text it is checked despite the close.
        QTest::newRow("F then Escape then Escape closes")
            << Start{}
            << QList{press(Qt::Key_F, u"f"_s), press(Qt::Key_Escape), press(Qt::Key_Escape)}
            << Expect{.feedback = u"Ventana normal"_s, .closed = true};
        QTest::newRow("F enters full screen")
            << Start{} << QList{press(Qt::Key_F, u"F"_s)}
            << Expect{.feedback = u"Pantalla completa"_s, .fullscreen = true};
        // With Ctrl held the text is a control character instead of "f". The default Expect then
        // asserts no toast, no full screen and a page still open.
        QTest::newRow("Ctrl+F is not the player's")
            << Start{} << QList{ignored(Qt::Key_F, u"\x06"_s, Qt::ControlModifier)} << Expect{};
        // The page closes with the same result that playNextEpisode() gives; the caller can tell
        // it from a plain close.
        QTest::newRow("Media Next with a next episode")
            << Start{.hasNextEpisode = true} << QList{press(Qt::Key_MediaNext)}
            << Expect{.closed = true, .result = PlayerScreen::kNextResult};
        // With nowhere to go the key is reported as not handled and the page stays open, here and
        // for Media Previous below.
        QTest::newRow("Media Next without a next episode")
            << Start{} << QList{ignored(Qt::Key_MediaNext)} << Expect{};
        QTest::newRow("Media Previous without one")
            << Start{} << QList{ignored(Qt::Key_MediaPrevious)} << Expect{};
        // The empty feedback is a real check here because the page stays open. The separate Media
        // Pause and Media Play keys below do show a toast.
        QTest::newRow("Media Play/Pause shows no toast")
            << Start{.paused = true} << QList{press(Qt::Key_MediaTogglePlayPause)}
            << Expect{.playing = 1};
        QTest::newRow("Media Pause") << Start{} << QList{press(Qt::Key_MediaPause)}
                                     << Expect{.feedback = u"Pausa"_s, .playing = 0};
        QTest::newRow("Media Play") << Start{.paused = true} << QList{press(Qt::Key_MediaPlay)}
                                    << Expect{.feedback = u"Reproducir"_s, .playing = 1};
        // The sheet's state is checked at the end of keys() for each row; here the default Expect
        // adds that the page itself must survive the Escape.
        QTest::newRow("Escape closes the speed sheet first")
            << Start{.speedSheet = true} << QList{press(Qt::Key_Escape)} << Expect{};
        QTest::newRow("Escape closes the page")
            << Start{} << QList{press(Qt::Key_Escape)} << Expect{.closed = true};
        // No window host answers here: P ends with its toast.
        QTest::newRow("A, S and P are taken")
            << Start{}
            << QList{press(Qt::Key_A, u"a"_s), press(Qt::Key_S, u"s"_s), press(Qt::Key_P, u"p"_s)}
            << Expect{.feedback = u"PiP no disponible"_s};
        QTest::newRow("other keys are left alone")
            << Start{} << QList{ignored(Qt::Key_X, u"x"_s), ignored(Qt::Key_Tab)} << Expect{};
    }
    // Runs one row: open the screen, bring it to the starting state, send the keys, then compare.
    // The order of the setup steps matters, since each press acts on the state the player has
    // reported by then.
    void keys() {
        QFETCH(Start, start);
        QFETCH(QList<Press>, presses);
        QFETCH(Expect, expect);

        // playing() does not fit here, because the next-episode flag and the spy have to be in
        // place before the screen opens.
        auto screen = m_fixture.makeScreen(u"raw-30"_s);
        screen->setHasNextEpisode(start.hasNextEpisode);
        QSignalSpy closed(screen.get(), &PlayerScreen::closed);
        screen->open();
        QTRY_VERIFY_WITH_TIMEOUT(screen->isPlaying() && screen->duration() > 0, kTimeout);
        MpvPlayer *player = screen->player();
        // A row that sets just paused has seekTo at -1, which becomes 0, so it starts from the
        // beginning. A row with a seekTo is paused as well, which keeps its expected position
        // exact.
        if (start.seekTo >= 0 || start.paused) {
            QVERIFY(pauseAt(*screen, std::max<qint64>(0, start.seekTo)));
        }
        if (!std::isnan(start.volume))
            player->setVolume(start.volume);
        // The new rate has to be reported before a key is sent; a bracket key pressed earlier
        // would step from the old speed.
        if (start.rate != 0) {
            player->setRate(start.rate);
            QTRY_COMPARE_WITH_TIMEOUT(screen->playbackRate(), start.rate, kTimeout);
        }
        if (start.speedSheet)
            screen->openSpeedSheet();

        for (const Press &p : presses) {
            // Events are delivered between presses, so that whatever one key queued has arrived
            // before the next key is handled.
            QCOMPARE(screen->handleKey(p.key, p.modifiers, p.text, p.repeat), p.handled);
            QCoreApplication::processEvents();
        }

        // Skipped just for a row that closes the page and names no text; in the others an
        // unexpected toast fails the row.
        if (!expect.feedback.isEmpty() || !expect.closed)
            QCOMPARE(screen->feedbackText(), expect.feedback);
        if (!std::isnan(expect.volume))
            QCOMPARE(player->volume(), expect.volume);
        if (expect.rate != 0)
            QCOMPARE(screen->playbackRate(), expect.rate);
        if (expect.position == kAtEnd)
            QCOMPARE(screen->position(), screen->duration());
        else if (expect.position >= 0)
            QCOMPARE(screen->position(), expect.position);
        // Waits, unlike the checks above, because the playing state may follow a pause or play
        // request with a delay, as it does in pauseAt().
        if (expect.playing >= 0)
            QTRY_COMPARE_WITH_TIMEOUT(screen->isPlaying(), expect.playing == 1, kTimeout);
        QCOMPARE(screen->isFullscreen(), expect.fullscreen);
        // The page's own flag and the real window must agree, and a closed page must not leave the
        // window in full screen.
        QCOMPARE(WindowFrameController::instance()->isFullScreen(),
                 expect.fullscreen && !expect.closed);
        // Holds for each row, including the one that starts with the sheet open.
        QCOMPARE(screen->speedSheetOpen(), false);
        QCOMPARE(closed.size(), expect.closed ? 1 : 0);
        if (expect.closed)
            QCOMPARE(closed.first().first(), expect.result);
        // A key shows the overlay (or keeps it shown).
        if (!expect.closed && !presses.isEmpty() && presses.first().handled &&
            presses.first().key != Qt::Key_Escape)
            QVERIFY(screen->showControls());
    }

    // A second toast within 1400 ms replaces the first and gets a full 1400 ms of its own.
    void toastsReplaceEachOther() {
        auto screen = playing();
        QVERIFY(screen);
        QElapsedTimer clock;
        QVERIFY(screen->handleKey(Qt::Key_Right, Qt::NoModifier, {}, false));
        QCOMPARE(screen->feedbackText(), u"+10s"_s);
        QTest::qWait(700);
        QVERIFY(screen->handleKey(Qt::Key_Left, Qt::NoModifier, {}, false));
        clock.start();
        QCOMPARE(screen->feedbackText(), u"-10s"_s);
        // Created after the second toast was shown, so the first signal it sees is the one that
        // clears the text.
        QSignalSpy changed(screen.get(), &PlayerScreen::feedbackChanged);
        QVERIFY(changed.wait(5000));
        QCOMPARE(screen->feedbackText(), QString());
        // Had the first toast's timer kept running, the text would have cleared about 1400 - 700 =
        // 700 ms after the second key. The 10 ms of slack cover timer precision and the clock
        // starting just after the toast.
        QVERIFY2(clock.elapsed() >= 1390, qPrintable(QString::number(clock.elapsed())));
    }

    // While the thumb is held, position reports do not move it; releasing seeks once.
    void progressDrag() {
        auto screen = playing();
        QVERIFY(screen);
        // Makes sure position reports are already flowing, or a position that stands still during
        // the drag would prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(screen->position() > 500, kTimeout);
        const qint64 before = screen->position();
        screen->beginProgressDrag(0.5);
        QVERIFY(screen->isDraggingProgress());
        screen->moveProgressDrag(0.6);
        QCOMPARE(screen->progressValue(), 0.6);
        // The player goes on playing and reporting meanwhile.
        QTest::qWait(800);
        // The position is frozen along with the thumb: after 800 ms of further playback it still
        // equals the value from before the drag.
        QCOMPARE(screen->position(), before);
        QCOMPARE(screen->progressValue(), 0.6);
        screen->endProgressDrag(0.7);
        QVERIFY(!screen->isDraggingProgress());
        // The release point counts, not the last move: about 0.7 * 30000 = 21000 rather than 18000
        // for 0.6. The position must show the target at once, without waiting for the player.
        const auto target = qint64(0.7 * double(screen->duration()));
        QCOMPARE(screen->position(), target);
        // The player follows from there, not from where the thumb passed.
        QTest::qWait(600);
        // After 600 ms a player that had gone to 0.6 would be near 18600, well below the bound of
        // about 20900.
        QVERIFY2(screen->position() >= target - 100,
                 qPrintable(QString::number(screen->position())));
        // 600 ms is about 0.02 of the bar, so a tolerance of 0.1 leaves room for playback while
        // still catching a return to the old position.
        QVERIFY2(std::abs(screen->progressValue() - 0.7) < 0.1,
                 qPrintable(QString::number(screen->progressValue())));
    }

    // The window shows in the last 20 s with its countdown; closing it cancels the jump.
    void nextEpisodeWindowCloses() {
        // Has to come before the screen is made, as the speed applies to players created later. At
        // 4x the 30 s clip takes about 7.5 s, and start() restores real time for the next test.
        PlayerSessionFixture::playAt(4);
        auto screen = m_fixture.makeScreen(u"raw-30"_s);
        screen->setHasNextEpisode(true);
        QSignalSpy closed(screen.get(), &PlayerScreen::closed);
        screen->open();
        QTRY_VERIFY_WITH_TIMEOUT(screen->isPlaying() && screen->duration() > 0, kTimeout);
        // Close to the start about 30 s remain, more than the window's 20.
        QCOMPARE(screen->nextEpisodeDue(), false);
        QTRY_VERIFY_WITH_TIMEOUT(screen->nextEpisodeDue(), kTimeout);
        QVERIFY(screen->position() >= screen->duration() - 20'000);
        // The lower bound of 15 allows for playback that goes on between the window becoming due
        // and this read.
        QVERIFY(screen->nextEpisodeCountdown() <= 20 && screen->nextEpisodeCountdown() >= 15);
        screen->closeNextEpisodeWindow();
        QCOMPARE(screen->nextEpisodeDue(), false);
        // Closing leaves the jump marked as triggered although none was made; the wait to the end
        // of the clip below confirms that nothing follows.
        QVERIFY(screen->nextEpisodeTriggered());
        // Played to the end: no jump.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isPlaying(), kTimeout);
        QCOMPARE(closed.size(), 0);
    }

    // "Saltar ahora" and an open window: the page closes for the next episode.
    void nextEpisodeSkipNow() {
        auto screen = m_fixture.makeScreen(u"raw-30"_s);
        screen->setHasNextEpisode(true);
        QSignalSpy closed(screen.get(), &PlayerScreen::closed);
        screen->open();
        QTRY_VERIFY_WITH_TIMEOUT(screen->isPlaying() && screen->duration() > 0, kTimeout);
        // Lands 15 s before the end, inside the last 20 s, so the window comes up without playing
        // through the clip.
        screen->player()->seek(screen->duration() - 15'000);
        QTRY_VERIFY_WITH_TIMEOUT(screen->nextEpisodeDue(), kTimeout);
        screen->playNextEpisode();
        // Compared without a wait: the close comes from the call itself, not from the countdown,
        // which still has most of its time left.
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.first().first(), QVariant(PlayerScreen::kNextResult));
    }

    void speedSheet() {
        auto screen = playing();
        QVERIFY(screen);
        screen->openSpeedSheet();
        QVERIFY(screen->speedSheetOpen());
        const QVariantList options = screen->speedOptions();
        // The fixture starts players at speed 1, so the entry at index 2, "1.0x (Normal)", is the
        // selected one.
        QCOMPARE(options.size(), 6);
        QCOMPARE(options.at(2).toMap().value(u"title"_s), u"1.0x (Normal)"_s);
        QCOMPARE(options.at(2).toMap().value(u"selected"_s), true);
        QCOMPARE(options.at(0).toMap().value(u"description"_s), u"Cámara lenta / Medio ritmo"_s);
        // Choosing closes the sheet and updates the toast, label and index at once, while
        // playbackRate() is given time to follow.
        screen->chooseSpeed(1.5);
        QVERIFY(!screen->speedSheetOpen());
        QCOMPARE(screen->feedbackText(), u"Velocidad: 1.5x"_s);
        QCOMPARE(screen->rateText(), u"1.5x"_s);
        QCOMPARE(screen->speedIndex(), 4);
        QTRY_COMPARE_WITH_TIMEOUT(screen->playbackRate(), 1.5, kTimeout);
        // Asks for the list again because the copy in options was taken before the choice and
        // still marks 1.0x.
        QCOMPARE(screen->speedOptions().at(4).toMap().value(u"selected"_s), true);
    }

    // The clip has one audio track and no subtitles; libmpv's "auto" and "no" entries are
    // not tracks of the stream, and the page's lists leave them out.
    void badgeCountsRealTracks() {
        auto screen = playing();
        QVERIFY(screen);
        // Tracks and picture size can arrive after playback has started, so both are awaited
        // before the labels built from them are read.
        QTRY_VERIFY_WITH_TIMEOUT(screen->videoHeight() > 0 && !screen->audioTracks().isEmpty(),
                                 kTimeout);
        QCOMPARE(screen->audioTracks().size(), 1);
        // libmpv numbers the tracks of each type from 1, so the single audio track has the id "1".
        QCOMPARE(screen->audioTracks().first().id, u"1"_s);
        QVERIFY(screen->subtitleTracks().isEmpty());
        // The label comes from the picture height, so a clip 144 lines high gives "144p".
        QCOMPARE(screen->resolutionLabel(), u"144p"_s);
        QCOMPARE(screen->badgeLabel(), u"144p • Audio"_s);
        // One audio track and no subtitles leave nothing to choose between.
        QCOMPARE(screen->hasTrackChoices(), false);
    }

    // Before the first length the bar is empty and the remaining time unknown.
    void labelsBeforeTheLength() {
        // The screen is never opened, so no length or picture size can arrive. The progress has to
        // be a plain 0.0 without a duration to divide by, and the badge falls back to "HD".
        auto screen = m_fixture.makeScreen(u"raw-30"_s);
        QCOMPARE(screen->remainingText(), u"--:--"_s);
        QCOMPARE(screen->progressValue(), 0.0);
        QCOMPARE(screen->positionText(), u"00:00"_s);
        QCOMPARE(screen->badgeLabel(), u"HD • Audio"_s);
    }

    // Paused, the overlay stays; playing, it hides 4 s after the last action.
    void overlayHidesWhilePlaying() {
        auto screen = playing();
        QVERIFY(screen);
        QVERIFY(screen->showControls());
        // The bound is twice the 4 s delay, which leaves slack on a busy machine.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->showControls(), 8000);
        screen->toggleControls();
        QVERIFY(screen->showControls());
        // Paused before the overlay is asked for again, so the request is made in the state under
        // test.
        QVERIFY(pauseAt(*screen, 1000));
        screen->showControlsTemporarily();
        // Longer than the 4 s delay, so a hide timer started in spite of the pause would have
        // fired by now.
        QTest::qWait(4500);
        QVERIFY(screen->showControls());
    }
};

// Runs on a QCoreApplication without a GUI, which is why the tests pass keys to handleKey()
// directly instead of sending them to a window.
QTEST_GUILESS_MAIN(TestPlayerControls)
#include "tst_PlayerControls.moc"
