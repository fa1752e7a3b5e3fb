/*
 * Answers a scripted server's requests in two steps: the stream endpoint turns a raw address into
 * a "/clips/" link, and the link then serves the clip's bytes, whole or as a range. Both steps
 * share the clip table, where a drop fault moves from Armed to Gone when a transfer is cut and to
 * Back at the next resolution. Counters and the last user agent are recorded on the way for tests
 * to check.
 */
#include "ClipServer.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>

namespace zentu::test {

ClipServer::ClipServer(ScriptedHttpServer &server)
    : m_server(server) {
    // The handler captures this object, so it has to stay alive and in place for as long as the
    // server may call it.
    m_server.setHandler([this](const RecordedRequest &request) { return handle(request); });
}

bool ClipServer::addClip(const QString &name, const QString &filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    Clip clip;
    clip.data = file.readAll();
    // Adding a name again replaces its data and clears its fault. An empty file is stored too,
    // although the result is false.
    m_clips.insert(name, clip);
    return !clip.data.isEmpty();
}

void ClipServer::mapRaw(const QString &raw, const QString &name) {
    m_rawToClip.insert(raw, name);
}

void ClipServer::setFault(const QString &name, Fault fault, qint64 bytes) {
    // An unknown name is ignored, so addClip comes first.
    auto it = m_clips.find(name);
    if (it == m_clips.end())
        return;
    it->fault = fault;
    it->dropAfter = bytes;
    // Setting a fault arms the drop again, even after an earlier one has fired.
    it->drop = Clip::Drop::Armed;
}

QString ClipServer::clipUrl(const QString &name) const {
    return m_server.baseUrl() + QStringLiteral("/clips/") + name;
}

ScriptedResponse ClipServer::handle(const RecordedRequest &request) {
    if (request.path == "/api/stream") {
        // Counted before the hold check, so held requests are included.
        ++m_resolveCount;
        if (m_holdResolutions)
            return ScriptedResponse::neverAnswer();
        const QUrlQuery query(QString::fromUtf8(request.query));
        // Fully decoded, because the lookup compares it with the plain address given to mapRaw.
        const QString raw = query.queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded);
        const auto it = m_rawToClip.constFind(raw);
        if (it == m_rawToClip.constEnd())
            return ScriptedResponse::json(404, R"({"error":"unknown address"})");
        // A fresh resolution brings a dropped link back.
        if (auto clip = m_clips.find(*it); clip != m_clips.end() && clip->drop == Clip::Drop::Gone)
            clip->drop = Clip::Drop::Back;
        const QJsonObject body{{QStringLiteral("stream_url"), QStringLiteral("/clips/") + *it}};
        return ScriptedResponse::json(200, QJsonDocument(body).toJson(QJsonDocument::Compact));
    }
    if (request.path.startsWith("/clips/")) {
        // Skips the seven characters of "/clips/", so "/clips/a.mkv" gives "a.mkv".
        const QString name = QString::fromUtf8(request.path.mid(7));
        // Counted before the lookup, so requests answered with 404 count as well.
        m_clipRequests[name] += 1;
        m_lastUserAgent = request.header("User-Agent");
        auto it = m_clips.find(name);
        if (it == m_clips.end())
            return ScriptedResponse::json(404, R"({"error":"no such clip"})");
        return serveClip(*it, request);
    }
    return ScriptedResponse::json(404, R"({"error":"not scripted"})");
}

ScriptedResponse ClipServer::serveClip(Clip &clip, const RecordedRequest &request) {
    if (clip.fault == Fault::NotFound || clip.drop == Clip::Drop::Gone)
        return ScriptedResponse::json(404, R"({"error":"gone"})");
    const qint64 size = clip.data.size();
    qint64 start = 0;
    qint64 end = size - 1;
    // With 1000 bytes, "bytes=200-499" sends 300 bytes, "bytes=900-" sends the last 100, and
    // "bytes=900-2000" has its end lowered to 999. A header of another form, such as "bytes=-500",
    // does not match and gets the whole clip with status 200.
    static const QRegularExpression range(QStringLiteral("^bytes=(\\d+)-(\\d*)$"));
    const QRegularExpressionMatch match = range.match(QString::fromLatin1(request.header("Range")));
    const bool ranged = match.hasMatch();
    if (ranged) {
        start = match.captured(1).toLongLong();
        if (!match.captured(2).isEmpty())
            end = std::min(end, match.captured(2).toLongLong());
        // A start at or past the end has no bytes to send; the 416 reply carries the real size.
        if (start >= size) {
            ScriptedResponse unsatisfiable = ScriptedResponse::json(416, {});
            unsatisfiable.withHeader("Content-Range", "bytes */" + QByteArray::number(size));
            return unsatisfiable;
        }
    }
    const QByteArray body = clip.data.mid(start, end - start + 1);
    QByteArray head = ranged ? "HTTP/1.1 206 Partial Content\r\n" : "HTTP/1.1 200 OK\r\n";
    head += "Content-Type: video/x-matroska\r\nAccept-Ranges: bytes\r\n";
    if (ranged)
        head += "Content-Range: bytes " + QByteArray::number(start) + '-' +
                QByteArray::number(end) + '/' + QByteArray::number(size) + "\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    // dropAfter is an offset in the clip, not in the reply: with 1000, a request starting at 400
    // gets 600 bytes, and one starting at 1000 or later is served in full. An offset of 0
    // therefore never cuts. The state Back fails this test, so a link that was resolved again is
    // not dropped twice.
    if (clip.fault == Fault::DropAfterBytes && clip.drop == Clip::Drop::Armed &&
        start < clip.dropAfter) {
        // The promised length, part of the body, then the connection goes.
        clip.drop = Clip::Drop::Gone;
        return ScriptedResponse::raw(head + body.left(clip.dropAfter - start));
    }
    return ScriptedResponse::raw(head + body);
}

} // namespace zentu::test
