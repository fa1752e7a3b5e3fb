// The account page in a real window, driven by the keyboard against a scripted account:
// Tab reaches the section tabs and the arrows choose among them, Enter in the code field
// links, Escape closes a dialog first and the page after, and "Activar" moves the status
// lines of the profiles tab.
#include "ApiConstantsTesting.h"
#include "ApiTestEnvironment.h"
#include "AppWindowFixture.h"
#include "GuiTestMain.h"
#include "HomeScreen.h"
#include "IsolatedPreferences.h"
#include "PageNavigator.h"
#include "ProfileScreen.h"
#include "WatchHistoryService.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

// Runs the account page in one window that all the tests share, with canned JSON picked by request
// path standing in for the service. Set-up installs the handler and a token before the window
// starts, so the page's first requests already meet a signed-in account. Qt Test runs the slots in
// declaration order: the first test opens the page, the later ones fetch it again through
// profile(), and the last one closes it. Tests after the first set the section they need instead
// of relying on the tab left selected.
ScriptedResponse account(const RecordedRequest &request) {
    if (request.path == "/api/auth/check")
        return ScriptedResponse::json(
            200, R"({"authenticated": true, "user": {"first_name": "Lucía", "username": "lu"}})");
    // The order matters: the status test reads its lines as p1 then p2, and expects p1 to be
    // active at first.
    if (request.path == "/api/user/profiles")
        return ScriptedResponse::json(
            200, R"({"profiles": [{"id": "p1", "name": "Lucía"}, {"id": "p2", "name": "Tomás"}]})");
    if (request.path == "/api/auth/devices")
        return ScriptedResponse::json(
            200,
            R"({"devices": [{"device_id": "d1", "device_name": "Este PC", "is_current": true}]})");
    // The refusal is deliberate, and its text must match what the link test expects in linkError.
    if (request.path == "/api/auth/activate/confirm")
        return ScriptedResponse::json(404, R"({"error": "Código inválido o expirado"})");
    // Matching on the ending serves every profile's path, and one body with both keys answers
    // either request.
    if (request.path.endsWith("/history") || request.path.endsWith("/watchlist"))
        return ScriptedResponse::json(200, R"({"history": [], "watchlist": []})");
    return ScriptedResponse::json(404, R"({"error": "no"})");
}

} // namespace

class TestProfileScreenView : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    // Declared between the preferences and the window, so implicit destruction also runs window,
    // server, preferences.
    std::unique_ptr<ApiTestEnvironment> m_env;
    std::unique_ptr<AppWindowFixture> m_app;

    // Looks the view up afresh on each call and gives null while there is none, which lets
    // openProfile() poll it. Tests that use the result unchecked need the page to be open.
    ProfileScreen *profile() const {
        QQuickItem *view = m_app->item(u"profileScreenView"_s);
        return view ? view->property("screen").value<ProfileScreen *>() : nullptr;
    }
    QQuickItem *focused() const { return m_app->window()->activeFocusItem(); }

    // Presses Tab until an item of that name has the keyboard; false after `limit` presses.
    bool tabTo(const QString &objectName, int limit = 40) {
        // Focus is checked before each press, so an item that already has it costs no key; the
        // check after the loop covers the last press.
        for (int i = 0; i < limit; ++i) {
            if (focused() && focused()->objectName() == objectName)
                return true;
            QTest::keyClick(m_app->window(), Qt::Key_Tab);
        }
        return focused() && focused()->objectName() == objectName;
    }

    void openProfile() {
        QQuickItem *home = m_app->item(u"homeScreenView"_s);
        QVERIFY(home);
        home->property("screen").value<HomeScreen *>()->openProfile();
        // The condition is evaluated again on each try, and the null check comes first because the
        // view may not exist yet.
        QTRY_VERIFY_WITH_TIMEOUT(profile() && !profile()->isLoading(), 15000);
        QTest::qWait(400);
    }

