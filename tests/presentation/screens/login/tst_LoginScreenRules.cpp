// The sign-in page's plain rules: the countdown's clock face, the width thresholds of its
// layouts, and the guidance texts built from the sign-in settings.
#include "LoginScreen.h"
#include "SignInConstants.h"

#include <QTest>

using namespace zentu;
using namespace Qt::StringLiterals;

// Pins the page's plain rules to fixed numbers and texts: static functions are called directly,
// and where a LoginScreen is needed it is built but never opened. Each function ending in _data
// fills a table, and Qt Test runs the function of the same name once per row. QFETCH finds a
// column by its name and type, so a renamed or retyped column has to change in both functions.
class TestLoginScreenRules : public QObject {
    Q_OBJECT

private slots:
    // Minutes are the whole division by 60 and are never folded into hours: 3600 gives 60:00, and
    // 6001 = 100 * 60 + 1 gives 100:01. Both parts are padded to at least two digits, so 5 gives
    // 00:05.
    void formatTimer_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("900") << 900 << u"15:00"_s;
        QTest::newRow("61") << 61 << u"01:01"_s;
        QTest::newRow("5") << 5 << u"00:05"_s;
        QTest::newRow("59") << 59 << u"00:59"_s;
        QTest::newRow("an hour") << 3600 << u"60:00"_s;
        QTest::newRow("more minutes than two digits") << 6001 << u"100:01"_s;
    }

    void formatTimer() {
        QFETCH(int, seconds);
        QFETCH(QString, expected);
        QCOMPARE(LoginScreen::formatTimer(seconds), expected);
    }

    // Both thresholds include their own value, so the rows sit on each side of them. From 650 up
    // to 899 the paddings are already wide while the page is not split yet.
    void layoutsFollowTheWindowWidth_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("split");
        QTest::addColumn<int>("pagePaddingX");
        QTest::addColumn<int>("pagePaddingY");
        QTest::addColumn<int>("panelPaddingX");
        QTest::addColumn<int>("panelPaddingY");
        // The widths are written as 649.0 and so on because the column is qreal, and Qt Test
        // rejects an int streamed into it.
        QTest::newRow("649") << 649.0 << false << 16 << 16 << 20 << 24;
        QTest::newRow("650: wide paddings") << 650.0 << false << 32 << 24 << 36 << 36;
        QTest::newRow("899") << 899.0 << false << 32 << 24 << 36 << 36;
        QTest::newRow("900: split") << 900.0 << true << 32 << 24 << 36 << 36;
        QTest::newRow("1920") << 1920.0 << true << 32 << 24 << 36 << 36;
    }

    void layoutsFollowTheWindowWidth() {
        QFETCH(qreal, width);
        QFETCH(bool, split);
        QFETCH(int, pagePaddingX);
        QFETCH(int, pagePaddingY);
        QFETCH(int, panelPaddingX);
        QFETCH(int, panelPaddingY);
        QCOMPARE(LoginScreen::isSplitLayout(width), split);
        QCOMPARE(LoginScreen::pagePaddingX(width), pagePaddingX);
        QCOMPARE(LoginScreen::pagePaddingY(width), pagePaddingY);
        QCOMPARE(LoginScreen::panelPaddingX(width), panelPaddingX);
        QCOMPARE(LoginScreen::panelPaddingY(width), panelPaddingY);
    }

    // The limit is inclusive: 260 still fits the buttons side by side, 259 does not.
    void codeButtonsSideBySideFrom260() {
        QVERIFY(LoginScreen::codeButtonsSideBySide(260));
        QVERIFY(!LoginScreen::codeButtonsSideBySide(259));
    }

    // The expected steps are put together from SignInConstants, so they follow the configured
    // handle and address. The "@" is added here because the handle comes without one.
    void guidanceNamesTheBotAndTheActivationPage_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<QStringList>("steps");
        const QString handle = SignInConstants::telegramBotHandle();
        QTest::newRow("QR") << LoginScreen::kMethodQr
                            << QStringList{
                                   u"Abre la app de Telegram en tu teléfono o tablet."_s,
                                   u"Ve a Ajustes > Dispositivos > Vincular dispositivo."_s,
                                   u"Apunta la cámara de tu teléfono hacia el código QR."_s};
        QTest::newRow("TV code")
            << LoginScreen::kMethodCode
            << QStringList{u"En tu teléfono, tablet o PC entra a "_s +
                               SignInConstants::webActivationUrl() + u" o envía /activar a @"_s +
                               handle + u"."_s,
                           u"Introduce el código mostrado en esta pantalla."_s,
                           u"¡Listo! La sesión se iniciará de forma automática en este "
                           u"televisor o equipo."_s};
        QTest::newRow("token") << LoginScreen::kMethodToken
                               << QStringList{u"Genera o copia tu token de acceso desde @"_s +
                                                  handle + u"."_s,
                                              u"Pega el token en el campo a la derecha."_s,
                                              u"Pulsa \"Iniciar Sesión\" para autorizar este "
                                              u"dispositivo."_s};
    }

    // The steps depend on the selected method alone, so the screen needs no open() and no answers.
    void guidanceNamesTheBotAndTheActivationPage() {
        QFETCH(int, method);
        QFETCH(QStringList, steps);
        LoginScreen screen;
        screen.selectMethod(method);
        QCOMPARE(screen.guidanceSteps(), steps);
    }

    // The guidance table takes its handle from the same function as the page, so a doubled "@"
    // could slip through there. Comparing with literals here catches it.
    void theBotHandleIsWrittenWithOneAt() {
        // The build's handle is "@ZentuDevBot"; texts put the "@" themselves.
        QCOMPARE(SignInConstants::telegramBotHandle(), u"ZentuDevBot"_s);
        QCOMPARE(LoginScreen::accountLine(), u"¿Necesitas una cuenta? Créala en @ZentuDevBot"_s);
    }

    // Before open() the screen already reports loading with the full 900 seconds, which read
    // 15:00. Without a user the welcome falls back to "Usuario".
    void aFreshScreenShowsThePlaceholderCode() {
        LoginScreen screen;
        QCOMPARE(screen.codeState(), LoginScreen::CodeState::Loading);
        QCOMPARE(screen.codeSecondsLeft(), 900);
        QCOMPARE(screen.codeStatusText(), u"Expira en 15:00"_s);
        QCOMPARE(screen.codeGlyphs().size(), 8);
        // Index 3 is the separator after the first three characters, shown as a long dash.
        QCOMPARE(screen.codeGlyphs().at(3).toMap().value(u"glyph"_s).toString(), u"\u2014"_s);
        QCOMPARE(screen.welcomeText(), u"Bienvenido a ZENTU, Usuario."_s);
    }
};

QTEST_GUILESS_MAIN(TestLoginScreenRules)
#include "tst_LoginScreenRules.moc"
