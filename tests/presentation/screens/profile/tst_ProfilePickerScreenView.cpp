// The profile picker in a real window against zentu-devserver, reached the way a viewer
// reaches it: "Cambiar" on the home screen's kids banner. The pointer growing a card, the
// keyboard moving between cards and picking, the home rows following the new profile,
// manage mode, a sheet keeping the keyboard inside it, Escape closing the sheet before the
// page, and creating a profile by typing.
#include "ApiConstantsTesting.h"
#include "ApiTestEnvironment.h"
#include "AppWindowFixture.h"
#include "DevServerProcess.h"
#include "GuiTestMain.h"
#include "HomeScreen.h"
#include "IsolatedPreferences.h"
#include "PageFlows.h"
#include "PageNavigator.h"
#include "ProfilePickerScreen.h"
#include "ProfileService.h"
#include "TaskWaiting.h"
#include "WindowTyping.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

class TestProfilePickerScreenView : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    std::unique_ptr<DevServerProcess> m_server;
    std::unique_ptr<ApiTestEnvironment> m_env;
    std::unique_ptr<AppWindowFixture> m_app;

    HomeScreen *home() const {
        QQuickItem *view = m_app->item(u"homeScreenView"_s);
        return view ? view->property("screen").value<HomeScreen *>() : nullptr;
    }

    ProfilePickerScreen *picker() const {
        QQuickItem *view = m_app->item(u"profilePickerScreenView"_s);
        return view ? view->property("screen").value<ProfilePickerScreen *>() : nullptr;
    }

    bool isShown(const QString &objectName) const {
        QQuickItem *found = m_app->item(objectName);
        for (QQuickItem *item = found; item; item = item->parentItem()) {
            if (!item->isVisible() || item->opacity() <= 0)
                return false;
        }
        return found != nullptr;
    }

    static bool isInside(const QQuickItem *item, const QQuickItem *ancestor) {
        for (; item; item = item->parentItem()) {
            if (item == ancestor)
                return true;
        }
        return false;
    }

    QQuickItem *focused() const { return m_app->window()->activeFocusItem(); }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(m_app->window(), key, modifiers);
    }

    // Opens the picker from the home screen's kids banner and waits for its list.
    void openFromTheKidsBanner() {
        QTRY_VERIFY_WITH_TIMEOUT(home() && !home()->isLoading() && home()->isKids(), 30000);
        QTRY_VERIFY(isShown(u"kidsChangeProfile"_s));
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {},
                          AppWindowFixture::centerOf(m_app->item(u"kidsChangeProfile"_s)));
        QTRY_COMPARE(PageNavigator::instance()->topPage(), PageFlows::kPickerPage);
        QTRY_VERIFY_WITH_TIMEOUT(picker() && !picker()->isLoading(), 20000);
        QTRY_VERIFY(isShown(u"profileCard0"_s));
        // The page slides in; let it come to rest before aiming at it.
        QVERIFY(pageStackIsStill());
    }

    void openFromHome() {
        home()->openProfilePicker();
        QTRY_VERIFY_WITH_TIMEOUT(picker() && !picker()->isLoading(), 20000);
        QTRY_VERIFY(isShown(u"profileCard0"_s));
        QVERIFY(pageStackIsStill());
    }

    // No page on its way in or out.
    bool pageStackIsStill() const {
        QQuickItem *stack = m_app->item(u"pageStack"_s);
        return stack &&
               QTest::qWaitFor([stack] { return !stack->property("busy").toBool(); }, 10000);
    }

