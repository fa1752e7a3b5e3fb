#pragma once

#include "DevServerOptions.h"

#include <memory>
#include <string>

namespace httplib {
class Server;
} // namespace httplib

namespace zentu::devserver {

class AccountStore;
class ArtworkRenderer;
class Catalogue;
class FormTokens;
class MediaLibrary;
class MediaLinks;
class ProfileLibraryStore;
class ProfileStore;
class RequestGate;
class Router;
class SignInStore;
class SqliteDatabase;
struct ServiceContext;

// The whole service: opens the data directory, seeds the demo accounts, builds the catalogue
// and serves every route until stopped.
class DevServer {
public:
    explicit DevServer(DevServerOptions options);
    ~DevServer();

    // Binds the listening socket; on failure returns false and fills `error`.
    bool bind(std::string &error);
    int port() const { return m_port; }
    std::string listenUrl() const;
    const std::string &demoToken() const { return m_demoToken; }
    const std::string &guestToken() const { return m_guestToken; }
    size_t catalogueSize() const;

    // Serves until stop() is called from another thread.
    void run();
    void stop();

private:
    void seedAccounts();
    std::string persistentToken(std::int64_t accountId, const std::string &fileName,
                                const std::string &deviceName);
    std::string serverSecret();
    void configureHttp();

    DevServerOptions m_options;
    std::unique_ptr<SqliteDatabase> m_db;
    std::unique_ptr<AccountStore> m_accounts;
    std::unique_ptr<SignInStore> m_signIn;
    std::unique_ptr<ProfileStore> m_profiles;
    std::unique_ptr<ProfileLibraryStore> m_library;
    std::unique_ptr<MediaLinks> m_links;
    std::unique_ptr<FormTokens> m_forms;
    std::unique_ptr<MediaLibrary> m_media;
    std::unique_ptr<Catalogue> m_catalogue;
    std::unique_ptr<ArtworkRenderer> m_artwork;
    std::unique_ptr<ServiceContext> m_context;
    std::unique_ptr<Router> m_router;
    std::unique_ptr<RequestGate> m_gate;
    std::unique_ptr<httplib::Server> m_http;
    std::int64_t m_demoAccount = 0;
    std::int64_t m_guestAccount = 0;
    std::string m_demoToken;
    std::string m_guestToken;
    int m_port = 0;
};

} // namespace zentu::devserver
