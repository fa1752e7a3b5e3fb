// The category catalogue against zentu-devserver: paging through every title of each type
// by scrolling, one request per page however many scroll events arrive, the seasons of a
// show merged across pages, genre chips, a change of type and the kids catalogue.
#include "ApiConstantsTesting.h"
#include "ApiService.h"
#include "ApiTestEnvironment.h"
#include "CategoryCatalog.h"
#include "DevServerProcess.h"
#include "IsolatedPreferences.h"
#include "ProfileService.h"
#include "TaskWaiting.h"

#include <QSet>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

class TestCategoryCatalog : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    std::unique_ptr<DevServerProcess> m_server;
    std::unique_ptr<ApiTestEnvironment> m_env;

    // Requests the server logged with this method and path (it logs paths without their
    // queries).
    int logged(const QString &request) const {
        const QStringList lines = m_server->output().split(u'\n');
        return static_cast<int>(std::count_if(lines.cbegin(), lines.cend(), [&](const QString &l) {
            return l.startsWith(request + u' ');
        }));
    }

    // The count once the lines of answers already given are written.
    int loggedSoFar(const QString &request) const {
        QTest::qWait(150);
        return logged(request);
    }

    static inline const QString kContents = QStringLiteral("GET /api/contents");

    static bool settled(const CategoryCatalog &catalog) {
        return QTest::qWaitFor([&] { return !catalog.isLoading() && !catalog.isLoadingMore(); },
                               20000);
    }

    // A viewer at the end of the grid: a burst of scroll reports while the page loads.
    static void scrollToTheEnd(CategoryCatalog &catalog) {
        for (int i = 0; i < 25; ++i)
            catalog.viewportChanged(3000 + i, 3100);
    }

    static QStringList titlesOf(const QList<MediaItem> &items) {
        QStringList titles;
        for (const MediaItem &item : items)
            titles.append(item.title);
        return titles;
    }

