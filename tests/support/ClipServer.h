#pragma once

#include "ScriptedHttpServer.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace zentu::test {

// The service side of playback for player tests, on a ScriptedHttpServer: the stream
// endpoint ("/api/stream?url=<raw>" answers the clip a raw address was mapped to) and the
// clips themselves under "/clips/<name>", with byte ranges as libmpv asks for them. Faults
// per clip: always 404, or a connection that drops once after some bytes (later requests
// get 404 until the address is resolved again: the link comes back and stays).
class ClipServer {
public:
    enum class Fault { None, NotFound, DropAfterBytes };

    explicit ClipServer(ScriptedHttpServer &server);

    // Serves the file at "/clips/<name>"; false when it cannot be read.
    bool addClip(const QString &name, const QString &filePath);
    // The stream endpoint resolves `raw` to the clip `name`.
    void mapRaw(const QString &raw, const QString &name);
    void setFault(const QString &name, Fault fault, qint64 bytes = 0);
    // The stream endpoint takes requests and never answers them (a resolution in progress).
    void holdResolutions(bool hold) { m_holdResolutions = hold; }
    // "/clips/<name>" on this server, absolute.
    [[nodiscard]] QString clipUrl(const QString &name) const;

    [[nodiscard]] int resolveCount() const { return m_resolveCount; }
    [[nodiscard]] int clipRequestCount(const QString &name) const {
        return m_clipRequests.value(name);
    }
    // What the last request for a clip carried.
    [[nodiscard]] QByteArray lastClipUserAgent() const { return m_lastUserAgent; }

private:
    struct Clip {
        QByteArray data;
        Fault fault = Fault::None;
        qint64 dropAfter = 0;
        enum class Drop { Armed, Gone, Back } drop = Drop::Armed;
    };

    ScriptedResponse handle(const RecordedRequest &request);
    ScriptedResponse serveClip(Clip &clip, const RecordedRequest &request);

    ScriptedHttpServer &m_server;
    QHash<QString, Clip> m_clips;
    QHash<QString, QString> m_rawToClip;
    QHash<QString, int> m_clipRequests;
    int m_resolveCount = 0;
    bool m_holdResolutions = false;
    QByteArray m_lastUserAgent;
};

} // namespace zentu::test
