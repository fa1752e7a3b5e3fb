#include "GuardedHttpServer.h"

#include "HttpReply.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace zentu::devserver {

namespace {
using Clock = std::chrono::steady_clock;

constexpr int kHeadSeconds = 10;
constexpr int kReadSeconds = 5;
constexpr size_t kReadChunk = size_t{16} * 1024;
// Bytes a client may still be sending when its connection is closed after a refusal: read
// and dropped first, so that the answer reaches it before the close does.
constexpr size_t kMaxDrain = size_t{256} * 1024;

// Waits until `fd` can be read (or written); false on time-out or error.
bool waitFor(int fd, short events, int millis) {
    pollfd entry{fd, events, 0};
    for (;;) {
        const int ready = poll(&entry, 1, millis);
        if (ready < 0 && errno == EINTR)
            continue;
        return ready > 0;
    }
}

std::string addressText(const sockaddr_storage &address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto &v4 = reinterpret_cast<const sockaddr_in &>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    } else if (address.ss_family == AF_INET6) {
        const auto &v6 = reinterpret_cast<const sockaddr_in6 &>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    }
    return text;
}

int portOf(const sockaddr_storage &address) {
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in &>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6 &>(address).sin6_port);
    return 0;
}

// One client connection: a read buffer that outlives each request (bytes of the next one
// may already be in it), and the gate that keeps the library inside a request's head until
// the checks before routing have passed.
class Connection final : public httplib::Stream {
public:
    Connection(int fd, time_t writeSeconds)
        : m_fd(fd)
        , m_writeMillis(int(writeSeconds * 1000)) {}

    // Reads the next request's head into the buffer, within the limits.
    RequestHead::State readHead(const RequestHead::Limits &limits) {
        compact();
        RequestHead head(limits);
        const auto deadline = Clock::now() + std::chrono::seconds(kHeadSeconds);
        size_t scanned = m_start;
        for (;;) {
            size_t consumed = 0;
            const auto state = head.feed(
                std::string_view(m_buffer).substr(scanned, m_buffer.size() - scanned), consumed);
            scanned += consumed;
            if (state != RequestHead::State::Incomplete) {
                m_headEnd = scanned;
                m_bodyAllowed = false;
                return state;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || !waitFor(m_fd, POLLIN, int(left.count())) || !fill()) {
                m_timedOut = left.count() <= 0 || head.size() > 0;
                return RequestHead::State::Incomplete;
            }
        }
    }

    bool timedOut() const { return m_timedOut; }
    void allowBody() { m_bodyAllowed = true; }
    bool bodyAllowed() const { return m_bodyAllowed; }

    bool is_readable() const override {
        return available() > 0 || (m_bodyAllowed && waitFor(m_fd, POLLIN, kReadSeconds * 1000));
    }
    bool is_writable() const override { return waitFor(m_fd, POLLOUT, m_writeMillis); }

    ssize_t read(char *ptr, size_t size) override {
        if (available() == 0) {
            // Before the checks passed the library may read the head only.
            if (!m_bodyAllowed)
                return -1;
            compact();
            if (!waitFor(m_fd, POLLIN, kReadSeconds * 1000) || !fill())
                return -1;
        }
        const size_t count = std::min(size, available());
        m_buffer.copy(ptr, count, m_start);
        m_start += count;
        return ssize_t(count);
    }

    ssize_t write(const char *ptr, size_t size) override {
        if (!is_writable())
            return -1;
        for (;;) {
            const ssize_t sent = send(m_fd, ptr, size, MSG_NOSIGNAL);
            if (sent < 0 && errno == EINTR)
                continue;
            return sent;
        }
    }

    void get_remote_ip_and_port(std::string &ip, int &port) const override {
        describe(getpeername, ip, port);
    }

    void get_local_ip_and_port(std::string &ip, int &port) const override {
        describe(getsockname, ip, port);
    }

    socket_t socket() const override { return m_fd; }

private:
    void describe(int (*name)(int, sockaddr *, socklen_t *), std::string &ip, int &port) const {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (name(m_fd, reinterpret_cast<sockaddr *>(&address), &length) == 0) {
            ip = addressText(address);
            port = portOf(address);
        }
    }

    // Bytes the library may read now: up to the end of the head until the checks passed.
    size_t available() const {
        const size_t end = m_bodyAllowed ? m_buffer.size() : std::min(m_headEnd, m_buffer.size());
        return end > m_start ? end - m_start : 0;
    }

    void compact() {
        m_buffer.erase(0, m_start);
        m_headEnd -= std::min(m_headEnd, m_start);
        m_start = 0;
    }

