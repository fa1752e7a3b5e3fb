#pragma once

#include <QString>

namespace zentu::test {

class DevServerProcess;

// What a person does elsewhere to confirm a sign-in this device started: open the link of
// the QR code in a browser, or type the TV code into the web activation page. Tests reach
// the development service's confirmation pages only through here, so a change in how those
// pages confirm (a form token, a POST) is followed in this one place.
class DevServerSignIn {
public:
    DevServerSignIn() = delete;

    // Opens the link a sign-in QR code holds; true when the page confirmed the session.
    static bool confirmQrLink(const DevServerProcess &server, const QString &qrLink);
    // Submits the web activation form with `code`; true when the page accepted it.
    static bool confirmActivationCode(const DevServerProcess &server, const QString &code);
};

} // namespace zentu::test
