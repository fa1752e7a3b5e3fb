/*
 * Builds small HTML pages and registers the routes that serve them, two of which confirm a sign-in
 * for the demo account. A GET shows a form holding a token issued for one action string, and the
 * matching POST verifies that token against the same string before it touches the sign-in store.
 * Both sign-in flows keep their state in the shared service context, and every page goes out
 * through one helper that sets the headers and the frame.
 */
#include "WebPages.h"

#include "FormTokens.h"
#include "HttpReply.h"
#include "RequestChecks.h"
#include "ServiceContext.h"
#include "SignInStore.h"

#include <httplib.h>

namespace zentu::devserver {

namespace {
using Response = httplib::Response;

// The title is escaped here, but the body goes in as ready HTML. Callers must therefore escape
// whatever a request supplied before it becomes part of the body, as the activation result does
// with the code.
void page(Response &res, int status, const std::string &title, const std::string &body) {
    res.status = status;
    // Never inside another site's frame (a confirmation button must not be clicked through
    // a disguise), never cached (the forms carry tokens), no address of ours sent onwards.
    res.set_header("X-Frame-Options", "DENY");
    // Browsers that know frame-ancestors follow it in place of X-Frame-Options; the older header
    // covers the others.
    res.set_header("Content-Security-Policy", "frame-ancestors 'none'");
    res.set_header("Cache-Control", "no-store");
    res.set_header("Referrer-Policy", "no-referrer");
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

// The token is tied to the action string, so the handler that receives the form must verify with
// exactly the same string. A token issued for "/activate" is checked there against "/activate",
// while a QR page uses "/qr/" plus its session.
std::string hiddenToken(const ServiceContext &context, const std::string &action) {
    return "<input type=\"hidden\" name=\"form_token\" value=\"" +
           HttpReply::htmlEscape(context.forms.issue(action)) + "\">";
}

// The message is inserted as HTML without escaping, so pass fixed text only. An empty one leaves
// the red paragraph out, as on the first visit. Each call issues a token, so a form shown again
// after an error can be sent straight away.
std::string activationForm(const ServiceContext &context, const std::string &message) {
    return "<h1>Vincula tu televisor</h1><p>Escribe el código que aparece en la pantalla del "
           "dispositivo. Se iniciará sesión con la cuenta de demostración.</p>" +
           (message.empty() ? "" : "<p style=\"color:#ff453a\">" + message + "</p>") +
           "<form method=\"post\" action=\"/activate\">" + hiddenToken(context, "/activate") +
           "<input name=\"code\" maxlength=\"8\" placeholder=\"ZEN-XXXX\" autofocus required>"
           "<button>Vincular</button></form>";
}

void expiredLink(Response &res) {
    page(res, 404, "Enlace caducado",
         "<h1>Enlace caducado</h1><p>Vuelve a abrir la pantalla de inicio de sesión para "
         "obtener un código QR nuevo.</p>");
}

void qrConfirmed(Response &res) {
    page(res, 200, "Sesión confirmada",
         "<h1>Sesión confirmada</h1><p>La aplicación iniciará sesión con la cuenta de "
         "demostración en unos segundos. Ya puedes cerrar esta página.</p>");
}

// A confirmation needs the token of the page it was made on: see FormTokens.
bool formTokenValid(const Call &call, const std::string &action) {
    return call.context.forms.verify(action, call.query("form_token"));
}
} // namespace

// The handlers keep a reference to the context, so it must outlive the router they are added to.
void WebPages::install(Router &router, ServiceContext &context) {
    Routes routes(router, context);

    // Pages that only inform.
    const auto fixedPage = [&routes](const char *path, const char *title, const char *body) {
        // The handler copies only the two pointers, so the texts must live as long as the route
        // does; string literals satisfy that.
        routes.add("GET", path, Needs::Nothing,
                   [title, body](Call &call) { page(call.response, 200, title, body); });
    };
    fixedPage("/", "Servidor de desarrollo",
              "<h1>Servidor de desarrollo</h1><p>Este servicio local sirve el catálogo de "
              "demostración de ZENTU. El token de la cuenta de demostración aparece en la "
              "consola del servidor.</p><p><a style=\"color:#64d2ff\" href=\"/activate\">"
              "Vincular un dispositivo con su código</a></p>");
    fixedPage("/bot", "Bot de ZENTU",
              "<h1>Bot de ZENTU (local)</h1><p>En este entorno no hay Telegram. Para iniciar "
              "sesión usa el código de la pantalla en <a style=\"color:#64d2ff\" "
              "href=\"/activate\">/activate</a>, el enlace del código QR, o el token de "
              "demostración que el servidor muestra en su consola.</p>");

    routes.add("GET", "/activate", Needs::Nothing, [&context](Call &call) {
        page(call.response, 200, "Vincular dispositivo", activationForm(context, {}));
    });

    routes.add("POST", "/activate", Needs::Nothing, [&context](Call &call) {
        // The token is checked before the code is read, so a stale form never reaches the sign-in
        // store. The answer carries a new form, and the person has to type the code again.
        if (!formTokenValid(call, "/activate"))
            return page(call.response, 403, "Vincular dispositivo",
                        activationForm(context, "La página ha caducado. Escribe el código otra "
                                                "vez."));
        const std::string typed = call.query("code");
        // The length is limited on the raw input, before normalising. The limit of 16 leaves room
        // beyond the 8 characters the form's own field accepts.
        if (typed.empty() || typed.size() > 16)
            return page(call.response, 400, "Vincular dispositivo",
                        activationForm(context, "Escribe un código."));
        // The normalised form is used both for the lookup and in the success page, so the person
        // sees the code that was matched.
        const std::string code = SignInStore::normaliseCode(typed);
        const auto result =
            context.signIn.confirmActivationCode(code, context.demoAccountId, "Smart TV", "tv");
        // Every result other than Confirmed gets the same answer, so the page does not tell an
        // unknown code from an expired one.
        if (result != SignInStore::Confirmation::Confirmed)
            return page(call.response, 404, "Vincular dispositivo",
                        activationForm(context, "Código inválido o expirado."));
        page(call.response, 200, "Dispositivo vinculado",
             "<h1>¡Listo!</h1><p>El dispositivo con el código " + HttpReply::htmlEscape(code) +
                 " iniciará sesión en unos segundos.</p>");
    });

    // Opening the link only shows what would happen; the sign-in is confirmed by the button,
    // a POST carrying the page's form token.
    routes.add("GET", "/qr/:session", Needs::Nothing, [&context](Call &call) {
        const std::string &session = call.param(0);
        // Only a pending session goes on to the button. Opening the link again after confirming
        // shows the success page instead of asking twice.
        switch (context.signIn.qrSessionState(session)) {
        case SignInStore::SessionState::Unknown:
            return expiredLink(call.response);
        case SignInStore::SessionState::Confirmed:
            return qrConfirmed(call.response);
        case SignInStore::SessionState::Pending:
            break;
        }
        // One string serves as the form's address and as the token's action. For session "abc"
        // both are "/qr/abc", which the POST handler rebuilds from its own path parameter, so a
        // token from one session's page does not fit another's.
        const std::string action = "/qr/" + session;
        page(call.response, 200, "Confirmar inicio de sesión",
             "<h1>¿Iniciar sesión?</h1><p>La aplicación que muestra el código QR iniciará sesión "
             "con la cuenta de demostración.</p><form method=\"post\" action=\"" +
                 HttpReply::htmlEscape(action) + "\">" + hiddenToken(context, action) +
                 "<button>Iniciar sesión</button></form>");
    });

    routes.add("POST", "/qr/:session", Needs::Nothing, [&context](Call &call) {
        const std::string &session = call.param(0);
        if (!formTokenValid(call, "/qr/" + session))
            return page(call.response, 403, "Enlace caducado",
                        "<h1>Vuelve a abrir el enlace</h1><p>Esta confirmación no viene de la "
                        "página del enlace. Abre otra vez el código QR.</p>");
        // The session may have gone since the page was opened, so the result is checked again
        // here. Only Unknown leads to the expired page; other results end on the confirmed page.
        if (context.signIn.confirmQrSession(session, context.demoAccountId) ==
            SignInStore::Confirmation::Unknown)
            return expiredLink(call.response);
        qrConfirmed(call.response);
    });
}

} // namespace zentu::devserver
