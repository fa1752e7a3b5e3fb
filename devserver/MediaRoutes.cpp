#include "MediaRoutes.h"

#include "ArtworkRenderer.h"
#include "Catalogue.h"
#include "Crypto.h"
#include "FileStreamer.h"
#include "HttpReply.h"
#include "MediaLibrary.h"
#include "MediaLinks.h"
#include "Router.h"
#include "ServiceContext.h"

#include <cstdio>
#include <httplib.h>

namespace zentu::devserver {

namespace {
using Request = httplib::Request;
using Response = httplib::Response;
using Params = Router::Params;

void sendImage(Response &res, const std::optional<std::string> &bytes,
               const std::string &extension) {
    if (!bytes)
        return HttpReply::error(res, 404, "Imagen no encontrada");
    res.set_header("Cache-Control", "public, max-age=86400");
    res.set_content(*bytes, ArtworkRenderer::mimeType(extension));
}

bool plainName(const std::string &name) {
    if (name.empty() || name.size() > 64)
        return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

void installResolution(Router &router, ServiceContext &context) {
    router.add("GET", "/api/stream", [&context](const Request &req, Response &res, const Params &) {
        const std::string address = req.get_param_value("url");
        if (address.empty())
            return HttpReply::error(res, 400, "Falta el parámetro url");
        // Telegram links are not ours to stream: the client exchanges them through /token.
        const auto clip = MediaLinks::clipForStreamAddress(address);
        if (!clip)
            return HttpReply::error(res, 404, "No se pudo resolver el enlace");
        HttpReply::json(res, 200,
                        {{"stream_url", "/dl?token=" + context.links.downloadToken(*clip)}});
    });

    router.add("POST", "/token", [&context](const Request &req, Response &res, const Params &) {
        const auto body = HttpReply::objectBody(req, res);
        if (!body)
            return;
        const auto chat = HttpReply::textField(*body, "chat_id", true);
        const auto file = HttpReply::textField(*body, "file_id", true);
        if (!chat || !file)
            return HttpReply::error(res, 400, "Faltan los campos chat_id y file_id");
        const auto clip = context.links.clipForMessage(*chat, *file);
        if (!clip)
            return HttpReply::error(res, 404, "Archivo no encontrado en el canal");
        HttpReply::json(res, 200, {{"token", context.links.downloadToken(*clip)}});
    });

    router.add("GET", "/dl", [&context](const Request &req, Response &res, const Params &) {
        const auto clip = context.links.clipForToken(req.get_param_value("token"));
        if (!clip)
            return HttpReply::error(res, 404, "Enlace de descarga no válido");
        std::string path;
        try {
            path = context.media.ensureClip(*clip);
        } catch (const std::exception &error) {
            std::fprintf(stderr, "Clip %s unavailable: %s\n", clip->c_str(), error.what());
            return HttpReply::error(res, 503, "El vídeo no está disponible en este momento");
        }
        if (!FileStreamer::serve(req, res, path, "video/x-matroska"))
            HttpReply::error(res, 503, "El vídeo no está disponible en este momento");
    });
}

void installImages(Router &router, ServiceContext &context) {
    router.add("GET", "/img/:kind/:file",
               [&context](const Request &, Response &res, const Params &p) {
                   const auto dot = p[1].rfind('.');
                   if (dot == std::string::npos)
                       return HttpReply::error(res, 404, "Imagen no encontrada");
                   const std::string stem = p[1].substr(0, dot), extension = p[1].substr(dot + 1);
                   if (p[0] == "avatar") {
                       if (!plainName(stem))
                           return HttpReply::error(res, 404, "Imagen no encontrada");
                       return sendImage(res,
                                        context.artwork.image(ArtworkRenderer::Kind::Avatar,
                                                              nullptr, 0, stem, extension),
                                        extension);
                   }
                   const CatalogueEntry *entry = context.catalogue.find(stem);
                   if (!entry || (p[0] != "poster" && p[0] != "banner"))
                       return HttpReply::error(res, 404, "Imagen no encontrada");
                   const auto kind = p[0] == "poster" ? ArtworkRenderer::Kind::Poster
                                                      : ArtworkRenderer::Kind::Banner;
                   sendImage(res, context.artwork.image(kind, entry, 0, {}, extension), extension);
               });

    router.add("GET", "/thumb", [&context](const Request &req, Response &res, const Params &) {
        const auto address = Crypto::base64Decode(req.get_param_value("url"));
        const auto part = address ? context.catalogue.findAddress(*address) : std::nullopt;
        if (!part)
            return HttpReply::error(res, 404, "Miniatura no encontrada");
        sendImage(res,
                  context.artwork.image(ArtworkRenderer::Kind::Thumbnail, part->entry, part->part,
                                        {}, "jpg"),
                  "jpg");
    });
}
} // namespace

void MediaRoutes::install(Router &router, ServiceContext &context) {
    installResolution(router, context);
    installImages(router, context);
}

} // namespace zentu::devserver
