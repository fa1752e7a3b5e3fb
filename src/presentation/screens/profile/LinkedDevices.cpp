/*
 * Keeps the state of a page of account devices and runs its three service calls: loading the list,
 * linking a device by code, and signing a device out. Each call is a coroutine that waits for
 * ApiService, checks that the object still lives and the page is still open, and only then changes
 * fields and emits signals. A successful link or sign-out starts a fresh load, so the list shown
 * comes from the service and is not edited locally. Loads do nothing until setOpen(true) and
 * setSignedIn(true) have both been called.
 */
#include "LinkedDevices.h"

#include "ApiService.h"

#include <QFontDatabase>
#include <QPointer>

namespace zentu {

LinkedDevices::LinkedDevices(QObject *parent)
    : QObject(parent) {
    // Both timers fire once per start(): one hides the toast, the other reloads the list after a
    // link.
    _toastTimer.setSingleShot(true);
    _toastTimer.setInterval(kToastMs);
    connect(&_toastTimer, &QTimer::timeout, this, &LinkedDevices::dismissToast);
    _linkFollowUp.setSingleShot(true);
    _linkFollowUp.setInterval(kLinkFollowUpMs);
    connect(&_linkFollowUp, &QTimer::timeout, this, &LinkedDevices::refresh);
}

void LinkedDevices::setLinkDeviceType(const QString &type) {
    if (type == _linkDeviceType)
        return;
    _linkDeviceType = type;
    emit linkDeviceTypeChanged();
}

// Upper-casing comes before the cut because it can lengthen the text ("ß" becomes "SS"). For
// example, "abcd12345" gives "ABCD1234". Spaces count towards the limit here; _linkDevice trims
// them later.
QString LinkedDevices::normaliseCodeInput(const QString &text) {
    return text.toUpper().left(kCodeLength);
}

// Compares the normalised text, so a ninth character or a mere change of case emits nothing and
// leaves the current error standing.
void LinkedDevices::setLinkCode(const QString &text) {
    const QString code = normaliseCodeInput(text);
    if (code == _linkCode)
        return;
    _linkCode = code;
    emit linkCodeChanged();
    // A new code deserves a new answer: the old refusal no longer applies.
    _setLinkError(QString());
}

QVariantList LinkedDevices::linkTypes() {
    QVariantList chips;
    for (const char *type : {"tv", "tablet", "mobile", "desktop"}) {
        // A throwaway UserDevice holding only the type supplies the label and icon, which stay
        // defined in one place.
        UserDevice device;
        device.deviceType = QString::fromLatin1(type);
        chips.append(QVariantMap{{QStringLiteral("type"), device.deviceType},
                                 {QStringLiteral("label"), device.typeLabel()},
                                 {QStringLiteral("icon"), device.typeIcon()}});
    }
    return chips;
}

QString LinkedDevices::revokeTitle() const {
    // revokeCandidateChanged also fires when the dialog is dismissed, so bindings read this with
    // no candidate set.
    if (!_revokeCandidate)
        return {};
    return tr("¿Cerrar sesión en %1?").arg(_revokeCandidate->deviceName);
}

QString LinkedDevices::revokeText() const {
    if (!_revokeCandidate)
        return {};
    return tr("Se cerrará la sesión de tu cuenta ZENTU en este equipo de inmediato (%1). Para "
              "volver a usarlo, tendrás que ingresar un nuevo código.")
        .arg(_revokeCandidate->formattedLastActive());
}

QString LinkedDevices::codeFontFamily() {
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

void LinkedDevices::setOpen(bool open) {
    _isOpen = open;
    if (!open) {
        _toastTimer.stop();
        _linkFollowUp.stop();
        // Outdates a load still waiting, even if the page is open again by the time its answer
        // arrives.
        ++_loadGeneration;
    }
}

// Signing out here only cancels the reload after a link; clear() empties the list and the dialog.
void LinkedDevices::setSignedIn(bool signedIn) {
    _signedIn = signedIn;
    if (!signedIn)
        _linkFollowUp.stop();
}

// Takes in a list from the owner's load or from _refreshDevices. Raising the generation makes a
// load still in flight stale, so its older answer can't overwrite this one. The loading flag drops
// last, after devicesChanged, so a view never sees loading finished with the old list.
void LinkedDevices::store(const ApiResult<QList<UserDevice>> &devices) {
    ++_loadGeneration;
    _devices = devices.value;
    _loadFailed = devices.failed;
    emit devicesChanged();
    if (_isLoadingDevices) {
        _isLoadingDevices = false;
        emit isLoadingDevicesChanged();
    }
}

void LinkedDevices::clear() {
    // Going through store() also outdates a load in flight, which could otherwise bring the list
    // back after sign-out.
    store(ApiResult<QList<UserDevice>>::answered({}));
    _setLinkError(QString());
    dismissRevoke();
}

void LinkedDevices::refresh() {
    // The Task can be dropped: a QCoro coroutine starts at once and runs on without it.
    static_cast<void>(_refreshDevices());
}

QCoro::Task<void> LinkedDevices::_refreshDevices() {
    if (!_signedIn || !_isOpen)
        co_return;
    // The object may be deleted during the wait. This pointer lives in the coroutine frame and
    // then reads null, so it must be tested before any member is touched.
    QPointer<LinkedDevices> self(this);
    // If one load takes 5 and a second takes 6, the first answer finds 5 != 6 and is dropped,
    // whichever arrives first.
    const quint64 generation = ++_loadGeneration;
    if (!_isLoadingDevices) {
        _isLoadingDevices = true;
        emit isLoadingDevicesChanged();
    }
    auto request = ApiService::instance()->tryGetDevices();
    const ApiResult<QList<UserDevice>> devices = co_await request;
    // A newer load, a sign-out or a closed page since: this answer is stale.
    if (!self || !_isOpen || generation != _loadGeneration)
        co_return;
    store(devices);
    emit devicesRefreshed();
}

void LinkedDevices::link() {
    static_cast<void>(_linkDevice());
}

QCoro::Task<void> LinkedDevices::_linkDevice() {
    // The field may hold spaces, so a code of spaces alone sends nothing.
    const QString code = _linkCode.trimmed().toUpper();
    if (code.isEmpty() || _isLinking || !_isOpen)
        co_return;
    QPointer<LinkedDevices> self(this);
    _setLinkError(QString());
    _setLinking(true);
    const QString type = _linkDeviceType;
    auto request =
        ApiService::instance()->linkDeviceWithCode(code, UserDevice::linkLabel(type), type);
    const QVariantMap result = co_await request;
    if (!self || !_isOpen)
        co_return;
    _setLinking(false);
    // A missing key reads as false, so an answer without "success" counts as a refusal.
    const bool success = result.value(u"success"_qs).toBool();
    const QString message = _messageOf(result);
    if (success) {
        setLinkCode(QString());
        _showToast(message, false);
        static_cast<void>(_refreshDevices());
        // Starting a running timer restarts it, so two quick links share one follow-up, timed from
        // the later one.
        _linkFollowUp.start();
    } else {
        // The code stays in the field, with the service's reason under it.
        _setLinkError(message);
    }
    emit linkFinished(success);
}

void LinkedDevices::requestRevoke(const QVariant &device) {
    // The view passes an untyped value; one that can't become a UserDevice is ignored.
    if (device.canConvert<UserDevice>())
        _confirmRevokeDevice(device.value<UserDevice>());
}

void LinkedDevices::_confirmRevokeDevice(const UserDevice &device) {
    // This device is signed out from the account page's own "Cerrar Sesión", not from here.
    if (device.isCurrent || !_isOpen)
        return;
    _revokeCandidate = device;
    emit revokeCandidateChanged();
}

void LinkedDevices::confirmRevoke() {
    if (!_revokeCandidate)
        return;
    // Copied first, because dismissRevoke() destroys the stored candidate.
    const UserDevice device = *_revokeCandidate;
    dismissRevoke();
    static_cast<void>(_revokeDevice(device));
}

void LinkedDevices::dismissRevoke() {
    if (!_revokeCandidate)
        return;
    _revokeCandidate.reset();
    emit revokeCandidateChanged();
}

// Takes the device by value: the coroutine frame keeps the copy, while a reference to
// confirmRevoke's local would dangle after the wait.
QCoro::Task<void> LinkedDevices::_revokeDevice(UserDevice device) {
    QPointer<LinkedDevices> self(this);
    auto request = ApiService::instance()->revokeDevice(device.deviceId);
    const QVariantMap result = co_await request;
    if (!self || !_isOpen)
        co_return;
    const bool success = result.value(u"success"_qs).toBool();
    _showToast(_messageOf(result), !success);
    // On a refusal the list stays as it was.
    if (success)
        static_cast<void>(_refreshDevices());
    emit revokeFinished(success);
}

QString LinkedDevices::_messageOf(const QVariantMap &result) {
    // Without an answer the viewer hears that, in the app's words: the transport's own
    // text is English and may name the service's host.
    if (result.value(u"connectionFailed"_qs).toBool())
        return noConnectionText();
    return result.value(u"message"_qs).toString();
}

QString LinkedDevices::noConnectionText() {
    return tr("No hay conexión con los servicios de ZENTU.");
}

void LinkedDevices::dismissToast() {
    // Also called by hand before the timeout, so the timer must not fire later on a newer toast.
    _toastTimer.stop();
    if (_toastMessage.isEmpty())
        return;
    _toastMessage.clear();
    emit toastChanged();
}

void LinkedDevices::_showToast(const QString &message, bool isError) {
    if (message.isEmpty())
        return;
    _toastMessage = message;
    _toastIsError = isError;
    emit toastChanged();
    // Restarts a running timer, giving a replacing toast its full time.
    _toastTimer.start();
}

void LinkedDevices::_setLinking(bool linking) {
    if (linking == _isLinking)
        return;
    _isLinking = linking;
    emit isLinkingChanged();
}

void LinkedDevices::_setLinkError(const QString &message) {
    if (message == _linkError)
        return;
    _linkError = message;
    emit linkErrorChanged();
}

QVariantList LinkedDevices::deviceValues() const {
    QVariantList values;
    values.reserve(_devices.size());
    for (const UserDevice &device : _devices)
        values.append(QVariant::fromValue(device));
    return values;
}

QVariant LinkedDevices::revokeCandidateValue() const {
    // An invalid QVariant reaches QML as undefined when no dialog is pending.
    return _revokeCandidate ? QVariant::fromValue(*_revokeCandidate) : QVariant();
}

} // namespace zentu
