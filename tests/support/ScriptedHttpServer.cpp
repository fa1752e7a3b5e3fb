/*
 * Serves scripted HTTP answers over QTcpServer, driven entirely by socket signals. Incoming bytes
 * gather in a per-socket Connection until tryParse finds a whole request, which is recorded,
 * announced and matched with a response; answer then writes it, at once or through a timer.
 * m_connections is the shared record of live sockets, and dropConnection is where entries leave
 * it. A connection serves one request, and later bytes on it are not parsed.
 */
#include "ScriptedHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

namespace zentu::test {

namespace {

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    // Other codes still get a phrase, so the status line stays well formed.
    default:
        return "Status";
    }
}

// 32 MiB is far beyond anything a test sends; a bigger request is a runaway client.
constexpr qsizetype kMaxRequestBytes = 32 * 1024 * 1024;

} // namespace

ScriptedHttpServer::ScriptedHttpServer(QObject *parent)
    : QObject(parent) {
    connect(&m_server, &QTcpServer::newConnection, this, &ScriptedHttpServer::onNewConnection);
}

ScriptedHttpServer::~ScriptedHttpServer() {
    // Closes the sockets while m_connections still exists. They belong to m_server, which is
    // destroyed after the hash, and their disconnected signals could otherwise reach
    // dropConnection too late.
    reset();
}

bool ScriptedHttpServer::start() {
    return m_server.listen(QHostAddress::LocalHost, 0);
}

quint16 ScriptedHttpServer::port() const {
    return m_server.serverPort();
}

QString ScriptedHttpServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void ScriptedHttpServer::enqueue(const ScriptedResponse &response) {
    m_queue.enqueue(response);
}

void ScriptedHttpServer::setHandler(Handler handler) {
    m_handler = std::move(handler);
}

void ScriptedHttpServer::reset() {
    m_requests.clear();
    m_queue.clear();
    m_handler = nullptr;
    // Iterates over a copy of the keys, because dropConnection erases from the hash.
    const auto sockets = m_connections.keys();
    for (QTcpSocket *socket : sockets)
        dropConnection(socket);
}

void ScriptedHttpServer::onNewConnection() {
    // One signal may stand for several waiting connections, so the loop takes them all.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        Connection connection;
        connection.socket = socket;
        m_connections.insert(socket, connection);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this,
                [this, socket] { dropConnection(socket); });
    }
}

void ScriptedHttpServer::onReadyRead(QTcpSocket *socket) {
    auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    // Read even after the answer, so the socket's own buffer is emptied.
    it->buffer.append(socket->readAll());
    if (it->answered)
        return;
    if (it->buffer.size() > kMaxRequestBytes) {
        dropConnection(socket);
        return;
    }
    RecordedRequest request;
    // An incomplete request leaves the buffer untouched; the next readyRead parses it again from
    // the start into a new RecordedRequest, so no header is recorded twice.
    if (!tryParse(*it, request))
        return;
    // Set before the signal and the handler run: if either spins the event loop, more bytes on
    // this socket cannot start a second answer.
    it->answered = true;
    m_requests.append(request);
    emit requestReceived(request);

    ScriptedResponse response;
    // A handler takes precedence, and queued responses stay in the queue while one is set.
    if (m_handler)
        response = m_handler(request);
    else if (!m_queue.isEmpty())
        response = m_queue.dequeue();
    else
        response = ScriptedResponse::json(404, R"({"error":"no scripted response"})");

    if (response.delayMs > 0) {
        // The client may hang up or reset() may run during the delay; the guard turns null once
        // the socket is deleted.
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(response.delayMs, this, [this, guard, response] {
            if (guard)
                answer(guard, response);
        });
    } else {
        answer(socket, response);
    }
}

bool ScriptedHttpServer::tryParse(Connection &connection, RecordedRequest &request) {
    // The blank line ends the headers; until it arrives nothing can be parsed.
    const qsizetype headerEnd = connection.buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return false;
    const QList<QByteArray> lines = connection.buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    request.httpVersion = requestLine.value(2);
    const qsizetype question = request.target.indexOf('?');
    // For the target "/a?b=1" the question mark is at 2, giving path "/a" and query "b=1".
    request.path = question < 0 ? request.target : request.target.left(question);
    request.query = question < 0 ? QByteArray() : request.target.mid(question + 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
        const qsizetype colon = line.indexOf(':');
        // Skips lines without a colon or with an empty name.
        if (colon <= 0)
            continue;
        request.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }
    // A missing Content-Length converts to 0, so the request is complete at the end of its headers
    // and has an empty body.
    const qsizetype length = request.header("Content-Length").toLongLong();
    const qsizetype bodyStart = headerEnd + 4;
    if (connection.buffer.size() - bodyStart < length)
        return false;
    request.body = connection.buffer.mid(bodyStart, length);
    return true;
}

void ScriptedHttpServer::answer(QTcpSocket *socket, const ScriptedResponse &response) {
    using Kind = ScriptedResponse::Kind;
    switch (response.kind) {
    // The socket stays open and silent until the client closes it or reset() does.
    case Kind::NeverAnswer:
        return;
    case Kind::Close:
        socket->disconnectFromHost();
        return;
    case Kind::Raw:
        socket->write(response.body);
        socket->disconnectFromHost();
        return;
    case Kind::Reply:
    case Kind::Trickle:
    case Kind::Endless:
        break;
    }

    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                      reasonPhrase(response.status) + "\r\n";
    for (const auto &[name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    // An endless body has no length to announce, so it is sent in chunks.
    if (response.kind == Kind::Endless)
        head += "Transfer-Encoding: chunked\r\n";
    else
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";

    if (response.kind == Kind::Reply) {
        socket->write(head + response.body);
        // disconnectFromHost() sends what is still buffered before it closes, so the body is not
        // cut off.
        socket->disconnectFromHost();
        return;
    }
    socket->write(head);
    startDripping(socket, response.body, response.intervalMs, response.kind == Kind::Endless);
}

void ScriptedHttpServer::startDripping(QTcpSocket *socket, QByteArray bytes, int intervalMs,
                                       bool endless) {
    auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    it->pending = std::move(bytes);
    // The socket is the timer's parent, so the timer goes when the socket is deleted.
    it->timer = new QTimer(socket);
    QTimer *timer = it->timer;
    connect(timer, &QTimer::timeout, this, [this, socket, endless, timer] {
        auto conn = m_connections.find(socket);
        // Looked up on every tick, since the connection may have been dropped while its socket
        // still awaits deletion.
        if (conn == m_connections.end()) {
            timer->stop();
            return;
        }
        if (endless) {
            // One complete chunk: size 1, then the byte x. The zero-size chunk that would end the
            // body is never sent.
            socket->write("1\r\nx\r\n");
            return;
        }
        // The close comes one tick after the last byte: with "ab" at 5 ms, a goes out at about 5,
        // b at 10 and the close at 15.
        if (conn->pending.isEmpty()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(conn->pending.left(1));
        conn->pending.remove(0, 1);
    });
    timer->start(intervalMs);
}

void ScriptedHttpServer::dropConnection(QTcpSocket *socket) {
    const auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    QPointer<QTcpSocket> guard = it->socket;
    // Erased before abort(), so a repeated call for this socket finds no entry and returns.
    m_connections.erase(it);
    if (guard) {
        // Cuts the signals to this server first, because abort() can emit disconnected and call
        // back in here.
        guard->disconnect(this);
        guard->abort();
        // Deletion is deferred because this may be running inside one of the socket's own signals.
        guard->deleteLater();
    }
}

} // namespace zentu::test
