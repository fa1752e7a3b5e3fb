// The top and bottom navigation bars and the continue-watching shelf in a real window:
// what each shows for guest, account and profile, and what taps and keys report.
#include "AccountProfile.h"
#include "AppStartup.h"
#include "GuiTestMain.h"
#include "IsolatedPreferences.h"
#include "ProfileService.h"
#include "UserProfile.h"
#include "WatchHistoryItem.h"

#include "ZentuQmlModule.h"
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

ZENTU_IMPORT_QML_MODULE

using zentu::AccountProfile;
using zentu::ProfileService;
using zentu::UserProfile;
using zentu::WatchHistoryItem;

// Each test function, and each data row, gets a new engine and window from init(), so item
// properties, focus and pointer state do not leak between them. Items are found by objectName, and
// their state is read through properties because their types are written in QML.
class TestNavigationBars : public QObject {
    Q_OBJECT

    static constexpr const char *kScene = R"(
        import QtQuick
        import Zentu
        Window {
            width: 1280; height: 720; visible: true; color: "black"
            Rectangle { id: backdrop; anchors.fill: parent; color: "#1C2A44" }
            GlassNavigationBar {
                objectName: "topBar"; width: parent.width; backdrop: backdrop
            }
            ContinueWatchingShelf { objectName: "shelf"; y: 120; width: parent.width }
            GlassBottomNavigationBar {
                objectName: "bottomBar"; width: parent.width; anchors.bottom: parent.bottom
                backdrop: backdrop
            }
        }
    )";

    zentu::test::IsolatedPreferences m_preferences;
    // Declared before m_window so that the window, whose objects depend on the engine, is
    // destroyed first.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;

    // The leftmost match, or null when there is none, because value() gives a default for a
    // missing index.
    QQuickItem *item(const QString &name) const { return items(name).value(0); }

    // Every visible-tree item with this objectName, left to right.
    QList<QQuickItem *> items(const QString &name) const {
        // Walks the visual tree breadth first through childItems. Items made by a Repeater or view
        // are visual children but need not be QObject children, so findChild could miss them.
        // Hidden items are included, which is why tests ask shown() as well.
        QList<QQuickItem *> found;
        QList<QQuickItem *> queue{m_window->contentItem()};
        while (!queue.isEmpty()) {
            QQuickItem *current = queue.takeFirst();
            if (current->objectName() == name) {
                found.append(current);
            }
            queue += current->childItems();
        }
        // Tree order need not match screen order. Sorting by scene x is what lets the tests treat
        // index 0 as the leftmost card.
        std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene(QPointF()).x() < b->mapToScene(QPointF()).x();
        });
        return found;
    }

    // Scene coordinates serve as window positions for the QTest mouse functions.
    static QPoint centerOf(const QQuickItem *item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    QQuickItem *topBar() const { return item(QStringLiteral("topBar")); }
    QQuickItem *shelf() const { return item(QStringLiteral("shelf")); }

    // A missing item counts as not shown, so !shown(...) holds both for a hidden item and for one
    // that was never created. isVisible() also turns false when a parent is hidden.
    static bool shown(const QQuickItem *item) { return item && item->isVisible(); }

    // A failed QVERIFY leaves just this helper: the test is marked as failed, but the caller
    // carries on with its next line.
    void click(QQuickItem *target) {
        QVERIFY(target);
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centerOf(target));
    }

    // Hand-made events, because the QTest key functions cannot mark a key as auto-repeated. They
    // are delivered before sendEvent returns, so signals can be counted right away.
    void sendKey(Qt::Key key, bool autoRepeat) {
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, autoRepeat);
        QCoreApplication::sendEvent(m_window.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text, autoRepeat);
        QCoreApplication::sendEvent(m_window.get(), &release);
    }

    // The first name differs from the username by its accent, so a test can tell which of the two
    // the avatar is given.
    static UserProfile account() {
        UserProfile user;
        user.firstName = QStringLiteral("lucía");
        user.username = QStringLiteral("lucia");
        return user;
    }

    // The flag also picks the name and the avatar id, so a switch between the two kinds shows up
    // in several properties at once.
    static AccountProfile profile(const QString &id, bool kids) {
        AccountProfile p;
        p.id = id;
        p.name = kids ? QStringLiteral("Peques") : QStringLiteral("Ana");
        p.avatar = kids ? QStringLiteral("kids_sparkle") : QStringLiteral("bastet_pink");
        p.isKids = kids;
        return p;
    }

    // Three entries for three cases: a movie with 45 of 60 minutes left, an episode with its own
    // title, and an entry without a duration. Their ids m1, s1 and a1 tell the tests which card
    // sent a signal.
    static QVariantList historyEntries() {
        WatchHistoryItem movie;
        movie.mediaId = QStringLiteral("m1");
        movie.title = QStringLiteral("Dune: Parte Dos");
        movie.positionMillis = 15 * 60'000;
        movie.durationMillis = 60 * 60'000;
        WatchHistoryItem episode;
        episode.mediaId = QStringLiteral("s1");
        episode.title = QStringLiteral("Arcane");
        episode.type = QStringLiteral("series");
        episode.episodeTitle = QStringLiteral("T2 · E3 · El precio");
        episode.positionMillis = 60'000;
        episode.durationMillis = 40 * 60'000;
        WatchHistoryItem unknown;
        unknown.mediaId = QStringLiteral("a1");
        unknown.title = QStringLiteral("Frieren");
        unknown.type = QStringLiteral("anime");
        unknown.positionMillis = 5 * 60'000;
        return {QVariant::fromValue(movie), QVariant::fromValue(episode),
                QVariant::fromValue(unknown)};
    }

    // Waits until all three cards exist, since they may be created after the property is set.
    // Tests that use cards call this first.
    void showEntries() {
        shelf()->setProperty("items", historyEntries());
        QTRY_COMPARE(items(QStringLiteral("continueCard")).size(), 3);
        // Park the pointer away from every card.
        QTest::mouseMove(m_window.get(), QPoint(5, 400));
    }

