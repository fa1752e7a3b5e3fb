// The player's rules that need no player: the viewer's error texts, the time format, the
// quality labels, the next-episode window's rule, the overlay's sizes, what may reach the
// log, which libmpv lines are playback errors and which addresses open.
#include "MpvPlayer.h"
#include "PlayerOverlayLayout.h"
#include "PlayerScreen.h"

#include <QTest>

using namespace zentu;
using namespace Qt::StringLiterals;

// Qt Test runs each slot that has a matching _data slot once per row, and QFETCH reads the row's
// columns by name, so a column and its QFETCH must agree in name and type. The calls go to static
// functions of PlayerScreen, MpvPlayer and PlayerOverlayLayout with plain values. No state is
// shared between the slots, so they can run in any order or one by one. Most rows sit on a
// boundary or match two rules at once, which pins the order in which the rules are tried.
class TestPlayerRules : public QObject {
    Q_OBJECT

private slots:
    void userFriendlyErrors_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("shown");
        // The texts are written out here instead of being taken from PlayerScreen, so a changed
        // wording fails the test until both places agree.
        const QString connection =
            u"Se interrumpió la conexión con el servidor de streaming. Por favor, verifica tu "
            u"conexión a internet o reintenta."_s;
        const QString expired =
            u"El enlace de streaming ha expirado o no tienes permisos suficientes."_s;
        const QString missing = u"El contenido solicitado no se encuentra disponible "
                                u"temporalmente."_s;
        const QString format = u"El formato de video o audio no es compatible con el "
                               u"dispositivo."_s;
        const QString link =
            u"No se pudo obtener el enlace de reproducción. Reintenta en unos instantes."_s;
        const QString other = u"Ocurrió un error al reproducir el video. Por favor, reintenta."_s;