private slots:
    void initTestCase() {
        m_preferences = std::make_unique<IsolatedPreferences>();
        m_server = std::make_unique<DevServerProcess>();
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
        m_env = std::make_unique<ApiTestEnvironment>(std::chrono::seconds(10));
        ApiConstantsTesting::setBaseUrl(m_server->baseUrl());
        m_env->setToken(m_server->demoToken());
        // Start with the kids profile, so the home screen shows its banner.
        const QList<AccountProfile> profiles =
            waitForTask(ProfileService::instance()->loadProfiles());
        const auto kids = std::find_if(profiles.cbegin(), profiles.cend(),
                                       [](const AccountProfile &p) { return p.isKids; });
        QVERIFY(kids != profiles.cend());
        ProfileService::instance()->setActiveProfile(*kids);
        m_app = std::make_unique<AppWindowFixture>();
        QVERIFY(m_app->start());
        m_app->window()->resize(1280, 720);
    }

    // Whatever a test left open closes before the next starts.
    void cleanup() {
        PageNavigator::instance()->popToHome();
        QTRY_COMPARE(PageNavigator::instance()->depth(), 0);
        QVERIFY(pageStackIsStill());
        QTest::mouseMove(m_app->window(), QPoint(4, m_app->window()->height() - 4));
    }

    void cleanupTestCase() {
        m_app.reset();
        m_env.reset();
        m_server.reset();
    }

    void pointerAndKeyboardPickAProfile() {
        openFromTheKidsBanner();
        ProfilePickerScreen *screen = picker();
        QQuickItem *first = m_app->item(u"profileCard0"_s);
        QQuickItem *second = m_app->item(u"profileCard1"_s);
        QVERIFY(first && second);

        // Under the pointer a card grows to 1.08; away from it, back to 1.
        QTest::mouseMove(m_app->window(), AppWindowFixture::centerOf(second));
        QTRY_COMPARE(second->scale(), 1.08);
        QCOMPARE(first->scale(), 1.0);
        QTest::mouseMove(m_app->window(), QPoint(20, m_app->window()->height() - 20));
        QTRY_COMPARE(second->scale(), 1.0);

        // The arrows start at the active card (the kids profile, the third) and move along.
        key(Qt::Key_Right);
        QQuickItem *active = m_app->item(u"profileCard2"_s);
        QTRY_COMPARE(focused(), active);
        key(Qt::Key_Left);
        QTRY_COMPARE(focused(), second);
        key(Qt::Key_Left);
        QTRY_COMPARE(focused(), first);
        key(Qt::Key_Left);
        QCOMPARE(focused(), first);
        key(Qt::Key_Tab);
        QCOMPARE(focused(), second);

        // Enter picks: the page closes with it and the home rows follow.
        QSignalSpy chosen(home(), &HomeScreen::profileChosen);
        const AccountProfile leo = screen->profiles().at(1);
        key(Qt::Key_Return);
        QTRY_COMPARE(chosen.count(), 1);
        QTRY_COMPARE(PageNavigator::instance()->depth(), 0);
        QCOMPARE(ProfileService::instance()->activeProfileId(), leo.id);
        QTRY_VERIFY_WITH_TIMEOUT(!home()->isLoading(), 30000);
        QVERIFY(!home()->isKids());
        QTRY_VERIFY(!isShown(u"kidsBanner"_s));
    }

    void aSheetKeepsTheKeyboardAndEscapeClosesItFirst() {
        openFromHome();
        ProfilePickerScreen *screen = picker();
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {},
                          AppWindowFixture::centerOf(m_app->item(u"pickerModeButton"_s)));
        QVERIFY(screen->isManaging());
        QTRY_VERIFY(isShown(u"manageVeil"_s));
        QVERIFY(!isShown(u"activeLabel"_s));

        // Enter on a card edits it in manage mode.
        key(Qt::Key_Right);
        QTRY_VERIFY(focused() && focused()->objectName().startsWith(u"profileCard"_s));
        key(Qt::Key_Return);
        QTRY_VERIFY(screen->sheetOpen());
        QQuickItem *sheet = m_app->item(u"profileSheet"_s);
        QVERIFY(sheet);
        // The edit sheet does not put the keyboard in the name field.
        QTRY_VERIFY(focused() && isInside(focused(), sheet));
        QVERIFY(focused()->objectName() != u"profileNameField"_s);
        // Tab and Shift+Tab never leave the sheet.
        for (int i = 0; i < 16; ++i) {
            key(Qt::Key_Tab);
            QVERIFY2(isInside(focused(), sheet), qPrintable(focused()->objectName()));
        }
        for (int i = 0; i < 16; ++i) {
            key(Qt::Key_Backtab, Qt::ShiftModifier);
            QVERIFY2(isInside(focused(), sheet), qPrintable(focused()->objectName()));
        }

        // Escape: the sheet first, the page afterwards.
        key(Qt::Key_Escape);
        QVERIFY(!screen->sheetOpen());
        QCOMPARE(PageNavigator::instance()->topPage(), PageFlows::kPickerPage);
        key(Qt::Key_Escape);
        QTRY_COMPARE(PageNavigator::instance()->depth(), 0);
    }

    void theDeleteConfirmationTakesTheKeyboard() {
        openFromHome();
        ProfilePickerScreen *screen = picker();
        screen->toggleManaging();
        screen->selectProfile(1);
        QTRY_VERIFY(isShown(u"sheetDelete"_s));
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {},
                          AppWindowFixture::centerOf(m_app->item(u"sheetDelete"_s)));
        QVERIFY(screen->confirmingDelete());
        QQuickItem *dialog = m_app->item(u"deleteDialog"_s);
        QTRY_COMPARE(focused(), m_app->item(u"deleteCancel"_s));
        for (int i = 0; i < 4; ++i) {
            key(Qt::Key_Tab);
            QVERIFY(isInside(focused(), dialog));
        }
        // Escape closes the confirmation, then the sheet, then the page.
        key(Qt::Key_Escape);
        QVERIFY(!screen->confirmingDelete());
        QVERIFY(screen->sheetOpen());
        QTRY_VERIFY(focused() && isInside(focused(), m_app->item(u"profileSheet"_s)));
        key(Qt::Key_Escape);
        QVERIFY(!screen->sheetOpen());
        key(Qt::Key_Escape);
        QTRY_COMPARE(PageNavigator::instance()->depth(), 0);
        QCOMPARE(waitForTask(ProfileService::instance()->loadProfiles()).size(), 3);
    }

    void createAProfileByTyping() {
        openFromHome();
        ProfilePickerScreen *screen = picker();
        QVERIFY(isShown(u"addProfileCard"_s));
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {},
                          AppWindowFixture::centerOf(m_app->item(u"addProfileCard"_s)));
        QTRY_VERIFY(screen->sheetOpen());
        // The create sheet puts the keyboard in the name field.
        QTRY_COMPARE(focused(), m_app->item(u"profileNameField"_s));
        zentu::test::typeText(m_app->window(), u"Zoe"_s);
        QCOMPARE(screen->editor()->name(), u"Zoe"_s);
        key(Qt::Key_Return);
        QVERIFY(!screen->sheetOpen());
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 20000);
        QCOMPARE(screen->profileCount(), 4);
        QCOMPARE(screen->profiles().last().name, u"Zoe"_s);
        QTRY_VERIFY(isShown(u"profileCard3"_s));
        key(Qt::Key_Escape);
        QTRY_COMPARE(PageNavigator::instance()->depth(), 0);
    }
};

ZENTU_GUI_TEST_MAIN(TestProfilePickerScreenView)
#include "tst_ProfilePickerScreenView.moc"
