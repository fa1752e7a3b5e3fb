#include "AuthRoutes.h"

#include "AccountStore.h"
#include "HttpReply.h"
#include "Router.h"
#include "ServiceContext.h"
#include "SignInStore.h"

#include <algorithm>
#include <array>
#include <httplib.h>

namespace zentu::devserver {

namespace {
using Json = nlohmann::ordered_json;
using Request = httplib::Request;
using Response = httplib::Response;
using Params = Router::Params;

constexpr size_t kMaxDeviceName = 80;

std::string trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(" \t\r\n"));
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    return text;
}

std::string deviceType(const Json &body) {
    static constexpr std::array kTypes = {"tv", "tablet", "mobile", "desktop", "web", "other"};
    std::string type = HttpReply::textField(body, "device_type").value_or("other");
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return std::find(kTypes.begin(), kTypes.end(), type) == kTypes.end() ? "other" : type;
}

std::string deviceName(const Json &body, const std::string &fallback) {
    std::string name = trimmed(HttpReply::textField(body, "device_name").value_or(""));
    if (name.empty())
        return fallback;
    return name.substr(0, kMaxDeviceName);
}

// The client types codes in any case and may leave out the prefix.
std::string normaliseCode(std::string code) {
    code = trimmed(code);
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    if (code.rfind("ZEN-", 0) != 0)
        code = "ZEN-" + code;
    return code;
}

void answerPoll(ServiceContext &context, const Request &req, Response &res,
                const SignInStore::Poll &poll) {
    if (poll.status == "authenticated") {
        HttpReply::json(
            res, 200,
            {{"status", "authenticated"},
             {"token", poll.token},
             {"user", context.accounts.userJson(poll.accountId, context.baseUrl(req))}});
    } else if (poll.status == "pending") {
        HttpReply::json(res, 200, {{"status", "pending"}});
    } else {
        HttpReply::json(res, 410, {{"status", "expired"}, {"error", "La sesión ha caducado"}});
    }
}

void installSignIn(Router &router, ServiceContext &context) {
    router.add(
        "POST", "/api/auth/token", [&context](const Request &req, Response &res, const Params &) {
            const auto body = HttpReply::objectBody(req, res);
            if (!body)
                return;
            const auto token = HttpReply::textField(*body, "token");
            if (!token)
                return HttpReply::error(res, 400, "Falta el campo token");
            const auto caller = context.accounts.authenticate(trimmed(*token));
            if (!caller)
                return HttpReply::json(
                    res, 401, {{"authenticated", false}, {"error", "Token inválido o inactivo"}});
            HttpReply::json(
                res, 200,
                {{"authenticated", true},
                 {"user", context.accounts.userJson(caller->accountId, context.baseUrl(req))}});
        });

    router.add(
        "GET", "/api/auth/check", [&context](const Request &req, Response &res, const Params &) {
            const auto caller = context.requireCaller(req, res);
            if (!caller)
                return;
            HttpReply::json(
                res, 200,
                {{"authenticated", true},
                 {"user", context.accounts.userJson(caller->accountId, context.baseUrl(req))}});
        });

    router.add("POST", "/api/auth/qr/generate",
               [&context](const Request &req, Response &res, const Params &) {
                   const std::string id = context.signIn.createQrSession();
                   HttpReply::json(res, 200,
                                   {{"session_id", id},
                                    {"qr_link", context.baseUrl(req) + "/qr/" + id},
                                    {"expires_in", SignInStore::kQrLifetime}});
               });

    router.add("GET", "/api/auth/qr/check",
               [&context](const Request &req, Response &res, const Params &) {
                   const std::string id = req.get_param_value("session_id");
                   if (id.empty() || id.size() > 64)
                       return HttpReply::error(res, 400, "Falta el parámetro session_id");
                   answerPoll(context, req, res, context.signIn.pollQrSession(id));
               });

    router.add("POST", "/api/auth/activate/code",
               [&context](const Request &, Response &res, const Params &) {
                   HttpReply::json(res, 200,
                                   {{"code", context.signIn.createActivationCode()},
                                    {"expires_in", SignInStore::kCodeLifetime}});
               });

    router.add("GET", "/api/auth/activate/check",
               [&context](const Request &req, Response &res, const Params &) {
                   const std::string code = req.get_param_value("code");
                   if (code.empty() || code.size() > 16)
                       return HttpReply::error(res, 400, "Falta el parámetro code");
                   answerPoll(context, req, res,
                              context.signIn.pollActivationCode(normaliseCode(code)));
               });

    router.add("POST", "/api/auth/activate/confirm",
               [&context](const Request &req, Response &res, const Params &) {
                   const auto caller = context.requireCaller(req, res);
                   if (!caller)
                       return;
                   const auto body = HttpReply::objectBody(req, res);
                   if (!body)
                       return;
                   const auto code = HttpReply::textField(*body, "code");
                   if (!code || code->size() > 16)
                       return HttpReply::error(res, 400, "Falta el campo code");
                   const std::string name = deviceName(*body, "Dispositivo ZENTU");
                   switch (context.signIn.confirmActivationCode(
                       normaliseCode(*code), caller->accountId, name, deviceType(*body))) {
                   case SignInStore::Confirmation::Confirmed:
                       return HttpReply::json(res, 200,
                                              {{"success", true},
                                               {"device_name", name},
                                               {"message", "Dispositivo vinculado correctamente"}});
                   case SignInStore::Confirmation::AlreadyConfirmed:
                       return HttpReply::error(res, 409, "Este código ya se ha utilizado");
                   case SignInStore::Confirmation::Unknown:
                       break;
                   }
                   HttpReply::error(res, 404, "Código inválido o expirado");
               });
}

void installDevices(Router &router, ServiceContext &context) {
    router.add("GET", "/api/auth/devices",
               [&context](const Request &req, Response &res, const Params &) {
                   const auto caller = context.requireCaller(req, res);
                   if (!caller)
                       return;
                   HttpReply::json(res, 200, {{"devices", context.accounts.devicesJson(*caller)}});
               });

    router.add("POST", "/api/auth/devices/revoke",
               [&context](const Request &req, Response &res, const Params &) {
                   const auto caller = context.requireCaller(req, res);
                   if (!caller)
                       return;
                   const auto body = HttpReply::objectBody(req, res);
                   if (!body)
                       return;
                   const auto deviceId = HttpReply::textField(*body, "device_id");
                   if (!deviceId || deviceId->empty())
                       return HttpReply::error(res, 400, "Falta el campo device_id");
                   // Another account's device answers exactly like a missing one.
                   if (!context.accounts.revokeDevice(*caller, *deviceId))
                       return HttpReply::error(res, 404, "Dispositivo no encontrado");
                   HttpReply::json(
                       res, 200,
                       {{"success", true}, {"message", "Sesión remota cerrada exitosamente"}});
               });

    router.add("POST", "/api/auth/devices/current",
               [&context](const Request &req, Response &res, const Params &) {
                   const auto caller = context.requireCaller(req, res);
                   if (!caller)
                       return;
                   const auto body = HttpReply::objectBody(req, res);
                   if (!body)
                       return;
                   context.accounts.describeDevice(*caller, deviceName(*body, "Dispositivo ZENTU"),
                                                   deviceType(*body));
                   HttpReply::json(res, 200, {{"success", true}});
               });
}
} // namespace

void AuthRoutes::install(Router &router, ServiceContext &context) {
    installSignIn(router, context);
    installDevices(router, context);
}

} // namespace zentu::devserver
