#pragma once

#include <QStringList>
#include <QtGlobal>

namespace zentu::test {

// Records every log line the process writes while it exists (and still lets them through),
// so a test can check the fixed diagnostic lines. One at a time.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    [[nodiscard]] QStringList lines() const;
    // Lines that start with `prefix`.
    [[nodiscard]] QStringList linesStartingWith(const QString &prefix) const;
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &text);

    QtMessageHandler m_previous = nullptr;
};

} // namespace zentu::test
