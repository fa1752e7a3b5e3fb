#pragma once

#include "UserProfile.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

namespace zentu {

// The sign-in page's logic. On opening it asks the service for a Telegram QR session and a
// TV activation code and watches both in the background, whichever method is on view; a
// pasted token is checked when submitted. The first method that succeeds wins: the page
// shows its success view for a moment and then hands the signed-in account to its opener
// through finished(). LoginScreenView draws it; everything here runs without a window.
//
// Every asynchronous step drops its result when the screen was closed meanwhile.
class LoginScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY openChanged)
    // Set by the page view: the result also goes to the opener through PageNavigator, typed
    // as it is (a trip through the QML engine could hand the opener another type).
    Q_PROPERTY(bool isPage READ isPage WRITE setIsPage NOTIFY isPageChanged)
    // 0 Telegram QR, 1 TV code, 2 pasted token.
    Q_PROPERTY(int selectedMethod READ selectedMethod NOTIFY selectedMethodChanged)
    Q_PROPERTY(QStringList guidanceSteps READ guidanceSteps NOTIFY selectedMethodChanged)

    Q_PROPERTY(bool isLoadingQr READ isLoadingQr NOTIFY qrChanged)
    Q_PROPERTY(bool hasQrSession READ hasQrSession NOTIFY qrChanged)
    // What the QR code holds: the session's link, or the bot's link when no session exists.
    Q_PROPERTY(QString qrCodeText READ qrCodeText NOTIFY qrChanged)

    Q_PROPERTY(bool isLoadingCode READ isLoadingCode NOTIFY codeChanged)
    Q_PROPERTY(CodeState codeState READ codeState NOTIFY codeChanged)
    Q_PROPERTY(QString activationCode READ activationCodeText NOTIFY codeChanged)
    // The code on view, one entry per character: {glyph, tile}.
    Q_PROPERTY(QVariantList codeGlyphs READ codeGlyphs NOTIFY codeChanged)
    Q_PROPERTY(int codeSecondsLeft READ codeSecondsLeft NOTIFY countdownChanged)
    // "Expira en 14:59", or what happened to the code.
    Q_PROPERTY(QString codeStatusText READ codeStatusText NOTIFY countdownChanged)

    Q_PROPERTY(QString token READ token WRITE setToken NOTIFY tokenChanged)
    Q_PROPERTY(bool isTokenVisible READ isTokenVisible NOTIFY tokenVisibleChanged)
    Q_PROPERTY(bool isSubmittingToken READ isSubmittingToken NOTIFY submittingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY errorMessageChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorMessageChanged)

    Q_PROPERTY(bool isAuthenticated READ isAuthenticated NOTIFY authenticatedChanged)
    Q_PROPERTY(QString welcomeText READ welcomeText NOTIFY authenticatedChanged)

    Q_PROPERTY(QString webActivationUrl READ webActivationUrl CONSTANT)
    Q_PROPERTY(QString accountLine READ accountLine CONSTANT)

