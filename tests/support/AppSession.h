#pragma once

#include "ApiTestEnvironment.h"
#include "AppWindowFixture.h"
#include "DevServerProcess.h"
#include "IsolatedPreferences.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace zentu {
class HomeScreen;
}

namespace zentu::test {

// The app as a viewer meets it: a development service on loopback, this process's
// preferences in a private directory, the client pointed at that service, and the app's
// window up on its home page. Build one in initTestCase (or per test) and let it go at the
// end; everything it started stops with it.
//
//   AppSession session({.signedIn = true});
//   QVERIFY(session.start());
//   HomeScreen *home = session.home();
class AppSession {
public:
    struct Options {
        DevServerProcess::Options server;
        // The demo account's token is stored before the window opens.
        bool signedIn = false;
        // This token instead (another account's, or one a first run signed in with).
        std::optional<QString> token;
        // start() returns once the home page has finished its first load.
        bool waitForHome = true;
        std::chrono::milliseconds requestTimeout = std::chrono::seconds(10);
        // Preferences kept in this directory instead of a fresh one (a second start of the
        // app on the same data, from another process).
        QString preferencesDir;
    };

    AppSession();
    explicit AppSession(Options options);
    ~AppSession();
    AppSession(const AppSession &) = delete;
    AppSession &operator=(const AppSession &) = delete;

    // Starts the service (or uses one given by useServer), then the window; false, with a
    // QtTest failure message, when something did not come up.
    bool start();
    // The service another session (or the test) runs, instead of a new one; before start().
    void useServer(const QString &baseUrl, const QString &demoToken);

    // Closes the window; the service and the preferences stay (for a second start of the
    // app on the same data).
    void closeWindow();

    [[nodiscard]] DevServerProcess &server() { return *m_server; }
    [[nodiscard]] QString baseUrl() const { return m_baseUrl; }
    [[nodiscard]] QString demoToken() const { return m_demoToken; }
    [[nodiscard]] ApiTestEnvironment &env() { return *m_env; }
    [[nodiscard]] AppWindowFixture &app() { return *m_app; }
    [[nodiscard]] QString preferencesDir() const;
    // The home page's screen, once the window shows it.
    [[nodiscard]] HomeScreen *home() const;

private:
    Options m_options;
    std::unique_ptr<IsolatedPreferences> m_isolated;
    std::unique_ptr<DevServerProcess> m_server;
    std::unique_ptr<ApiTestEnvironment> m_env;
    std::unique_ptr<AppWindowFixture> m_app;
    QString m_baseUrl;
    QString m_demoToken;
};

} // namespace zentu::test
