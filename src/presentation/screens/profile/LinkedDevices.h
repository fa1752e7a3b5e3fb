#pragma once

#include "ApiResult.h"
#include "UserDevice.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zentu {

// The devices tab of the account page: the account's linked devices, linking another
// device by the code it shows, and signing a device out. ProfileScreen owns it, tells it
// whether someone is signed in, and hands it the list its own load fetched.
//
// What the service says when it refuses a link or a sign-out is shown: under the code
// field for a link, as a toast for a sign-out. A list the service could not give is shown
// as such (loadFailed), never as an account without devices.
class LinkedDevices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The account page makes its own.")
    // UserDevice values, in the order the service sent them.
    Q_PROPERTY(QVariantList devices READ deviceValues NOTIFY devicesChanged)
    Q_PROPERTY(int count READ count NOTIFY devicesChanged)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY devicesChanged)
    Q_PROPERTY(bool isLoadingDevices READ isLoadingDevices NOTIFY isLoadingDevicesChanged)
    Q_PROPERTY(bool isLinking READ isLinking NOTIFY isLinkingChanged)
    Q_PROPERTY(QString linkDeviceType READ linkDeviceType WRITE setLinkDeviceType NOTIFY
                   linkDeviceTypeChanged)
    // The code field's text: upper case, at most kCodeLength characters.
    Q_PROPERTY(QString linkCode READ linkCode WRITE setLinkCode NOTIFY linkCodeChanged)
    // Why the last link did not go through; empty when there is nothing to say.
    Q_PROPERTY(QString linkError READ linkError NOTIFY linkErrorChanged)
    // The type chips: maps with "type", "label" and "icon".
    Q_PROPERTY(QVariantList linkTypes READ linkTypes CONSTANT)
    Q_PROPERTY(bool revokeDialogOpen READ revokeDialogOpen NOTIFY revokeCandidateChanged)
    Q_PROPERTY(QVariant revokeCandidate READ revokeCandidateValue NOTIFY revokeCandidateChanged)
    Q_PROPERTY(QString revokeTitle READ revokeTitle NOTIFY revokeCandidateChanged)
    Q_PROPERTY(QString revokeText READ revokeText NOTIFY revokeCandidateChanged)
    Q_PROPERTY(QString toastMessage READ toastMessage NOTIFY toastChanged)
    Q_PROPERTY(bool toastIsError READ toastIsError NOTIFY toastChanged)
    Q_PROPERTY(QString codeFontFamily READ codeFontFamily CONSTANT)
    Q_PROPERTY(int codeLength READ codeLength CONSTANT)

public:
    static constexpr int kCodeLength = 8;
    static constexpr int kToastMs = 3500;
    // The linked device is listed once it has picked up its sign-in, which it checks every
    // few seconds: the list is read again this long after a link went through.
    static constexpr int kLinkFollowUpMs = 4000;
    // Below this room the code field and its button are stacked.
    static constexpr qreal kLinkRowWidth = 480;

    explicit LinkedDevices(QObject *parent = nullptr);

    [[nodiscard]] const QList<UserDevice> &devices() const { return _devices; }
    [[nodiscard]] int count() const { return static_cast<int>(_devices.size()); }
    [[nodiscard]] bool loadFailed() const { return _loadFailed; }
    [[nodiscard]] bool isLoadingDevices() const { return _isLoadingDevices; }
    [[nodiscard]] bool isLinking() const { return _isLinking; }
    [[nodiscard]] QString linkDeviceType() const { return _linkDeviceType; }
    void setLinkDeviceType(const QString &type);
    [[nodiscard]] QString linkCode() const { return _linkCode; }
    void setLinkCode(const QString &text);
    [[nodiscard]] QString linkError() const { return _linkError; }
    [[nodiscard]] static QVariantList linkTypes();
    [[nodiscard]] bool revokeDialogOpen() const { return _revokeCandidate.has_value(); }
    [[nodiscard]] const std::optional<UserDevice> &revokeCandidate() const {
        return _revokeCandidate;
    }
    [[nodiscard]] QString revokeTitle() const;
    [[nodiscard]] QString revokeText() const;
    [[nodiscard]] QString toastMessage() const { return _toastMessage; }
    [[nodiscard]] bool toastIsError() const { return _toastIsError; }
    [[nodiscard]] static QString codeFontFamily();
    [[nodiscard]] static int codeLength() { return kCodeLength; }

    // The owner's side: whether the page is open, whether someone is signed in, and the
    // list its load fetched.
    void setOpen(bool open);
    void setSignedIn(bool signedIn);
    void store(const ApiResult<QList<UserDevice>> &devices);
    // Sign-out: no devices, no pending dialog or message.
    void clear();

    // The refresh button and "Reintentar".
    Q_INVOKABLE void refresh();
    // "Vincular Dispositivo" and Enter in the code field.
    Q_INVOKABLE void link();
    // A device card's "Cerrar Sesión": asks first (never for this device).
    Q_INVOKABLE void requestRevoke(const QVariant &device);
    // The dialog's "Cerrar Sesión" and "Cancelar".
    Q_INVOKABLE void confirmRevoke();
    Q_INVOKABLE void dismissRevoke();
    Q_INVOKABLE void dismissToast();

    Q_INVOKABLE [[nodiscard]] static bool isWideLinkRow(qreal width) {
        return width >= kLinkRowWidth;
    }
    // What the code field keeps of what was typed.
    [[nodiscard]] static QString normaliseCodeInput(const QString &text);
    // What a link or sign-out that reached no service says.
    [[nodiscard]] static QString noConnectionText();

signals:
    void devicesChanged();
    void isLoadingDevicesChanged();
    void isLinkingChanged();
    void linkDeviceTypeChanged();
    void linkCodeChanged();
    void linkErrorChanged();
    void revokeCandidateChanged();
    void toastChanged();
    // A link or a sign-out got its answer (for tests and the view's focus).
    void linkFinished(bool success);
    void revokeFinished(bool success);
    void devicesRefreshed();

private:
    QCoro::Task<void> _refreshDevices();
    QCoro::Task<void> _linkDevice();
    void _confirmRevokeDevice(const UserDevice &device);
    QCoro::Task<void> _revokeDevice(UserDevice device);
    void _setLinking(bool linking);
    void _setLinkError(const QString &message);
    void _showToast(const QString &message, bool isError);
    // The text a link or sign-out answer shows the viewer.
    [[nodiscard]] static QString _messageOf(const QVariantMap &result);
    [[nodiscard]] QVariantList deviceValues() const;
    [[nodiscard]] QVariant revokeCandidateValue() const;

    QList<UserDevice> _devices;
    bool _loadFailed = false;
    bool _isLoadingDevices = false;
    bool _isLinking = false;
    QString _linkDeviceType = QStringLiteral("tv");
    QString _linkCode;
    QString _linkError;
    std::optional<UserDevice> _revokeCandidate;
    QString _toastMessage;
    bool _toastIsError = false;
    QTimer _toastTimer;
    QTimer _linkFollowUp;

    bool _isOpen = false;
    bool _signedIn = false;
    // Only the newest device load stores its list.
    quint64 _loadGeneration = 0;
};

} // namespace zentu