private slots:
    // If the isolated preferences could not be set up, the run stops here before a test can touch
    // stored settings.
    void initTestCase() { QVERIFY(m_preferences.isValid()); }

    // Preferences are reset before the engine is prepared, so what gets built afterwards starts
    // from the reset state. The window has to be exposed before mouse events can reach its items.
    void init() {
        m_preferences.reset();
        m_engine = std::make_unique<QQmlEngine>();
        zentu::AppStartup::prepareEngine(*m_engine);
        QQmlComponent component(m_engine.get());
        component.setData(kScene, QUrl(QStringLiteral("qrc:/navigation-test.qml")));
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(m_window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup() {
        // The window goes first, while the engine its QML objects belong to still exists.
        m_window.reset();
        m_engine.reset();
    }

    void compactBarShowsNoTabs_data() {
        QTest::addColumn<bool>("compact");
        QTest::newRow("wide") << false;
        QTest::newRow("compact") << true;
    }

    void compactBarShowsNoTabs() {
        QFETCH(bool, compact);
        topBar()->setProperty("isCompact", compact);
        // The height is the same in both forms; compact mode changes what the bar shows, not the
        // space it takes.
        QCOMPARE(topBar()->height(), 72.0);
        for (int i = 0; i < 4; ++i) {
            // Comparing with !compact checks both rows: tabs shown when wide, and hidden or absent
            // when compact.
            QCOMPARE(shown(item(QStringLiteral("navTab%1").arg(i))), !compact);
        }
        QVERIFY(shown(item(QStringLiteral("navSearch"))));
        QQuickItem *login = item(QStringLiteral("navLogin"));
        QVERIFY(shown(login));
        // Compact sign-in is the bare 38 px circle; wide, the pill with its text.
        QCOMPARE(login->width() == 38.0, compact);
        QCOMPARE(login->property("label").toString(),
                 compact ? QString() : QStringLiteral("Iniciar Sesión"));
    }

    void tabsInOrder() {
        const QStringList labels{QStringLiteral("Inicio"), QStringLiteral("Películas"),
                                 QStringLiteral("Series"), QStringLiteral("Anime")};
        // Both bars have to use the same labels in the same order, since an index reported by
        // either must mean the same tab.
        for (int i = 0; i < labels.size(); ++i) {
            QCOMPARE(item(QStringLiteral("navTab%1").arg(i))->property("label").toString(),
                     labels[i]);
            QCOMPARE(item(QStringLiteral("bottomTab%1").arg(i))->property("label").toString(),
                     labels[i]);
        }
        const QList<QQuickItem *> bottom = {item(QStringLiteral("bottomTab0")),
                                            item(QStringLiteral("bottomTab3"))};
        // The four tabs share the full width: 1280 / 4 = 320 each.
        QCOMPARE(bottom[0]->width(), m_window->width() / 4.0);
        QVERIFY(bottom[0]->mapToScene(QPointF()).x() < bottom[1]->mapToScene(QPointF()).x());
    }

    // Every tap reports its index, the selected tab's too; the bars never change the
    // selection themselves.
    void tapsReportEveryTab_data() {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("top") << "topBar"
                             << "navTab";
        QTest::newRow("bottom") << "bottomBar"
                                << "bottomTab";
    }

    void tapsReportEveryTab() {
        QFETCH(QString, bar);
        QFETCH(QString, prefix);
        QQuickItem *barItem = item(bar);
        // Set up front so that the first two taps hit the tab that is already selected.
        barItem->setProperty("selectedIndex", 2);
        QSignalSpy spy(barItem, SIGNAL(tabSelected(int)));
        click(item(prefix + QLatin1Char('2')));
        click(item(prefix + QLatin1Char('2')));
        click(item(prefix + QLatin1Char('0')));
        click(item(prefix + QLatin1Char('3')));
        // Four taps, four signals: the second tap on tab 2 is reported again and not swallowed as
        // a duplicate.
        QCOMPARE(spy.size(), 4);
        QCOMPARE(spy[0][0].toInt(), 2);
        QCOMPARE(spy[1][0].toInt(), 2);
        QCOMPARE(spy[2][0].toInt(), 0);
        QCOMPARE(spy[3][0].toInt(), 3);
        // Still 2 after taps on 0 and 3. The owner has to set selectedIndex in answer to the
        // signal, or the highlight stays where it was.
        QCOMPARE(barItem->property("selectedIndex").toInt(), 2);
        QVERIFY(item(prefix + QLatin1Char('2'))->property("selected").toBool());
        QVERIFY(!item(prefix + QLatin1Char('0'))->property("selected").toBool());
    }

    void guestSignsInAccountOpensProfile() {
        // The spies use string signatures because these signals are declared in QML and have no
        // C++ member to point to.
        QSignalSpy login(topBar(), SIGNAL(login()));
        QSignalSpy profileSpy(topBar(), SIGNAL(profile()));
        QSignalSpy search(topBar(), SIGNAL(search()));
        QVERIFY(shown(item(QStringLiteral("navLogin"))));
        QVERIFY(!shown(item(QStringLiteral("navAvatar"))));
        click(item(QStringLiteral("navLogin")));
        click(item(QStringLiteral("navSearch")));
        QCOMPARE(login.size(), 1);
        QCOMPARE(search.size(), 1);

        topBar()->setProperty("user", QVariant::fromValue(account()));
        QQuickItem *avatar = item(QStringLiteral("navAvatar"));
        // Waits, since the bar may need the event loop to react to the new user.
        QTRY_VERIFY(shown(avatar));
        QVERIFY(!shown(item(QStringLiteral("navLogin"))));
        // No active profile: the account's own avatar, with its initial.
        QCOMPARE(avatar->property("kind").toString(), QStringLiteral("account"));
        QQuickItem *userAvatar = item(QStringLiteral("navUserAvatar"));
        QCOMPARE(userAvatar->property("radius").toReal(), 15.0);
        // The name passed on is the first name with its accent, not the username "lucia".
        QCOMPARE(userAvatar->property("name").toString(), QStringLiteral("lucía"));
        click(avatar);
        QCOMPARE(profileSpy.size(), 1);
        // The login count has not moved, so the click on the avatar did not also count as a
        // sign-in.
        QCOMPARE(login.size(), 1);

        // Signing out in the owner brings the sign-in button back.
        topBar()->setProperty("user", QVariant());
        QTRY_VERIFY(shown(item(QStringLiteral("navLogin"))));
    }

    // A profile switched elsewhere (straight on the service) redraws the avatar and the
    // kids chip; the bar's owner is not involved.
    void followsTheActiveProfile_data() {
        // The chip is expected for a kids profile on a wide bar; the compact bar leaves it out.
        QTest::addColumn<bool>("kids");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("chip");
        QTest::newRow("adult") << false << false << false;
        QTest::newRow("kids") << true << false << true;
        QTest::newRow("kids, compact bar") << true << true << false;
    }

    void followsTheActiveProfile() {
        QFETCH(bool, kids);
        QFETCH(bool, compact);
        QFETCH(bool, chip);
        topBar()->setProperty("isCompact", compact);
        topBar()->setProperty("user", QVariant::fromValue(account()));
        QQuickItem *avatar = item(QStringLiteral("navAvatar"));
        QTRY_VERIFY(shown(avatar));
        // Signed in but without an active profile, so there is no chip yet.
        QVERIFY(!shown(item(QStringLiteral("navKidsChip"))));

        ProfileService::instance()->setActiveProfile(profile(QStringLiteral("p1"), kids));
        // The switch reaches the bar through the service and not through a property set here, so
        // the test waits for the avatar to change from "account" to "profile".
        QTRY_COMPARE(avatar->property("kind").toString(), QStringLiteral("profile"));
        QQuickItem *drawn = item(QStringLiteral("navProfileAvatar"));
        QVERIFY(shown(drawn));
        QCOMPARE(drawn->property("size").toReal(), 38.0);
        QCOMPARE(drawn->property("avatarId").toString(),
                 kids ? QStringLiteral("kids_sparkle") : QStringLiteral("bastet_pink"));
        // In this bar the selected look follows the kids flag, so an adult profile is drawn
        // without it.
        QCOMPARE(drawn->property("isSelected").toBool(), kids);
        QCOMPARE(shown(item(QStringLiteral("navKidsChip"))), chip);

        // And back to the other kind of profile.
        ProfileService::instance()->setActiveProfile(profile(QStringLiteral("p2"), !kids));
        // Reads the item found before the switch, so the avatar has to be updated in place; if it
        // were replaced, this pointer would dangle.
        QTRY_COMPARE(drawn->property("isSelected").toBool(), !kids);
        // The second profile has the opposite flag: after the adult row a kids profile is active,
        // and its chip shows as long as the bar is not compact.
        QCOMPARE(shown(item(QStringLiteral("navKidsChip"))), !kids && !compact);
    }

    // An empty shelf must have height 0 as well as be hidden, or a layout based on its height
    // would keep a gap. The end of the test checks that the space is given back when the entries
    // go.
    void emptyShelfTakesNoSpace() {
        QCOMPARE(shelf()->height(), 0.0);
        QVERIFY(!shelf()->isVisible());
        showEntries();
        const qreal cardHeight = 0.5625 * 270;
        // 0.5625 * 270 = 151.875, so the shelf must be taller than 171.875: the cards alone do not
        // account for its height.
        QVERIFY(shelf()->height() > cardHeight + 20);
        shelf()->setProperty("items", QVariantList());
        QTRY_COMPARE(shelf()->height(), 0.0);
    }

    void cardsShowTimeLeftOrEpisode() {
        showEntries();
        const QList<QQuickItem *> subtitles = items(QStringLiteral("continueSubtitle"));
        QCOMPARE(subtitles.size(), 3);
        // 60 - 15 = 45 minutes left. The second card shows its episode title instead, although 39
        // minutes remain, and the third has no duration to compute from.
        QCOMPARE(subtitles[0]->property("text").toString(), QStringLiteral("Restan 45 min"));
        QCOMPARE(subtitles[1]->property("text").toString(), QStringLiteral("T2 · E3 · El precio"));
        QCOMPARE(subtitles[2]->property("text").toString(), QStringLiteral("Resta menos de 1 min"));
        const QList<QQuickItem *> bars = items(QStringLiteral("continueProgress"));
        // 15 of 60 minutes is a quarter: 0.25 * 270 = 67.5 pixels.
        QCOMPARE(bars[0]->width(), 0.25 * 270);
        // Without a duration there is no fraction to show, so the bar stays empty.
        QCOMPARE(bars[2]->width(), 0.0);
        const QQuickItem *card = items(QStringLiteral("continueCard")).first();
        // The window is 1280 wide, which puts the cards in the 270 step; the height is 9/16 of
        // that.
        QCOMPARE(card->width(), 270.0);
        QCOMPARE(card->height(), 151.875);
    }

    void closeButtonOnlyWhileHighlighted() {
        showEntries();
        QSignalSpy resume(shelf(), SIGNAL(resume(QVariant)));
        QSignalSpy remove(shelf(), SIGNAL(remove(QVariant)));
        // Index 1 from the left is the episode, whose id s1 is expected in both signals below.
        QQuickItem *card = items(QStringLiteral("continueCard"))[1];
        QList<QQuickItem *> closes = items(QStringLiteral("continueRemove"));
        for (QQuickItem *close : closes) {
            QVERIFY(!close->isVisible());
        }

        QTest::mouseMove(m_window.get(), centerOf(card));
        QQuickItem *close = items(QStringLiteral("continueRemove"))[1];
        QTRY_VERIFY(close->isVisible());
        QTest::mouseMove(m_window.get(), centerOf(close));
        // Waits until the button is fully opaque before clicking, so the click does not land
        // during a fade.
        QTRY_COMPARE(close->opacity(), 1.0);
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centerOf(close));
        QTRY_COMPARE(remove.size(), 1);
        // Gives a wrong resume signal time to arrive. Without the pause the zero below could pass
        // too early.
        QTest::qWait(50);
        // The button lies on the card, so this shows that its click does not also reach the card
        // beneath.
        QCOMPARE(resume.size(), 0);
        QCOMPARE(remove[0][0].value<WatchHistoryItem>().mediaId, QStringLiteral("s1"));

        // Anywhere else on the card resumes, and only resumes.
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centerOf(card));
        QTRY_COMPARE(resume.size(), 1);
        // Still the one removal from before: the click on the card added none.
        QCOMPARE(remove.size(), 1);
        QCOMPARE(resume[0][0].value<WatchHistoryItem>().mediaId, QStringLiteral("s1"));

        // Leaving the card takes the button away again.
        QTest::mouseMove(m_window.get(), QPoint(5, 400));
        QTRY_VERIFY(!close->isVisible());
    }

    // showEntries has parked the pointer away from the cards, so the highlight and the remove
    // button can come from focus alone.
    void focusHighlightsToo() {
        showEntries();
        QQuickItem *card = items(QStringLiteral("continueCard"))[0];
        card->forceActiveFocus();
        QTRY_VERIFY(items(QStringLiteral("continueRemove"))[0]->isVisible());
        QTRY_COMPARE(card->property("_isHighlighted").toBool(), true);
    }

    void keysActivateOnce_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("activations");
        QTest::newRow("Return") << int(Qt::Key_Return) << 1;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << 1;
        QTest::newRow("Space") << int(Qt::Key_Space) << 1;
        QTest::newRow("Select") << int(Qt::Key_Select) << 1;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0;
    }

    void keysActivateOnce() {
        QFETCH(int, key);
        QFETCH(int, activations);
        showEntries();
        QSignalSpy resume(shelf(), SIGNAL(resume(QVariant)));
        QSignalSpy remove(shelf(), SIGNAL(remove(QVariant)));
        // The third card, with id a1, so the last check also shows that the key acts on the
        // focused card and not on the first one.
        QQuickItem *card = items(QStringLiteral("continueCard"))[2];
        card->forceActiveFocus();
        // Keys are sent to the window, which passes them to the focused item, so focus has to be
        // in place first.
        QTRY_VERIFY(card->hasActiveFocus());
        // Held down: one press, then repeats.
        sendKey(Qt::Key(key), false);
        sendKey(Qt::Key(key), true);
        sendKey(Qt::Key(key), true);
        // Three key events give one resume, or none for Escape.
        QCOMPARE(resume.size(), activations);
        QCOMPARE(remove.size(), 0);
        // For Escape the spy is empty, and reading its first entry would be out of range.
        if (activations > 0) {
            QCOMPARE(resume[0][0].value<WatchHistoryItem>().mediaId, QStringLiteral("a1"));
        }
    }
};

ZENTU_GUI_TEST_MAIN(TestNavigationBars)
#include "tst_NavigationBars.moc"