        // The address carries both 403 and 404, yet the row expects the connection text: numbers
        // in a query must not turn a failed open into an expired or missing link.
        QTest::newRow("failed to open with address")
            << u"Failed to open http://127.0.0.1:9/dl?token=403-404."_s << connection;
        QTest::newRow("connection refused") << u"Connection refused"_s << connection;
        // Both words match a rule. 404 alone gives the "missing" text, as a row below shows, so
        // this one fails if the 404 rule is moved ahead of the connection rule.
        QTest::newRow("eof wins over 404") << u"404 then EOF"_s << connection;
        QTest::newRow("tcp") << u"tcp: something"_s << connection;
        QTest::newRow("forbidden") << u"HTTP error 403 Forbidden"_s << expired;
        QTest::newRow("404 in text") << u"Server returned 404 Not Found"_s << missing;
        // Numbers inside the removed address do not count.
        QTest::newRow("404 only in address") << u"Bad thing at https://x/404"_s << other;
        QTest::newRow("codec") << u"Unsupported codec hevc"_s << format;
        QTest::newRow("demuxer") << u"Demuxer error"_s << format;
        QTest::newRow("resolver message")
            << u"No se pudo resolver el enlace de streaming de ZENTU."_s << link;
        // A token problem counts as a link that could not be obtained, not as missing permissions,
        // which is what 403 gives.
        QTest::newRow("token") << u"Bad token"_s << link;
        // Matching ignores case; the address pattern does not.
        QTest::newRow("upper case") << u"FAILED TO OPEN HTTP://X/404"_s << connection;
        QTest::newRow("anything else") << u"Something unexpected"_s << other;
        // An empty message still gets the general text, so the viewer is not left with a blank
        // error.
        QTest::newRow("empty") << QString() << other;
    }
    void userFriendlyErrors() {
        QFETCH(QString, raw);
        QFETCH(QString, shown);
        QCOMPARE(PlayerScreen::_formatUserFriendlyError(raw), shown);
    }

    // Milliseconds are cut down to whole seconds, not rounded, and the hour part appears only from
    // 3'600'000 ms on, without a leading zero.
    void durations_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << u"00:00"_s;
        // Anything below zero is shown as zero, with no minus sign.
        QTest::newRow("negative") << qint64(-5) << u"00:00"_s;
        QTest::newRow("5.001 s") << qint64(5001) << u"00:05"_s;
        QTest::newRow("12:34") << qint64(754'000) << u"12:34"_s;
        // 3'599'999 ms is cut to 3599 s, which is 59 * 60 + 59. Rounding would give 3600 s and
        // jump to the hour format one millisecond early.
        QTest::newRow("59:59") << qint64(3'599'999) << u"59:59"_s;
        QTest::newRow("an hour") << qint64(3'600'000) << u"1:00:00"_s;
        // 3723 s is 3600 + 2 * 60 + 3; minutes and seconds keep two digits after the hour.
        QTest::newRow("1:02:03") << qint64(3'723'000) << u"1:02:03"_s;
    }
    void durations() {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(PlayerScreen::_formatDuration(ms), text);
    }

    void resolutionLabels_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("label");
        // 0 stands for a size not known.
        QTest::newRow("1920x800") << 1920 << 800 << u"1080p"_s;
        // A wide film has fewer lines than its class suggests, so the width decides: 1280 gives
        // 720p although the height is only 536.
        QTest::newRow("1280x536") << 1280 << 536 << u"720p"_s;
        QTest::newRow("3840x1600") << 3840 << 1600 << u"4K"_s;
        QTest::newRow("640x360") << 640 << 360 << u"360p"_s;
        QTest::newRow("unknown") << 0 << 0 << u"HD"_s;
        // Here the two sides disagree: the height alone would suggest 1080p, but the width of 2560
        // wins.
        QTest::newRow("2560x1080") << 2560 << 1080 << u"2K"_s;
        QTest::newRow("height 2160 only") << 0 << 2160 << u"4K"_s;
        QTest::newRow("854x480") << 854 << 480 << u"480p"_s;
        // A small width names no class and there is no height to print, so the general label is
        // left. The next row has only a height, and that is printed as it is: 240p.
        QTest::newRow("width only, small") << 320 << 0 << u"HD"_s;
        QTest::newRow("height only, small") << 0 << 240 << u"240p"_s;
    }
    void resolutionLabels() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, label);
        // The function takes optionals while the table holds plain numbers, so 0 has to become
        // nullopt here; passed on as a value it would be a size of zero instead of an unknown one.
        const auto known = [](int v) { return v > 0 ? std::optional<int>(v) : std::nullopt; };
        QCOMPARE(PlayerScreen::_getVideoResolutionLabel(known(width), known(height)), label);
    }

    // At least one decimal is kept (1.0, not 1) and a second one only where it is needed (0.75,
    // but 0.5 and not 0.50).
    void rates_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("text");
        QTest::newRow("1.0") << 1.0 << u"1.0"_s;
        QTest::newRow("0.75") << 0.75 << u"0.75"_s;
        QTest::newRow("2.0") << 2.0 << u"2.0"_s;
        QTest::newRow("1.25") << 1.25 << u"1.25"_s;
        QTest::newRow("0.5") << 0.5 << u"0.5"_s;
    }
    void rates() {
        QFETCH(double, rate);
        QFETCH(QString, text);
        QCOMPARE(PlayerScreen::formatRate(rate), text);
    }

    // A 30-minute episode: the window from 29:40 on, counting down from 20.
    void nextEpisodeWindow_data() {
        QTest::addColumn<bool>("hasNext");
        QTest::addColumn<bool>("triggered");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<bool>("due");
        QTest::addColumn<int>("secondsLeft");
        const qint64 episode = 30 * 60'000;
        // 20'001 ms are left, one millisecond too many for the window, while the countdown already
        // says 20 because it drops the fraction. The two results are therefore checked separately.
        QTest::newRow("29:39.999") << true << false << episode << episode - 20'001 << false << 20;
        QTest::newRow("29:40") << true << false << episode << episode - 20'000 << true << 20;
        // 9'500 ms left count as 9 seconds: the countdown rounds down, so it reaches 0 only in the
        // last second.
        QTest::newRow("29:50.5") << true << false << episode << episode - 9'500 << true << 9;
        // With nothing left the window is no longer due, so the range is open at this end and
        // closed at the 20 s end.
        QTest::newRow("at the end") << true << false << episode << episode << false << 0;
        // The flag alone keeps the window away. The countdown does not know the flag and still
        // gives 10.
        QTest::newRow("closed") << true << true << episode << episode - 10'000 << false << 10;
        QTest::newRow("no next episode")
            << false << false << episode << episode - 10'000 << false << 10;
        // 15 s are left, well inside the last 20, but a video of 25 s is too short to offer the
        // next one at all. The 26 s row has exactly 20 s left and does offer it, so the shortest
        // duration allowed lies above 25 s and at most at 26 s.
        QTest::newRow("25 s clip")
            << true << false << qint64(25'000) << qint64(10'000) << false << 15;
        QTest::newRow("26 s clip")
            << true << false << qint64(26'000) << qint64(6'000) << true << 20;
    }
    void nextEpisodeWindow() {
        QFETCH(bool, hasNext);
        QFETCH(bool, triggered);
        QFETCH(qint64, duration);
        QFETCH(qint64, position);
        QFETCH(bool, due);
        QFETCH(int, secondsLeft);
        QCOMPARE(PlayerScreen::_isNextEpisodeDue(hasNext, triggered, duration, position), due);
        QCOMPARE(PlayerScreen::_nextEpisodeSecondsLeft(duration, position), secondsLeft);
    }

    // Play button / other buttons / icon / play icon, by the page's size.
    void overlaySizes_data() {
        QTest::addColumn<QSize>("page");
        QTest::addColumn<QList<qreal>>("sizes");
        QTest::newRow("1280x720") << QSize(1280, 720) << QList<qreal>{48, 38, 20, 30};
        // 600 units of width still give the full sizes and 560 in the next row the compact ones,
        // so the step lies between them.
        QTest::newRow("600 wide") << QSize(600, 400) << QList<qreal>{48, 38, 20, 30};
        QTest::newRow("560x360 compact") << QSize(560, 360) << QList<qreal>{42, 34, 18, 24};
        QTest::newRow("379 wide") << QSize(379, 700) << QList<qreal>{36, 28, 15, 22};
        // A low page gets the smallest buttons however wide it is. Only its play icon differs from
        // the narrow page's, 20 instead of 22, so that size looks at the height separately.
        QTest::newRow("700x260 short") << QSize(700, 260) << QList<qreal>{36, 28, 15, 20};
        QTest::newRow("280 high") << QSize(700, 280) << QList<qreal>{48, 38, 20, 30};
    }
    void overlaySizes() {
        QFETCH(QSize, page);
        QFETCH(QList<qreal>, sizes);
        const qreal w = page.width();
        const qreal h = page.height();
        // The extra parentheses are needed: without them the preprocessor would split the braced
        // list at its commas and pass QCOMPARE too many arguments.
        QCOMPARE((QList<qreal>{PlayerOverlayLayout::playButtonSize(w, h),
                               PlayerOverlayLayout::buttonSize(w, h),
                               PlayerOverlayLayout::iconSize(w, h),
                               PlayerOverlayLayout::playIconSize(w, h)}),
                 sizes);
    }

    // The side margin changes exactly at 500 units: 28 from there on, 16 at 499.
    void nextEpisodePlacement() {
        QCOMPARE(PlayerOverlayLayout::nextEpisodeSideMargin(500), 28);
        QCOMPARE(PlayerOverlayLayout::nextEpisodeSideMargin(499), 16);
        // With the third argument true the window sits higher, at 150, or 130 on a page 480 wide;
        // with false it drops to 36. The last argument is the window's own height, which matters
        // only when the page is short.
        QCOMPARE(PlayerOverlayLayout::nextEpisodeBottomMargin(1280, 720, true, 180), 150);
        QCOMPARE(PlayerOverlayLayout::nextEpisodeBottomMargin(480, 720, true, 180), 130);
        QCOMPARE(PlayerOverlayLayout::nextEpisodeBottomMargin(1280, 720, false, 180), 36);
        // A short page: the window stays inside it, 8 units under its top.
        QCOMPARE(PlayerOverlayLayout::nextEpisodeBottomMargin(700, 222, true, 180), 34);
        // 150 - 180 - 8 is -38, so the margin stops at 0 instead of going negative. The 222 high
        // page above still has 222 - 180 - 8 = 34.
        QCOMPARE(PlayerOverlayLayout::nextEpisodeBottomMargin(700, 150, true, 180), 0);
        // The limit is larger on the narrow page: 360 at a width of 480 against 330 at 1280.
        QCOMPARE(PlayerOverlayLayout::nextEpisodeMaxWidth(1280), 330);
        QCOMPARE(PlayerOverlayLayout::nextEpisodeMaxWidth(480), 360);
    }

    // Host, port and path stay readable in the log. Everything from the question mark to the next
    // space is replaced, which also takes the full stop that ended the sentence.
    void logLinesKeepNoQuery() {
        QCOMPARE(PlayerScreen::redactForLog(
                     u"Failed to open http://127.0.0.1:8787/dl?token=secret123."_s),
                 u"Failed to open http://127.0.0.1:8787/dl?…"_s);
        // An address without a query must come through unchanged, port included.
        QCOMPARE(PlayerScreen::redactForLog(u"tcp: Connection to tcp://1.2.3.4:80 failed"_s),
                 u"tcp: Connection to tcp://1.2.3.4:80 failed"_s);
        // A fragment is cut like a query and gets the same "?…" mark, and the text after the space
        // survives.
        QCOMPARE(PlayerScreen::redactForLog(u"a https://h/p#frag b"_s), u"a https://h/p?… b"_s);
    }

    // The module decides first; for cplayer and ffmpeg the text has a say too. The rows with the
    // text "x" show modules that decide by name alone.
    void playbackErrorLines_data() {
        QTest::addColumn<QByteArray>("module");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reported");
        QTest::newRow("stream") << QByteArray("stream") << u"Failed to open x."_s << true;
        QTest::newRow("file") << QByteArray("file") << u"x"_s << true;
        QTest::newRow("vd") << QByteArray("vd") << u"x"_s << true;
        QTest::newRow("ad") << QByteArray("ad") << u"x"_s << true;
        QTest::newRow("cplayer") << QByteArray("cplayer") << u"x"_s << true;
        // The picture plays on without a sound device.
        QTest::newRow("no sound device")
            << QByteArray("cplayer") << u"Could not open/initialize audio device -> no sound."_s
            << false;
        // From ffmpeg the tcp line is reported and the http line is not, so the start of the text
        // matters here.
        QTest::newRow("ffmpeg tcp") << QByteArray("ffmpeg") << u"tcp: refused"_s << true;
        QTest::newRow("ffmpeg http") << QByteArray("ffmpeg") << u"http: HTTP error"_s << false;
        // Same text as the reported ffmpeg row: the module name has to match as a whole, and a
        // submodule does not count.
        QTest::newRow("ffmpeg demuxer tcp")
            << QByteArray("ffmpeg/demuxer") << u"tcp: refused"_s << false;
        QTest::newRow("vo") << QByteArray("vo/gpu") << u"x"_s << false;
        QTest::newRow("ytdl") << QByteArray("ytdl_hook") << u"x"_s << false;
    }
    void playbackErrorLines() {
        QFETCH(QByteArray, module);
        QFETCH(QString, text);
        QFETCH(bool, reported);
        QCOMPARE(MpvPlayer::isPlaybackError(module, text), reported);
    }

    // An address opens only with the scheme http or https and a host; the rows refused below each
    // miss one of these.
    void allowedAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("http") << u"http://127.0.0.1:8787/dl?token=a"_s << true;
        QTest::newRow("https") << u"https://cdn.example/v.mkv"_s << true;
        QTest::newRow("upper-case scheme") << u"HTTPS://cdn.example/v.mkv"_s << true;
        QTest::newRow("file") << u"file:///etc/passwd"_s << false;
        QTest::newRow("bare path") << u"/etc/passwd"_s << false;
        QTest::newRow("lavfi") << u"av://lavfi:testsrc"_s << false;
        // The scheme is right, but three slashes leave the host empty, so checking the scheme
        // alone would not be enough.
        QTest::newRow("no host") << u"http:///x"_s << false;
        QTest::newRow("mpv option injection") << u"--script=/tmp/x.lua"_s << false;
        // The http address inside does not help: the outer scheme is what counts.
        QTest::newRow("edl") << u"edl://http://a/b"_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void allowedAddresses() {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        QCOMPARE(MpvPlayer::isAllowedAddress(address), allowed);
    }
};

// No window or QML is needed, so a QCoreApplication without a display is enough. The moc file has
// to be included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestPlayerRules)
#include "tst_PlayerRules.moc"
