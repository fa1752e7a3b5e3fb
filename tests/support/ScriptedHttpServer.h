#pragma once

#include "RecordedRequest.h"
#include "ScriptedResponse.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QTcpServer>

#include <functional>

class QTcpSocket;
class QTimer;

namespace zentu::test {

// A small HTTP/1.1 server on 127.0.0.1 for tests. It runs in the test's own thread (so the
// test must spin the event loop, e.g. QCoro::waitFor or QTRY_*), records every request
// exactly as it came (method, target, headers in order, body) and answers from a handler
// or, without one, from a queue of scripted responses (404 when the queue is empty).
// Every answer closes its connection.
class ScriptedHttpServer : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<ScriptedResponse(const RecordedRequest &)>;

    explicit ScriptedHttpServer(QObject *parent = nullptr);
    ~ScriptedHttpServer() override;

    // Listens on 127.0.0.1 on a free port.
    bool start();
    quint16 port() const;
    // "http://127.0.0.1:<port>", without a trailing "/".
    QString baseUrl() const;

    void enqueue(const ScriptedResponse &response);
    void setHandler(Handler handler);

    const QList<RecordedRequest> &requests() const { return m_requests; }
    RecordedRequest lastRequest() const {
        return m_requests.isEmpty() ? RecordedRequest() : m_requests.last();
    }
    int requestCount() const { return static_cast<int>(m_requests.size()); }
    // Forget recorded requests and queued answers, drop the handler, close connections.
    void reset();

signals:
    void requestReceived(const zentu::test::RecordedRequest &request);

private:
    struct Connection {
        QPointer<QTcpSocket> socket;
        QByteArray buffer;
        bool answered = false;
        QTimer *timer = nullptr;
        QByteArray pending;
    };

    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    bool tryParse(Connection &connection, RecordedRequest &request);
    void answer(QTcpSocket *socket, const ScriptedResponse &response);
    void startDripping(QTcpSocket *socket, QByteArray bytes, int intervalMs, bool endless);
    void dropConnection(QTcpSocket *socket);

    QTcpServer m_server;
    QList<RecordedRequest> m_requests;
    QQueue<ScriptedResponse> m_queue;
    Handler m_handler;
    QHash<QTcpSocket *, Connection> m_connections;
};

} // namespace zentu::test
