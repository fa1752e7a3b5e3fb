// The sign-in page in a real window against zentu-devserver: opened from the home screen's
// sign-in button, its QR code read back from the screen holds exactly the session's link
// and opening that link lands on home signed in; the close button and Escape hand back
// nothing; the token field is masked until asked, and Enter in it signs in; the layout
// follows the window's width.
#include "ApiConstantsTesting.h"
#include "ApiTestEnvironment.h"
#include "AppWindowFixture.h"
#include "DevServerProcess.h"
#include "DevServerSignIn.h"
#include "GuiTestMain.h"
#include "HomeScreen.h"
#include "IsolatedPreferences.h"
#include "LoginScreen.h"
#include "LoginScreenTesting.h"
#include "PageFlows.h"
#include "PageNavigator.h"
#include "ProfilePickerScreen.h"
#include "QrCodeItem.h"
#include "QrModules.h"
#include "TaskWaiting.h"

#include <QQuickItem>
#include <QTest>

using namespace zentu;
using namespace zentu::test;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class TestLoginScreenView : public QObject {
    Q_OBJECT

    std::unique_ptr<IsolatedPreferences> m_preferences;
    std::unique_ptr<DevServerProcess> m_server;
    std::unique_ptr<ApiTestEnvironment> m_env;
    std::unique_ptr<AppWindowFixture> m_app;

    HomeScreen *home() const {
        QQuickItem *view = m_app->item(u"homeScreenView"_s);
        return view ? view->property("screen").value<HomeScreen *>() : nullptr;
    }

    LoginScreen *login() const {
        QQuickItem *view = m_app->item(u"loginScreenView"_s);
        return view ? view->property("screen").value<LoginScreen *>() : nullptr;
    }

    bool isShown(const QString &objectName) const {
        QQuickItem *found = m_app->item(objectName);
        if (!found)
            return false;
        for (QQuickItem *item = found; item; item = item->parentItem()) {
            if (!item->isVisible() || item->opacity() <= 0)
                return false;
        }
        return true;
    }

    void click(const QString &objectName) {
        QQuickItem *target = m_app->item(objectName);
        QVERIFY2(target, qPrintable(objectName));
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, AppWindowFixture::centerOf(target));
    }

    // QTest types into widgets only; a window gets one key at a time.
    void type(const QString &text) {
        for (const QChar c : text)
            QTest::keyClick(m_app->window(), c.toLatin1());
    }

    // The sign-in page's frame has finished sliding in (under llvmpipe a transition can
    // take seconds).
    bool pageInPlace() const {
        if (stackBusy())
            return false;
        QQuickItem *frame = m_app->item(u"loginScreenView"_s);
        while (frame && frame->parentItem() && frame->parentItem()->objectName() != u"pageStack"_s)
            frame = frame->parentItem();
        return frame && frame->isVisible() && qFuzzyCompare(frame->opacity(), 1.0) &&
               qFuzzyIsNull(frame->x());
    }

    // A page sliding in or out: until it has finished, the page being closed is still on
    // screen where the new one will be, and a click may land on it.
    bool stackBusy() const {
        QQuickItem *stack = m_app->item(u"pageStack"_s);
        return !stack || stack->property("busy").toBool();
    }

    void resizeTo(const QSize &size) {
        m_app->window()->resize(size);
        QTRY_COMPARE(m_app->window()->size(), size);
    }

    // Pushes the page as the title page and the player do, by name; the result arrives
    // when it closes.
    QCoro::Task<QVariant> pushLogin() {
        return PageNavigator::instance()->push(u"LoginScreenView"_s);
    }

    bool waitForLoginSettled() {
        return QTest::qWaitFor(
            [&] {
                return PageNavigator::instance()->topPage() == u"LoginScreenView"_s && login() &&
                       !login()->isLoadingQr() && !login()->isLoadingCode() && pageInPlace();
            },
            30000);
    }

