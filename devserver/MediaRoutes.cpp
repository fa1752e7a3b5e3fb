/*
 * Registers the HTTP handlers that lead from a media address to clip or image bytes. A stream
 * address or a Telegram message is first exchanged for a download token; /dl then maps the token
 * to a clip, lets the media library find or make the file, and streams it. The image handlers look
 * up the account, title or part before they ask the renderer for a picture. Handlers hold a
 * reference to the ServiceContext, which must outlive the router.
 */
#include "MediaRoutes.h"

#include "AccountStore.h"
#include "ArtworkRenderer.h"
#include "Catalogue.h"
#include "Crypto.h"
#include "FileStreamer.h"
#include "HttpReply.h"
#include "MediaLibrary.h"
#include "MediaLinks.h"
#include "RequestChecks.h"
#include "Router.h"
#include "ServiceContext.h"

#include <httplib.h>

namespace zentu::devserver {

namespace {
using Request = httplib::Request;
using Response = httplib::Response;
using Params = Router::Params;

// The cache header, one day, is set only when there is an image, so a 404 does not carry it and a
// picture that appears later can be seen.
void sendImage(Response &res, const std::optional<std::string> &bytes,
               const std::string &extension) {
    if (!bytes)
        return HttpReply::error(res, 404, "Imagen no encontrada");
    res.set_header("Cache-Control", "public, max-age=86400");
    res.set_content(*bytes, ArtworkRenderer::mimeType(extension));
}

// Accepts 1 to 64 characters. Slashes, dots and capitals are refused, so an accepted name cannot
// leave its directory when used in a path.
bool plainName(const std::string &name) {
    if (name.empty() || name.size() > 64)
        return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

void installResolution(Routes &routes) {
    ServiceContext &context = routes.context();

    routes.add("GET", "/api/stream", Needs::Nothing, [&context](Call &call) {
        const std::string address = call.query("url");
        if (address.empty())
            return call.error(400, "Falta el parámetro url");
        // Telegram links are not ours to stream: the client exchanges them through /token.
        const auto clip = MediaLinks::clipForStreamAddress(address);
        if (!clip)
            return call.error(404, "No se pudo resolver el enlace");
        call.json(200, {{"stream_url", "/dl?token=" + context.links.downloadToken(*clip)}});
    });

    routes.add("POST", "/token", Needs::Body, [&context](Call &call) {
        const auto chat = call.text("chat_id", true);
        const auto file = call.text("file_id", true);
        if (!chat || !file)
            return call.error(400, "Faltan los campos chat_id y file_id");
        // Both ids are compared as text, so the chat id must come in its "-100" form and the
        // message id without leading zeros.
        const auto clip = context.links.clipForMessage(*chat, *file);
        if (!clip)
            return call.error(404, "Archivo no encontrado en el canal");
        call.json(200, {{"token", context.links.downloadToken(*clip)}});
    });

    routes.add("GET", "/dl", Needs::ByteRanges, [&context](Call &call) {
        const auto clip = context.links.clipForToken(call.query("token"));
        if (!clip)
            return call.error(404, "Enlace de descarga no válido");
        // Returns at once when the file exists; otherwise it holds this worker for at most the
        // library's configured wait.
        const MediaLibrary::Clip made = context.media.clip(*clip);
        if (made.path.empty()) {
            // A clip still being made (or that failed a moment ago) frees this worker instead
            // of holding it for the minutes an encode can take; players retry.
            call.response.set_header("Retry-After", std::to_string(made.retryAfterSeconds));
            return call.error(503, "El vídeo no está disponible en este momento");
        }
        // The file can disappear after clip() found it. No Retry-After is sent here, because no
        // waiting time is known.
        if (!FileStreamer::serve(call.request, call.response, made.path, "video/x-matroska"))
            call.error(503, "El vídeo no está disponible en este momento");
    });
}

void installImages(Routes &routes) {
    ServiceContext &context = routes.context();

    routes.add("GET", "/img/:kind/:file", Needs::Nothing, [&context](Call &call) {
        const std::string &kind = call.param(0), &file = call.param(1);
        const auto dot = file.rfind('.');
        if (dot == std::string::npos)
            return call.error(404, "Imagen no encontrada");
        // Splits at the last dot: "a.b.jpg" gives the stem "a.b" and the extension "jpg". As an
        // avatar that stem is then refused for its dot.
        const std::string stem = file.substr(0, dot), extension = file.substr(dot + 1);
        if (kind == "avatar") {
            // Only accounts have photos: every other name would draw and keep a new file.
            if (!plainName(stem) || !context.accounts.hasUsername(stem))
                return call.error(404, "Imagen no encontrada");
            return sendImage(
                call.response,
                context.artwork.image(ArtworkRenderer::Kind::Avatar, nullptr, 0, stem, extension),
                extension);
        }
        // The stem must name a catalogue entry, and the renderer receives that entry instead of
        // the requested text. An unknown kind ends in the same 404 as an unknown title.
        const CatalogueEntry *entry = context.catalogue.find(stem);
        if (!entry || (kind != "poster" && kind != "banner"))
            return call.error(404, "Imagen no encontrada");
        const auto drawn =
            kind == "poster" ? ArtworkRenderer::Kind::Poster : ArtworkRenderer::Kind::Banner;
        sendImage(call.response, context.artwork.image(drawn, entry, 0, {}, extension), extension);
    });

    routes.add("GET", "/thumb", Needs::Nothing, [&context](Call &call) {
        // The parameter is the raw part address in base64. Text that does not decode and an
        // address outside the catalogue get the same answer.
        const auto address = Crypto::base64Decode(call.query("url"));
        const auto part = address ? context.catalogue.findAddress(*address) : std::nullopt;
        if (!part)
            return call.error(404, "Miniatura no encontrada");
        sendImage(call.response,
                  context.artwork.image(ArtworkRenderer::Kind::Thumbnail, part->entry, part->part,
                                        {}, "jpg"),
                  "jpg");
    });
}
} // namespace

void MediaRoutes::install(Router &router, ServiceContext &context) {
    // This helper may go out of scope after the installation, since the handlers capture the
    // ServiceContext and not the helper.
    Routes routes(router, context);
    installResolution(routes);
    installImages(routes);
}

} // namespace zentu::devserver
