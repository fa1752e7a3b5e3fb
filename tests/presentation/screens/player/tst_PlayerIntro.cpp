// "Saltar intro": which chapter titles name an opening and where it ends (tables), then
// against a real libmpv with zentu-devserver demo clips: an opening at the start, one after
// a cold open, and a clip without one; Enter and the button's command jump to its end.
#include "DevServerClips.h"
#include "DevServerProcess.h"
#include "MpvPlayer.h"
#include "PlayerScreen.h"
#include "PlayerSessionFixture.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int kTimeout = PlayerSessionFixture::kPlayTimeout;

using Span = PlayerScreen::IntroSpan;

QList<PlayerChapter> chapters(std::initializer_list<std::pair<const char *, qint64>> entries) {
    QList<PlayerChapter> list;
    for (const auto &[title, start] : entries)
        list.append({QString::fromUtf8(title), start});
    return list;
}

} // namespace

Q_DECLARE_METATYPE(std::optional<PlayerScreen::IntroSpan>)

class TestPlayerIntro : public QObject {
    Q_OBJECT

    PlayerSessionFixture m_fixture;
    QTemporaryDir m_files;

    // Opens `raw` paused at `positionMs` once libmpv knows its chapters and length.
    std::unique_ptr<PlayerScreen> pausedAt(const QString &raw, qint64 positionMs) {
        auto screen = m_fixture.makeScreen(raw);
        screen->open();
        // Paused as soon as the clip is loaded: the demo clips last four seconds, which a
        // busy machine may play through before a later pause.
        if (!QTest::qWaitFor([&] { return screen->duration() > 0; }, kTimeout))
            return nullptr;
        screen->player()->pause();
        if (!QTest::qWaitFor([&] { return !screen->isPlaying(); }, kTimeout))
            return nullptr;
        screen->player()->seek(positionMs);
        if (!QTest::qWaitFor([&] { return screen->position() == positionMs; }, kTimeout))
            return nullptr;
        return screen;
    }

private slots:
    void titles_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("intro");
        for (const char *title :
             {"Intro", "INTRO", "Opening", "opening", "OP", "op", "OP 2", "OP2", "Apertura",
              "CABECERA", "  Intro", "Intro: tema", "Opening Theme"})
            QTest::newRow(title) << QString::fromUtf8(title) << true;
        for (const char *title : {"", "Inicio", "Opera", "Operación", "Introducción", "Prólogo",
                                  "Ending", "ED", "Créditos", "Previously: intro"})
            QTest::newRow(*title ? title : "empty") << QString::fromUtf8(title) << false;
    }
    void titles() {
        QFETCH(QString, title);
        QFETCH(bool, intro);
        QCOMPARE(PlayerScreen::_isIntroChapterTitle(title), intro);
    }

    void spans_data() {
        QTest::addColumn<QList<PlayerChapter>>("list");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<std::optional<Span>>("span");
        QTest::newRow("at the start")
            << chapters({{"Opening", 0}, {"Parte A", 90000}, {"Ending", 1300000}})
            << qint64(1440000) << std::optional<Span>(Span{0, 90000});
        QTest::newRow("after a cold open")
            << chapters({{"Prólogo", 0}, {"Apertura", 120000}, {"Nudo", 210000}}) << qint64(1440000)
            << std::optional<Span>(Span{120000, 210000});
        QTest::newRow("the first of two")
            << chapters({{"OP", 0}, {"Parte A", 60000}, {"OP 2", 600000}, {"Parte B", 660000}})
            << qint64(1440000) << std::optional<Span>(Span{0, 60000});
        QTest::newRow("last chapter ends with the stream")
            << chapters({{"Parte A", 0}, {"Intro", 50000}}) << qint64(80000)
            << std::optional<Span>(Span{50000, 80000});
        QTest::newRow("last chapter, length unknown")
            << chapters({{"Parte A", 0}, {"Intro", 50000}}) << qint64(0) << std::optional<Span>();
        QTest::newRow("none named")
            << chapters({{"Inicio", 0}, {"Nudo", 30000}}) << qint64(60000) << std::optional<Span>();
        QTest::newRow("no chapters")
            << QList<PlayerChapter>() << qint64(60000) << std::optional<Span>();
        QTest::newRow("out of order") << chapters({{"Intro", 40000}, {"Nudo", 30000}})
                                      << qint64(60000) << std::optional<Span>();
    }
    void spans() {
        QFETCH(QList<PlayerChapter>, list);
        QFETCH(qint64, duration);
        QFETCH(std::optional<Span>, span);
        QCOMPARE(PlayerScreen::_findIntroSpan(list, duration), span);
    }

    void initTestCase() {
        QVERIFY(m_fixture.prepare());
        QVERIFY(m_files.isValid());
        DevServerProcess server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        // Demo clips of four seconds in quarters: "Opening" first on c1, no opening on c2,
        // "Prólogo" then "Apertura" on c3.
        for (const QString &key : {u"c1"_s, u"c2"_s, u"c3"_s}) {
            const QString file =
                DevServerClips::fetch(server, key + u"-720"_s, m_files.filePath(key + u".mkv"_s));
            QVERIFY(!file.isEmpty());
        }
    }

    void init() {
        QVERIFY(m_fixture.start());
        for (const QString &key : {u"c1"_s, u"c2"_s, u"c3"_s}) {
            QVERIFY(m_fixture.clips().addClip(key, m_files.filePath(key + u".mkv"_s)));
            m_fixture.clips().mapRaw(u"raw-"_s + key, key);
        }
    }

    void cleanup() { m_fixture.stop(); }

    // Shown from the opening's first moment to its last; Enter jumps to its end and leaves
    // playback paused, as it found it.
    void offeredWhileTheOpeningPlays_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<qint64>("before");
        QTest::addColumn<qint64>("inside");
        QTest::addColumn<qint64>("end");
        QTest::newRow("at the start") << u"raw-c1"_s << qint64(-1) << qint64(300) << qint64(1000);
        QTest::newRow("after a cold open")
            << u"raw-c3"_s << qint64(500) << qint64(1300) << qint64(2000);
    }
    void offeredWhileTheOpeningPlays() {
        QFETCH(QString, raw);
        QFETCH(qint64, before);
        QFETCH(qint64, inside);
        QFETCH(qint64, end);
        auto screen = pausedAt(raw, inside);
        QVERIFY(screen);
        QTRY_VERIFY(screen->showSkipIntro());

        QVERIFY(screen->handleKey(Qt::Key_Return, 0, u"\r"_s, false));
        QVERIFY(!screen->showSkipIntro());
        // libmpv lands on the opening's end, still paused; the button stays away.
        QTRY_VERIFY_WITH_TIMEOUT(screen->position() >= end, kTimeout);
        QVERIFY(!screen->isPlaying());
        QVERIFY(!screen->showSkipIntro());

        // Back into the opening, then the button's own command.
        screen->player()->seek(inside);
        QTRY_VERIFY_WITH_TIMEOUT(screen->showSkipIntro(), kTimeout);
        screen->skipIntro();
        QTRY_VERIFY_WITH_TIMEOUT(screen->position() >= end, kTimeout);
        QVERIFY(!screen->showSkipIntro());

        if (before >= 0) {
            screen->player()->seek(before);
            // Paused, libmpv may report the first audio frame after the target (about 23 ms
            // later) rather than the target itself; either is well before the opening.
            QTRY_VERIFY_WITH_TIMEOUT(
                screen->position() >= before && screen->position() < before + 100, kTimeout);
            QVERIFY(!screen->showSkipIntro());
        }
        // Outside the opening, Enter is play and pause again.
        QVERIFY(screen->handleKey(Qt::Key_Return, 0, u"\r"_s, false));
        QTRY_VERIFY_WITH_TIMEOUT(screen->isPlaying(), kTimeout);
    }

    // A stream without an opening never offers to skip one, and Enter plays and pauses.
    void noOpening() {
        auto screen = pausedAt(u"raw-c2"_s, 300);
        QVERIFY(screen);
        QVERIFY(!screen->showSkipIntro());
        screen->skipIntro();
        QCOMPARE(screen->position(), qint64(300));
        QVERIFY(screen->handleKey(Qt::Key_Return, 0, u"\r"_s, false));
        QTRY_VERIFY_WITH_TIMEOUT(screen->isPlaying(), kTimeout);
        QVERIFY(!screen->showSkipIntro());
    }
};

QTEST_GUILESS_MAIN(TestPlayerIntro)
#include "tst_PlayerIntro.moc"
