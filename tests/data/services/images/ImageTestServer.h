#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

namespace zentu::test {

// A loopback image host that counts requests per path and can hold its answers until the
// test releases them, so that the order in which a client asks can be checked without
// timing. Every answer closes its connection.
class ImageTestServer : public QObject {
    Q_OBJECT

public:
    struct Answer {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
    };
    struct Request {
        QString path;
        QList<QPair<QByteArray, QByteArray>> headers;
        [[nodiscard]] QByteArray header(const QByteArray &name) const;
        [[nodiscard]] bool hasHeader(const QByteArray &name) const;
    };

    explicit ImageTestServer(QObject *parent = nullptr);
    ~ImageTestServer() override;

    bool start();
    [[nodiscard]] QString url(const QString &path) const;

    // Answer for a path; any other path gets `fallback` (by default a small PNG).
    void setAnswer(const QString &path, const Answer &answer);
    void setFallback(const Answer &answer) { m_fallback = answer; }
    // While holding, requests are recorded and wait until released.
    void setHolding(bool holding);
    // Answers the oldest held request (or the one for `path`); false when none waits.
    bool releaseOne(const QString &path = QString());
    void releaseAll();

    [[nodiscard]] int requestCount() const { return static_cast<int>(m_requests.size()); }
    [[nodiscard]] int requestCount(const QString &path) const;
    [[nodiscard]] const QList<Request> &requests() const { return m_requests; }
    [[nodiscard]] QStringList requestedPaths() const;
    [[nodiscard]] int heldCount() const { return static_cast<int>(m_held.size()); }

    static QByteArray pngBytes(QColor color, QSize size = QSize(36, 54));
    static QByteArray jpegBytes(QColor color, QSize size = QSize(36, 54));

private:
    struct Held {
        QPointer<QTcpSocket> socket;
        QString path;
    };

    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QString &path);

    QTcpServer m_server;
    QHash<QString, Answer> m_answers;
    Answer m_fallback;
    bool m_holding = false;
    QList<Held> m_held;
    QList<Request> m_requests;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

} // namespace zentu::test