    bool fill() {
        char chunk[kReadChunk];
        for (;;) {
            const ssize_t count = recv(m_fd, chunk, sizeof chunk, 0);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                return false;
            m_buffer.append(chunk, size_t(count));
            return true;
        }
    }

    int m_fd;
    int m_writeMillis;
    std::string m_buffer;
    size_t m_start = 0;
    size_t m_headEnd = 0;
    bool m_bodyAllowed = false;
    bool m_timedOut = false;
};

thread_local Connection *t_connection = nullptr;
thread_local bool t_closeAfterAnswer = false;

void refuseHead(Connection &connection, int status, const char *reason, const char *message) {
    httplib::Response response;
    HttpReply::error(response, status, message);
    const std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reason +
                             "\r\nContent-Type: application/json; charset=utf-8"
                             "\r\nContent-Length: " +
                             std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    const std::string answer = head + response.body;
    size_t sent = 0;
    while (sent < answer.size()) {
        const ssize_t count = connection.write(answer.data() + sent, answer.size() - sent);
        if (count <= 0)
            return;
        sent += size_t(count);
    }
}

// Ends the connection so that the client still reads the answer: shut our side, drop what
// it is still sending for a moment, then close. Closing with unread bytes pending would
// reset the connection, and a reset can overtake the answer.
void closeGracefully(int fd, bool unreadBytesLikely) {
    if (!unreadBytesLikely) {
        shutdown(fd, SHUT_RDWR);
        close(fd);
        return;
    }
    shutdown(fd, SHUT_WR);
    char sink[kReadChunk];
    size_t drained = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    while (drained < kMaxDrain) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || !waitFor(fd, POLLIN, int(left.count())))
            break;
        const ssize_t count = recv(fd, sink, sizeof sink, 0);
        if (count <= 0)
            break;
        drained += size_t(count);
    }
    close(fd);
}
} // namespace

GuardedHttpServer::GuardedHttpServer() = default;

void GuardedHttpServer::setKeepAlive(size_t maxRequests, time_t idleSeconds) {
    m_keepAliveMax = maxRequests;
    m_keepAliveSeconds = idleSeconds;
    set_keep_alive_max_count(maxRequests);
    set_keep_alive_timeout(idleSeconds);
}

void GuardedHttpServer::setWriteTimeoutSeconds(time_t seconds) {
    m_writeSeconds = seconds;
    set_write_timeout(seconds, 0);
}

bool GuardedHttpServer::allowBody() {
    if (!t_connection)
        return false;
    t_connection->allowBody();
    return true;
}

void GuardedHttpServer::closeAfterAnswer() {
    t_closeAfterAnswer = true;
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
    Connection connection(sock, m_writeSeconds);
    bool ok = false;
    bool refused = false;
    for (size_t served = 0; served < m_keepAliveMax && svr_sock_ != INVALID_SOCKET; ++served) {
        // Idle between requests: wake now and then to notice a stopping server.
        bool readable = false;
        const auto idleUntil = Clock::now() + std::chrono::seconds(m_keepAliveSeconds);
        while (svr_sock_ != INVALID_SOCKET && Clock::now() < idleUntil && !readable)
            readable = waitFor(sock, POLLIN, 100);
        if (!readable)
            break;
        const auto head = connection.readHead(m_limits);
        refused = head != RequestHead::State::Complete;
        if (head == RequestHead::State::RequestLineTooLong) {
            refuseHead(connection, 414, "URI Too Long", "La dirección pedida es demasiado larga");
            break;
        }
        if (head == RequestHead::State::FieldsTooLarge) {
            refuseHead(connection, 431, "Request Header Fields Too Large",
                       "Las cabeceras de la petición son demasiado grandes");
            break;
        }
        if (head == RequestHead::State::Incomplete) {
            if (connection.timedOut())
                refuseHead(connection, 408, "Request Timeout", "La petición no llegó a tiempo");
            break;
        }
        t_connection = &connection;
        t_closeAfterAnswer = false;
        bool closedByClient = false;
        ok = process_request(connection, served + 1 == m_keepAliveMax, closedByClient, nullptr);
        t_connection = nullptr;
        // A request answered before the checks let its body be read (a malformed head, a
        // refusal) may have left body bytes behind.
        refused = t_closeAfterAnswer || !connection.bodyAllowed();
        if (!ok || closedByClient || refused)
            break;
    }
    closeGracefully(sock, refused);
    return ok;
}

} // namespace zentu::devserver
