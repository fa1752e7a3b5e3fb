// The search page's logic against zentu-devserver: one search per burst of typing, 300 ms
// after the last key; chips that search at once; blank queries that send nothing; no
// results; clearing; the kids variant.
#include "ApiConstantsTesting.h"
#include "ApiService.h"
#include "ApiTestEnvironment.h"
#include "DevServerProcess.h"
#include "IsolatedPreferences.h"
#include "ProfileService.h"
#include "SearchScreen.h"
#include "TaskWaiting.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

// Drives SearchScreen directly, with no window, against one development server process that serves
// the whole run. Before each test the preferences are reset, a new environment is built and the
// base URL is pointed at that process. A test then feeds text or chips to its own screen, waits
// for searchFinished and compares the state and texts. Requests are counted from the server's log,
// which also covers earlier tests, so only the difference from a count taken beforehand means
// anything.
QStringList idsOf(const QList<MediaItem> &items) {
    QStringList ids;
    for (const MediaItem &item : items)
        ids.append(item.id);
    return ids;
}

} // namespace

class TestSearchScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    std::unique_ptr<DevServerProcess> m_server;
    std::unique_ptr<ApiTestEnvironment> m_env;

    int searchesLogged() const {
        // Gives the log lines of requests just made time to arrive from the other process.
        QTest::qWait(120);
        const QStringList lines = m_server->output().split(u'\n');
        // The space after the path keeps out longer paths that merely begin the same way.
        return static_cast<int>(std::count_if(lines.cbegin(), lines.cend(), [](const QString &l) {
            return l.startsWith(u"GET /api/search "_s);
        }));
    }

