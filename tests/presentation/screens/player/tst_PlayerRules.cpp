// The player's rules that need no player: the viewer's error texts, the time format, what
// may reach the log, which libmpv lines are playback errors and which addresses open.
#include "MpvPlayer.h"
#include "PlayerScreen.h"

#include <QTest>

using namespace zentu;
using namespace Qt::StringLiterals;

class TestPlayerRules : public QObject {
    Q_OBJECT

private slots:
    void userFriendlyErrors_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("shown");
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

        QTest::newRow("failed to open with address")
            << u"Failed to open http://127.0.0.1:9/dl?token=403-404."_s << connection;
        QTest::newRow("connection refused") << u"Connection refused"_s << connection;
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
        QTest::newRow("token") << u"Bad token"_s << link;
        // Matching ignores case; the address pattern does not.
        QTest::newRow("upper case") << u"FAILED TO OPEN HTTP://X/404"_s << connection;
        QTest::newRow("anything else") << u"Something unexpected"_s << other;
        QTest::newRow("empty") << QString() << other;
    }
    void userFriendlyErrors() {
        QFETCH(QString, raw);
        QFETCH(QString, shown);
        QCOMPARE(PlayerScreen::_formatUserFriendlyError(raw), shown);
    }

    void durations_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << u"00:00"_s;
        QTest::newRow("negative") << qint64(-5) << u"00:00"_s;
        QTest::newRow("5.001 s") << qint64(5001) << u"00:05"_s;
        QTest::newRow("12:34") << qint64(754'000) << u"12:34"_s;
        QTest::newRow("59:59") << qint64(3'599'999) << u"59:59"_s;
        QTest::newRow("an hour") << qint64(3'600'000) << u"1:00:00"_s;
        QTest::newRow("1:02:03") << qint64(3'723'000) << u"1:02:03"_s;
    }
    void durations() {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(PlayerScreen::formatDuration(ms), text);
    }

    void logLinesKeepNoQuery() {
        QCOMPARE(PlayerScreen::redactForLog(
                     u"Failed to open http://127.0.0.1:8787/dl?token=secret123."_s),
                 u"Failed to open http://127.0.0.1:8787/dl?…"_s);
        QCOMPARE(PlayerScreen::redactForLog(u"tcp: Connection to tcp://1.2.3.4:80 failed"_s),
                 u"tcp: Connection to tcp://1.2.3.4:80 failed"_s);
        QCOMPARE(PlayerScreen::redactForLog(u"a https://h/p#frag b"_s), u"a https://h/p?… b"_s);
    }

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
        QTest::newRow("ffmpeg tcp") << QByteArray("ffmpeg") << u"tcp: refused"_s << true;
        QTest::newRow("ffmpeg http") << QByteArray("ffmpeg") << u"http: HTTP error"_s << false;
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

    void allowedAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("http") << u"http://127.0.0.1:8787/dl?token=a"_s << true;
        QTest::newRow("https") << u"https://cdn.example/v.mkv"_s << true;
        QTest::newRow("upper-case scheme") << u"HTTPS://cdn.example/v.mkv"_s << true;
        QTest::newRow("file") << u"file:///etc/passwd"_s << false;
        QTest::newRow("bare path") << u"/etc/passwd"_s << false;
        QTest::newRow("lavfi") << u"av://lavfi:testsrc"_s << false;
        QTest::newRow("no host") << u"http:///x"_s << false;
        QTest::newRow("mpv option injection") << u"--script=/tmp/x.lua"_s << false;
        QTest::newRow("edl") << u"edl://http://a/b"_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void allowedAddresses() {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        QCOMPARE(MpvPlayer::isAllowedAddress(address), allowed);
    }
};

QTEST_GUILESS_MAIN(TestPlayerRules)
#include "tst_PlayerRules.moc"
