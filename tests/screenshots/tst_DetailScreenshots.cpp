// Renders a title's page to PNG files in <build>/screenshots against zentu-devserver: a
// movie in parts, a series with seasons (its top and its episode thumbnails), the loading
// state and a title already "En Mi Lista", at 1280x720, 1920x1080 and 700x800 (and the
// compact episode cards of a 440-wide window).
#include "ApiConstantsTesting.h"
#include "ApiService.h"
#include "ApiTestEnvironment.h"
#include "AppWindowFixture.h"
#include "DetailScreen.h"
#include "DevServerProcess.h"
#include "GuiTestMain.h"
#include "HomeScreen.h"
#include "IsolatedPreferences.h"
#include "NetworkImagesSettled.h"
#include "TaskWaiting.h"
#include "TestPaths.h"
#include "WatchlistService.h"

#include <QDir>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

const QList<QSize> kSizes{QSize(1280, 720), QSize(1920, 1080), QSize(700, 800)};

} // namespace

class TestDetailScreenshots : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    std::unique_ptr<DevServerProcess> m_server;
    std::unique_ptr<ApiTestEnvironment> m_env;
    QDir m_out;

    static HomeScreen *homeOf(const AppWindowFixture &app) {
        QQuickItem *view = app.item(u"homeScreenView"_s);
        return view ? view->property("screen").value<HomeScreen *>() : nullptr;
    }

    static DetailScreen *detailOf(const AppWindowFixture &app) {
        QQuickItem *view = app.item(u"detailScreenView"_s);
        return view ? view->property("screen").value<DetailScreen *>() : nullptr;
    }

    static MediaItem titleNamed(const QString &type, const QString &title) {
        const QList<MediaItem> items =
            waitForTask(ApiService::instance()->getContents(type, 100, false));
        for (const MediaItem &item : items) {
            if (item.title == title)
                return item;
        }
        return {};
    }

    static void resizeTo(AppWindowFixture &app, const QSize &size) {
        app.window()->setMinimumSize(QSize(320, 320));
        app.window()->resize(size);
        QTRY_COMPARE(app.window()->size(), size);
    }

    void save(AppWindowFixture &app, const QString &name, int settleMs = 700) {
        QTest::qWait(settleMs);
        const QImage image = app.window()->grabWindow();
        QVERIFY(!image.isNull());
        const QString file = m_out.filePath(
            u"%1-%2x%3.png"_s.arg(name).arg(app.window()->width()).arg(app.window()->height()));
        QVERIFY2(image.save(file), qPrintable(file));
    }

    // The app with the home page, then the title's page opened from it as a card does.
    static bool openTitle(AppWindowFixture &app, const MediaItem &item, bool waitForLoads = true) {
        if (!app.start())
            return false;
        if (!QTest::qWaitFor([&] { return homeOf(app) && !homeOf(app)->isLoading(); }, 30000))
            return false;
        homeOf(app)->openDetail(QVariant::fromValue(item));
        if (!QTest::qWaitFor([&] { return detailOf(app) && detailOf(app)->isOpen(); }, 10000))
            return false;
        if (!waitForLoads)
            return true;
        QSignalSpy finished(detailOf(app), &DetailScreen::initFinished);
        return finished.count() > 0 || finished.wait(15000);
    }

    // Every size: the page's top, and (when a list is named) scrolled to that list.
    void renderTitle(AppWindowFixture &app, const QString &name, const QString &list,
                     const QList<QSize> &sizes = kSizes) {
        for (const QSize &size : sizes) {
            resizeTo(app, size);
            // The pointer out of the way of the cards.
            QTest::mouseMove(app.window(), QPoint(size.width() - 4, size.height() - 4));
            QQuickItem *page = app.item(u"detailPage"_s);
            QVERIFY(page);
            page->setProperty("contentY", 0);
            QTest::qWait(400);
            QTRY_VERIFY_WITH_TIMEOUT(networkImagesSettled(app.window()), 30000);
            save(app, name);
            if (list.isEmpty())
                continue;
            QQuickItem *target = app.item(list);
            QVERIFY(target);
            const qreal top =
                target
                    ->mapToItem(page->property("contentItem").value<QQuickItem *>(), QPointF(0, 0))
                    .y();
            const qreal end = page->property("contentHeight").toReal() - page->height();
            page->setProperty("contentY", std::min(top - 80, end));
            QTest::qWait(400);
            QTRY_VERIFY_WITH_TIMEOUT(networkImagesSettled(app.window()), 30000);
            save(app, name + u"-list"_s);
        }
    }

