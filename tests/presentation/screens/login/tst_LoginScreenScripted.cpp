// The sign-in page's logic against a scripted service, for what the development service
// never does on its own: codes that run out within seconds, renewals that fail, sessions
// that cannot be created, slow answers arriving after the page closed, two methods
// succeeding at once. Also the clipboard and the method selector.
#include "ApiTestEnvironment.h"
#include "IsolatedPreferences.h"
#include "LoginScreen.h"
#include "LoginScreenTesting.h"
#include "SignInConstants.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Both check routes share these bodies. The token and first name in the second are what later
// tests look for in the environment and in the welcome text.
const QByteArray kPending = "{\"status\":\"pending\"}";
const QByteArray kAuthenticated = "{\"status\":\"authenticated\",\"token\":\"tok-123\",\"user\":{"
                                  "\"first_name\":\"Lucía\",\"username\":\"lucia\"}}";

// Builds the body of a code answer; with 3 seconds it ends in "expires_in":3, and with nullopt the
// field is left out altogether. The code is inserted without JSON escaping, so it must hold no
// quotes or backslashes.
QByteArray codeAnswer(const QString &code, std::optional<int> expiresIn) {
    QByteArray body = "{\"code\":\"" + code.toUtf8() + '"';
    if (expiresIn)
        body += ",\"expires_in\":" + QByteArray::number(*expiresIn);
    return body + '}';
}

} // namespace

// Runs LoginScreen against a local server whose answers are the members below. init() gives them
// working defaults and installs one handler that reads them at request time, so a test changes
// only the answers it cares about, before the request that should see them. The tests then watch
// the screen's state and signals and count the recorded requests. The polling and countdown
// intervals and the clipboard are shared by the whole process, so they are set or emptied again
// around each test.
class TestLoginScreenScripted : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    // Built anew for each test, so the request counts start from nothing.
    std::unique_ptr<ApiTestEnvironment> m_env;

    // What the scripted service answers, by route. Code answers are taken in order; the
    // last one repeats.
    QList<ScriptedResponse> m_codeAnswers;
    ScriptedResponse m_qrAnswer;
    // The checks are functions rather than fixed answers because they are polled, and a test may
    // want a later poll to be answered differently.
    std::function<ScriptedResponse()> m_qrCheck;
    std::function<ScriptedResponse()> m_codeCheck;
    ScriptedResponse m_tokenAnswer;
    // A lower bound for the delay of every answer; a longer delay set on a single response still
    // holds.
    int m_delayMs = 0;

    // Counts requests whose path matches exactly. The number only grows within a test, so tests
    // take it before and after a wait to see whether polling goes on.
    int count(const QByteArray &path) const {
        int n = 0;
        for (const RecordedRequest &request : m_env->server().requests())
            n += request.path == path ? 1 : 0;
        return n;
    }

    // Waits, with the event loop running, until neither the QR session nor the code is being
    // loaded. Failed answers settle the page too, so a true result does not mean that there is a
    // session or a code. It gives false after 10 seconds, hence the QVERIFY around each call.
    static bool settle(LoginScreen &screen) {
        return QTest::qWaitFor([&] { return !screen.isLoadingQr() && !screen.isLoadingCode(); },
                               10000);
    }

