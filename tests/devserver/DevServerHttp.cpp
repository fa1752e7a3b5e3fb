/*
 * Talks to the test server over loopback in two ways and hands back status, body and headers as
 * plain data. The verb helpers and confirmOnPage go through send, which adds the common headers
 * and leaves the transport to an HTTP library client; raw opens its own socket, writes the given
 * bytes and parses the answer by hand. Calls share just the host and port, and each request uses a
 * new connection. The port is copied in the constructor, so the server must have its port before
 * an object is built.
 */
#include "DevServerHttp.h"

#include <QByteArray>
#include <QUrl>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zentu::test {

// Parsing runs without exceptions: a body that is not JSON gives a discarded value, for which
// is_object() is false, so isJsonError can be called on HTML or empty bodies.
nlohmann::ordered_json DevServerHttp::Reply::json() const {
    return nlohmann::ordered_json::parse(body, nullptr, false);
}

// Name matching ignores case, as httplib's header map does. An absent header and one with an empty
// value both give an empty string.
std::string DevServerHttp::Reply::header(const std::string &name) const {
    const auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

bool DevServerHttp::Reply::isJsonError() const {
    const auto parsed = json();
    return parsed.is_object() && parsed.contains("error") && parsed["error"].is_string() &&
           !parsed["error"].get<std::string>().empty();
}

DevServerHttp::DevServerHttp(const DevServerProcess &server)
    : m_host("127.0.0.1")
    , m_port(server.port()) {}

// Percent-encodes a single component, not a whole path: "a b" becomes "a%20b" and "/" becomes
// "%2F". Since send does not encode, callers apply this to values that may hold reserved
// characters.
std::string DevServerHttp::encode(const std::string &component) {
    return QUrl::toPercentEncoding(QString::fromStdString(component)).toStdString();
}

DevServerHttp::Reply DevServerHttp::send(const std::string &method, const std::string &path,
                                         const std::string &body, const std::string &token,
                                         const httplib::Headers &extra, bool withClientKey) {
    httplib::Client client(m_host, m_port);
    // Without this the library would encode the path again, turning a "%2F" written by a test into
    // "%252F".
    client.set_url_encode(false);
    client.set_read_timeout(60, 0);
    httplib::Request request;
    request.method = method;
    request.path = path;
    request.headers = extra;
    // The header map holds duplicates, so emplace adds to what `extra` brought and does not
    // replace it. Content-Type is the one header below that gives way to the caller's value.
    request.headers.emplace("Accept", "application/json");
    request.headers.emplace("User-Agent", "ZENTU-Qt-Native/1.0.0");
    if (withClientKey)
        request.headers.emplace("X-API-Token", DevServerProcess::clientKey().toStdString());
    if (!token.empty())
        request.headers.emplace("Authorization", "Bearer " + token);
    // POST and PUT are labelled as JSON even with an empty body, while a GET or DELETE without a
    // body gets no Content-Type. Form posts pass their own type through `extra`.
    if (!body.empty() || method == "POST" || method == "PUT") {
        request.body = body;
        if (!request.headers.count("Content-Type"))
            request.headers.emplace("Content-Type", "application/json");
    }
    Reply reply;
    // A transport failure such as a refused connection or a timeout makes the result false, which
    // leaves the reply at status 0.
    if (auto result = client.send(request)) {
        reply.status = result->status;
        reply.body = result->body;
        reply.headers = result->headers;
    }
    return reply;
}

std::string DevServerHttp::hostLine() const {
    return "Host: 127.0.0.1:" + std::to_string(m_port) + "\r\n";
}

DevServerHttp::RawReply DevServerHttp::raw(const std::string &bytes, int timeoutMs) {
    RawReply reply;
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(m_port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        if (fd >= 0)
            close(fd);
        return reply;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Clamped at 0 because poll() takes a negative timeout as "wait forever".
    auto left = [&] {
        return int(std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(
                                              deadline - std::chrono::steady_clock::now())
                                              .count()));
    };
    // Writes as long as the server reads and has not answered: an early answer (a refusal
    // before the whole request was sent) ends the writing, as it does in HTTP clients.
    size_t sent = 0;
    while (sent < bytes.size() && left() > 0) {
        pollfd entry{fd, POLLIN | POLLOUT, 0};
        // Readable data before the writing is done means an early answer or a closed connection.
        // Waiting at most 500 ms per round also ends the writing when the server stops reading, so
        // the remaining time goes to the answer.
        if (poll(&entry, 1, std::min(left(), 500)) <= 0 || (entry.revents & POLLIN) != 0)
            break;
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE would end the test process. A short write is normal, and `sent` carries on from
        // there.
        const ssize_t count = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0)
            break;
        sent += size_t(count);
    }
    std::string answer;
    char buffer[16384];
    while (left() > 0) {
        pollfd entry{fd, POLLIN, 0};
        if (poll(&entry, 1, left()) <= 0)
            break;
        const ssize_t count = ::recv(fd, buffer, sizeof buffer, 0);
        if (count < 0 && errno == EINTR)
            continue;
        // Zero is an orderly close and a negative count an error such as a reset; both count as
        // closed. Running out of time leaves `closed` false but still parses what arrived.
        if (count <= 0) {
            reply.closed = true;
            break;
        }
        answer.append(buffer, size_t(count));
    }
    close(fd);
    const size_t headEnd = answer.find("\r\n\r\n");
    if (answer.rfind("HTTP/1.1 ", 0) != 0 || headEnd == std::string::npos)
        return reply;
    // The prefix "HTTP/1.1 " is 9 characters long, so "HTTP/1.1 403 Forbidden" is read from the
    // "4" and atoi stops at the space.
    reply.status = std::atoi(answer.c_str() + 9);
    reply.body = answer.substr(headEnd + 4);
    size_t line = answer.find("\r\n");
    // `line` sits on the line break before the next field. For "HTTP/1.1 200 OK\r\nA: b\r\n\r\n"
    // it starts at 15 and headEnd is 21: the field is the 4 characters from 17, "A: b", and `line`
    // then becomes 21 and ends the loop.
    while (line < headEnd) {
        const size_t next = answer.find("\r\n", line + 2);
        const std::string field = answer.substr(line + 2, next - line - 2);
        if (const size_t colon = field.find(':'); colon != std::string::npos)
            reply.headers.emplace(field.substr(0, colon),
                                  field.substr(field.find_first_not_of(' ', colon + 1)));
        line = next;
    }
    return reply;
}

