#include "WebPages.h"

#include "HttpReply.h"
#include "Router.h"
#include "ServiceContext.h"
#include "SignInStore.h"

#include <algorithm>
#include <httplib.h>

namespace zentu::devserver {

namespace {
using Request = httplib::Request;
using Response = httplib::Response;
using Params = Router::Params;

void page(Response &res, int status, const std::string &title, const std::string &body) {
    res.status = status;
    res.set_content(
        "<!doctype html><html lang=\"es\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
        "<title>" +
            HttpReply::htmlEscape(title) +
            " · ZENTU</title><style>"
            "body{margin:0;min-height:100vh;display:flex;align-items:center;justify-content:center;"
            "background:radial-gradient(circle at 70% 30%,#0b2a4a,#000 60%);color:#fff;"
            "font-family:Inter,system-ui,sans-serif}"
            "main{max-width:420px;padding:36px;border-radius:24px;background:rgba(255,255,255,.06);"
            "border:1px solid rgba(255,255,255,.12);text-align:center}"
            "h1{font-weight:900;font-size:26px}p{color:#b8b8c0;line-height:1.5}"
            "input{font:700 24px monospace;letter-spacing:4px;text-transform:uppercase;width:100%;"
            "box-sizing:border-box;padding:14px;border-radius:14px;border:1px solid #444;"
            "background:#111;color:#fff;text-align:center}"
            "button{margin-top:16px;width:100%;padding:14px;border:0;border-radius:999px;"
            "background:#fff;color:#000;font-weight:700;font-size:16px;cursor:pointer}"
            ".brand{letter-spacing:4px;font-weight:900;color:#64d2ff}"
            "</style></head><body><main><div class=\"brand\">ZENTU</div>" +
            body + "</main></body></html>",
        "text/html; charset=utf-8");
}

std::string activationForm(const std::string &message) {
    return "<h1>Vincula tu televisor</h1><p>Escribe el código que aparece en la pantalla del "
           "dispositivo. Se iniciará sesión con la cuenta de demostración.</p>" +
           (message.empty() ? "" : "<p style=\"color:#ff453a\">" + message + "</p>") +
           "<form method=\"post\" action=\"/activate\"><input name=\"code\" maxlength=\"8\" "
           "placeholder=\"ZEN-XXXX\" autofocus required><button>Vincular</button></form>";
}
} // namespace

void WebPages::install(Router &router, ServiceContext &context) {
    router.add("GET", "/", [](const Request &, Response &res, const Params &) {
        page(res, 200, "Servidor de desarrollo",
             "<h1>Servidor de desarrollo</h1><p>Este servicio local sirve el catálogo de "
             "demostración de ZENTU. El token de la cuenta de demostración aparece en la "
             "consola del servidor.</p><p><a style=\"color:#64d2ff\" href=\"/activate\">"
             "Vincular un dispositivo con su código</a></p>");
    });

    router.add("GET", "/activate", [](const Request &, Response &res, const Params &) {
        page(res, 200, "Vincular dispositivo", activationForm({}));
    });

    router.add("POST", "/activate", [&context](const Request &req, Response &res, const Params &) {
        std::string code = req.get_param_value("code");
        if (code.empty() || code.size() > 16)
            return page(res, 400, "Vincular dispositivo", activationForm("Escribe un código."));
        std::transform(code.begin(), code.end(), code.begin(),
                       [](unsigned char c) { return char(std::toupper(c)); });
        code.erase(0, code.find_first_not_of(' '));
        code.erase(code.find_last_not_of(' ') + 1);
        if (code.rfind("ZEN-", 0) != 0)
            code = "ZEN-" + code;
        const auto result =
            context.signIn.confirmActivationCode(code, context.demoAccountId, "Smart TV", "tv");
        if (result != SignInStore::Confirmation::Confirmed)
            return page(res, 404, "Vincular dispositivo",
                        activationForm("Código inválido o expirado."));
        page(res, 200, "Dispositivo vinculado",
             "<h1>¡Listo!</h1><p>El dispositivo con el código " + HttpReply::htmlEscape(code) +
                 " iniciará sesión en unos segundos.</p>");
    });

    router.add("GET", "/qr/:session", [&context](const Request &, Response &res, const Params &p) {
        const auto result = context.signIn.confirmQrSession(p[0], context.demoAccountId);
        if (result == SignInStore::Confirmation::Unknown)
            return page(res, 404, "Enlace caducado",
                        "<h1>Enlace caducado</h1><p>Vuelve a abrir la pantalla de inicio de "
                        "sesión para obtener un código QR nuevo.</p>");
        page(res, 200, "Sesión confirmada",
             "<h1>Sesión confirmada</h1><p>La aplicación iniciará sesión con la cuenta de "
             "demostración en unos segundos. Ya puedes cerrar esta página.</p>");
    });

    router.add("GET", "/bot", [](const Request &, Response &res, const Params &) {
        page(res, 200, "Bot de ZENTU",
             "<h1>Bot de ZENTU (local)</h1><p>En este entorno no hay Telegram. Para iniciar "
             "sesión usa el código de la pantalla en <a style=\"color:#64d2ff\" "
             "href=\"/activate\">/activate</a>, el enlace del código QR, o el token de "
             "demostración que el servidor muestra en su consola.</p>");
    });
}

} // namespace zentu::devserver