private slots:
    void initTestCase() {
        m_preferences = std::make_unique<IsolatedPreferences>();
        QVERIFY(m_preferences->isValid());
    }

    // Runs before each test and each data row. The defaults describe a healthy service on which
    // nobody has signed in yet: a code of 900 seconds, a QR session, pending checks and a refused
    // token.
    void init() {
        m_preferences->reset();
        m_env = std::make_unique<ApiTestEnvironment>(std::chrono::seconds(5));
        QVERIFY(m_env->isReady());
        m_codeAnswers = {ScriptedResponse::json(200, codeAnswer(u"ZEN-AB12"_s, 900))};
        m_qrAnswer = ScriptedResponse::json(
            200, "{\"session_id\":\"s-1\",\"qr_link\":\"https://t.example/login?s=s-1\"}");
        m_qrCheck = [] { return ScriptedResponse::json(200, kPending); };
        m_codeCheck = [] { return ScriptedResponse::json(200, kPending); };
        m_tokenAnswer = ScriptedResponse::json(401, "{\"authenticated\":false}");
        m_delayMs = 0;
        // The handler captures this and looks the members up on every request, so answers replaced
        // after init() take effect. A route not listed gets 404.
        m_env->server().setHandler([this](const RecordedRequest &request) {
            ScriptedResponse response = ScriptedResponse::json(404, "{}");
            if (request.path == "/api/auth/activate/code") {
                // Takes answers off the front until one is left, which then repeats: A, B is
                // served as A, B, B. The list must never be empty, since first() needs an element.
                response =
                    m_codeAnswers.size() > 1 ? m_codeAnswers.takeFirst() : m_codeAnswers.first();
            } else if (request.path == "/api/auth/qr/generate") {
                response = m_qrAnswer;
            } else if (request.path == "/api/auth/qr/check") {
                response = m_qrCheck();
            } else if (request.path == "/api/auth/activate/check") {
                response = m_codeCheck();
            } else if (request.path == "/api/auth/token") {
                response = m_tokenAnswer;
            }
            response.delayMs = std::max(response.delayMs, m_delayMs);
            return response;
        });
        // Short intervals keep the tests quick. A test that needs others calls this again before
        // it creates its screen; the third value is the one varied where the countdown matters.
        LoginScreenTesting::setIntervals(40ms, 50ms, 40ms, 100ms);
        // Several tests take an empty clipboard as proof that nothing was copied, so text left by
        // an earlier test must go.
        QGuiApplication::clipboard()->clear();
    }

    // Qt Test calls this after a failed test as well, so changed intervals never reach the next
    // one.
    void cleanup() {
        m_env.reset();
        LoginScreenTesting::reset();
    }

    // Follows a code of 3 seconds through its renewal by logging every text and code the signals
    // announce.
    void countdownRenewsTheCodeBeforeZero() {
        m_codeAnswers = {ScriptedResponse::json(200, codeAnswer(u"ZEN-AAAA"_s, 3)),
                         ScriptedResponse::json(200, codeAnswer(u"ZEN-BBBB"_s, 900))};
        LoginScreen screen;
        QStringList seen;
        QStringList codes;
        connect(&screen, &LoginScreen::countdownChanged, this,
                [&] { seen.append(screen.codeStatusText()); });
        // The signal also fires when a request starts, so the log writes "…" while loading to tell
        // the placeholder from a real code.
        connect(&screen, &LoginScreen::codeChanged, this, [&] {
            codes.append(screen.isLoadingCode() ? u"…"_s
                                                : screen.activationCode().value_or(QString()));
        });
        screen.open();
        QTRY_VERIFY_WITH_TIMEOUT(screen.activationCode() == u"ZEN-BBBB"_s, 5000);
        // Waits for the new code's first tick, which shows that the countdown started again after
        // the renewal.
        QTRY_VERIFY(screen.codeSecondsLeft() < 900);

        // indexOf gives -1 when the text never appeared; the check stops there and prints
        // everything that was seen. The three texts must then follow each other with nothing
        // between them.
        const qsizetype first = seen.indexOf(u"Expira en 00:03"_s);
        QVERIFY2(first >= 0, qPrintable(seen.join(u", "_s)));
        QCOMPARE(seen.mid(first, 3),
                 QStringList({u"Expira en 00:03"_s, u"Expira en 00:02"_s, u"Expira en 00:01"_s}));
        // The renewal replaces the last second, so the viewer goes from 00:01 to the new code
        // without seeing 00:00.
        QVERIFY2(!seen.contains(u"Expira en 00:00"_s), qPrintable(seen.join(u", "_s)));
        QVERIFY(seen.contains(u"Expira en 15:00"_s));
        // The old code, the placeholder while the new one is asked for, the new code.
        QCOMPARE(codes.mid(0, 4), QStringList({u"…"_s, u"ZEN-AAAA"_s, u"…"_s, u"ZEN-BBBB"_s}));
        // One request on opening and one renewal. A third would mean that the renewal was asked
        // for twice.
        QCOMPARE(count("/api/auth/activate/code"), 2);
        QCOMPARE(screen.codeState(), LoginScreen::CodeState::Active);
    }

    void aCodeWithoutExpiryCountsFrom900() {
        // A third interval of 60 seconds keeps the first tick away, so the exact 900 below cannot
        // already have become 899.
        LoginScreenTesting::setIntervals(40ms, 50ms, 60s, 100ms);
        m_codeAnswers = {ScriptedResponse::json(200, codeAnswer(u"ZEN-CCCC"_s, std::nullopt))};
        LoginScreen screen;
        screen.open();
        QVERIFY(settle(screen));
        QCOMPARE(screen.codeSecondsLeft(), 900);
        QCOMPARE(screen.codeStatusText(), u"Expira en 15:00"_s);
    }

    // The code runs out after 2 seconds and its renewal gets a 500. The old code stays readable
    // but counts as expired.
    void aFailedRenewalShowsTheCodeExpired() {
        m_codeAnswers = {ScriptedResponse::json(200, codeAnswer(u"ZEN-AAAA"_s, 2)),
                         ScriptedResponse::json(500, "{}")};
        LoginScreen screen;
        screen.open();
        QTRY_COMPARE_WITH_TIMEOUT(screen.codeState(), LoginScreen::CodeState::Expired, 5000);
        QCOMPARE(screen.codeStatusText(), u"El código ha caducado"_s);
        QCOMPARE(screen.activationCode(), std::optional(u"ZEN-AAAA"_s));

        // Nothing counts on the dead code any more: no ticks, no checks, nothing to copy.
        QSignalSpy ticks(&screen, &LoginScreen::countdownChanged);
        // Taken once the code has expired; the 300 ms wait spans several of the 40 to 100 ms
        // intervals, so a timer still running would show up.
        const int checks = count("/api/auth/activate/check");
        QTest::qWait(300);
        QCOMPARE(ticks.count(), 0);
        QCOMPARE(count("/api/auth/activate/check"), checks);
        screen.copyActivationCode();
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());

        // "Nuevo Código" asks again.
        m_codeAnswers = {ScriptedResponse::json(200, codeAnswer(u"ZEN-DDDD"_s, 900))};
        screen.requestNewCode();
        QCOMPARE(screen.codeState(), LoginScreen::CodeState::Loading);
        QTRY_COMPARE(screen.codeState(), LoginScreen::CodeState::Active);
        QCOMPARE(screen.activationCode(), std::optional(u"ZEN-DDDD"_s));
        QTRY_VERIFY(count("/api/auth/activate/check") > checks);
    }

    // Differs from the failed renewal in that the old code still has most of its 600 seconds. A
    // failed request then leaves it active, with countdown and checks going on.
    void aFailedRequestForANewCodeKeepsTheOldOneAlive() {
        LoginScreenTesting::setIntervals(40ms, 50ms, 100ms, 100ms);
        m_codeAnswers = {ScriptedResponse::json(200, codeAnswer(u"ZEN-AAAA"_s, 600)),
                         ScriptedResponse::json(500, "{}")};
        LoginScreen screen;
        screen.open();
        QVERIFY(settle(screen));
        screen.requestNewCode();
        QVERIFY(screen.isLoadingCode());
        QTRY_VERIFY(!screen.isLoadingCode());
        QCOMPARE(screen.codeState(), LoginScreen::CodeState::Active);
        QCOMPARE(screen.activationCode(), std::optional(u"ZEN-AAAA"_s));
        // Both values are taken after the failure, so the waits below prove that counting and
        // polling continue beyond it.
        const int left = screen.codeSecondsLeft();
        const int checks = count("/api/auth/activate/check");
        QTRY_VERIFY(screen.codeSecondsLeft() < left);
        QTRY_VERIFY(count("/api/auth/activate/check") > checks);
    }

    void noCodeAtAllShowsThePlaceholderAndSaysSo() {
        // The request itself succeeds with 200, but without a code the answer counts as a failure.
        m_codeAnswers = {ScriptedResponse::json(200, "{\"expires_in\":900}")};
        LoginScreen screen;
        screen.open();
        QVERIFY(settle(screen));
        QCOMPARE(screen.codeState(), LoginScreen::CodeState::Unavailable);
        QCOMPARE(screen.codeStatusText(), u"No se pudo obtener un código"_s);
        // "ZEN-0000": three tiles, a long dash without a tile, four tiles.
        const QVariantList glyphs = screen.codeGlyphs();
        QCOMPARE(glyphs.size(), 8);
        QString shown;
        for (const QVariant &glyph : glyphs) {
            const QVariantMap map = glyph.toMap();
            shown += map.value(u"glyph"_s).toString();
            // Only the separator comes without a tile, so the flag must be false exactly where the
            // glyph is the dash.
            QCOMPARE(map.value(u"tile"_s).toBool(), map.value(u"glyph"_s) != u"\u2014"_s);
        }
        QCOMPARE(shown, u"ZEN\u20140000"_s);
        // Without a code there is nothing to check; 200 ms leaves room for several polls that must
        // not happen.
        QTest::qWait(200);
        QCOMPARE(count("/api/auth/activate/check"), 0);
    }

    void aFreshCodeRequestClearsTheTokenError() {
        LoginScreen screen;
        screen.open();
        QVERIFY(settle(screen));
        screen.selectMethod(LoginScreen::kMethodToken);
        // The token is still empty, so the error is there as soon as the call returns, with no
        // answer to wait for.
        screen.submitToken();
        QVERIFY(screen.hasError());
        screen.requestNewCode();
        QVERIFY(!screen.hasError());
    }

    // A session needs a successful answer with both a link and a session id. Each row breaks one
    // of these conditions, and the last is not JSON at all.
    void withoutASessionTheQrHoldsTheBotLink_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("refused") << 500 << QByteArray("{}");
        QTest::newRow("no link") << 200 << QByteArray("{\"session_id\":\"s-1\"}");
        QTest::newRow("no session id") << 200 << QByteArray("{\"qr_link\":\"https://t.example\"}");
        QTest::newRow("not JSON") << 200 << QByteArray("<html>");
    }

    // Without a session the QR still shows something useful, the bot's link, but that link is not
    // offered for copying.
    void withoutASessionTheQrHoldsTheBotLink() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_qrAnswer = ScriptedResponse::json(status, body);
        LoginScreen screen;
        screen.open();
        QVERIFY(settle(screen));
        QVERIFY(!screen.hasQrSession());
        QCOMPARE(screen.qrCodeText(), SignInConstants::telegramBotLink());
        // The comparison above would also hold if both sides were empty; this rules that out.
        QVERIFY(!screen.qrCodeText().isEmpty());
        screen.copyQrLink();
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        // Nothing is polled, and the session is not asked for again.
        QTest::qWait(250);
        // The 250 ms wait spans several polling intervals, so zero checks means that polling never
        // started. The single generate request is the one made on opening.
        QCOMPARE(count("/api/auth/qr/check"), 0);
        QCOMPARE(count("/api/auth/qr/generate"), 1);
    }

    void copyingPutsTheLinkAndTheCodeOnTheClipboard() {
        LoginScreen screen;
        screen.open();
        QVERIFY(settle(screen));
        screen.copyQrLink();
        QCOMPARE(QGuiApplication::clipboard()->text(), u"https://t.example/login?s=s-1"_s);
        screen.copyActivationCode();
        QCOMPARE(QGuiApplication::clipboard()->text(), u"ZEN-AB12"_s);
    }

    // Pasted text is trimmed at both ends. What is empty after trimming is ignored, so the token
    // typed before survives.
    void pasting_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("expected");
        QTest::newRow("trimmed") << u"  tok-abc \n"_s << u"tok-abc"_s;
        QTest::newRow("empty clipboard changes nothing") << QString() << u"typed"_s;
        QTest::newRow("only spaces change nothing") << u"  \n "_s << u"typed"_s;
    }

    void pasting() {
        QFETCH(QString, clipboard);
        QFETCH(QString, expected);
        LoginScreen screen;
        screen.open();
        QVERIFY(settle(screen));
        // A token is set first so that a paste that changes nothing can be told from one that
        // empties the field.
        screen.setToken(u"typed"_s);
        QGuiApplication::clipboard()->setText(clipboard);
        screen.pasteFromClipboard();
        QCOMPARE(screen.token(), expected);
        // Pasting never submits.
        QTest::qWait(100);
        QCOMPARE(count("/api/auth/token"), 0);
        QVERIFY(!screen.isSubmittingToken());
    }

    // The default 401 answer turns the token into an error. Leaving the method drops that error,
    // while the text stays for the viewer to correct.
    void switchingMethodsClearsTheErrorAndKeepsTheToken() {
        LoginScreen screen;
        screen.open();
        QVERIFY(settle(screen));
        screen.selectMethod(LoginScreen::kMethodToken);
        screen.setToken(u"tok-bad"_s);
        screen.submitToken();
        QTRY_VERIFY(screen.hasError());
        screen.selectMethod(LoginScreen::kMethodCode);
        QVERIFY(!screen.hasError());
        screen.selectMethod(LoginScreen::kMethodToken);
        QCOMPARE(screen.token(), u"tok-bad"_s);
        // Choosing nothing that exists changes nothing.
        screen.selectMethod(3);
        QCOMPARE(screen.selectedMethod(), LoginScreen::kMethodToken);
        // Switching never restarts a request.
        QCOMPARE(count("/api/auth/activate/code"), 1);
        QCOMPARE(count("/api/auth/qr/generate"), 1);
    }

    // Closing empties the token, so a screen object that lives on does not keep what was typed.
    void theTokenIsMaskedUntilAskedAndLetGoOnClosing() {
        LoginScreen screen;
        screen.open();
        QVERIFY(!screen.isTokenVisible());
        screen.toggleTokenVisible();
        QVERIFY(screen.isTokenVisible());
        screen.setToken(u"secret"_s);
        screen.close();
        QVERIFY(screen.token().isEmpty());
    }

    // Every answer is held back 300 ms and each wait lasts 600, so the answers fall due after the
    // screen was closed or deleted.
    void answersAfterClosingAreDropped() {
        m_delayMs = 300;
        {
            LoginScreen screen;
            QSignalSpy finished(&screen, &LoginScreen::finished);
            screen.open();
            screen.setToken(u"tok"_s);
            // Set after open() but before the token is sent, which is early enough. It is a
            // success on purpose: if it were applied, the screen would be signed in and finished
            // would fire.
            m_tokenAnswer = ScriptedResponse::json(
                200, "{\"authenticated\":true,\"user\":{\"first_name\":\"Ana\"}}");
            screen.submitToken();
            screen.close();
            QTest::qWait(600);
            // The loading flags stay true because the answers that would clear them are dropped,
            // not because requests are still on their way.
            QVERIFY(screen.isLoadingQr());
            QVERIFY(screen.isLoadingCode());
            QVERIFY(!screen.hasQrSession());
            QVERIFY(!screen.activationCode());
            QVERIFY(!screen.isAuthenticated());
            QCOMPARE(finished.count(), 0);
        }
        // Created on the heap so that it can be deleted while its requests are under way, without
        // close() being called first.
        auto *screen = new LoginScreen;
        QPointer<LoginScreen> guard(screen);
        screen->open();
        delete screen;
        // Nothing may touch the freed screen when the answers come in.
        QTest::qWait(600);
        // The pointer is already null right after the delete. What this part really shows is that
        // the test survives the wait without touching freed memory.
        QVERIFY(!guard);
    }

    // Both methods report success at nearly the same time, yet the viewer must be signed in once
    // and finished sent once.
    void theFirstMethodToSucceedWins() {
        m_qrCheck = [] { return ScriptedResponse::json(200, kAuthenticated); };
        m_codeCheck = [] { return ScriptedResponse::json(200, kAuthenticated); };
        LoginScreen screen;
        QSignalSpy authenticated(&screen, &LoginScreen::authenticatedChanged);
        QSignalSpy finished(&screen, &LoginScreen::finished);
        screen.open();
        QVERIFY(finished.wait(5000));
        // Leaves time for the other method's check to come in, so a second signal would be
        // counted.
        QTest::qWait(200);
        QCOMPARE(authenticated.count(), 1);
        QCOMPARE(finished.count(), 1);
        // The first argument of the first signal is the signed-in user's profile.
        QCOMPARE(finished.first().first().value<UserProfile>().firstName, u"Lucía"_s);
        QCOMPARE(screen.welcomeText(), u"Bienvenido a ZENTU, Lucía."_s);
    }

    // A failed check must not end the polling. Calls 1 and 2 get 503 because ++calls is below 3,
    // and call 3 signs in.
    void aFailedCheckIsAskedAgainNextTick() {
        int calls = 0;
        m_qrCheck = [&calls] {
            return ++calls < 3 ? ScriptedResponse::json(503, "{}")
                               : ScriptedResponse::json(200, kAuthenticated);
        };
        LoginScreen screen;
        QSignalSpy finished(&screen, &LoginScreen::finished);
        screen.open();
        QVERIFY(finished.wait(5000));
        QVERIFY(calls >= 3);
        // The token from the successful answer has been taken over by the environment, so signing
        // in is more than a change on the page.
        QCOMPARE(m_env->token(), std::optional(u"tok-123"_s));
    }
};

// The clipboard needs a GUI application, which this main creates and QTEST_GUILESS_MAIN would not.
QTEST_MAIN(TestLoginScreenScripted)
#include "tst_LoginScreenScripted.moc"
