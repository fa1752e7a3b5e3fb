// The home page's rows in a real window against zentu-devserver, for a signed-in viewer with
// titles to continue: rows far below the fold make their cards only when the page comes near
// them and let them go when it moves far away, the billboard turns its pages only while it can be
// seen, the mouse wheel over a row that cannot move hands itself to the page, and a change of one
// row (a history entry removed) leaves the other rows where they were.
#include "ApiConstantsTesting.h"
#include "ApiService.h"
#include "ApiTestEnvironment.h"
#include "AppWindowFixture.h"
#include "BackgroundCall.h"
#include "DevServerProcess.h"
#include "GuiTestMain.h"
#include "HomeScreen.h"
#include "IsolatedPreferences.h"
#include "LibrarySync.h"
#include "ProfileService.h"
#include "WatchHistoryService.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

// One notch of a mouse wheel (down when `notches` is positive) at a point of the window.
void turnWheel(QQuickWindow *window, QPointF at, int notches) {
    // Flickable measures wheel speed by the events' time stamps: give them real ones.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    QWheelEvent event(at, window->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    event.setTimestamp(static_cast<quint64>(clock.elapsed()) + 1000);
    QGuiApplication::sendEvent(window, &event);
    QTest::qWait(20);
}

// The horizontal list of cards inside a shelf.
QQuickItem *rowOf(QQuickItem *shelf, const QString &rowName) {
    QList<QQuickItem *> queue{shelf};
    while (!queue.isEmpty()) {
        QQuickItem *current = queue.takeFirst();
        if (current->objectName() == rowName)
            return current;
        queue += current->childItems();
    }
    return nullptr;
}

} // namespace

class TestHomeShelvesView : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    std::unique_ptr<DevServerProcess> m_server;
    std::unique_ptr<ApiTestEnvironment> m_env;
    std::unique_ptr<AppWindowFixture> m_app;

    HomeScreen *screen() const {
        QQuickItem *view = m_app->item(u"homeScreenView"_s);
        return view ? view->property("screen").value<HomeScreen *>() : nullptr;
    }

    QQuickItem *page() const { return m_app->item(u"homeLoadedView"_s); }

    qreal pageY() const { return page()->property("contentY").toReal(); }

    // Puts a shelf's row at the vertical middle of the window and gives the point over it.
    QPointF bringIntoView(QQuickItem *shelf) {
        page()->setProperty("contentY", std::max(0.0, shelf->y() - 120));
        page()->setProperty("contentY", pageY()); // settle any overshoot
        return shelf->mapToScene(QPointF(shelf->width() / 2, shelf->height() - 60));
    }

