// Renders the sign-in page to PNG files in <build>/screenshots at 1280x720, 1920x1080
// (side by side) and 700x800 (stacked): each method against zentu-devserver, the loading
// placeholders while the service says nothing, the token error, the expired code and the
// success view.
#include "ApiConstantsTesting.h"
#include "ApiTestEnvironment.h"
#include "AppWindowFixture.h"
#include "DevServerProcess.h"
#include "GuiTestMain.h"
#include "HomeScreen.h"
#include "IsolatedPreferences.h"
#include "LoginScreen.h"
#include "LoginScreenTesting.h"
#include "PageNavigator.h"
#include "TestPaths.h"

#include <QDir>
#include <QQuickItem>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Drives one shared application window through the states of the sign-in page and grabs a picture
// once each state has settled. initTestCase starts the server, the API environment and the window
// once; the tests then resize, reopen the page through openLogin, bring it to a state and call
// save. The API base URL is global: init points it at the development server before each test,
// while loading and expiredCode switch it to the scripted server. Handlers and URLs must therefore
// be set before openLogin, because opening the page is what starts its requests.
const QList<QSize> kSizes{QSize(1280, 720), QSize(1920, 1080), QSize(700, 800)};

} // namespace

class TestLoginScreenshots : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    // Members are destroyed in reverse order, so the window goes before the environment and the
    // server it talks to. cleanupTestCase keeps the same order.
    std::unique_ptr<DevServerProcess> m_server;
    std::unique_ptr<ApiTestEnvironment> m_env;
    std::unique_ptr<AppWindowFixture> m_app;
    QDir m_out;

    HomeScreen *home() const {
        QQuickItem *view = m_app->item(u"homeScreenView"_s);
        return view ? view->property("screen").value<HomeScreen *>() : nullptr;
    }

    // Looked up anew on every call, since openLogin replaces the page and a kept pointer would
    // belong to the old one. Null while no page exists, so waits test the pointer before using it.
    LoginScreen *login() const {
        QQuickItem *view = m_app->item(u"loginScreenView"_s);
        return view ? view->property("screen").value<LoginScreen *>() : nullptr;
    }

    // The sign-in page's frame has finished sliding in (under llvmpipe a transition can
    // take seconds).
    bool pageInPlace() const {
        // Climbs from the view to the ancestor sitting directly in pageStack, because position and
        // opacity are checked on that frame and not on the view inside it.
        QQuickItem *frame = m_app->item(u"loginScreenView"_s);
        while (frame && frame->parentItem() && frame->parentItem()->objectName() != u"pageStack"_s)
            frame = frame->parentItem();
        return frame && frame->isVisible() && qFuzzyCompare(frame->opacity(), 1.0) &&
               qFuzzyIsNull(frame->x());
    }

    void resizeTo(const QSize &size) {
        m_app->window()->resize(size);
        QTRY_COMPARE(m_app->window()->size(), size);
    }

    void save(const QString &name, int settleMs = 700) {
        QTest::qWait(settleMs);
        const QImage image = m_app->window()->grabWindow();
        QVERIFY(!image.isNull());
        // The name carries the window's actual size, for example login-qr-1280x720.png, so one
        // state saved at three sizes gives three files.
        const QString file = m_out.filePath(u"%1-%2x%3.png"_s.arg(name)
                                                .arg(m_app->window()->width())
                                                .arg(m_app->window()->height()));
        QVERIFY2(image.save(file), qPrintable(file));
    }

    // Opens the page fresh and waits for what `ready` says.
    void openLogin(const std::function<bool(LoginScreen &)> &ready) {
        // The old page must be gone from the item tree before a new one opens. Otherwise login()
        // could find the leaving page and `ready` would be judged on its state.
        PageNavigator::instance()->popToHome();
        QTRY_COMPARE(PageNavigator::instance()->depth(), 0);
        // The page going away has left the stack.
        QTRY_VERIFY_WITH_TIMEOUT(!m_app->item(u"loginScreenView"_s), 20000);
        PageNavigator::instance()->open(u"LoginScreenView"_s);
        // The checks short-circuit from left to right, so `ready` only ever receives an existing,
        // open screen.
        QTRY_VERIFY_WITH_TIMEOUT(login() && login()->isOpen() && ready(*login()), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(pageInPlace(), 20000);
    }

    // Shows `method` and waits for the cross-fade to end.
    void showMethod(int method) {
        login()->selectMethod(method);
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (int m = 0; m < 3; ++m) {
                    QQuickItem *view = m_app->item(u"loginMethodView%1"_s.arg(m));
                    // qFuzzyCompare is relative and cannot match against zero, so both sides are
                    // shifted by one: the chosen view must reach 2.0 and the others 1.0. With
                    // method 1 chosen, view 0 at opacity 0.3 gives 1.3 against 1.0 and the wait
                    // goes on.
                    if (!view || !qFuzzyCompare(1.0 + view->opacity(), m == method ? 2.0 : 1.0))
                        return false;
                }
                return true;
            }(),
            20000);
    }

    // True once neither load is running, whether or not it succeeded.
    static bool settled(LoginScreen &screen) {
        return !screen.isLoadingQr() && !screen.isLoadingCode();
    }