private slots:
    void initTestCase() {
        m_preferences = std::make_unique<IsolatedPreferences>();
        QVERIFY(m_preferences->isValid());
        m_server = std::make_unique<DevServerProcess>();
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
    }

    void init() {
        m_preferences->reset();
        m_env = std::make_unique<ApiTestEnvironment>(std::chrono::seconds(10));
        ApiConstantsTesting::setBaseUrl(m_server->baseUrl());
    }

    void cleanup() { m_env.reset(); }

    void cleanupTestCase() { m_server.reset(); }

    // Scrolling to the end again and again shows every title of the type once, in the
    // service's order, asking for each page exactly once.
    void scrollingPagesThroughEveryTitle_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("pages");
        QTest::newRow("movies") << u"movie"_s << 3;
        // 24 entries on page 1 make 18 shows: still a full page, so page 2 is asked.
        QTest::newRow("series") << u"series"_s << 2;
        QTest::newRow("anime") << u"anime"_s << 2;
    }

    void scrollingPagesThroughEveryTitle() {
        QFETCH(QString, type);
        QFETCH(int, pages);
        const QList<MediaItem> everything =
            waitForTask(ApiService::instance()->getContents(type, 100, false));
        QVERIFY(everything.size() > 0);

        const int before = loggedSoFar(kContents);
        CategoryCatalog catalog;
        catalog.setType(type);
        catalog.open();
        QVERIFY(settled(catalog));
        QVERIFY(catalog.hasMore());
        for (int page = 2; page <= pages; ++page) {
            scrollToTheEnd(catalog);
            QVERIFY(catalog.isLoadingMore());
            QCOMPARE(catalog.page(), page);
            QVERIFY(settled(catalog));
            QTRY_COMPARE(logged(kContents), before + page);
        }
        // At the end: however far the viewer scrolls, nothing more is asked.
        QVERIFY(!catalog.hasMore());
        scrollToTheEnd(catalog);
        QVERIFY(!catalog.isLoadingMore());
        QTest::qWait(200);
        QCOMPARE(logged(kContents), before + pages);
        QCOMPARE(catalog.page(), pages);
        QCOMPARE(titlesOf(catalog.items()->items()), titlesOf(everything));
        const QStringList titles = titlesOf(everything);
        QCOMPARE(QSet<QString>(titles.cbegin(), titles.cend()).size(), everything.size());
    }

    // "La isla errante" has its first season at the end of page 1 and its second at the
    // top of page 2: one card, which gains the season.
    void aShowAcrossTwoPagesIsOneCard() {
        CategoryCatalog catalog;
        catalog.setType(u"anime"_s);
        catalog.open();
        QVERIFY(settled(catalog));
        const auto indexOfIsla = [&catalog] {
            const QList<MediaItem> &items = catalog.items()->items();
            for (qsizetype i = 0; i < items.size(); ++i) {
                if (items.at(i).title == u"La isla errante")
                    return i;
            }
            return qsizetype(-1);
        };
        const qsizetype isla = indexOfIsla();
        QVERIFY(isla >= 0);
        QCOMPARE(catalog.items()->items().at(isla).seasonsTotal, 1);
        const int cards = catalog.items()->count();
        catalog.loadNextPage();
        QVERIFY(settled(catalog));
        QCOMPARE(indexOfIsla(), isla);
        QCOMPARE(catalog.items()->items().at(isla).seasonsTotal, 2);
        QCOMPARE(catalog.items()->count(), cards + 1);
    }

    void genreChips() {
        CategoryCatalog catalog;
        catalog.setType(u"movie"_s);
        catalog.open();
        QVERIFY(settled(catalog));
        QCOMPARE(catalog.genres().size(), 17);
        QCOMPARE(catalog.genres().first(), u"Todos"_s);
        catalog.loadNextPage();
        QVERIFY(settled(catalog));
        QCOMPARE(catalog.page(), 2);

        // Another chip: page 1 of that genre, with the first-page placeholder meanwhile.
        catalog.selectGenre(u"Acción"_s);
        QCOMPARE(catalog.body(), CategoryCatalog::Body::Loading);
        QCOMPARE(catalog.page(), 1);
        QVERIFY(settled(catalog));
        QVERIFY(catalog.items()->count() > 0);
        for (const MediaItem &item : catalog.items()->items())
            QVERIFY2(item.genres.contains(u"Acción"_s), qPrintable(item.title));
        const int requests = loggedSoFar(kContents);

        // The selected chip again: nothing is sent.
        catalog.selectGenre(u"Acción"_s);
        QVERIFY(!catalog.isLoading());
        QTest::qWait(200);
        QCOMPARE(logged(kContents), requests);

        // A genre with nothing of this type: the empty view quotes it.
        catalog.selectGenre(u"Documental"_s);
        QVERIFY(settled(catalog));
        const int before = loggedSoFar(kContents);
        catalog.setType(u"anime"_s);
        QCOMPARE(catalog.selectedGenre(), u"Todos"_s);
        QCOMPARE(catalog.body(), CategoryCatalog::Body::Loading);
        QVERIFY(settled(catalog));
        QCOMPARE(catalog.page(), 1);
        QVERIFY(catalog.items()->count() > 0);
        QTRY_COMPARE(logged(kContents), before + 1);
        QCOMPARE(catalog.genres().size(), 17);
    }

    void aGenreWithoutTitlesSaysSo() {
        CategoryCatalog catalog;
        catalog.setType(u"anime"_s);
        catalog.open();
        QVERIFY(settled(catalog));
        catalog.selectGenre(u"Documental"_s);
        QVERIFY(settled(catalog));
        QCOMPARE(catalog.body(), CategoryCatalog::Body::Empty);
        QCOMPARE(catalog.emptyText(), u"No se encontraron contenidos de género \"Documental\""_s);
        QVERIFY(!catalog.hasMore());
    }

    void kidsSeeOnlyAnimatedTitles() {
        AccountProfile kids;
        kids.id = u"kids"_s;
        kids.name = u"Peques"_s;
        kids.isKids = true;
        ProfileService::instance()->setActiveProfile(kids);
        CategoryCatalog catalog;
        catalog.setType(u"movie"_s);
        catalog.setTitle(u"Películas"_s);
        catalog.open();
        QVERIFY(settled(catalog));
        QVERIFY(catalog.items()->count() > 0);
        for (const MediaItem &item : catalog.items()->items())
            QVERIFY2(item.isAnimated(), qPrintable(item.title));
        QVERIFY(!catalog.hasMore());
        QCOMPARE(catalog.heading(), u"Películas Animadas"_s);
        QCOMPARE(catalog.kidsBannerText(),
                 u"Modo Niños: Mostrando únicamente contenido animado e infantil"_s);
    }
};

QTEST_GUILESS_MAIN(TestCategoryCatalog)
#include "tst_CategoryCatalog.moc"
