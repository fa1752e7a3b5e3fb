#pragma once

#include <QByteArray>
#include <QObject>
#include <QTcpServer>

#include <atomic>

// A loopback poster host for the benchmark: answers every GET with the same JPEG and
// closes the connection. It lives on its own thread so that serving does not compete with
// the loader for the UI thread.
class PosterServer : public QObject {
    Q_OBJECT

public:
    explicit PosterServer(QByteArray poster, QObject *parent = nullptr);

    // Call on the server's thread.
    Q_INVOKABLE bool listen();
    [[nodiscard]] quint16 port() const { return m_port; }
    [[nodiscard]] int served() const { return m_served.load(); }

private:
    QTcpServer *m_server = nullptr;
    QByteArray m_response;
    std::atomic<quint16> m_port = 0;
    std::atomic<int> m_served = 0;
};
