/*
 * Builds a running app session in dependency order: preferences when constructed, then in start()
 * the service, the API environment, the token and finally the window. Each later piece reads what
 * the earlier ones set up, and the destructor takes them down in reverse.
 */
#include "AppSession.h"

#include "ApiConstantsTesting.h"
#include "HomeScreen.h"
#include "LibrarySync.h"

#include <QDir>
#include <QQuickItem>
#include <QTest>

namespace zentu::test {

AppSession::AppSession()
    : AppSession(Options{}) {}

AppSession::AppSession(Options options)
    : m_options(std::move(options)) {
    // Before anything reads a preference.
    if (m_options.preferencesDir.isEmpty())
        m_isolated = std::make_unique<IsolatedPreferences>();
    else
        ApiTestEnvironment::isolatePreferences(m_options.preferencesDir);
}

AppSession::~AppSession() {
    // The window first: its pages still talk to the service while they close.
    m_app.reset();
    // Resets the client's settings while the service they point to is still up.
    m_env.reset();
    m_server.reset();
}

// A non-empty address makes start() skip launching a service. m_server then stays null, so
// server() must not be called.
void AppSession::useServer(const QString &baseUrl, const QString &demoToken) {
    m_baseUrl = baseUrl;
    m_demoToken = demoToken;
}

QString AppSession::preferencesDir() const {
    return m_isolated ? m_isolated->path() : m_options.preferencesDir;
}

bool AppSession::start() {
    if (m_baseUrl.isEmpty()) {
        m_server = std::make_unique<DevServerProcess>();
        if (!m_server->start(m_options.server)) {
            // qFail records the failure but does not leave the function, so false is returned as
            // well.
            QTest::qFail(
                qPrintable(u"zentu-devserver did not start: "_qs + m_server->errorString()),
                __FILE__, __LINE__);
            return false;
        }
        m_baseUrl = m_server->baseUrl();
        m_demoToken = m_server->demoToken();
    }
    m_env = std::make_unique<ApiTestEnvironment>(m_options.requestTimeout);
    // Has to follow the environment's construction, which points the client at its own scripted
    // server.
    ApiConstantsTesting::setBaseUrl(m_baseUrl);
    // An explicit token wins over signedIn; with neither, none is stored. This happens before the
    // window is created so that its first requests can use it.
    if (m_options.token)
        m_env->setToken(*m_options.token);
    else if (m_options.signedIn)
        m_env->setToken(m_demoToken);
    m_app = std::make_unique<AppWindowFixture>();
    if (!m_app->start())
        return false;
    if (!m_options.waitForHome)
        return true;
    // Settled: the lists synchronised and the rows loaded for them.
    const bool loaded = QTest::qWaitFor(
        [this] {
            // The view is looked up again on each poll because home() gives null until it exists.
            return home() && !home()->isLoading() && !LibrarySync::instance()->isSynchronising();
        },
        30000);
    if (!loaded)
        QTest::qFail("the home page never finished loading", __FILE__, __LINE__);
    return loaded;
}

void AppSession::closeWindow() {
    m_app.reset();
}

HomeScreen *AppSession::home() const {
    return m_app ? m_app->backend<HomeScreen>(u"homeScreenView"_qs) : nullptr;
}

} // namespace zentu::test
