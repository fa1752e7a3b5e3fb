// A title's page in a real window against zentu-devserver: Tab reaches the controls in
// reading order and scrolls them into view, Enter and Space activate, Escape goes back,
// the page drags and wheels like the home screen without a scrollbar, and the header
// collapses into the pinned toolbar.
#include "ApiConstantsTesting.h"
#include "ApiService.h"
#include "ApiTestEnvironment.h"
#include "AppWindowFixture.h"
#include "DetailScreen.h"
#include "DetailTestSupport.h"
#include "DevServerProcess.h"
#include "GuiTestMain.h"
#include "HeroBillboard.h"
#include "HeroBillboardTesting.h"
#include "HomeScreen.h"
#include "IsolatedPreferences.h"
#include "NetworkImagesSettled.h"
#include "PageFlows.h"
#include "PageNavigator.h"
#include "TaskWaiting.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

class TestDetailScreenView : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    std::unique_ptr<DevServerProcess> m_server;
    std::unique_ptr<ApiTestEnvironment> m_env;
    std::unique_ptr<AppWindowFixture> m_app;

    HomeScreen *home() const {
        QQuickItem *view = m_app->item(u"homeScreenView"_s);
        return view ? view->property("screen").value<HomeScreen *>() : nullptr;
    }

    DetailScreen *detail() const {
        QQuickItem *view = m_app->item(u"detailScreenView"_s);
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

    // Opens the title's page from the home screen, as a card does, and waits for its loads.
    bool openDetail(const QString &type, const QString &title) {
        const MediaItem item = titleNamed(type, title);
        if (item.id.isEmpty())
            return false;
        home()->openDetail(QVariant::fromValue(item));
        if (!QTest::qWaitFor([&] { return detail() && detail()->isOpen(); }, 10000))
            return false;
        QSignalSpy finished(detail(), &DetailScreen::initFinished);
        // Settled: loads over, the page in place (the stack's slide done) with the keyboard.
        return finished.wait(15000) && QTest::qWaitFor([&] {
                   return !m_app->item(u"pageStack"_s)->property("busy").toBool() &&
                          m_app->window()->activeFocusItem() == m_app->item(u"detailControls"_s);
               });
    }

    void goHome() {
        PageNavigator::instance()->popToHome();
        QTRY_VERIFY(!m_app->item(u"detailScreenView"_s) ||
                    !m_app->item(u"detailScreenView"_s)->isVisible());
    }

    // What holds the keyboard now, by the name of the control it belongs to.
    QString focusedControl() const {
        for (QQuickItem *item = m_app->window()->activeFocusItem(); item;
             item = item->parentItem()) {
            if (!item->objectName().isEmpty())
                return item->objectName();
        }
        return {};
    }

    QQuickItem *page() const { return m_app->item(u"detailPage"_s); }

private slots:
    void initTestCase() {
        m_preferences = std::make_unique<IsolatedPreferences>();
        m_server = std::make_unique<DevServerProcess>();
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
        m_env = std::make_unique<ApiTestEnvironment>(std::chrono::seconds(10));
        ApiConstantsTesting::setBaseUrl(m_server->baseUrl());
        m_app = std::make_unique<AppWindowFixture>();
        QVERIFY(m_app->start());
        m_app->window()->resize(QSize(1280, 720));
        QTRY_VERIFY_WITH_TIMEOUT(home() && !home()->isLoading(), 20000);
    }

    void cleanup() {
        goHome();
        m_env->setToken(std::nullopt);
    }

    void cleanupTestCase() {
        m_app.reset();
        m_env.reset();
        m_server.reset();
    }

    // Tab goes through the back button, the two buttons, the selector and every episode
    // card in reading order, bringing each into view below the pinned toolbar.
    void tabFollowsTheReadingOrder_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("selector");
        QTest::addColumn<int>("cards");
        QTest::newRow("series with seasons")
            << u"series"_s << u"Marea alta"_s << u"seasonSelector"_s << 6;
        QTest::newRow("movie with qualities")
            << u"movie"_s << u"El eco de Marte"_s << u"qualitySelector"_s << 2;
    }

    void tabFollowsTheReadingOrder() {
        QFETCH(QString, type);
        QFETCH(QString, title);
        QFETCH(QString, selector);
        QFETCH(int, cards);
        QVERIFY(openDetail(type, title));
        QStringList expected{u"detailBack"_s, u"detailPlay"_s, u"detailWatchlist"_s, selector};
        for (int i = 0; i < cards; ++i)
            expected.append(u"episodeCard"_s);
        QStringList reached;
        for (int i = 0; i < expected.size(); ++i) {
            QTest::keyClick(m_app->window(), Qt::Key_Tab);
            reached.append(focusedControl());
            QQuickItem *focused = m_app->window()->activeFocusItem();
            QVERIFY(focused);
            // Scrolled into the part of the page the toolbar leaves visible.
            const QRectF box =
                focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
            const QRectF visible =
                page()->mapRectToScene(QRectF(0, 0, page()->width(), page()->height()));
            QVERIFY2(box.top() >= visible.top() && box.bottom() <= visible.bottom() + 0.5,
                     qPrintable(u"%1 out of view"_s.arg(reached.last())));
        }
        QCOMPARE(reached, expected);
    }

    // Enter and Space activate; without a token "Reproducir" opens sign-in; Escape goes
    // back, page by page.
    void keysActivateAndEscapeGoesBack() {
        QVERIFY(openDetail(u"series"_s, u"Marea alta"_s));
        QQuickWindow *window = m_app->window();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(focusedControl(), u"detailWatchlist"_s);
        QTest::keyClick(window, Qt::Key_Space);
        QVERIFY(detail()->isInWatchlist());
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(!detail()->isInWatchlist());

        QTest::keyClick(window, Qt::Key_Backtab);
        QCOMPARE(focusedControl(), u"detailPlay"_s);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(PageNavigator::instance()->topPage(), kLogin);
        QTRY_VERIFY(m_app->item(u"loginScreenView"_s) &&
                    m_app->item(u"loginScreenView"_s)->isVisible());
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_COMPARE(PageNavigator::instance()->topPage(), PageFlows::kTitlePage);

        m_env->setToken(m_server->demoToken());
        PushedPages pages;
        m_app->item(u"detailPlay"_s)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Enter);
        QTRY_COMPARE(PageNavigator::instance()->topPage(), kPlayer);
        QCOMPARE(pages.last(kPlayer).value(u"streamUrl"_s).toString(),
                 detail()->episodes().first().rawUrlText());
        QTRY_VERIFY(m_app->item(u"playerScreenView"_s) &&
                    m_app->item(u"playerScreenView"_s)->isVisible());
        // The page itself received what it was handed.
        QQuickItem *player = m_app->item(u"playerScreenView"_s);
        QCOMPARE(player->property("title").toString(), u"Marea alta"_s);
        QCOMPARE(player->property("streamUrl").toString(),
                 detail()->episodes().first().rawUrlText());
        QCOMPARE(player->property("hasNextEpisode").toBool(), true);
        QCOMPARE(player->property("hasPreviousEpisode").toBool(), false);
        QCOMPARE(player->property("nextEpisodeTitle").toString(), detail()->episodes().at(1).title);
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_COMPARE(PageNavigator::instance()->topPage(), PageFlows::kTitlePage);

        // Escape from the title's page itself.
        QTRY_VERIFY(m_app->item(u"detailScreenView"_s)->isVisible());
        // The keyboard is back on the button that opened the player.
        QTRY_COMPARE(focusedControl(), u"detailPlay"_s);
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_COMPARE(PageNavigator::instance()->depth(), 0);
    }

    // The season selector opens with Space, moves with the arrows and takes a choice with
    // Enter; an episode card plays with Space.
    void selectorAndCardsByKeyboard() {
        m_env->setToken(m_server->demoToken());
        QVERIFY(openDetail(u"series"_s, u"Marea alta"_s));
        QQuickWindow *window = m_app->window();
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(focusedControl(), u"seasonSelector"_s);
        QSignalSpy settled(detail(), &DetailScreen::selectionSettled);
        QTest::keyClick(window, Qt::Key_Space);
        QTest::qWait(300);
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(detail()->selectedSeasonIndex(), 1);
        QCOMPARE(detail()->episodesHeading(), u"Episodios • Temporada 2"_s);
        QVERIFY(settled.wait(15000));

        QTest::keyClick(window, Qt::Key_Tab);
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(focusedControl(), u"episodeCard"_s);
        PushedPages pages;
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_COMPARE(pages.count(kPlayer), 1);
        QCOMPARE(pages.last(kPlayer).value(u"episodeTitle"_s).toString(),
                 detail()->episodes().at(1).title);
        QCOMPARE(pages.last(kPlayer).value(u"hasPreviousEpisode"_s).toBool(), true);
    }

    // Once its pictures are in, the page draws nothing while nothing changes.
    void idlePageDrawsNothing() {
        // The home page's banner below turns its pages often; covered, it must hold still.
        QList<QQuickItem *> items{m_app->window()->contentItem()};
        while (!items.isEmpty()) {
            QQuickItem *item = items.takeFirst();
            for (HeroBillboard *billboard :
                 item->findChildren<HeroBillboard *>(Qt::FindDirectChildrenOnly))
                HeroBillboardTesting::setAutoScrollInterval(*billboard, 200);
            items += item->childItems();
        }
        QVERIFY(openDetail(u"series"_s, u"Marea alta"_s));
        QTRY_VERIFY_WITH_TIMEOUT(networkImagesSettled(m_app->window()), 30000);
        // Fades, the stack's slide and a banner page turn under way end (later on a busy
        // machine); from then on, a second and a half without a single frame.
        int lastCount = -1;
        for (int attempt = 0; attempt < 10 && lastCount != 0; ++attempt) {
            QSignalSpy frames(m_app->window(), &QQuickWindow::frameSwapped);
            QTest::qWait(1500);
            lastCount = static_cast<int>(frames.count());
        }
        QCOMPARE(lastCount, 0);
    }

    // The wheel and a drag move the page; the header collapses into the pinned toolbar and
    // stretches when pulled past the top; no scrollbar anywhere.
    void scrollsLikeTheHomeScreen() {
        QVERIFY(openDetail(u"series"_s, u"Marea alta"_s));
        QQuickItem *flick = page();
        QQuickItem *header = m_app->item(u"detailHeader"_s);
        QQuickItem *toolbar = m_app->item(u"detailToolbar"_s);
        QVERIFY(flick && header && toolbar);
        const qreal resting = header->height();
        QCOMPARE(resting, 396.0);
        QVERIFY(!toolbar->isVisible());

        const QPoint centre(640, 400);
        QWheelEvent wheel(centre, m_app->window()->mapToGlobal(centre), QPoint(), QPoint(0, -360),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(m_app->window(), &wheel);
        QTRY_VERIFY(flick->property("contentY").toReal() > 100);
        QTRY_VERIFY(!flick->property("moving").toBool());

        const qreal before = flick->property("contentY").toReal();
        QPoint at(640, 600);
        QTest::mousePress(m_app->window(), Qt::LeftButton, {}, at);
        for (int moved = 0; moved < 300; moved += 20) {
            at.ry() -= 20;
            QTest::mouseMove(m_app->window(), at, 16);
        }
        QTest::mouseRelease(m_app->window(), Qt::LeftButton, {}, at, 16);
        QTRY_VERIFY(flick->property("contentY").toReal() > before + 150);
        QTRY_VERIFY(!flick->property("moving").toBool());
        QTRY_COMPARE(header->height(), 56.0);
        QVERIFY(toolbar->isVisible());
        QCOMPARE(toolbar->opacity(), 1.0);

        flick->setProperty("contentY", -60);
        QCOMPARE(header->height(), resting + 60);
        flick->setProperty("contentY", 0);

        QList<QQuickItem *> queue{m_app->item(u"detailScreenView"_s)};
        while (!queue.isEmpty()) {
            QQuickItem *item = queue.takeFirst();
            const QByteArray kind = item->metaObject()->className();
            QVERIFY2(!kind.contains("ScrollBar") && !kind.contains("ScrollIndicator"),
                     kind.constData());
            queue += item->childItems();
        }
    }
};

ZENTU_GUI_TEST_MAIN(TestDetailScreenView)
#include "tst_DetailScreenView.moc"