std::string DevServerHttp::formToken(const std::string &page) {
    static const std::string kField = "name=\"form_token\" value=\"";
    const size_t start = page.find(kField);
    if (start == std::string::npos)
        return {};
    const size_t from = start + kField.size();
    return page.substr(from, page.find('"', from) - from);
}

DevServerHttp::Reply DevServerHttp::confirmOnPage(const std::string &path,
                                                  const std::string &fields) {
    const Reply page = send("GET", path, {}, {}, {}, false);
    // A page that does not open is returned as it is and nothing is posted, so the caller sees the
    // status of the GET.
    if (page.status != 200)
        return page;
    const httplib::Headers form = {{"Content-Type", "application/x-www-form-urlencoded"}};
    // With `fields` "code=ZEN-AB12" and page token "abc" the body is
    // "form_token=abc&code=ZEN-AB12". Only the token is encoded here.
    const std::string body =
        "form_token=" + encode(formToken(page.body)) + (fields.empty() ? "" : "&" + fields);
    return send("POST", path, body, {}, form, false);
}

DevServerHttp::Reply DevServerHttp::get(const std::string &path, const std::string &token,
                                        const httplib::Headers &extra) {
    return send("GET", path, {}, token, extra);
}

DevServerHttp::Reply DevServerHttp::post(const std::string &path, const std::string &body,
                                         const std::string &token) {
    return send("POST", path, body, token);
}

DevServerHttp::Reply DevServerHttp::put(const std::string &path, const std::string &body,
                                        const std::string &token) {
    return send("PUT", path, body, token);
}

DevServerHttp::Reply DevServerHttp::del(const std::string &path, const std::string &token) {
    return send("DELETE", path, {}, token);
}

} // namespace zentu::test
