#pragma once

#include "ScriptedHttpServer.h"

#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <optional>

namespace zentu {
class MemoryTokenStore;
}

namespace zentu::test {

// Points the process-wide ApiService at a fresh ScriptedHttpServer on 127.0.0.1, keeps
// its token in process memory and its preferences in a temporary directory. Create one
// per test function (or per test case) and let it go at the end; it puts the built-in
// settings back.
class ApiTestEnvironment {
public:
    explicit ApiTestEnvironment(std::chrono::milliseconds requestTimeout = std::chrono::seconds(5));
    ~ApiTestEnvironment();

    ApiTestEnvironment(const ApiTestEnvironment &) = delete;
    ApiTestEnvironment &operator=(const ApiTestEnvironment &) = delete;

    bool isReady() const { return m_ready; }
    ScriptedHttpServer &server() { return m_server; }

    // The token as ApiService will read it; absent clears it.
    void setToken(const std::optional<QString> &token);
    std::optional<QString> token() const;

    void setRequestTimeout(std::chrono::milliseconds timeout);
    void setDeviceReportTimeout(std::chrono::milliseconds timeout);

    // "http://127.0.0.1:<port>" for a loopback port nothing listens on: every request there
    // is refused at once, as when the service is down.
    static QString unreachableBaseUrl();

    // Sends preferences (QSettings) of this process to a temporary directory. Call before
    // the first QSettings is made; safe to call again.
    static void isolatePreferences(const QString &directory);

private:
    ScriptedHttpServer m_server;
    MemoryTokenStore *m_store = nullptr;
    bool m_ready = false;
};

} // namespace zentu::test
