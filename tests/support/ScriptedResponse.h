#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

namespace zentu::test {

// What a ScriptedHttpServer does with one request.
struct ScriptedResponse {
    enum class Kind {
        // Status line, headers, Content-Length and body at once.
        Reply,
        // These bytes exactly, then close.
        Raw,
        // Headers at once (with the full Content-Length), then the body one byte per interval.
        Trickle,
        // A chunked body that never ends: one byte per interval, forever.
        Endless,
        // Read the request and say nothing.
        NeverAnswer,
        // Read the request and close the connection without a word.
        Close,
    };

    Kind kind = Kind::Reply;
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    int intervalMs = 5;
    // Wait this long before answering at all.
    int delayMs = 0;

    static ScriptedResponse json(int status, const QByteArray &body) {
        ScriptedResponse r;
        r.status = status;
        r.body = body;
        r.headers = {{"Content-Type", "application/json"}};
        return r;
    }
    static ScriptedResponse withContentType(int status, const QByteArray &body,
                                            const QByteArray &contentType) {
        ScriptedResponse r;
        r.status = status;
        r.body = body;
        r.headers = {{"Content-Type", contentType}};
        return r;
    }
    static ScriptedResponse raw(const QByteArray &bytes) {
        ScriptedResponse r;
        r.kind = Kind::Raw;
        r.body = bytes;
        return r;
    }
    static ScriptedResponse trickle(int status, const QByteArray &body, int intervalMs) {
        ScriptedResponse r = json(status, body);
        r.kind = Kind::Trickle;
        r.intervalMs = intervalMs;
        return r;
    }
    static ScriptedResponse endless(int intervalMs) {
        ScriptedResponse r = json(200, {});
        r.kind = Kind::Endless;
        r.intervalMs = intervalMs;
        return r;
    }
    static ScriptedResponse neverAnswer() {
        ScriptedResponse r;
        r.kind = Kind::NeverAnswer;
        return r;
    }
    static ScriptedResponse closeConnection() {
        ScriptedResponse r;
        r.kind = Kind::Close;
        return r;
    }

    ScriptedResponse &withHeader(const QByteArray &name, const QByteArray &value) {
        headers.append({name, value});
        return *this;
    }
    ScriptedResponse &withDelay(int ms) {
        delayMs = ms;
        return *this;
    }
};

} // namespace zentu::test
