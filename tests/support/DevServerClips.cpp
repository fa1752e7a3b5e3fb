/*
 * Downloads a demo clip in two requests, first asking the stream endpoint for the clip's link and
 * then fetching that link into a file. Both waits block the caller, for up to 30 and 120 seconds,
 * and a failure at either step logs a warning and gives an empty string.
 */
#include "DevServerClips.h"

#include "LoopbackFetch.h"
#include "TaskWaiting.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QtDebug>

namespace zentu::test {

QString DevServerClips::fetch(DevServerProcess &server, const QString &clipKey,
                              const QString &target) {
    const QString address = QStringLiteral("zentu://media/") + clipKey;
    // The whole address is one query value, so its colon and slashes are escaped too:
    // zentu%3A%2F%2Fmedia%2Fc1-720.
    const QString query = QString::fromLatin1(QUrl::toPercentEncoding(address));
    const LoopbackFetch::Headers headers{{"X-API-Token", DevServerProcess::clientKey().toUtf8()}};
    const LoopbackFetch::Reply stream = waitForTask(
        LoopbackFetch::get(server.url(QStringLiteral("/api/stream?url=") + query), headers),
        std::chrono::seconds(30));
    // A body that is not JSON, or lacks the field, ends as an empty string here, so the check
    // below covers those cases.
    const QString link = QJsonDocument::fromJson(stream.body)
                             .object()
                             .value(QStringLiteral("stream_url"))
                             .toString();
    if (stream.status != 200 || link.isEmpty()) {
        qWarning().noquote() << "the devserver did not resolve" << address << stream.status;
        return {};
    }
    // The first request waits while the clip is made.
    const LoopbackFetch::Reply clip =
        waitForTask(LoopbackFetch::get(server.url(link)), std::chrono::seconds(120));
    QFile file(target);
    // The file is opened last, so a failed download leaves an existing target untouched. A short
    // write counts as failure.
    if (clip.status != 200 || clip.body.isEmpty() || !file.open(QIODevice::WriteOnly) ||
        file.write(clip.body) != clip.body.size()) {
        qWarning().noquote() << "the devserver did not serve" << clipKey << clip.status
                             << clip.error;
        return {};
    }
    // On return the file object is destroyed, which flushes and closes it before the caller uses
    // the path.
    return target;
}

} // namespace zentu::test
