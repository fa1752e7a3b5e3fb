// Renders the profile picker to PNG files in <build>/screenshots against zentu-devserver:
// the list, a card under the pointer, manage mode, the create and edit sheets for an
// account with a kids profile (the demo account) and without one (the second account),
// the delete confirmation, the placeholder while loading and the failure, at 1280x720,
// 1920x1080 and 700x800; and the picker that asks who is watching right after a sign-in.
#include "ApiConstantsTesting.h"
#include "ApiTestEnvironment.h"
#include "AppWindowFixture.h"
#include "DevServerProcess.h"
#include "GuiTestMain.h"
#include "HomeScreen.h"
#include "IsolatedPreferences.h"
#include "LoginScreen.h"
#include "PageFlows.h"
#include "PageNavigator.h"
#include "ProfilePickerScreen.h"
#include "ProfileService.h"
#include "TestPaths.h"

#include <QDir>
#include <QQuickItem>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;

namespace {

const QList<QSize> kSizes{QSize(1280, 720), QSize(1920, 1080), QSize(700, 800)};

} // namespace

class TestProfilePickerScreenshots : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    std::unique_ptr<DevServerProcess> m_server;
    std::unique_ptr<ApiTestEnvironment> m_env;
    QDir m_out;

    static HomeScreen *homeOf(const AppWindowFixture &app) {
        QQuickItem *view = app.item(u"homeScreenView"_s);
        return view ? view->property("screen").value<HomeScreen *>() : nullptr;
    }

    static ProfilePickerScreen *pickerOf(const AppWindowFixture &app) {
        QQuickItem *view = app.item(u"profilePickerScreenView"_s);
        return view ? view->property("screen").value<ProfilePickerScreen *>() : nullptr;
    }

    void resizeTo(AppWindowFixture &app, const QSize &size) {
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

    // Starts the app, opens the picker from the home screen and waits for its list.
    ProfilePickerScreen *openPicker(AppWindowFixture &app) {
        if (!app.start())
            return nullptr;
        if (!QTest::qWaitFor([&] { return homeOf(app) && !homeOf(app)->isLoading(); }, 30000))
            return nullptr;
        homeOf(app)->openProfilePicker();
        if (!QTest::qWaitFor([&] { return pickerOf(app) && !pickerOf(app)->isLoading(); }, 20000))
            return nullptr;
        // The page has come to rest.
        QQuickItem *stack = app.item(u"pageStack"_s);
        if (!stack ||
            !QTest::qWaitFor([stack] { return !stack->property("busy").toBool(); }, 10000))
            return nullptr;
        return pickerOf(app);
    }

    // Every size, with `arrange` run after each resize (hover positions, sheets).
    void renderAtEverySize(AppWindowFixture &app, const QString &name,
                           const std::function<void()> &arrange = {}) {
        for (const QSize &size : kSizes) {
            resizeTo(app, size);
            if (arrange)
                arrange();
            save(app, name);
        }
    }

    void renderSheets(const QString &account) {
        AppWindowFixture app;
        ProfilePickerScreen *screen = openPicker(app);
        QVERIFY(screen);
        // The pointer away from the cards.
        QTest::mouseMove(app.window(), QPoint(4, 300));
        screen->openCreateProfile();
        QVERIFY(screen->sheetOpen());
        renderAtEverySize(app, u"picker-create-"_s + account);
        screen->cancelEditor();
        screen->toggleManaging();
        // The first profile: not for kids, and in the demo account beside the kids one.
        screen->selectProfile(0);
        QVERIFY(screen->sheetOpen());
        renderAtEverySize(app, u"picker-edit-"_s + account);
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
        m_env->setToken(m_server->demoToken());
    }

    void cleanup() {
        PageNavigator::instance()->popToHome();
        m_env.reset();
    }

    void listedHoveredAndManaged() {
        AppWindowFixture app;
        ProfilePickerScreen *screen = openPicker(app);
        QVERIFY(screen);
        QTest::mouseMove(app.window(), QPoint(4, 300));
        renderAtEverySize(app, u"picker-listed"_s);
        renderAtEverySize(app, u"picker-hovered"_s, [&] {
            QQuickItem *card = app.item(u"profileCard1"_s);
            QVERIFY(card);
            // Aimed once the row has been laid out again for the new size.
            QTest::qWait(200);
            QTest::mouseMove(app.window(), AppWindowFixture::centerOf(card));
            QTRY_COMPARE(card->scale(), 1.08);
        });
        QTest::mouseMove(app.window(), QPoint(4, 300));
        screen->toggleManaging();
        renderAtEverySize(app, u"picker-manage"_s);
    }

    // Signed in from the home screen with a pasted token, on a device that remembers none of
    // the account's profiles: the picker asks who is watching before anything else.
    void afterSignIn() {
        m_env->setToken(std::nullopt);
        AppWindowFixture app;
        QVERIFY(app.start());
        QTRY_VERIFY_WITH_TIMEOUT(homeOf(app) && !homeOf(app)->isLoading(), 30000);
        homeOf(app)->openLogin();
        QTRY_COMPARE(PageNavigator::instance()->topPage(), PageFlows::kSignInPage);
        QQuickItem *loginView = nullptr;
        QTRY_VERIFY(loginView = app.item(u"loginScreenView"_s));
        auto *login = loginView->property("screen").value<LoginScreen *>();
        QVERIFY(login);
        login->selectMethod(LoginScreen::kMethodToken);
        login->setToken(m_server->demoToken());
        login->submitToken();
        QTRY_VERIFY_WITH_TIMEOUT(pickerOf(app) && !pickerOf(app)->isLoading(), 20000);
        QQuickItem *stack = app.item(u"pageStack"_s);
        QVERIFY(stack);
        QTRY_VERIFY_WITH_TIMEOUT(!stack->property("busy").toBool(), 10000);
        QVERIFY(!ProfileService::instance()->hasActiveProfile());
        QTest::mouseMove(app.window(), QPoint(4, 300));
        for (const QSize &size : {QSize(1280, 720), QSize(700, 800)}) {
            resizeTo(app, size);
            save(app, u"picker-after-sign-in"_s);
        }
    }

    void sheetsWithAKidsProfile() { renderSheets(u"kids"_s); }

    void sheetsWithoutAKidsProfile() {
        m_env->setToken(m_server->guestToken());
        renderSheets(u"nokids"_s);
    }

    void deleteConfirmation() {
        AppWindowFixture app;
        ProfilePickerScreen *screen = openPicker(app);
        QVERIFY(screen);
        QTest::mouseMove(app.window(), QPoint(4, 300));
        screen->toggleManaging();
        screen->selectProfile(1);
        screen->requestDelete();
        QVERIFY(screen->confirmingDelete());
        renderAtEverySize(app, u"picker-delete"_s);
    }

    // The profiles never come: the placeholder stays.
    void loading() {
        bool holdProfiles = false;
        m_env->server().setHandler([&](const RecordedRequest &) {
            if (holdProfiles)
                return ScriptedResponse::neverAnswer();
            return ScriptedResponse::json(404, "{}");
        });
        ApiConstantsTesting::setBaseUrl(m_env->server().baseUrl());
        AppWindowFixture app;
        QVERIFY(app.start());
        QTRY_VERIFY_WITH_TIMEOUT(homeOf(app) && !homeOf(app)->isLoading(), 30000);
        holdProfiles = true;
        homeOf(app)->openProfilePicker();
        QTRY_VERIFY(app.item(u"pickerLoading"_s) && app.item(u"pickerLoading"_s)->isVisible());
        renderAtEverySize(app, u"picker-loading"_s);
    }

    // Nothing listens on the service's port: the failure and "Reintentar".
    void failed() {
        AppWindowFixture app;
        QVERIFY(app.start());
        QTRY_VERIFY_WITH_TIMEOUT(homeOf(app) && !homeOf(app)->isLoading(), 30000);
        ApiConstantsTesting::setBaseUrl(ApiTestEnvironment::unreachableBaseUrl());
        homeOf(app)->openProfilePicker();
        QTRY_VERIFY_WITH_TIMEOUT(pickerOf(app) && pickerOf(app)->hasError(), 20000);
        QTest::mouseMove(app.window(), QPoint(4, 300));
        renderAtEverySize(app, u"picker-failed"_s);
    }
};

ZENTU_GUI_TEST_MAIN(TestProfilePickerScreenshots)
#include "tst_ProfilePickerScreenshots.moc"
