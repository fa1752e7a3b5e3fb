/*
 * Builds the demo service from its options and runs it over HTTP. The constructor opens storage,
 * seeds two accounts, installs the routes and configures the server, but does not listen yet;
 * bind() takes the port, run() blocks while serving, and stop() ends it from another thread. A
 * request meets the RequestGate first, then a catch-all handler hands it to the Router, whose
 * routes were installed with one shared ServiceContext.
 */
#include "DevServer.h"

#include "AccountStore.h"
#include "ArtworkRenderer.h"
#include "AuthRoutes.h"
#include "Catalogue.h"
#include "CatalogueRoutes.h"
#include "Crypto.h"
#include "DevServerLog.h"
#include "FormTokens.h"
#include "GuardedHttpServer.h"
#include "HttpReply.h"
#include "MediaLibrary.h"
#include "MediaLinks.h"
#include "MediaRoutes.h"
#include "PrivateFiles.h"
#include "ProfileLibraryStore.h"
#include "ProfileRoutes.h"
#include "ProfileStore.h"
#include "RequestGate.h"
#include "RequestLog.h"
#include "Router.h"
#include "ServiceContext.h"
#include "SignInStore.h"
#include "SqliteDatabase.h"
#include "WebPages.h"

#include <fstream>
#include <httplib.h>

namespace zentu::devserver {

namespace {
// Requests carry small JSON documents; anything larger is refused before it is read whole.
constexpr size_t kMaxBody = size_t{256} * 1024;
// Streaming clips to three players and polling sign-in screens keep connections open.
constexpr size_t kWorkerThreads = 32;
} // namespace

// Construction order matters: the directory must exist before the database file inside it, the
// stores need the open database, and the context is built from objects that must already exist.
// Routes are installed last because they take the context.
DevServer::DevServer(DevServerOptions options)
    : m_options(std::move(options)) {
    PrivateFiles::prepareDirectory(m_options.dataDir);
    m_db = std::make_unique<SqliteDatabase>(m_options.dataDir + "/zentu-devserver.sqlite3");
    m_accounts = std::make_unique<AccountStore>(*m_db);
    m_signIn = std::make_unique<SignInStore>(*m_db);
    m_profiles = std::make_unique<ProfileStore>(*m_db);
    m_library = std::make_unique<ProfileLibraryStore>(*m_db);
    // Both MediaLinks and FormTokens are keyed from this one value. It is read through m_db, so
    // the database has to be open by now.
    const std::string secret = serverSecret();
    m_links = std::make_unique<MediaLinks>(secret);
    m_forms = std::make_unique<FormTokens>(secret);
    m_media = std::make_unique<MediaLibrary>(m_options.dataDir + "/media", m_options.mediaProfile,
                                             std::chrono::seconds(m_options.clipWaitSeconds));
    m_catalogue = std::make_unique<Catalogue>(*m_links, *m_media);
    m_artwork = std::make_unique<ArtworkRenderer>(m_options.dataDir + "/artwork");
    // Fills in m_demoAccount, which the context takes just below; seeding any later would build
    // the context with the initial 0.
    seedAccounts();
    m_context = std::make_unique<ServiceContext>(ServiceContext{*m_accounts,
                                                                *m_signIn,
                                                                *m_profiles,
                                                                *m_library,
                                                                *m_catalogue,
                                                                *m_links,
                                                                *m_media,
                                                                *m_artwork,
                                                                *m_forms,
                                                                m_demoAccount,
                                                                {}});
    m_router = std::make_unique<Router>();
    CatalogueRoutes::install(*m_router, *m_context);
    AuthRoutes::install(*m_router, *m_context);
    ProfileRoutes::install(*m_router, *m_context);
    MediaRoutes::install(*m_router, *m_context);
    WebPages::install(*m_router, *m_context);
    configureHttp();
}

// Defined here because the header only forward-declares the member types, and unique_ptr needs
// them complete to delete them. Members go in reverse order of declaration, so m_http and its
// handlers, which capture this, disappear before the router, gate, stores and database they use.
DevServer::~DevServer() = default;

size_t DevServer::catalogueSize() const {
    return m_catalogue->listedCount();
}

// Returns the secret stored in the meta table, creating it on the first start. Lookup and insert
// share one write callback, and later starts on the same database find the row and get the same
// value; a new data directory gets a new secret.
std::string DevServer::serverSecret() {
    return m_db->write([](SqliteDatabase &tx) {
        auto query = tx.prepare("SELECT value FROM meta WHERE key = 'secret'");
        if (query.step())
            return query.text(0);
        std::string secret = Crypto::randomToken(32);
        tx.prepare("INSERT INTO meta(key, value) VALUES('secret', ?1)").bind(1, secret).run();
        return secret;
    });
}

// Runs on every start. Each account id must be known before its profiles and its token can be
// requested, hence the order within each account.
void DevServer::seedAccounts() {
    m_demoAccount = m_accounts->ensureAccount("zentu_demo", "Demo");
    m_profiles->ensureProfiles(m_demoAccount, {{"Ana", "horus_gold", false},
                                               {"Leo", "amun_cyan", false},
                                               {"Peques", "kids_sparkle", true}});
    // A second account, so that access between accounts can be tried by hand and in tests.
    m_guestAccount = m_accounts->ensureAccount("zentu_invitado", "Invitado");
    m_profiles->ensureProfiles(m_guestAccount, {{"Invitado", "ra_solar", false}});
    m_demoToken = persistentToken(m_demoAccount, "demo-token", "Token de demostración");
    m_guestToken = persistentToken(m_guestAccount, "guest-token", "Token de invitado");
}

// The database keeps only token digests, so the printed tokens are kept in owner-only files
// of the data directory to be printed again on the next start; a revoked one is replaced.
std::string DevServer::persistentToken(std::int64_t accountId, const std::string &fileName,
                                       const std::string &deviceName) {
    const std::string path = m_options.dataDir + "/" + fileName;
    std::string token;
    // With no file yet, as on a first start, token stays empty and goes through the same check as
    // a stored one.
    if (std::ifstream in{path})
        std::getline(in, token);
    const auto caller = m_accounts->authenticate(token);
    // The owner is compared too: if demo-token held the guest's valid token, it would authenticate
    // but for the wrong account, so a new one is issued.
    if (caller && caller->accountId == accountId)
        return token;
    token = m_accounts->issueToken(accountId, deviceName, "web");
    // The file must be rewritten whenever a token is issued, or the next start would read the old
    // one and issue yet another. getline drops the trailing newline when reading it back.
    PrivateFiles::replace(path, token + "\n");
    return token;
}

void DevServer::configureHttp() {
    auto http = std::make_unique<GuardedHttpServer>();
    // The library takes ownership of the returned queue and deletes it when listening ends, hence
    // the plain new.
    http->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    http->set_payload_max_length(kMaxBody);
    http->setKeepAlive(1000, 5);
    // A player whose cache is full stops reading for a while; don't drop its connection.
    http->setWriteTimeoutSeconds(120);
    // Created before the server can accept anything, since the pre-routing handler dereferences
    // m_gate on each request. The gate gets the same body limit as the library, so both must
    // change together through kMaxBody.
    m_gate = std::make_unique<RequestGate>(
        RequestGate::Settings{m_options.host, m_options.clientKey, kMaxBody});
    http->set_pre_routing_handler(
        [this](const httplib::Request &request, httplib::Response &response) {
            return m_gate->check(request, response);
        });
    http->set_logger(&RequestLog::write);
    // Catches whatever a route throws. The exception text goes only to the log, while the client
    // gets a fixed 500 message; something not derived from std::exception is logged as "unknown
    // error".
    http->set_exception_handler([](const httplib::Request &request, httplib::Response &response,
                                   const std::exception_ptr &ep) {
        std::string what = "unknown error";
        try {
            std::rethrow_exception(ep);
        } catch (const std::exception &error) {
            what = error.what();
        } catch (...) {
        }
        qCWarning(lcDevServer).noquote()
            << "Error in" << QString::fromStdString(request.method)
            << QString::fromStdString(RequestLog::loggedPath(request.target)) << ":"
            << QString::fromStdString(what);
        HttpReply::error(response, 500, "Error interno del servidor");
    });
    // Every error answer is sent whole: the library would otherwise cut it to the ranges the
    // request asked for. Errors raised by cpp-httplib itself (413, 400, 416...) get a JSON
    // body too.
    http->set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request &request, httplib::Response &response) {
            // The handler receives the request as const, but the library reads these same ranges
            // afterwards when it writes the answer, so they have to be cleared in place.
            const_cast<httplib::Request &>(request).ranges.clear();
            // An answer that already has content, such as the 500 written by the exception
            // handler, keeps it; only empty ones get the generic text below.
            if (!response.body.empty() || response.content_provider_)
                return httplib::Server::HandlerResponse::Unhandled;
            const std::string status = std::to_string(response.status);
            // For example, an empty 416 becomes "Petición no válida (416)", while 413 gets its own
            // wording about the body size.
            HttpReply::error(response, response.status,
                             response.status == 413 ? "El cuerpo de la petición es demasiado grande"
                                                    : "Petición no válida (" + status + ")");
            return httplib::Server::HandlerResponse::Handled;
        }));

    // One handler for every path, so that paths are matched by the Router and not by the library.
    // HEAD requests arrive through the Get registration.
    auto handler = [this](const httplib::Request &request, httplib::Response &response) {
        m_router->dispatch(request, response);
    };
    http->Get(".*", handler);
    http->Post(".*", handler);
    http->Put(".*", handler);
    http->Delete(".*", handler);
    http->Patch(".*", handler);
    http->Options(".*", handler);
    // Moved only now because setKeepAlive and setWriteTimeoutSeconds belong to GuardedHttpServer,
    // while m_http is held as the base Server.
    m_http = std::move(http);
}