private slots:
    void initTestCase() {
        m_out.setPath((binaryDir().isEmpty() ? QDir::currentPath() : binaryDir()) +
                      u"/screenshots"_s);
        QVERIFY(m_out.mkpath(u"."_s));
        m_preferences = std::make_unique<IsolatedPreferences>();
        m_server = std::make_unique<DevServerProcess>();
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
        m_env = std::make_unique<ApiTestEnvironment>(std::chrono::seconds(10));
        // Needed here as well as in init: the window starts and loads the home page before the
        // first init runs.
        ApiConstantsTesting::setBaseUrl(m_server->baseUrl());
        m_app = std::make_unique<AppWindowFixture>();
        QVERIFY(m_app->start());
        // Puts the minimum below every entry of kSizes, so that a larger one cannot stop resizeTo
        // from reaching 700x800.
        m_app->window()->setMinimumSize(QSize(320, 320));
        QTRY_VERIFY_WITH_TIMEOUT(home() && !home()->isLoading(), 30000);
    }

    void init() {
        // Undoes the switch to the scripted server made by loading and expiredCode.
        ApiConstantsTesting::setBaseUrl(m_server->baseUrl());
        // Long polling so that nothing changes while a picture is taken.
        LoginScreenTesting::setIntervals(60s, 60s, 1000ms, 60s);
    }

    void cleanup() {
        PageNavigator::instance()->popToHome();
        LoginScreenTesting::reset();
    }

    void cleanupTestCase() {
        m_app.reset();
        m_env.reset();
        m_server.reset();
    }

    void eachMethod() {
        // The position in this list is the number passed to showMethod, so the order must follow
        // the method numbers.
        const QStringList names{u"login-qr"_s, u"login-code"_s, u"login-token"_s};
        for (const QSize &size : kSizes) {
            resizeTo(size);
            openLogin(settled);
            for (int method = 0; method < names.size(); ++method) {
                showMethod(method);
                save(names.at(method));
            }
        }
    }

    // The service never answers: the QR and code placeholders shimmer.
    void loading() {
        m_env->server().setHandler(
            [](const RecordedRequest &) { return ScriptedResponse::neverAnswer(); });
        ApiConstantsTesting::setBaseUrl(m_env->server().baseUrl());
        for (const QSize &size : kSizes) {
            resizeTo(size);
            // Waits for the load to be running; `settled` would never come true against a server
            // that does not answer.
            openLogin([](LoginScreen &screen) { return screen.isLoadingQr(); });
            save(u"login-loading-qr"_s);
            showMethod(LoginScreen::kMethodCode);
            save(u"login-loading-code"_s);
        }
        // Removes the silent handler so that it does not stay on the shared server for later
        // tests.
        m_env->server().reset();
    }

    void tokenError() {
        for (const QSize &size : kSizes) {
            resizeTo(size);
            openLogin(settled);
            showMethod(LoginScreen::kMethodToken);
            login()->setToken(u"zentu-token-caducado"_s);
            login()->submitToken();
            // The answer arrives asynchronously, so the picture has to wait for the error and not
            // just for the call to return.
            QTRY_VERIFY_WITH_TIMEOUT(login()->hasError(), 10000);
            save(u"login-token-error"_s);
        }
    }

    // A code that ran out and could not be renewed.
    void expiredCode() {
        // Replaces the values from init, changing only the third, from 1000 ms to 50 ms; cleanup
        // resets them.
        LoginScreenTesting::setIntervals(60s, 60s, 50ms, 60s);
        ApiConstantsTesting::setBaseUrl(m_env->server().baseUrl());
        for (const QSize &size : kSizes) {
            resizeTo(size);
            m_env->server().reset();
            // A fresh counter for each size, so the first code request succeeds every time. The
            // handler shares ownership because it is called after this statement's scope has moved
            // on.
            auto codeRequests = std::make_shared<int>(0);
            m_env->server().setHandler([codeRequests](const RecordedRequest &request) {
                if (request.path == "/api/auth/qr/generate")
                    return ScriptedResponse::json(
                        200,
                        "{\"session_id\":\"s-1\",\"qr_link\":\"https://t.me/ZentuBot?start=s-1\"}");
                // The path is tested first, so only code requests are counted. Request 1 gets the
                // code; request 2 raises the counter to 2, fails the test and falls through to the
                // 500 below, which makes the renewal fail.
                if (request.path == "/api/auth/activate/code" && ++*codeRequests == 1)
                    return ScriptedResponse::json(200, "{\"code\":\"ZEN-7K4Q\",\"expires_in\":2}");
                return ScriptedResponse::json(500, "{}");
            });
            openLogin([](LoginScreen &screen) {
                return screen.codeState() == LoginScreen::CodeState::Expired;
            });
            showMethod(LoginScreen::kMethodCode);
            save(u"login-code-expired"_s);
        }
        m_env->server().reset();
    }

    void success() {
        for (const QSize &size : kSizes) {
            resizeTo(size);
            openLogin(settled);
            // Selects without waiting for the cross-fade, as showMethod would, because only the
            // view that follows authentication is saved.
            login()->selectMethod(LoginScreen::kMethodToken);
            login()->setToken(m_server->demoToken());
            login()->submitToken();
            QTRY_VERIFY_WITH_TIMEOUT(login()->isAuthenticated(), 10000);
            save(u"login-success"_s);
        }
    }
};

ZENTU_GUI_TEST_MAIN(TestLoginScreenshots)
#include "tst_LoginScreenshots.moc"
