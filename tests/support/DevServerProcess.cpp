/*
 * Runs the development server as a child process and learns its address and tokens by reading what
 * it prints. start() sends both output streams to a log in a temporary directory and polls that
 * log until the listening line appears; output() reads the same log for error messages. stop()
 * ends the process and is also called by start() and the destructor, so one object has at most one
 * server at a time.
 */
#include "DevServerProcess.h"

#include "ZentuBuildSettings.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>

namespace zentu::test {

DevServerProcess::DevServerProcess() = default;

DevServerProcess::~DevServerProcess() {
    stop();
}

// ZENTU_DEVSERVER_BINARY wins when set; otherwise the path is built below ZENTU_BINARY_DIR.
QString DevServerProcess::executablePath() {
    const auto env = QProcessEnvironment::systemEnvironment();
    const QString explicitPath = env.value(QStringLiteral("ZENTU_DEVSERVER_BINARY"));
    if (!explicitPath.isEmpty())
        return explicitPath;
    return env.value(QStringLiteral("ZENTU_BINARY_DIR")) +
           QStringLiteral("/devserver/zentu-devserver");
}

QString DevServerProcess::clientKey() {
    return QString::fromUtf8(build::kClientKey);
}

QUrl DevServerProcess::url(const QString &pathAndQuery) const {
    // Strict mode does not repair bad characters but gives an invalid URL, so callers escape query
    // values first.
    return QUrl(m_baseUrl + pathAndQuery, QUrl::StrictMode);
}

bool DevServerProcess::isRunning() const {
    return m_process && m_process->state() != QProcess::NotRunning;
}

// Rereads the whole log on each call. It also works after stop(), since the temporary directory
// stays until the next start() replaces it.
QString DevServerProcess::output() const {
    QFile log(m_logPath);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll());
}

bool DevServerProcess::start(const Options &options, int timeoutMs) {
    stop();
    m_error.clear();
    // Replacing the old directory deletes it with its log and default data, which is why the
    // previous server is stopped first.
    m_tempDir = std::make_unique<QTemporaryDir>();
    if (!m_tempDir->isValid()) {
        m_error = QStringLiteral("cannot create a temporary directory");
        return false;
    }
    // Data that must outlive this object or a restart needs its own dataDir; the default lies in
    // the temporary directory.
    m_dataDir =
        options.dataDir.isEmpty() ? m_tempDir->filePath(QStringLiteral("data")) : options.dataDir;
    m_logPath = m_tempDir->filePath(QStringLiteral("devserver.log"));

    // Port 0 lets the system choose a free port, so test runs do not collide. The real port is
    // known only from the server's output.
    QStringList arguments = {QStringLiteral("--host"),          QStringLiteral("127.0.0.1"),
                             QStringLiteral("--port"),          QStringLiteral("0"),
                             QStringLiteral("--data-dir"),      m_dataDir,
                             QStringLiteral("--media-profile"), options.mediaProfile};
    if (!options.prepareMedia)
        arguments << QStringLiteral("--no-prepare-media");
    arguments << options.extraArguments;

    m_process = std::make_unique<QProcess>();
    // Both streams append to one file: with its own offset, standard output would write over
    // what standard error wrote (the diagnostics) before it.
    QFile(m_logPath).open(QIODevice::WriteOnly | QIODevice::Truncate);
    m_process->setStandardOutputFile(m_logPath, QIODevice::Append);
    m_process->setStandardErrorFile(m_logPath, QIODevice::Append);
    m_process->start(executablePath(), arguments);
    if (!m_process->waitForStarted(5000)) {
        m_error = QStringLiteral("cannot start ") + executablePath() + QStringLiteral(": ") +
                  m_process->errorString();
        return false;
    }

    static const QRegularExpression listening(QStringLiteral("^Listening on (http://\\S+)$"),
                                              QRegularExpression::MultilineOption);
    static const QRegularExpression demo(QStringLiteral("^Demo token: (\\S+)$"),
                                         QRegularExpression::MultilineOption);
    static const QRegularExpression guest(QStringLiteral("^Guest token: (\\S+)$"),
                                          QRegularExpression::MultilineOption);
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        const QString text = output();
        const auto match = listening.match(text);
        if (match.hasMatch()) {
            m_baseUrl = match.captured(1);
            m_port = QUrl(m_baseUrl).port();
            // Both tokens come from the same reading of the log as the listening line; one that is
            // not in it yet ends up empty.
            m_demoToken = demo.match(text).captured(1);
            m_guestToken = guest.match(text).captured(1);
            return true;
        }
        if (m_process->state() == QProcess::NotRunning) {
            m_error = QStringLiteral("zentu-devserver exited early:\n") + text;
            return false;
        }
        QThread::msleep(20);
    }
    m_error = QStringLiteral("zentu-devserver did not start listening in time:\n") + output();
    // A server that started too slowly is ended here, so it does not run on after the failure.
    stop();
    return false;
}

// Gives the exit code only when a running server exits normally after being asked to terminate.
// The result is -1 when there was no process, it had already ended, it crashed or it had to be
// killed.
int DevServerProcess::stop() {
    if (!m_process)
        return -1;
    int code = -1;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        // Allows five seconds for an orderly exit before the process is killed.
        if (m_process->waitForFinished(5000)) {
            if (m_process->exitStatus() == QProcess::NormalExit)
                code = m_process->exitCode();
        } else {
            m_process->kill();
            m_process->waitForFinished(2000);
        }
    }
    // Dropping the process object makes a repeated stop() return at once.
    m_process.reset();
    return code;
}

} // namespace zentu::test