// Must succeed before run(). Port 0 lets the system choose, and m_port then holds the port really
// obtained; either way a failure leaves -1 there.
bool DevServer::bind(std::string &error) {
    if (m_options.port == 0)
        m_port = m_http->bind_to_any_port(m_options.host);
    else
        m_port = m_http->bind_to_port(m_options.host, m_options.port) ? m_options.port : -1;
    if (m_port <= 0) {
        error = "Cannot listen on " + m_options.host + ":" + std::to_string(m_options.port);
        return false;
    }
    // Set here and not in the constructor because listenUrl() needs the final port, which is
    // unknown until binding when port 0 was asked for.
    m_context->listenBaseUrl = listenUrl();
    if (!RequestGate::isLoopback(m_options.host))
        qCWarning(lcDevServer).noquote()
            << "Listening on" << QString::fromStdString(m_options.host)
            << "- not a loopback address: anyone who can reach this port can sign in as the "
               "demo account and change its profiles. Use it only on a network you trust.";
    // Started only after a successful bind, so a start that fails on a busy port does not begin
    // making clips.
    if (m_options.prepareMedia)
        m_media->prepareInBackground();
    return true;
}

std::string DevServer::listenUrl() const {
    const bool v6 = m_options.host.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + m_options.host + "]" : m_options.host) + ":" +
           std::to_string(m_port);
}

void DevServer::run() {
    m_http->listen_after_bind();
}

void DevServer::stop() {
    // Requests waiting for a clip answer at once, so the workers can be joined.
    m_media->shutdown();
    m_http->stop();
}

} // namespace zentu::devserver
