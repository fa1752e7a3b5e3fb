#include "DevServerSignIn.h"

#include "DevServerProcess.h"
#include "LoopbackFetch.h"
#include "TaskWaiting.h"

#include <QUrl>

namespace zentu::test {

bool DevServerSignIn::confirmQrLink(const DevServerProcess &server, const QString &qrLink) {
    // Only this server's pages: a link elsewhere is never fetched from a test.
    const QUrl link(qrLink, QUrl::StrictMode);
    if (!link.isValid() || link.host() != QUrl(server.baseUrl()).host() ||
        link.port() != server.port())
        return false;
    const LoopbackFetch::Reply page = waitForTask(LoopbackFetch::get(link));
    return page.status == 200;
}

bool DevServerSignIn::confirmActivationCode(const DevServerProcess &server, const QString &code) {
    const LoopbackFetch::Reply page = waitForTask(
        LoopbackFetch::postForm(server.url(QStringLiteral("/activate")), {{u"code"_qs, code}}));
    return page.status == 200;
}

} // namespace zentu::test
