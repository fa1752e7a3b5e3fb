/*
 * Registers the /api/auth handlers, which turn request fields into calls on the account and
 * sign-in stores and the results into JSON answers. A new device signs in by polling: it asks for
 * a QR session or an activation code, then repeats the matching check until the answer is no
 * longer pending. A caller who is already signed in confirms an activation code, which links the
 * polling device to that account. The device routes list, revoke and describe the sessions of the
 * calling account.
 */
#include "AuthRoutes.h"

#include "AccountStore.h"
#include "RequestChecks.h"
#include "ServiceContext.h"
#include "SignInStore.h"
#include "TextChecks.h"

#include <algorithm>
#include <array>
#include <httplib.h>

namespace zentu::devserver {

namespace {
constexpr size_t kMaxDeviceName = 80;
constexpr const char *kDefaultDeviceName = "Dispositivo ZENTU";

// Lower-cases the field and accepts it only if it is in the list, so "TV" gives "tv", while an
// unknown or missing value gives "other" instead of an error.
std::string deviceType(const Call &call) {
    static constexpr std::array kTypes = {"tv", "tablet", "mobile", "desktop", "web", "other"};
    std::string type = call.text("device_type").value_or("other");
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return std::find(kTypes.begin(), kTypes.end(), type) == kTypes.end() ? "other" : type;
}

// The name a device is listed under; nullopt (after answering 400) for a name with control
// characters or direction overrides, which would disguise it in the devices list.
std::optional<std::string> deviceName(const Call &call) {
    const std::string name = TextChecks::trimmed(call.text("device_name").value_or(""));
    if (!TextChecks::isPrintable(name)) {
        call.error(400, "El nombre del dispositivo contiene caracteres no permitidos");
        return std::nullopt;
    }
    // The limit counts bytes, so a name with accented letters reaches it with fewer than 80
    // characters. A missing field was read as an empty name above and gets the default here.
    return name.empty() ? kDefaultDeviceName : TextChecks::cutToBytes(name, kMaxDeviceName);
}

// Shared by the QR and the activation-code check. Any status other than the two tested is answered
// as expired with 410, and the token appears only in the authenticated answer.
void answerPoll(const Call &call, const SignInStore::Poll &poll) {
    if (poll.status == "authenticated") {
        call.json(200, {{"status", "authenticated"},
                        {"token", poll.token},
                        {"user", call.context.accounts.userJson(poll.accountId, call.baseUrl())}});
    } else if (poll.status == "pending") {
        call.json(200, {{"status", "pending"}});
    } else {
        call.json(410, {{"status", "expired"}, {"error", "La sesión ha caducado"}});
    }
}

void answerUser(const Call &call, std::int64_t accountId) {
    call.json(200, {{"authenticated", true},
                    {"user", call.context.accounts.userJson(accountId, call.baseUrl())}});
}

void installSignIn(Routes &routes) {
    // The handlers capture this reference and run long after `routes` is gone, so the context has
    // to outlive the router.
    ServiceContext &context = routes.context();

    routes.add("POST", "/api/auth/token", Needs::Body, [&context](Call &call) {
        const auto token = call.text("token");
        if (!token)
            return call.error(400, "Falta el campo token");
        // The token comes from the body here, not from the request's own credentials, so the
        // handler authenticates it itself and the route asks for no signed-in caller.
        const auto caller = context.accounts.authenticate(TextChecks::trimmed(*token));
        if (!caller)
            return call.json(401,
                             {{"authenticated", false}, {"error", "Token inválido o inactivo"}});
        answerUser(call, caller->accountId);
    });

    routes.add("GET", "/api/auth/check", Needs::Caller,
               [](Call &call) { answerUser(call, call.account()); });

    routes.add("POST", "/api/auth/qr/generate", Needs::Nothing, [&context](Call &call) {
        const std::string id = context.signIn.createQrSession();
        call.json(200, {{"session_id", id},
                        {"qr_link", call.baseUrl() + "/qr/" + id},
                        {"expires_in", SignInStore::kQrLifetime}});
    });

    routes.add("GET", "/api/auth/qr/check", Needs::Nothing, [&context](Call &call) {
        const std::string id = call.query("session_id");
        if (id.empty() || id.size() > 64)
            return call.error(400, "Falta el parámetro session_id");
        answerPoll(call, context.signIn.pollQrSession(id));
    });

    routes.add("POST", "/api/auth/activate/code", Needs::Nothing, [&context](Call &call) {
        call.json(200, {{"code", context.signIn.createActivationCode()},
                        {"expires_in", SignInStore::kCodeLifetime}});
    });

    routes.add("GET", "/api/auth/activate/check", Needs::Nothing, [&context](Call &call) {
        const std::string code = call.query("code");
        // The length is measured on the raw text, before normaliseCode() sees it.
        if (code.empty() || code.size() > 16)
            return call.error(400, "Falta el parámetro code");
        answerPoll(call, context.signIn.pollActivationCode(SignInStore::normaliseCode(code)));
    });

    routes.add("POST", "/api/auth/activate/confirm", Needs::CallerAndBody, [&context](Call &call) {
        const auto code = call.text("code");
        if (!code || code->size() > 16)
            return call.error(400, "Falta el campo code");
        // Resolved before the code is confirmed, so a bad name cannot use the code up.
        // deviceName() has already sent the 400, hence the bare return.
        const auto name = deviceName(call);
        if (!name)
            return;
        switch (context.signIn.confirmActivationCode(SignInStore::normaliseCode(*code),
                                                     call.account(), *name, deviceType(call))) {
        case SignInStore::Confirmation::Confirmed:
            return call.json(200, {{"success", true},
                                   {"device_name", *name},
                                   {"message", "Dispositivo vinculado correctamente"}});
        case SignInStore::Confirmation::AlreadyConfirmed:
            return call.error(409, "Este código ya se ha utilizado");
        case SignInStore::Confirmation::Unknown:
            // Leaves the switch for the 404 below, whose message covers a wrong code and an
            // expired one alike.
            break;
        }
        call.error(404, "Código inválido o expirado");
    });
}

void installDevices(Routes &routes) {
    ServiceContext &context = routes.context();

    routes.add("GET", "/api/auth/devices", Needs::Caller, [&context](Call &call) {
        call.json(200, {{"devices", context.accounts.devicesJson(call.caller)}});
    });

    routes.add("POST", "/api/auth/devices/revoke", Needs::CallerAndBody, [&context](Call &call) {
        const auto deviceId = call.text("device_id");
        if (!deviceId || deviceId->empty())
            return call.error(400, "Falta el campo device_id");
        // Another account's device answers exactly like a missing one.
        if (!context.accounts.revokeDevice(call.caller, *deviceId))
            return call.error(404, "Dispositivo no encontrado");
        call.json(200, {{"success", true}, {"message", "Sesión remota cerrada exitosamente"}});
    });

    routes.add("POST", "/api/auth/devices/current", Needs::CallerAndBody, [&context](Call &call) {
        const auto name = deviceName(call);
        if (!name)
            return;
        // Applies to the session that sent the request: the device is taken from the caller, and
        // no id is read from the body to choose another.
        context.accounts.describeDevice(call.caller, *name, deviceType(call));
        call.json(200, {{"success", true}});
    });
}
} // namespace

void AuthRoutes::install(Router &router, ServiceContext &context) {
    Routes routes(router, context);
    installSignIn(routes);
    installDevices(routes);
}

} // namespace zentu::devserver