private slots:
    void initTestCase() {
        m_preferences = std::make_unique<IsolatedPreferences>();
        QVERIFY(m_preferences->isValid());
        m_server = std::make_unique<DevServerProcess>();
        // A failure here makes Qt Test skip the test functions, and the error string tells why the
        // server did not start.
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
    }

    void init() {
        m_preferences->reset();
        m_env = std::make_unique<ApiTestEnvironment>(std::chrono::seconds(10));
        // Set after the environment is built, so the development server's address is the one left
        // in force.
        ApiConstantsTesting::setBaseUrl(m_server->baseUrl());
    }

    void cleanup() { m_env.reset(); }

    void cleanupTestCase() { m_server.reset(); }

    // Three keys 100 ms apart: one search, for the whole text, about 300 ms after the last.
    void aBurstOfTypingSendsOneSearch() {
        const int before = searchesLogged();
        SearchScreen screen;
        screen.open();
        QCOMPARE(screen.resultsView(), SearchScreen::ResultsView::EmptyQuery);
        QSignalSpy finished(&screen, &SearchScreen::searchFinished);
        // When the search started, from the last key (a quick answer can come and go
        // between two polls, so it is caught as it happens).
        QElapsedTimer sinceKey;
        // Minus one means that no search has started; the handler below records only the first
        // start.
        qint64 startedAfter = -1;
        connect(&screen, &SearchScreen::resultsChanged, this, [&] {
            if (screen.isLoading() && startedAfter < 0)
                startedAfter = sinceKey.elapsed();
        });
        // Each text is the whole field after one more key, and the timer restarts with it. Keys
        // fall at about 0, 100 and 200 ms, with checks at 100, 200 and 300, so a pause counted
        // from the first key would run out near the third check.
        for (const QString &text : {u"m"_s, u"ma"_s, u"mar"_s}) {
            screen.queryEdited(text);
            sinceKey.start();
            QTest::qWait(100);
            // A machine busy enough to stall the event loop past the pause cannot show a
            // burst of typing at all.
            if (sinceKey.elapsed() >= SearchScreen::kDebounceMs - 50)
                QSKIP("The event loop stalled for longer than the typing pause");
            QCOMPARE(startedAfter, qint64(-1));
        }
        // wait() sees only signals that arrive from now on, so one already counted is accepted
        // first.
        QVERIFY(finished.count() == 1 || finished.wait(10000));
        // The bound is well under the 300 ms pause to tolerate timer inaccuracy, yet above the 100
        // ms between keys.
        QVERIFY2(startedAfter >= 150, "searched before the pause");
        // Read before the reference search below, which asks the service as well.
        QCOMPARE(searchesLogged(), before + 1);
        const QList<MediaItem> expected = waitForTask(ApiService::instance()->search(u"mar"_s));
        QVERIFY(!expected.isEmpty());
        QCOMPARE(idsOf(screen.results()->items()), idsOf(expected));
        QCOMPARE(screen.resultsView(), SearchScreen::ResultsView::Results);
        // The plural form holds only while the catalogue has more than one match for this text; a
        // single result has its own wording.
        QCOMPARE(screen.countText(), u"%1 resultados encontrados"_s.arg(expected.size()));
    }

    void aChipSearchesAtOnce() {
        SearchScreen screen;
        screen.open();
        QSignalSpy finished(&screen, &SearchScreen::searchFinished);
        screen.queryEdited(u"a"_s);
        QVERIFY(finished.wait(10000));
        // Taken once the typed search has finished, so the difference below belongs to the chip
        // alone.
        const int before = searchesLogged();

        screen.selectType(u"series"_s);
        // Checked without returning to the event loop: the search must start inside selectType(),
        // not after a timer.
        QVERIFY(screen.isLoading());
        QVERIFY(!screen.isDebouncing());
        QVERIFY(finished.wait(10000));
        QVERIFY(screen.results()->count() > 0);
        for (const MediaItem &item : screen.results()->items())
            QCOMPARE(item.type, u"series"_s);
        QCOMPARE(searchesLogged(), before + 1);

        // The selected chip again sends nothing.
        screen.selectType(u"series"_s);
        QVERIFY(!screen.isLoading());
        QCOMPARE(searchesLogged(), before + 1);

        // With an empty query a chip clears the results without asking.
        screen.queryEdited(QString());
        // Still two, one for the typed text and one for the chip: emptying the field has not
        // finished a search of its own.
        QVERIFY(finished.count() == 2);
        // Dropping the series chip is a real change of type, unlike the repeated selection above,
        // so this goes through the empty query case.
        screen.selectType(QString());
        QCOMPARE(screen.results()->count(), 0);
        QCOMPARE(screen.resultsView(), SearchScreen::ResultsView::EmptyQuery);
        QCOMPARE(searchesLogged(), before + 1);
    }

    void blankQueriesSendNothing() {
        const int before = searchesLogged();
        SearchScreen screen;
        screen.open();
        screen.queryEdited(u"   "_s);
        // Longer than the typing pause, so a search wrongly scheduled for the spaces would have
        // been sent by now.
        QTest::qWait(500);
        QCOMPARE(searchesLogged(), before);
        QCOMPARE(screen.resultsView(), SearchScreen::ResultsView::EmptyQuery);
        QCOMPARE(screen.emptyQueryText(),
                 u"Encuentra tus títulos favoritos en el catálogo de ZENTU"_s);
    }

    void noResultsAndClearing() {
        SearchScreen screen;
        screen.open();
        QSignalSpy finished(&screen, &SearchScreen::searchFinished);
        // Needs a text that matches nothing in the server's catalogue.
        screen.queryEdited(u"qwxz"_s);
        QVERIFY(finished.wait(10000));
        QCOMPARE(screen.resultsView(), SearchScreen::ResultsView::NoResults);
        QCOMPARE(screen.noResultsText(), u"No se encontraron resultados para \"qwxz\""_s);
        QCOMPARE(screen.noResultsHint(), u"Intenta buscar con otro término o género"_s);

        screen.queryEdited(u"luna"_s);
        QVERIFY(finished.wait(10000));
        // Makes sure there is something to clear, or the final count of zero would prove nothing.
        QVERIFY(screen.results()->count() > 0);
        screen.clearQuery();
        QVERIFY(!screen.hasQuery());
        QCOMPARE(screen.resultsView(), SearchScreen::ResultsView::EmptyQuery);
        // The view changes at once, but the list may empty a little later, hence the retry.
        QTRY_COMPARE(screen.results()->count(), 0);
    }

    void kidsGetAnimatedResultsAndTheirTexts() {
        AccountProfile kids;
        kids.id = u"kids"_s;
        kids.isKids = true;
        // The profile is made active before the screen is built, so the kids variant applies from
        // the start.
        ProfileService::instance()->setActiveProfile(kids);
        SearchScreen screen;
        screen.open();
        QVERIFY(screen.isKids());
        QCOMPARE(screen.placeholderText(), u"Buscar series infantiles, animación, anime..."_s);
        QCOMPARE(screen.emptyQueryIcon(), u"sparkles"_s);
        QSignalSpy finished(&screen, &SearchScreen::searchFinished);
        screen.queryEdited(u"a"_s);
        QVERIFY(finished.wait(10000));
        // Without this an empty list would pass the loop below unchecked.
        QVERIFY(screen.results()->count() > 0);
        for (const MediaItem &item : screen.results()->items())
            QVERIFY2(item.isAnimated(), qPrintable(item.title));
        QCOMPARE(screen.countText(), u"%1 resultados encontrados (Filtro Niños activo)"_s.arg(
                                         screen.results()->count()));
        screen.queryEdited(u"qwxz"_s);
        QVERIFY(finished.wait(10000));
        QCOMPARE(screen.noResultsHint(), u"Intenta buscar con otro término de anime o animación"_s);
    }
};

// A core application without a GUI is enough, since nothing here creates a window.
QTEST_GUILESS_MAIN(TestSearchScreen)
#include "tst_SearchScreen.moc"