private slots:
    void initTestCase() {
        m_preferences = std::make_unique<IsolatedPreferences>();
        m_server = std::make_unique<DevServerProcess>();
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
        m_env = std::make_unique<ApiTestEnvironment>(std::chrono::seconds(10));
        ApiConstantsTesting::setBaseUrl(m_server->baseUrl());
        m_env->setToken(m_server->demoToken());

        // Two titles watched part-way: a continue-watching row shorter than the window.
        QCoro::waitFor(ProfileService::instance()->loadProfiles());
        const QList<MediaItem> movies =
            QCoro::waitFor(ApiService::instance()->getContents(u"movie"_s, 4, false));
        QVERIFY(movies.size() >= 2);
        for (int i = 0; i < 2; ++i) {
            const MediaItem &movie = movies.at(i);
            WatchHistoryService::instance()->saveProgress(
                PlaybackProgress{.mediaId = movie.id,
                                 .title = movie.title,
                                 .type = movie.type,
                                 .imageUrl = movie.imageUrl,
                                 .bannerUrl = movie.bannerUrl,
                                 .episodeTitle = std::nullopt,
                                 .rawUrl = u"raw-"_s + movie.id,
                                 .positionMillis = 600'000,
                                 .durationMillis = 5'400'000,
                                 .genres = movie.genres});
        }
        QTRY_COMPARE(BackgroundCall::inFlight(), 0);

        m_app = std::make_unique<AppWindowFixture>();
        QVERIFY(m_app->start());
        m_app->window()->resize(QSize(1280, 720));
        QTRY_COMPARE(m_app->window()->size(), QSize(1280, 720));
        // Settled: the lists synchronised and the rows loaded for them (the page is made
        // again by every load).
        QTRY_VERIFY_WITH_TIMEOUT(screen() && !screen()->isLoading() &&
                                     !LibrarySync::instance()->isSynchronising(),
                                 20000);
        QTRY_VERIFY(page());
        QTRY_COMPARE(screen()->continueWatching().size(), 2);
    }

    void cleanupTestCase() {
        m_app.reset();
        m_env.reset();
        m_server.reset();
    }

    // First: the page must not have scrolled yet.
    void rowsFarBelowMakeTheirCardsWhenThePageComesNear() {
        QCOMPARE(pageY(), 0.0);
        const qreal view = page()->height();
        // Rows that start within one and a half views of the top have cards; the rest none.
        int near = 0;
        int farBelow = 0;
        for (const QString &name : {u"recommendationsShelf"_s, u"top10Shelf"_s, u"moviesShelf"_s,
                                    u"seriesShelf"_s, u"animeShelf"_s}) {
            QQuickItem *shelf = m_app->item(name);
            QVERIFY2(shelf, qPrintable(name));
            QQuickItem *row = rowOf(shelf, u"shelfRow"_s);
            QVERIFY2(row, qPrintable(name));
            if (!shelf->isVisible())
                continue;
            if (shelf->y() < 1.5 * view - 1) {
                ++near;
                QTRY_VERIFY2(row->property("count").toInt() > 0, qPrintable(name));
            } else if (shelf->y() > 1.5 * view + 1) {
                ++farBelow;
                QVERIFY2(row->property("count").toInt() == 0, qPrintable(name));
            }
        }
        QVERIFY(near > 0);
        QVERIFY(farBelow > 0);

        // Once the page comes that near it, the last row makes its cards too.
        QQuickItem *animeShelf = m_app->item(u"animeShelf"_s);
        QQuickItem *anime = rowOf(animeShelf, u"shelfRow"_s);
        page()->setProperty("contentY", animeShelf->y() - 1.4 * view);
        QTRY_VERIFY(anime->property("count").toInt() > 0);
        // And keeps them when the page goes back up, as long as it stays within two views.
        page()->setProperty("contentY", std::max(0.0, animeShelf->y() - 1.9 * view));
        QTest::qWait(50);
        QVERIFY(anime->property("count").toInt() > 0);
    }

    // A row the page has moved far away from lets its cards, and their pictures, go; it
    // makes them again, at the same place along the row, when the page comes back. A row
    // holding the keyboard focus keeps them.
    void rowsFarAwayLetTheirCardsGoAndMakeThemAgainInPlace() {
        const qreal view = page()->height();
        QQuickItem *shelf = m_app->item(u"top10Shelf"_s);
        QVERIFY(shelf);
        QQuickItem *row = rowOf(shelf, u"shelfRow"_s);
        QVERIFY(row);
        const auto cards = [&] { return row->property("count").toInt(); };
        // Pictures drawn in the row: frames holding one, inside cards along it.
        const auto pictures = [&] {
            int drawn = 0;
            QList<QQuickItem *> queue{row};
            while (!queue.isEmpty()) {
                QQuickItem *current = queue.takeFirst();
                if (current->objectName().startsWith(u"networkImageFrame"_s) &&
                    current->property("hasImage").toBool())
                    ++drawn;
                queue += current->childItems();
            }
            return drawn;
        };

        bringIntoView(shelf);
        QTRY_VERIFY(cards() > 0);
        QTRY_VERIFY(pictures() > 0);
        row->setProperty("contentX", 250.0);
        QTRY_COMPARE(row->property("contentX").toReal(), 250.0);

        // More than a view above: the cards go.
        const qreal away = shelf->y() + shelf->height() + view + 10;
        page()->setProperty("contentY", away);
        QTRY_COMPARE(cards(), 0);
        QCOMPARE(pictures(), 0);

        // Back within half a view: the cards, their pictures and the place along the row.
        page()->setProperty("contentY", shelf->y() + shelf->height() + 0.4 * view);
        QTRY_VERIFY(cards() > 0);
        QCOMPARE(row->property("contentX").toReal(), 250.0);
        bringIntoView(shelf);
        QTRY_VERIFY(pictures() > 0);

        // A card with the keyboard focus keeps its row's cards wherever the page goes.
        QQuickItem *card = nullptr;
        QVERIFY(QMetaObject::invokeMethod(row, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, card),
                                          Q_ARG(int, 2)));
        QVERIFY(card);
        card->forceActiveFocus();
        QTRY_VERIFY(card->hasActiveFocus());
        page()->setProperty("contentY", away);
        QTest::qWait(50);
        QVERIFY(cards() > 0);
        // Once the focus moves on, they go.
        page()->forceActiveFocus();
        QTRY_COMPARE(cards(), 0);

        page()->setProperty("contentY", 0.0);
    }

    void billboardTurnsOnlyWhileItCanBeSeen() {
        QQuickItem *hero = m_app->item(u"heroBillboard"_s);
        QVERIFY(hero);
        auto *billboard = hero->property("billboard").value<QObject *>();
        QVERIFY(billboard);
        const auto turning = [&] { return billboard->property("laidOut").toBool(); };
        const qreal bottom = hero->y() + hero->height();

        page()->setProperty("contentY", 0.0);
        QTRY_VERIFY(turning());
        page()->setProperty("contentY", bottom - 10);
        QTRY_VERIFY(turning());
        page()->setProperty("contentY", bottom + 1);
        QTRY_VERIFY(!turning());
        // The beat goes on while it waits, so the next turn comes on time.
        QVERIFY(billboard->property("autoScrolling").toBool());
        page()->setProperty("contentY", 0.0);
        QTRY_VERIFY(turning());

        m_app->window()->showMinimized();
        QTRY_VERIFY(!turning());
        m_app->window()->showNormal();
        QTRY_VERIFY(turning());
        QTRY_COMPARE(m_app->window()->size(), QSize(1280, 720));
    }

    void wheelOverAShortRowScrollsThePage() {
        QQuickItem *shelf = m_app->item(u"continueWatchingShelf"_s);
        QVERIFY(shelf);
        QTRY_VERIFY(shelf->height() > 0);
        QQuickItem *row = rowOf(shelf, u"continueWatchingRow"_s);
        QVERIFY(row);
        const QPointF over = bringIntoView(shelf);
        const qreal before = pageY();
        const qreal rowBefore = row->property("contentX").toReal();
        turnWheel(m_app->window(), over, 2);
        QTRY_VERIFY(pageY() > before + 20);
        QCOMPARE(row->property("contentX").toReal(), rowBefore);
    }

    void wheelOverALongRowScrollsItToItsEndThenThePage() {
        QQuickItem *shelf = m_app->item(u"top10Shelf"_s);
        QVERIFY(shelf);
        QQuickItem *row = rowOf(shelf, u"shelfRow"_s);
        QVERIFY(row);
        const QPointF over = bringIntoView(shelf);
        const qreal pageBefore = pageY();
        const qreal start = row->property("contentX").toReal();

        // The row moves and the page stays, notch after notch, until the row's end.
        qreal last = start;
        int notches = 0;
        for (; notches < 60; ++notches) {
            turnWheel(m_app->window(), over, 1);
            const qreal now = row->property("contentX").toReal();
            if (qFuzzyCompare(now, last))
                break;
            QCOMPARE(pageY(), pageBefore);
            last = now;
        }
        QVERIFY2(notches > 1 && notches < 60, qPrintable(u"%1 notches"_s.arg(notches)));
        QVERIFY(last > start);

        // At its end the wheel goes on to the page.
        turnWheel(m_app->window(), over, 1);
        QTRY_VERIFY(pageY() > pageBefore + 20);
        QCOMPARE(row->property("contentX").toReal(), last);
    }

    void removingAHistoryEntryLeavesTheOtherRowsAlone() {
        QQuickItem *shelf = m_app->item(u"top10Shelf"_s);
        QVERIFY(shelf);
        QQuickItem *row = rowOf(shelf, u"shelfRow"_s);
        QVERIFY(row);
        bringIntoView(shelf);
        row->setProperty("contentX", 300);
        QTRY_COMPARE(row->property("contentX").toReal(), 300.0);
        QSignalSpy top10(screen(), &HomeScreen::top10ItemsChanged);
        QSignalSpy refreshed(screen(), &HomeScreen::userDataRefreshed);

        screen()->removeFromHistory(QVariant::fromValue(screen()->continueWatching().first()));
        QTRY_COMPARE(refreshed.count(), 1);
        QTRY_COMPARE(screen()->continueWatching().size(), 1);
        QTest::qWait(200);
        QCOMPARE(top10.count(), 0);
        QCOMPARE(row->property("contentX").toReal(), 300.0);
    }
};

ZENTU_GUI_TEST_MAIN(TestHomeShelvesView)
#include "tst_HomeShelvesView.moc"
