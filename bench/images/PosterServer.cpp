/*
 * Serves one fixed JPEG over loopback HTTP. The constructor joins headers and body into a single
 * response, so answering a request is one write and a close. listen() wires up the sockets and
 * then publishes the port, which reads 0 until that has succeeded.
 */
#include "PosterServer.h"

#include <QTcpSocket>

PosterServer::PosterServer(QByteArray poster, QObject *parent)
    : QObject(parent)
    , m_response("HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: " +
                 QByteArray::number(poster.size()) + "\r\nConnection: close\r\n\r\n" + poster) {}

bool PosterServer::listen() {
    m_server = new QTcpServer(this);
    m_server->setMaxPendingConnections(256);
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // Requests are small and arrive whole on loopback; the end of the headers
                // is all we wait for.
                if (socket->property("answered").toBool() ||
                    !socket->readAll().contains("\r\n\r\n")) {
                    return;
                }
                socket->setProperty("answered", true);
                socket->write(m_response);
                // Qt closes the socket only after the queued response has been written out.
                socket->disconnectFromHost();
                ++m_served;
            });
        }
    });
    if (!m_server->listen(QHostAddress::LocalHost)) {
        return false;
    }
    // No port was asked for, so the system picked a free one.
    m_port = m_server->serverPort();
    return true;
}
