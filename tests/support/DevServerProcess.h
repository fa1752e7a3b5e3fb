#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

namespace zentu::test {

// Runs zentu-devserver as a child process for a test: on a free loopback port, with a fresh
// temporary data directory and the tiny media profile, so clips are made in about a second.
// The server's output goes to a file in that directory (a pipe nobody drains could block it).
//
//   DevServerProcess server;
//   QVERIFY2(server.start(), qPrintable(server.errorString()));
//   QNetworkRequest request(server.url("/api/hero"));
//   request.setRawHeader("X-API-Token", server.clientKey().toUtf8());
class DevServerProcess {
public:
    struct Options {
        QString mediaProfile = QStringLiteral("tiny");
        bool prepareMedia = false;
        // Reuse a data directory (e.g. to restart a server on the same state); empty = fresh.
        QString dataDir;
        QStringList extraArguments;
    };

    DevServerProcess();
    ~DevServerProcess();
    DevServerProcess(const DevServerProcess &) = delete;
    DevServerProcess &operator=(const DevServerProcess &) = delete;

    // Starts the server and waits (up to `timeoutMs`) until it listens. On failure returns
    // false; errorString() says why.
    bool start(const Options &options, int timeoutMs = 30000);
    bool start() { return start(Options{}); }
    // Terminates the server and waits for it to exit. Returns its exit code: 0 for a clean
    // stop, -1 when it had to be killed or crashed (or was not running).
    int stop();
    bool isRunning() const;

    // "http://127.0.0.1:PORT", without a trailing slash.
    QString baseUrl() const { return m_baseUrl; }
    // baseUrl() followed by `pathAndQuery` exactly as given (already encoded).
    QUrl url(const QString &pathAndQuery) const;
    int port() const { return m_port; }
    // Access token of the demo account (three profiles, one for kids), printed at start.
    QString demoToken() const { return m_demoToken; }
    // Access token of a second account, for tests of access between accounts.
    QString guestToken() const { return m_guestToken; }
    // The X-API-Token value the server expects (the build's client key).
    static QString clientKey();
    QString dataDir() const { return m_dataDir; }
    // Everything the server printed so far (one line per request, among others).
    QString output() const;
    QString errorString() const { return m_error; }

    // The zentu-devserver binary: $ZENTU_DEVSERVER_BINARY, else
    // $ZENTU_BINARY_DIR/devserver/zentu-devserver.
    static QString executablePath();

private:
    std::unique_ptr<QTemporaryDir> m_tempDir;
    std::unique_ptr<QProcess> m_process;
    QString m_dataDir;
    QString m_logPath;
    QString m_baseUrl;
    QString m_demoToken;
    QString m_guestToken;
    QString m_error;
    int m_port = 0;
};

} // namespace zentu::test
