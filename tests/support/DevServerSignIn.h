#pragma once

#include "LoopbackFetch.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace zentu::test {

class DevServerProcess;

// What a person does elsewhere to confirm a sign-in this device started: open the link of
// the QR code in a browser, or type the TV code into the web activation page. Tests reach
// the development service's confirmation pages only through here, so a change in how those
// pages confirm is followed in this one place. A confirmation page is opened (GET), and its
// form is sent back (POST) with the page's one-time "form_token": opening a link alone
// confirms nothing.
class DevServerSignIn {
public:
    DevServerSignIn() = delete;

    // Opens the link a sign-in QR code holds; true when the page confirmed the session.
    static bool confirmQrLink(const DevServerProcess &server, const QString &qrLink);
    // Submits the web activation form with `code`; true when the page accepted it.
    static bool confirmActivationCode(const DevServerProcess &server, const QString &code);

    // Opens a confirmation page and submits its form with `fields` and the page's token;
    // the answer to the submission (or to the opening, when that failed).
    static LoopbackFetch::Reply confirmOnPage(const QUrl &page,
                                              QList<QPair<QString, QString>> fields = {});
};

} // namespace zentu::test
