// The search page's logic against scripted servers: the exact request, answers that arrive
// after the query changed, a search that cannot reach the service, and closing.
#include "ApiTestEnvironment.h"
#include "IsolatedPreferences.h"
#include "ProfileService.h"
#include "SearchScreen.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

// Two results titled after the query: one animated, one not.
ScriptedResponse resultsFor(const RecordedRequest &request) {
    const QString q =
        QUrlQuery(QString::fromUtf8(request.query)).queryItemValue(u"q"_s, QUrl::FullyDecoded);
    const QByteArray title = q.toUtf8();
    return ScriptedResponse::json(
        200, "{\"results\": [{\"_id\": \"" + title + "-1\", \"title\": \"" + title +
                 " uno\", \"type\": \"movie\", \"genres\": [\"Drama\"]}, {\"_id\": \"" + title +
                 "-2\", \"title\": \"" + title +
                 " dos\", \"type\": \"anime\", \"genres\": [\"Animación\"]}]}");
}

QString firstTitle(const SearchScreen &screen) {
    return screen.results()->count() ? screen.results()->items().first().title : QString();
}

} // namespace

class TestSearchScreenScripted : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    std::unique_ptr<ApiTestEnvironment> m_env;

    int searches() const { return m_env->server().requestCount(); }

private slots:
    void initTestCase() {
        m_preferences = std::make_unique<IsolatedPreferences>();
        QVERIFY(m_preferences->isValid());
    }

    void init() {
        m_preferences->reset();
        m_env = std::make_unique<ApiTestEnvironment>();
        QVERIFY(m_env->isReady());
        m_env->server().setHandler(resultsFor);
    }

    void cleanup() { m_env.reset(); }

    void theRequestCarriesQueryTypeAndKids() {
        AccountProfile kids;
        kids.id = u"k"_s;
        kids.isKids = true;
        ProfileService::instance()->setActiveProfile(kids);
        SearchScreen screen;
        screen.open();
        screen.queryEdited(u"  niño & co "_s);
        QSignalSpy finished(&screen, &SearchScreen::searchFinished);
        QVERIFY(finished.wait(3000));
        screen.selectType(u"anime"_s);
        QVERIFY(finished.wait(3000));
        QCOMPARE(searches(), 2);
        const RecordedRequest request = m_env->server().lastRequest();
        QCOMPARE(request.path, QByteArray("/api/search"));
        const QUrlQuery query(QString::fromUtf8(request.query));
        QCOMPARE(query.queryItemValue(u"q"_s, QUrl::FullyDecoded), u"niño & co"_s);
        QCOMPARE(query.queryItemValue(u"type"_s), u"anime"_s);
        QCOMPARE(query.queryItemValue(u"kids"_s), u"true"_s);
        // The live-action result is filtered out again; the count says the filter is on.
        QCOMPARE(screen.results()->count(), 1);
        QCOMPARE(screen.countText(), u"1 resultado encontrado (Filtro Niños activo)"_s);
        QCOMPARE(screen.resultsView(), SearchScreen::ResultsView::Results);
    }

    // Before the first search has been sent (the pause after typing), nothing can be said
    // to be missing: the page waits; once the service answered with nothing, it says so.
    void noResultsOnlyOnceAnswered() {
        m_env->server().setHandler([](const RecordedRequest &) {
            return ScriptedResponse::json(200, R"({"results": []})");
        });
        SearchScreen screen;
        screen.open();
        QSignalSpy finished(&screen, &SearchScreen::searchFinished);
        screen.queryEdited(u"a"_s);
        QCOMPARE(searches(), 0);
        QCOMPARE(screen.resultsView(), SearchScreen::ResultsView::Loading);
        QVERIFY(finished.wait(3000));
        QCOMPARE(searches(), 1);
        QCOMPARE(screen.resultsView(), SearchScreen::ResultsView::NoResults);
        QCOMPARE(screen.noResultsText(), u"No se encontraron resultados para \"a\""_s);
    }

    // "lento" is asked first and answers after "rápido": its results never show.
    void aSearchAnsweredLateIsDropped() {
        m_env->server().setHandler([](const RecordedRequest &request) {
            ScriptedResponse response = resultsFor(request);
            if (request.query.contains("lento"))
                response.withDelay(800);
            return response;
        });
        SearchScreen screen;
        screen.open();
        QSignalSpy finished(&screen, &SearchScreen::searchFinished);
        screen.queryEdited(u"lento"_s);
        QTRY_COMPARE(searches(), 1);
        QVERIFY(screen.isLoading());
        screen.queryEdited(u"rápido"_s);
        QVERIFY(finished.wait(3000));
        QCOMPARE(firstTitle(screen), u"rápido uno"_s);
        QTest::qWait(1000);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(firstTitle(screen), u"rápido uno"_s);
        QVERIFY(!screen.isLoading());
    }

    // The viewer types on while the search for the earlier text is on its way: that answer
    // is for a text no longer in the field, so the page keeps loading until the new text's
    // own search answers.
    void anAnswerForAnEarlierTextIsDropped() {
        m_env->server().setHandler(
            [](const RecordedRequest &request) { return resultsFor(request).withDelay(100); });
        SearchScreen screen;
        screen.open();
        QSignalSpy finished(&screen, &SearchScreen::searchFinished);
        screen.queryEdited(u"uno"_s);
        QTRY_COMPARE(searches(), 1);
        screen.queryEdited(u"unos"_s);
        QVERIFY(finished.wait(3000));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(firstTitle(screen), u"unos uno"_s);
        QCOMPARE(searches(), 2);
    }

    // The field emptied while a search is on its way: the hint stays, the late answer is
    // dropped and nothing is left loading.
    void emptyingTheFieldDropsTheSearchOnItsWay() {
        m_env->server().setHandler(
            [](const RecordedRequest &request) { return resultsFor(request).withDelay(600); });
        SearchScreen screen;
        screen.open();
        screen.queryEdited(u"algo"_s);
        QTRY_COMPARE(searches(), 1);
        screen.clearQuery();
        QCOMPARE(screen.resultsView(), SearchScreen::ResultsView::Loading);
        QTRY_VERIFY(!screen.isLoading());
        QTest::qWait(800);
        QCOMPARE(screen.resultsView(), SearchScreen::ResultsView::EmptyQuery);
        QCOMPARE(screen.results()->count(), 0);
        QCOMPARE(searches(), 1);
    }

    void aSearchThatFailsSaysSo_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("closeConnection");
        QTest::newRow("500") << 500 << false;
        QTest::newRow("connection closed") << 0 << true;
    }

    void aSearchThatFailsSaysSo() {
        QFETCH(int, status);
        QFETCH(bool, closeConnection);
        bool down = true;
        m_env->server().setHandler([&](const RecordedRequest &request) {
            if (!down)
                return resultsFor(request);
            return closeConnection ? ScriptedResponse::closeConnection()
                                   : ScriptedResponse::json(status, R"({"error": "down"})");
        });
        SearchScreen screen;
        screen.open();
        QSignalSpy finished(&screen, &SearchScreen::searchFinished);
        screen.queryEdited(u"mar"_s);
        QVERIFY(finished.wait(3000));
        QVERIFY(screen.searchFailed());
        QCOMPARE(screen.resultsView(), SearchScreen::ResultsView::Failed);
        down = false;
        screen.retry();
        QVERIFY(screen.isLoading());
        QVERIFY(finished.wait(3000));
        QCOMPARE(screen.resultsView(), SearchScreen::ResultsView::Results);
        QCOMPARE(screen.countText(), u"2 resultados encontrados"_s);
    }

    void closingCancelsAndDrops() {
        SearchScreen screen;
        screen.open();
        screen.queryEdited(u"pendiente"_s);
        QVERIFY(screen.isDebouncing());
        screen.close();
        QVERIFY(!screen.isDebouncing());
        QTest::qWait(500);
        QCOMPARE(searches(), 0);

        m_env->server().setHandler(
            [](const RecordedRequest &request) { return resultsFor(request).withDelay(300); });
        SearchScreen other;
        other.open();
        other.queryEdited(u"tarde"_s);
        QTRY_COMPARE(searches(), 1);
        other.close();
        QTest::qWait(600);
        QCOMPARE(other.results()->count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSearchScreenScripted)
#include "tst_SearchScreenScripted.moc"