public:
    enum class CodeState {
        Loading,     // a code is being requested
        Active,      // a code is on view, counting down and watched
        Expired,     // the code on view ran out and no new one could be had
        Unavailable, // no code could be had at all
    };
    Q_ENUM(CodeState)

    static constexpr int kMethodQr = 0;
    static constexpr int kMethodCode = 1;
    static constexpr int kMethodToken = 2;
    static constexpr int kDefaultCodeSeconds = 900;

    explicit LoginScreen(QObject *parent = nullptr);
    ~LoginScreen() override;

    [[nodiscard]] bool isOpen() const { return _isOpen; }
    [[nodiscard]] bool isPage() const { return _isPage; }
    void setIsPage(bool isPage);
    [[nodiscard]] int selectedMethod() const { return _selectedMethod; }
    [[nodiscard]] QStringList guidanceSteps() const;

    [[nodiscard]] bool isLoadingQr() const { return _isLoadingQr; }
    [[nodiscard]] bool hasQrSession() const { return _qrSessionId.has_value(); }
    [[nodiscard]] const std::optional<QString> &qrSessionId() const { return _qrSessionId; }
    [[nodiscard]] const std::optional<QString> &qrLoginLink() const { return _qrLoginLink; }
    [[nodiscard]] QString qrCodeText() const;

    [[nodiscard]] bool isLoadingCode() const { return _isLoadingCode; }
    [[nodiscard]] CodeState codeState() const;
    [[nodiscard]] const std::optional<QString> &activationCode() const { return _activationCode; }
    [[nodiscard]] QVariantList codeGlyphs() const;
    [[nodiscard]] int codeSecondsLeft() const { return _codeSecondsLeft; }
    [[nodiscard]] QString codeStatusText() const;

    [[nodiscard]] QString token() const { return _token; }
    void setToken(const QString &token);
    [[nodiscard]] bool isTokenVisible() const { return _isTokenVisible; }
    [[nodiscard]] bool isSubmittingToken() const { return _isSubmittingToken; }
    [[nodiscard]] const std::optional<QString> &errorMessage() const { return _errorMessage; }
    [[nodiscard]] bool hasError() const { return _errorMessage.has_value(); }

    [[nodiscard]] bool isAuthenticated() const { return _isAuthenticated; }
    [[nodiscard]] const std::optional<UserProfile> &authenticatedUser() const {
        return _authenticatedUser;
    }
    [[nodiscard]] QString welcomeText() const;

    [[nodiscard]] static QString webActivationUrl();
    [[nodiscard]] static QString accountLine();

    // Opening: ask for the QR session and the activation code, without waiting for either.
    Q_INVOKABLE void open();
    // Closing (by any means): every timer stops, the token text is let go, and answers
    // still on their way are dropped. Hands nothing back by itself.
    Q_INVOKABLE void close();
    // The close button: closes and hands nothing back to the opener.
    Q_INVOKABLE void dismiss();

    Q_INVOKABLE void selectMethod(int method);
    // "Nuevo Código".
    Q_INVOKABLE void requestNewCode();
    Q_INVOKABLE void copyQrLink() const;
    Q_INVOKABLE void copyActivationCode() const;
    Q_INVOKABLE void pasteFromClipboard();
    Q_INVOKABLE void toggleTokenVisible();
    // "Iniciar Sesión" and Enter in the token field.
    Q_INVOKABLE void submitToken();

    // "MM:SS", each part at least two digits.
    Q_INVOKABLE [[nodiscard]] static QString formatTimer(int seconds);

    // The system's fixed-width face, for the countdown.
    Q_INVOKABLE [[nodiscard]] static QString monospaceFontFamily();

    // Layout rules of the view, on the window's width (or the room a part is given).
    static constexpr qreal kSplitWidth = 900;
    static constexpr qreal kWidePaddingWidth = 650;
    static constexpr qreal kSideBySideButtonsRoom = 260;
    static constexpr qreal kMaxContentWidth = 1100;
    Q_INVOKABLE [[nodiscard]] static qreal maxContentWidth() { return kMaxContentWidth; }
    Q_INVOKABLE [[nodiscard]] static bool isSplitLayout(qreal windowWidth) {
        return windowWidth >= kSplitWidth;
    }
    Q_INVOKABLE [[nodiscard]] static int pagePaddingX(qreal windowWidth) {
        return windowWidth >= kWidePaddingWidth ? 32 : 16;
    }
    Q_INVOKABLE [[nodiscard]] static int pagePaddingY(qreal windowWidth) {
        return windowWidth >= kWidePaddingWidth ? 24 : 16;
    }
    Q_INVOKABLE [[nodiscard]] static int panelPaddingX(qreal windowWidth) {
        return windowWidth < kWidePaddingWidth ? 20 : 36;
    }
    Q_INVOKABLE [[nodiscard]] static int panelPaddingY(qreal windowWidth) {
        return windowWidth < kWidePaddingWidth ? 24 : 36;
    }
    Q_INVOKABLE [[nodiscard]] static bool codeButtonsSideBySide(qreal room) {
        return room >= kSideBySideButtonsRoom;
    }

signals:
    void openChanged();
    void isPageChanged();
    void selectedMethodChanged();
    void qrChanged();
    void codeChanged();
    void countdownChanged();
    void tokenChanged();
    void tokenVisibleChanged();
    void submittingChanged();
    void errorMessageChanged();
    void authenticatedChanged();
    // The page is done: the signed-in UserProfile, or an invalid QVariant when the viewer
    // closed it. Sent at most once.
    void finished(const QVariant &result);

private:
    friend class LoginScreenTesting;

    struct Intervals {
        std::chrono::milliseconds qrPoll{2000};
        std::chrono::milliseconds codePoll{2500};
        // One second of the code's countdown.
        std::chrono::milliseconds countdownTick{1000};
        std::chrono::milliseconds successPause{1000};
    };
    static Intervals s_intervals;

    QCoro::Task<void> _fetchTelegramQr();
    void _startTelegramQrPolling();
    QCoro::Task<void> _checkTelegramQr(QString sessionId);
    void _copyQrLink() const;
    QCoro::Task<void> _fetchActivationCode();
    void _startCountdown();
    void _onCountdownTick();
    void _startCodePolling();
    QCoro::Task<void> _checkActivationCode(QString code);
    static QString _formatTimer(int seconds);
    void _copyActivationCode() const;
    QCoro::Task<void> _loginWithDirectToken();
    void _pasteFromClipboard();
    void _onAuthSuccess(const UserProfile &user);
    void _finishWithSuccess();

    void _setErrorMessage(std::optional<QString> message);
    void _finish(const QVariant &result);
    [[nodiscard]] QString activationCodeText() const { return _activationCode.value_or(QString()); }
    [[nodiscard]] QString errorMessageText() const { return _errorMessage.value_or(QString()); }

    bool _isOpen = false;
    bool _isPage = false;
    bool _isFinished = false;
    int _selectedMethod = kMethodQr;

    bool _isLoadingQr = true;
    std::optional<QString> _qrSessionId;
    std::optional<QString> _qrLoginLink;
    QTimer _qrPollTimer;

    bool _isLoadingCode = true;
    std::optional<QString> _activationCode;
    int _codeSecondsLeft = kDefaultCodeSeconds;
    // The code on view ran out (its renewal is under way or failed).
    bool _isCodeExpired = false;
    QTimer _countdownTimer;
    QTimer _codePollTimer;
    // Only the newest code request may change the code.
    quint64 _codeGeneration = 0;

    bool _isAuthenticated = false;
    std::optional<UserProfile> _authenticatedUser;
    QTimer _successTimer;

    bool _isSubmittingToken = false;
    std::optional<QString> _errorMessage;
    // The token field's content. A secret: never logged, dropped on closing.
    QString _token;
    bool _isTokenVisible = false;
};

} // namespace zentu