private slots:
    void initTestCase() {
        m_preferences = std::make_unique<IsolatedPreferences>();
        m_env = std::make_unique<ApiTestEnvironment>();
        m_env->server().setHandler(account);
        m_env->setToken(u"tok"_s);
        m_app = std::make_unique<AppWindowFixture>();
        QVERIFY(m_app->start());
        // The tests read the active focus item and send keys, so the window has to be active
        // before the first one runs.
        m_app->window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_app->window()));
    }

    void cleanupTestCase() {
        // The window goes first, so the page never outlives the server it talks to.
        m_app.reset();
        m_env.reset();
    }

    void tabsByKeyboard() {
        openProfile();
        ProfileScreen *screen = profile();
        // The only test that depends on the section a newly opened page starts with.
        QCOMPARE(screen->selectedSection(), 0);
        QVERIFY(tabTo(u"sectionTab0"_s));
        QTest::keyClick(m_app->window(), Qt::Key_Right);
        QCOMPARE(screen->selectedSection(), 1);
        QCOMPARE(focused()->objectName(), u"sectionTab1"_s);
        // From section 1 two presses give 2 and then 3; Left then steps back to 2.
        QTest::keyClick(m_app->window(), Qt::Key_Right);
        QTest::keyClick(m_app->window(), Qt::Key_Right);
        QCOMPARE(screen->selectedSection(), 3);
        QTest::keyClick(m_app->window(), Qt::Key_Left);
        QCOMPARE(screen->selectedSection(), 2);
    }

    void enterInTheCodeFieldLinks() {
        ProfileScreen *screen = profile();
        screen->setSelectedSection(2);
        QVERIFY(tabTo(u"linkCodeField"_s));
        // Typed in lower case on purpose: the code is expected to come out as AB12.
        for (const char key : {'a', 'b', '1', '2'})
            QTest::keyClick(m_app->window(), key);
        QCOMPARE(screen->linkedDevices()->linkCode(), u"AB12"_s);
        // The spy exists before Return is pressed, so even a quick answer is counted. linkFinished
        // marks the end of an attempt, not success: here it arrives with a refusal.
        QSignalSpy linked(screen->linkedDevices(), &LinkedDevices::linkFinished);
        QTest::keyClick(m_app->window(), Qt::Key_Return);
        QVERIFY(linked.wait(10000));
        QCOMPARE(m_env->server().lastRequest().path, QByteArray("/api/auth/activate/confirm"));
        QCOMPARE(screen->linkedDevices()->linkError(), u"Código inválido o expirado"_s);
    }

    // The line under each name follows the active profile, whoever changed it.
    void activatingMovesTheStatusLines() {
        ProfileScreen *screen = profile();
        screen->setSelectedSection(3);
        // Walks the visual tree breadth first and reads the texts anew on each call, so
        // QTRY_COMPARE sees changes. A hidden status line is left out, though its children are
        // still visited.
        const auto statuses = [this] {
            QStringList texts;
            QList<QQuickItem *> queue{m_app->item(u"profilesTab"_s)};
            while (!queue.isEmpty()) {
                QQuickItem *item = queue.takeFirst();
                if (item->objectName() == u"profileStatus" && item->isVisible())
                    texts.append(item->property("text").toString());
                queue += item->childItems();
            }
            return texts;
        };
        const QString inUse = u"Perfil actualmente en uso"_s;
        const QString standard = u"Perfil estándar"_s;
        QTRY_COMPARE(statuses(), (QStringList{inUse, standard}));
        QQuickItem *activate = m_app->item(u"activateProfileButton"_s);
        QVERIFY(activate && activate->isVisible());
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {},
                          AppWindowFixture::centerOf(activate));
        QTRY_COMPARE(screen->activeProfileId(), u"p2"_s);
        QTRY_COMPARE(statuses(), (QStringList{standard, inUse}));
        // Switches back from code instead of the button, which shows that the lines follow the
        // state and not the click.
        screen->activateProfile(QVariant::fromValue(screen->profiles().first()));
        QTRY_COMPARE(statuses(), (QStringList{inUse, standard}));
    }

    void escapeClosesTheDialogThenThePage() {
        ProfileScreen *screen = profile();
        screen->setSelectedSection(1);
        screen->requestClearHistory();
        // Retried because focus may reach the dialog only after some events have run. It must land
        // on the cancel button, the starting point of the Tab cycle below.
        QTRY_VERIFY(focused() && focused()->objectName() == u"dialogCancel"_s);
        // The keyboard stays in the dialog.
        QTest::keyClick(m_app->window(), Qt::Key_Tab);
        QCOMPARE(focused()->objectName(), u"dialogConfirm"_s);
        QTest::keyClick(m_app->window(), Qt::Key_Tab);
        QCOMPARE(focused()->objectName(), u"dialogCancel"_s);
        QTest::keyClick(m_app->window(), Qt::Key_Escape);
        QVERIFY(!screen->clearHistoryDialogOpen());
        // Depth 1 is the account page itself: the first Escape must close the dialog without also
        // leaving the page. The second brings the depth to 0, so no test that needs profile() can
        // follow this one.
        QCOMPARE(PageNavigator::instance()->depth(), 1);
        QTest::keyClick(m_app->window(), Qt::Key_Escape);
        QTRY_COMPARE(PageNavigator::instance()->depth(), 0);
    }
};

ZENTU_GUI_TEST_MAIN(TestProfileScreenView)
#include "tst_ProfileScreenView.moc"
