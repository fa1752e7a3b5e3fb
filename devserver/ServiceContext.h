#pragma once

#include "Caller.h"

#include <cstdint>
#include <optional>
#include <string>

namespace httplib {
struct Request;
struct Response;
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
class SignInStore;

// Everything the route handlers share, owned by DevServer.
struct ServiceContext {
    AccountStore &accounts;
    SignInStore &signIn;
    ProfileStore &profiles;
    ProfileLibraryStore &library;
    Catalogue &catalogue;
    MediaLinks &links;
    MediaLibrary &media;
    ArtworkRenderer &artwork;
    const FormTokens &forms;
    std::int64_t demoAccountId = 0;
    std::string listenBaseUrl;

    // The caller of an authenticated route, or nullopt after answering 401.
    std::optional<Caller> requireCaller(const httplib::Request &request,
                                        httplib::Response &response) const;
    std::string baseUrl(const httplib::Request &request) const;
};

} // namespace zentu::devserver
