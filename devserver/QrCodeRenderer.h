#pragma once

#include <optional>
#include <string>

namespace zentu::devserver {

// PNG pictures of QR codes, for the sign-in screen's QR-image request, so the default build
// needs no outside QR service.
class QrCodeRenderer {
public:
    struct Request {
        std::string data;
        int size = 260; // edge in pixels
        std::string color = "000000";
        std::string background = "FFFFFF";
        int margin = 0; // quiet zone in pixels
    };

    static constexpr int kMaxSize = 1000;
    static constexpr size_t kMaxData = 1200;

    // PNG bytes; nullopt when the data cannot be encoded.
    static std::optional<std::string> png(const Request &request);
    // "RRGGBB" (or "RGB") -> true and the value; false for anything else.
    static bool parseColor(const std::string &text, unsigned &rgb);
};

} // namespace zentu::devserver
