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

signals:
    void finished(const QVariant &result);

private:
    int m_id;
    QString m_page;
};

} // namespace zentu