private slots:
    void initTestCase() {
        m_out.setPath((binaryDir().isEmpty() ? QDir::currentPath() : binaryDir()) +
                      u"/screenshots"_s);
        QVERIFY(m_out.mkpath(u"."_s));
        m_preferences = std::make_unique<IsolatedPreferences>();
        m_server = std::make_unique<DevServerProcess>();
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
    }

    void init() {
        m_preferences->reset();
        m_env = std::make_unique<ApiTestEnvironment>(std::chrono::seconds(10));
        ApiConstantsTesting::setBaseUrl(m_server->baseUrl());
    }

    void cleanup() { m_env.reset(); }

    // Three parts named by the service, with their thumbnails.
    void movieInParts() {
        const MediaItem movie = titleNamed(u"movie"_s, u"Los años del río"_s);
        QVERIFY(!movie.id.isEmpty());
        AppWindowFixture app;
        QVERIFY(openTitle(app, movie));
        renderTitle(app, u"detail-movie-parts"_s, u"episodeList"_s);
    }

    // Three seasons (the selector), six episodes with thumbnails; also the compact cards.
    void seriesWithSeasons() {
        const MediaItem series = titleNamed(u"series"_s, u"Marea alta"_s);
        QVERIFY(!series.id.isEmpty());
        AppWindowFixture app;
        QVERIFY(openTitle(app, series));
        QSignalSpy settled(detailOf(app), &DetailScreen::selectionSettled);
        detailOf(app)->selectSeason(1);
        QVERIFY(settled.wait(15000));
        renderTitle(app, u"detail-series"_s, u"episodeList"_s);
        renderTitle(app, u"detail-series-compact"_s, u"episodeList"_s, {QSize(440, 820)});
    }

    // The season selector's list open over the page.
    void seasonSelectorOpen() {
        const MediaItem series = titleNamed(u"series"_s, u"Marea alta"_s);
        AppWindowFixture app;
        QVERIFY(openTitle(app, series));
        resizeTo(app, QSize(1280, 720));
        QQuickItem *page = app.item(u"detailPage"_s);
        QQuickItem *selector = app.item(u"seasonSelector"_s);
        QVERIFY(page && selector);
        page->setProperty("contentY", 260);
        auto *box = selector->property("box").value<QQuickItem *>();
        QVERIFY(box);
        box->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(app.window(), Qt::Key_Space);
        QTest::keyClick(app.window(), Qt::Key_Down);
        QTRY_VERIFY_WITH_TIMEOUT(networkImagesSettled(app.window()), 30000);
        save(app, u"detail-season-selector"_s);
    }

    // Seasons and episodes never come: the placeholder list under the real header.
    void loading() {
        MediaItem series = titleNamed(u"series"_s, u"Estación Polar"_s);
        QVERIFY(!series.id.isEmpty());
        series.partes.reset();
        series.seasons.reset();
        // Pictures still come from the development service; the catalogue never answers.
        m_env->server().setHandler(
            [](const RecordedRequest &) { return ScriptedResponse::neverAnswer(); });
        AppWindowFixture app;
        QVERIFY(app.start());
        QTRY_VERIFY_WITH_TIMEOUT(homeOf(app) && !homeOf(app)->isLoading(), 30000);
        ApiConstantsTesting::setBaseUrl(m_env->server().baseUrl());
        m_env->setRequestTimeout(std::chrono::minutes(5));
        homeOf(app)->openDetail(QVariant::fromValue(series));
        QTRY_VERIFY(detailOf(app) && detailOf(app)->isLoadingEpisodes());
        renderTitle(app, u"detail-loading"_s, u"episodeSkeleton"_s);
        ApiConstantsTesting::setBaseUrl(m_server->baseUrl());
    }

    // A movie with two qualities already in the viewer's list.
    void inMyList() {
        const MediaItem movie = titleNamed(u"movie"_s, u"El eco de Marte"_s);
        QVERIFY(!movie.id.isEmpty());
        WatchlistService::instance()->addToWatchlist(movie);
        AppWindowFixture app;
        QVERIFY(openTitle(app, movie));
        QVERIFY(detailOf(app)->isInWatchlist());
        // The keyboard on the watchlist button, to show its ring.
        app.item(u"detailWatchlist"_s)->forceActiveFocus(Qt::TabFocusReason);
        renderTitle(app, u"detail-in-my-list"_s, QString());
    }
};

ZENTU_GUI_TEST_MAIN(TestDetailScreenshots)
#include "tst_DetailScreenshots.moc"
