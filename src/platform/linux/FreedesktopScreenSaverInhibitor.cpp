/*
 * Keeps the screen awake by trading asynchronous session-bus calls for a cookie and handing it
 * back. What the caller wants (m_wanted) is held apart from what the service has granted
 * (m_cookie), because the answer arrives later and the wish may have changed by then. inhibit()
 * sends the request, onInhibitAnswer() settles it against the current wish, and release() or the
 * destructor returns a held cookie.
 */
#include "FreedesktopScreenSaverInhibitor.h"

#include "LogCategories.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace zentu {

FreedesktopScreenSaverInhibitor::FreedesktopScreenSaverInhibitor(QDBusConnection connection)
    : m_connection(std::move(connection)) {}

FreedesktopScreenSaverInhibitor::~FreedesktopScreenSaverInhibitor() {
    // The system drops a cookie when our connection closes, but the app outlives a page.
    if (m_cookie)
        sendUnInhibit(*m_cookie);
}

void FreedesktopScreenSaverInhibitor::inhibit(const QString &reason) {
    m_wanted = true;
    // At most one request or cookie exists at a time: inhibit, release, inhibit before the answer
    // sends one request, whose cookie is then kept.
    if (m_cookie || m_requestInFlight)
        return;
    if (!m_connection.isConnected()) {
        qCDebug(lcWindow) << "No session bus: the screen may blank during playback";
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                       QString::fromLatin1(kInterface), QStringLiteral("Inhibit"));
    const QString application = QCoreApplication::applicationName().isEmpty()
                                    ? QStringLiteral("ZENTU")
                                    : QCoreApplication::applicationName();
    call << application << reason;
    m_requestInFlight = true;
    auto *watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher *finished) {
                finished->deleteLater();
                const QDBusPendingReply<uint> reply = *finished;
                if (reply.isError()) {
                    qCDebug(lcWindow).noquote()
                        << "Screen saver not inhibited:" << reply.error().message();
                    // A failure leaves no cookie and clears the in-flight flag, so a later
                    // inhibit() asks again.
                    onInhibitAnswer(std::nullopt);
                } else {
                    onInhibitAnswer(reply.value());
                }
            });
}

void FreedesktopScreenSaverInhibitor::onInhibitAnswer(std::optional<uint> cookie) {
    m_requestInFlight = false;
    if (cookie) {
        if (m_wanted)
            m_cookie = cookie;
        else
            // Released while the request travelled: give it straight back.
            sendUnInhibit(*cookie);
    }
    emit answered();
}

void FreedesktopScreenSaverInhibitor::release() {
    m_wanted = false;
    // With a request still in flight there is no cookie yet; clearing m_wanted makes
    // onInhibitAnswer() return it on arrival.
    if (!m_cookie)
        return;
    sendUnInhibit(*m_cookie);
    // Cleared so that neither a second release() nor the destructor returns it again.
    m_cookie.reset();
}

void FreedesktopScreenSaverInhibitor::sendUnInhibit(uint cookie) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kService), QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
        QStringLiteral("UnInhibit"));
    call << cookie;
    // Nothing to do with the answer.
    m_connection.asyncCall(call);
}

} // namespace zentu