private slots:
    void initTestCase() {
        m_preferences = std::make_unique<IsolatedPreferences>();
        m_server = std::make_unique<DevServerProcess>();
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
        m_env = std::make_unique<ApiTestEnvironment>(std::chrono::seconds(10));
        ApiConstantsTesting::setBaseUrl(m_server->baseUrl());
        LoginScreenTesting::setIntervals(100ms, 100ms, 1000ms, 400ms);
        m_app = std::make_unique<AppWindowFixture>();
        QVERIFY(m_app->start());
        m_app->window()->setMinimumSize(QSize(320, 320));
        resizeTo(QSize(1280, 720));
        QTRY_VERIFY_WITH_TIMEOUT(home() && !home()->isLoading(), 20000);
    }

    void cleanup() {
        PageNavigator::instance()->popToHome();
        // The next test starts once the closed page has left the window.
        QTRY_VERIFY_WITH_TIMEOUT(!stackBusy() && !m_app->item(u"loginScreenView"_s), 20000);
    }

    void cleanupTestCase() {
        m_app.reset();
        m_env.reset();
        m_server.reset();
        LoginScreenTesting::reset();
    }

    void theHomeSignInButtonOpensItAndTheQrHoldsTheSessionLink() {
        QVERIFY(!home()->isSignedIn());
        QTRY_VERIFY(isShown(u"navLogin"_s));
        click(u"navLogin"_s);
        QVERIFY(waitForLoginSettled());
        QVERIFY(login()->hasQrSession());
        const QString link = login()->qrLoginLink().value_or(QString());
        QVERIFY2(link.startsWith(m_server->baseUrl() + u"/qr/"_s), qPrintable(link));

        // Read the code back from the screen once the page has slid in.
        QTRY_VERIFY(isShown(u"loginQrCode"_s));
        QTRY_VERIFY_WITH_TIMEOUT(pageInPlace(), 20000);
        QTest::qWait(300);
        auto *code = qobject_cast<QrCodeItem *>(m_app->item(u"loginQrCode"_s));
        QVERIFY(code);
        const auto expected = QrModules::reference(link.toUtf8());
        QVERIFY(expected);
        const QImage image = m_app->window()->grabWindow();
        const qreal side = std::min(code->width(), code->height());
        const QRectF area(
            code->mapToScene(QPointF((code->width() - side) / 2, (code->height() - side) / 2)) *
                image.devicePixelRatio(),
            QSizeF(side, side) * image.devicePixelRatio());
        QCOMPARE(QrModules::read(image, area, expected->size), *expected);

        // Scanning it (here: opening the link) signs the viewer in; this device remembers
        // none of the account's profiles, so the viewer says who is watching, and lands on
        // home.
        QVERIFY(DevServerSignIn::confirmQrLink(*m_server, link));
        QTRY_VERIFY_WITH_TIMEOUT(isShown(u"loginSuccessView"_s), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(PageNavigator::instance()->topPage(), PageFlows::kPickerPage,
                                  10000);
        ProfilePickerScreen *picker = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (picker = m_app->backend<ProfilePickerScreen>(u"profilePickerScreenView"_s)) &&
                !picker->isLoading() && picker->profileCount() > 1,
            10000);
        picker->selectProfile(0);
        QTRY_COMPARE_WITH_TIMEOUT(PageNavigator::instance()->depth(), 0, 10000);
        QTRY_VERIFY(home()->isSignedIn());
        QCOMPARE(home()->currentUser()->username, u"zentu_demo"_s);
    }

    void closingHandsBackNothing_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("close button") << false;
        QTest::newRow("Escape") << true;
    }

    void closingHandsBackNothing() {
        QFETCH(bool, escape);
        auto page = pushLogin();
        // Closing works at any time, also while the page is still loading.
        QTRY_VERIFY(login() && isShown(u"loginCloseButton"_s));
        QTRY_VERIFY_WITH_TIMEOUT(pageInPlace(), 20000);
        if (escape)
            QTest::keyClick(m_app->window(), Qt::Key_Escape);
        else
            click(u"loginCloseButton"_s);
        const QVariant result = waitForTask(std::move(page));
        QVERIFY(!result.isValid());
        QCOMPARE(PageNavigator::instance()->depth(), 0);
    }

    void theTokenFieldIsMaskedAndEnterSignsIn() {
        auto page = pushLogin();
        QVERIFY(waitForLoginSettled());
        click(u"loginMethod2"_s);
        QCOMPARE(login()->selectedMethod(), LoginScreen::kMethodToken);
        QTRY_VERIFY(isShown(u"loginTokenField"_s));
        QQuickItem *field = m_app->item(u"loginTokenField"_s);
        constexpr int kPassword = 2; // TextInput.Password
        QCOMPARE(field->property("echoMode").toInt(), kPassword);
        click(u"loginShowTokenButton"_s);
        QCOMPARE(field->property("echoMode").toInt(), 0);
        click(u"loginShowTokenButton"_s);
        QCOMPARE(field->property("echoMode").toInt(), kPassword);

        click(u"loginTokenField"_s);
        QTRY_VERIFY(field->hasActiveFocus());
        type(u"zentu-no-such-token"_s);
        QCOMPARE(login()->token(), u"zentu-no-such-token"_s);
        QTest::keyClick(m_app->window(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(isShown(u"loginTokenErrorText"_s), 10000);
        QCOMPARE(m_app->item(u"loginTokenErrorText"_s)->property("text").toString(),
                 u"Token inválido o inactivo. Verifica el token en @ZentuDevBot"_s);

        field->setProperty("text", QString());
        type(m_server->demoToken());
        QTest::keyClick(m_app->window(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(isShown(u"loginSuccessView"_s), 10000);
        const QVariant result = waitForTask(std::move(page));
        QVERIFY(result.canConvert<UserProfile>());
        QCOMPARE(result.value<UserProfile>().username, u"zentu_demo"_s);
    }

    void theLayoutFollowsTheWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("split");
        QTest::newRow("900: side by side") << 900 << true;
        QTest::newRow("899: stacked") << 899 << false;
        QTest::newRow("360: stacked") << 360 << false;
    }

    void theLayoutFollowsTheWidth() {
        QFETCH(int, width);
        QFETCH(bool, split);
        resizeTo(QSize(width, 760));
        auto page = pushLogin();
        QVERIFY(waitForLoginSettled());
        QTRY_VERIFY(isShown(split ? u"loginSplitLayout"_s : u"loginStackedLayout"_s));
        QVERIFY(!isShown(split ? u"loginStackedLayout"_s : u"loginSplitLayout"_s));
        resizeTo(QSize(1280, 720));
        PageNavigator::instance()->pop();
        QVERIFY(!waitForTask(std::move(page)).isValid());
    }
};

ZENTU_GUI_TEST_MAIN(TestLoginScreenView)
#include "tst_LoginScreenView.moc"
