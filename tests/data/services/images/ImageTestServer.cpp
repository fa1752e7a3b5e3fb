/*
 * Parses HTTP requests from loopback sockets and replies with scripted answers. Bytes gather per
 * socket in m_buffers until the blank line that ends the headers; the request is then recorded
 * and, depending on m_holding, answered at once or queued in m_held. A released request goes
 * through the same answer() step as an immediate one. Everything is driven by socket signals, so
 * the event loop of the server's thread must run for requests to arrive.
 */
#include "ImageTestServer.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTcpSocket>

namespace zentu::test {

QByteArray ImageTestServer::Request::header(const QByteArray &name) const {
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    // An absent header and one with an empty value both give an empty result; hasHeader tells them
    // apart.
    return {};
}

bool ImageTestServer::Request::hasHeader(const QByteArray &name) const {
    for (const auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

ImageTestServer::ImageTestServer(QObject *parent)
    : QObject(parent) {
    m_fallback.body = pngBytes(Qt::red);
    m_fallback.headers = {{"Content-Type", "image/png"}};
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is drained.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // The buffers are keyed by raw pointer. Dropping the entry with its socket keeps a
            // later socket at the same address from inheriting old bytes.
            connect(socket, &QObject::destroyed, this,
                    [this, socket] { m_buffers.remove(socket); });
        }
    });
}

ImageTestServer::~ImageTestServer() {
    // The sockets outlive our members otherwise (they are the QTcpServer's children).
    for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>()) {
        // Cutting the signals first keeps the deletion from calling back into this object.
        socket->disconnect(this);
        delete socket;
    }
}

bool ImageTestServer::start() {
    // With no port given the system picks a free one, so url() is useful only after a successful
    // start.
    return m_server.listen(QHostAddress::LocalHost);
}

QString ImageTestServer::url(const QString &path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void ImageTestServer::setAnswer(const QString &path, const Answer &answer) {
    m_answers.insert(path, answer);
}

void ImageTestServer::setHolding(bool holding) {
    // Switching holding off does not answer what is already queued; those requests still need a
    // release.
    m_holding = holding;
}

int ImageTestServer::requestCount(const QString &path) const {
    int count = 0;
    for (const Request &request : m_requests) {
        count += request.path == path ? 1 : 0;
    }
    return count;
}

QStringList ImageTestServer::requestedPaths() const {
    QStringList paths;
    for (const Request &request : m_requests) {
        paths.append(request.path);
    }
    return paths;
}

bool ImageTestServer::releaseOne(const QString &path) {
    for (qsizetype i = 0; i < m_held.size(); ++i) {
        if (path.isEmpty() || m_held[i].path == path) {
            const Held held = m_held.takeAt(i);
            // The client may have gone while its request waited, which leaves this pointer null.
            // The entry is removed and counted as released all the same.
            if (held.socket) {
                answer(held.socket, held.path);
            }
            return true;
        }
    }
    return false;
}

void ImageTestServer::releaseAll() {
    while (releaseOne()) {
    }
}

void ImageTestServer::onReadyRead(QTcpSocket *socket) {
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    // Headers can arrive in several pieces; an incomplete block stays in the buffer until the next
    // readyRead.
    if (end < 0) {
        return;
    }
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    buffer.clear();
    Request request;
    // "GET /a.png HTTP/1.1" gives "/a.png" at index 1. value() returns an empty path where a
    // malformed line would make a plain index fail.
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.path = QString::fromUtf8(requestLine.value(1));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0) {
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
    }
    m_requests.append(request);
    if (m_holding) {
        m_held.append({socket, request.path});
    } else {
        answer(socket, request.path);
    }
}

void ImageTestServer::answer(QTcpSocket *socket, const QString &path) {
    // The reply is looked up when it is sent, so an answer set while a request is held still
    // applies to it.
    const Answer reply = m_answers.value(path, m_fallback);
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Answer\r\n";
    for (const auto &[name, value] : reply.headers) {
        head += name + ": " + value + "\r\n";
    }
    head += "Content-Length: " + QByteArray::number(reply.body.size()) +
            "\r\nConnection: close\r\n\r\n";
    socket->write(head + reply.body);
    // Closing waits until the written data has gone out, so the body is not cut short.
    socket->disconnectFromHost();
}

QByteArray ImageTestServer::pngBytes(QColor color, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray ImageTestServer::jpegBytes(QColor color, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG is lossy even at quality 90, so decoded pixels may differ slightly from the colour
    // asked for.
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

} // namespace zentu::test
