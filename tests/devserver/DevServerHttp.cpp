#include "DevServerHttp.h"

#include <QByteArray>
#include <QUrl>

namespace zentu::test {

nlohmann::ordered_json DevServerHttp::Reply::json() const {
    return nlohmann::ordered_json::parse(body, nullptr, false);
}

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

std::string DevServerHttp::encode(const std::string &component) {
    return QUrl::toPercentEncoding(QString::fromStdString(component)).toStdString();
}

DevServerHttp::Reply DevServerHttp::send(const std::string &method, const std::string &path,
                                         const std::string &body, const std::string &token,
                                         const httplib::Headers &extra, bool withClientKey) {
    httplib::Client client(m_host, m_port);
    client.set_url_encode(false);
    client.set_read_timeout(60, 0);
    httplib::Request request;
    request.method = method;
    request.path = path;
    request.headers = extra;
    request.headers.emplace("Accept", "application/json");
    request.headers.emplace("User-Agent", "ZENTU-Qt-Native/1.0.0");
    if (withClientKey)
        request.headers.emplace("X-API-Token", DevServerProcess::clientKey().toStdString());
    if (!token.empty())
        request.headers.emplace("Authorization", "Bearer " + token);
    if (!body.empty() || method == "POST" || method == "PUT") {
        request.body = body;
        if (!request.headers.count("Content-Type"))
            request.headers.emplace("Content-Type", "application/json");
    }
    Reply reply;
    if (auto result = client.send(request)) {
        reply.status = result->status;
        reply.body = result->body;
        reply.headers = result->headers;
    }
    return reply;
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
