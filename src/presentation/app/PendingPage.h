#pragma once

#include <QObject>
#include <QVariant>

namespace zentu {

// One page on the stack that somebody may be waiting for: finished() carries the result
// the page handed back when it was popped (an invalid QVariant when it just closed).
class PendingPage : public QObject {
    Q_OBJECT

public:
    PendingPage(int id, QString page, QObject *parent = nullptr);

    [[nodiscard]] int id() const { return m_id; }
    [[nodiscard]] const QString &page() const { return m_page; }
    void finish(const QVariant &result);
    // Somebody awaits the result: the record is then theirs to delete, once it has reached
    // them (it arrives by a queued call, which the record's deletion would cancel).
    [[nodiscard]] bool isAwaited() const { return m_awaited; }
    void setAwaited() { m_awaited = true; }

signals:
    void finished(const QVariant &result);

private:
    int m_id;
    QString m_page;
    bool m_awaited = false;
};

} // namespace zentu
