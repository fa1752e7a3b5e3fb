/*
 * Redirects the process-wide API client for a test: the constructor starts a scripted server,
 * points the base address and both timeouts at test values and installs an in-memory token store,
 * and the destructor undoes this. The setters change the same global state, so two live
 * environments would overwrite each other's settings.
 */
#include "ApiTestEnvironment.h"

#include "ApiConstantsTesting.h"
#include "ApiServiceTesting.h"
#include "MemoryTokenStore.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTcpServer>

namespace zentu::test {

ApiTestEnvironment::ApiTestEnvironment(std::chrono::milliseconds requestTimeout) {
    // A failed start is only recorded, so callers check isReady() before relying on the server.
    m_ready = m_server.start();
    ApiConstantsTesting::setBaseUrl(m_server.baseUrl());
    ApiConstantsTesting::setRequestTimeout(requestTimeout);
    ApiConstantsTesting::setDeviceReportTimeout(requestTimeout);
    auto store = std::make_unique<MemoryTokenStore>();
    // The raw pointer is taken before the move hands ownership over. It stays usable only while
    // this store is the installed one.
    m_store = store.get();
    ApiServiceTesting::setTokenStore(std::move(store));
}

ApiTestEnvironment::~ApiTestEnvironment() {
    ApiConstantsTesting::reset();
    ApiServiceTesting::setTokenStore(std::make_unique<MemoryTokenStore>());
}

void ApiTestEnvironment::setToken(const std::optional<QString> &token) {
    m_store->set(token);
}

std::optional<QString> ApiTestEnvironment::token() const {
    return m_store->value();
}

void ApiTestEnvironment::setRequestTimeout(std::chrono::milliseconds timeout) {
    ApiConstantsTesting::setRequestTimeout(timeout);
}

void ApiTestEnvironment::setDeviceReportTimeout(std::chrono::milliseconds timeout) {
    ApiConstantsTesting::setDeviceReportTimeout(timeout);
}

QString ApiTestEnvironment::unreachableBaseUrl() {
    // A port the system just handed out and that was closed again: nothing listens there
    // until the system hands it out again, far later than a test runs.
    QTcpServer probe;
    // Port 0 lets the system pick a free port, which is read back before the probe closes.
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return QStringLiteral("http://127.0.0.1:9");
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

void ApiTestEnvironment::isolatePreferences(const QString &directory) {
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, directory);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, directory);
}

} // namespace zentu::test
