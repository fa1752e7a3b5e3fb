/*
 * Confirms sign-ins by driving the server's web pages over HTTP. Both public entry points pick a
 * page and hand it to confirmOnPage, which fetches it, copies its form token and posts the form to
 * the same address. Only a final status of 200 counts as confirmed.
 */
#include "DevServerSignIn.h"

#include "DevServerProcess.h"
#include "LoopbackFetch.h"
#include "TaskWaiting.h"

#include <QRegularExpression>
#include <QUrl>

namespace zentu::test {

bool DevServerSignIn::confirmQrLink(const DevServerProcess &server, const QString &qrLink) {
    // Only this server's pages: a link elsewhere is never fetched from a test.
    const QUrl link(qrLink, QUrl::StrictMode);
    // QUrl::port() is -1 when the link names no port, so such a link is refused too.
    if (!link.isValid() || link.host() != QUrl(server.baseUrl()).host() ||
        link.port() != server.port())
        return false;
    return confirmOnPage(link).status == 200;
}

bool DevServerSignIn::confirmActivationCode(const DevServerProcess &server, const QString &code) {
    return confirmOnPage(server.url(QStringLiteral("/activate")), {{u"code"_qs, code}}).status ==
           200;
}

LoopbackFetch::Reply DevServerSignIn::confirmOnPage(const QUrl &page,
                                                    QList<QPair<QString, QString>> fields) {
    const LoopbackFetch::Reply opened = waitForTask(LoopbackFetch::get(page));
    if (opened.status != 200)
        return opened;
    static const QRegularExpression token(QStringLiteral("name=\"form_token\" value=\"([^\"]*)\""));
    // A page without the token field still gets a submission, with an empty form_token.
    fields.prepend(
        {QStringLiteral("form_token"), token.match(QString::fromUtf8(opened.body)).captured(1)});
    return waitForTask(LoopbackFetch::postForm(page, fields));
}

} // namespace zentu::test
