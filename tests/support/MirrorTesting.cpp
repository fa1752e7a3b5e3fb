/*
 * Helpers for tests of mirror calls: one sets the active profile, the other waits for background
 * calls to drain and then lists what the server received.
 */
#include "MirrorTesting.h"

#include "AccountProfile.h"
#include "BackgroundCall.h"
#include "ProfileService.h"
#include "ScriptedHttpServer.h"

#include <QTest>

namespace zentu::test {

void activateProfile(const QString &id) {
    AccountProfile profile;
    profile.id = id;
    ProfileService::instance()->setActiveProfile(profile);
}

QStringList requestsOnceMirrored(const ScriptedHttpServer &server) {
    // Waiting runs the event loop, which the calls need to finish. A timeout is reported as a list
    // entry, so a comparison with expected requests shows the reason.
    if (!QTest::qWaitFor([] { return BackgroundCall::inFlight() == 0; }))
        return {QStringLiteral("mirror calls still running")};
    QStringList seen;
    for (const RecordedRequest &request : server.requests())
        seen.append(QString::fromLatin1(request.method + ' ' + request.path));
    return seen;
}

} // namespace zentu::test
