// The sign-in page's logic against zentu-devserver on 127.0.0.1, with short polling
// intervals: each of the three methods signing the device in (the QR link opened in a
// browser, the TV code confirmed on the web page while the QR method is on view, a pasted
// token), the token's texts with and without a request, and closing during the success
// pause handing back nothing.
#include "ApiConstantsTesting.h"
#include "ApiService.h"
#include "ApiTestEnvironment.h"
#include "DevServerProcess.h"
#include "DevServerSignIn.h"
#include "IsolatedPreferences.h"
#include "LoginScreen.h"
#include "LoginScreenTesting.h"
#include "TaskWaiting.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QString kDemoUser = u"zentu_demo"_s;

// How many times the server was asked to check a pasted token so far.
int tokenChecks(const DevServerProcess &server) {
    static const QRegularExpression line(u"^POST /api/auth/token "_s,
                                         QRegularExpression::MultilineOption);
    return static_cast<int>(server.output().count(line));
}

} // namespace

class TestLoginScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    std::unique_ptr<DevServerProcess> m_server;
    std::unique_ptr<ApiTestEnvironment> m_env;

    static bool openAndSettle(LoginScreen &screen) {
        screen.open();
        return QTest::qWaitFor([&] { return !screen.isLoadingQr() && !screen.isLoadingCode(); },
                               15000);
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
        // Quick polling; the countdown keeps its real second.
        LoginScreenTesting::setIntervals(50ms, 60ms, 1000ms, 300ms);
    }

    void cleanup() {
        m_env.reset();
        LoginScreenTesting::reset();
    }

    void cleanupTestCase() { m_server.reset(); }

    void openingAsksForASessionAndACode() {
        LoginScreen screen;
        QVERIFY(!screen.isOpen());
        QVERIFY(screen.isLoadingQr());
        QVERIFY(screen.isLoadingCode());
        QVERIFY(openAndSettle(screen));
        QCOMPARE(screen.selectedMethod(), LoginScreen::kMethodQr);

        QVERIFY(screen.hasQrSession());
        const QString link = screen.qrLoginLink().value_or(QString());
        QVERIFY2(link.startsWith(m_server->baseUrl() + u"/qr/"_s), qPrintable(link));
        QCOMPARE(screen.qrCodeText(), link);

        const QString code = screen.activationCode().value_or(QString());
        QVERIFY2(QRegularExpression(u"^ZEN-[A-Z0-9]{4}$"_s).match(code).hasMatch(),
                 qPrintable(code));
        QCOMPARE(screen.codeState(), LoginScreen::CodeState::Active);
        // The service gives 900 seconds: a fresh code reads 15:00 (or one tick less).
        QVERIFY2(screen.codeStatusText() == u"Expira en 15:00"_s ||
                     screen.codeStatusText() == u"Expira en 14:59"_s,
                 qPrintable(screen.codeStatusText()));
        QVERIFY(!screen.isAuthenticated());
        QVERIFY(!m_env->token());
    }

    void openingTheQrLinkSignsIn() {
        LoginScreen screen;
        QSignalSpy finished(&screen, &LoginScreen::finished);
        QVERIFY(openAndSettle(screen));
        QVERIFY(DevServerSignIn::confirmQrLink(*m_server, *screen.qrLoginLink()));

        QTRY_VERIFY_WITH_TIMEOUT(screen.isAuthenticated(), 10000);
        QCOMPARE(screen.authenticatedUser()->username, kDemoUser);
        QCOMPARE(screen.welcomeText(), u"Bienvenido a ZENTU, Demo."_s);
        // The success view stays for its pause, then the user goes to the opener.
        QCOMPARE(finished.count(), 0);
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.count(), 1);
        const QVariant result = finished.first().first();
        QVERIFY(result.canConvert<UserProfile>());
        QCOMPARE(result.value<UserProfile>().username, kDemoUser);
        QVERIFY(!screen.isOpen());

        // The device now holds a token of its own that the service accepts.
        QVERIFY(m_env->token());
        const auto user = waitForTask(ApiService::instance()->getCurrentUser());
        QVERIFY(user);
        QCOMPARE(user->username, kDemoUser);
    }

    void confirmingTheCodeSignsInWhileTheQrIsOnView() {
        LoginScreen screen;
        QSignalSpy finished(&screen, &LoginScreen::finished);
        QVERIFY(openAndSettle(screen));
        QCOMPARE(screen.selectedMethod(), LoginScreen::kMethodQr);
        QVERIFY(DevServerSignIn::confirmActivationCode(*m_server, *screen.activationCode()));

        QVERIFY(finished.wait(10000));
        QVERIFY(screen.isAuthenticated());
        QCOMPARE(finished.first().first().value<UserProfile>().username, kDemoUser);
        QVERIFY(m_env->token());
    }

    void pastedTokens_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty: nothing sent")
            << QString() << 0 << u"Ingresa un token de acceso válido"_s;
        QTest::newRow("only spaces: nothing sent")
            << u"   \t "_s << 0 << u"Ingresa un token de acceso válido"_s;
        QTest::newRow("refused")
            << u"zentu-no-such-token"_s << 1
            << u"Token inválido o inactivo. Verifica el token en @ZentuDevBot"_s;
        QTest::newRow("demo token with spaces around") << u"  {demo}  "_s << 1 << QString();
    }

    void pastedTokens() {
        QFETCH(QString, typed);
        QFETCH(int, requests);
        QFETCH(QString, error);
        typed.replace(u"{demo}"_s, m_server->demoToken());

        LoginScreen screen;
        QSignalSpy finished(&screen, &LoginScreen::finished);
        QVERIFY(openAndSettle(screen));
        screen.selectMethod(LoginScreen::kMethodToken);
        const int before = tokenChecks(*m_server);
        screen.setToken(typed);
        screen.submitToken();
        if (requests > 0)
            QVERIFY(screen.isSubmittingToken());
        QTRY_VERIFY_WITH_TIMEOUT(!screen.isSubmittingToken(), 10000);

        if (error.isEmpty()) {
            QVERIFY(screen.isAuthenticated());
            QVERIFY(!screen.hasError());
            // Sent and stored without the spaces.
            QCOMPARE(m_env->token(), std::optional(m_server->demoToken()));
            QVERIFY(finished.wait(5000));
            QCOMPARE(finished.first().first().value<UserProfile>().username, kDemoUser);
        } else {
            QCOMPARE(screen.errorMessage(), std::optional(error));
            QVERIFY(!screen.isAuthenticated());
            // The field keeps what was typed, for correcting it.
            QCOMPARE(screen.token(), typed);
            QVERIFY(!m_env->token());
        }
        // The request log is written as requests end; give a late line time to appear.
        QTRY_COMPARE(tokenChecks(*m_server) - before, requests);
    }

    void closingDuringTheSuccessPauseHandsBackNothing() {
        LoginScreenTesting::setIntervals(50ms, 60ms, 1000ms, 600ms);
        LoginScreen screen;
        QSignalSpy finished(&screen, &LoginScreen::finished);
        QVERIFY(openAndSettle(screen));
        screen.setToken(m_server->demoToken());
        screen.submitToken();
        QTRY_VERIFY_WITH_TIMEOUT(screen.isAuthenticated(), 10000);

        screen.dismiss();
        QCOMPARE(finished.count(), 1);
        QVERIFY(!finished.first().first().isValid());
        // The pause runs out with nothing more.
        QTest::qWait(900);
        QCOMPARE(finished.count(), 1);
        // Signing in stored the token all the same.
        QCOMPARE(m_env->token(), std::optional(m_server->demoToken()));
    }
};

QTEST_GUILESS_MAIN(TestLoginScreen)
#include "tst_LoginScreen.moc"
