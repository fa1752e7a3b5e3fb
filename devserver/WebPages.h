#pragma once

namespace zentu::devserver {

class Router;
struct ServiceContext;

// The pages a person opens in a browser to finish a sign-in on this machine: the QR link
// (/qr/<session>), the web activation page (/activate) and the bot's stand-in (/bot). They act
// as the demo account, which is what a viewer signed in elsewhere would be.
class WebPages {
public:
    static void install(Router &router, ServiceContext &context);
};

} // namespace zentu::devserver
