/*
 * Collects log lines by installing a Qt message handler for the object's lifetime. The handler is
 * a plain function pointer without an object, so its state lives in file-level variables guarded
 * by s_mutex.
 */
#include "LogCapture.h"

#include <QMutex>

namespace zentu::test {

namespace {

QMutex s_mutex;
QStringList s_lines;
QtMessageHandler s_previous = nullptr;

} // namespace

LogCapture::LogCapture() {
    const QMutexLocker lock(&s_mutex);
    s_lines.clear();
    // Installed under the lock: a line logged by another thread meanwhile waits until s_previous
    // is set, so it is still forwarded.
    m_previous = qInstallMessageHandler(&LogCapture::handler);
    s_previous = m_previous;
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(m_previous);
    const QMutexLocker lock(&s_mutex);
    s_previous = nullptr;
    s_lines.clear();
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    QtMessageHandler previous = nullptr;
    {
        const QMutexLocker lock(&s_mutex);
        s_lines.append(text);
        previous = s_previous;
    }
    // Called after the lock is released, so the previous handler can take its time without
    // blocking readers of the lines.
    if (previous)
        previous(type, context, text);
}

QStringList LogCapture::lines() const {
    const QMutexLocker lock(&s_mutex);
    return s_lines;
}

QStringList LogCapture::linesStartingWith(const QString &prefix) const {
    QStringList matching;
    for (const QString &line : lines()) {
        if (line.startsWith(prefix))
            matching.append(line);
    }
    return matching;
}

void LogCapture::clear() {
    const QMutexLocker lock(&s_mutex);
    s_lines.clear();
}

} // namespace zentu::test
