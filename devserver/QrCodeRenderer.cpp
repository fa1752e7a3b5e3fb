/*
 * Turns text into a PNG picture of a QR code: png() checks the request, lets libqrencode compute
 * the modules, paints them with Qt and encodes the image in memory.
 */
#include "QrCodeRenderer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <memory>
#include <qrencode.h>

namespace zentu::devserver {

// Each digit shifts the value by four bits. `rgb` is written only on success, so a refused text
// leaves the caller's value alone.
bool QrCodeRenderer::parseColor(const std::string &text, unsigned &rgb) {
    if (text.size() != 6 && text.size() != 3)
        return false;
    unsigned value = 0;
    for (const char c : text) {
        value <<= 4;
        if (c >= '0' && c <= '9')
            value |= unsigned(c - '0');
        else if (c >= 'a' && c <= 'f')
            value |= unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            value |= unsigned(c - 'A' + 10);
        else
            return false;
    }
    // Multiplying by 17 repeats a hex digit: "F80" gives 15, 8 and 0, then 255, 136 and 0, the
    // same as "FF8800".
    if (text.size() == 3) {
        const unsigned r = (value >> 8) & 0xF, g = (value >> 4) & 0xF, b = value & 0xF;
        value = (r * 17) << 16 | (g * 17) << 8 | (b * 17);
    }
    rgb = value;
    return true;
}

std::optional<std::string> QrCodeRenderer::png(const Request &request) {
    unsigned foreground = 0, background = 0xFFFFFF;
    if (request.data.empty() || request.data.size() > kMaxData ||
        !parseColor(request.color, foreground) || !parseColor(request.background, background))
        return std::nullopt;
    // Version 0 lets the library pick the smallest symbol that fits. The pointer frees the code on
    // each way out.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(request.data.size()),
                          reinterpret_cast<const unsigned char *>(request.data.data()), 0,
                          QR_ECLEVEL_M),
        &QRcode_free);
    if (!code)
        return std::nullopt;

    const int size = std::clamp(request.size, 32, kMaxSize);
    // Capping the margin at a quarter of the edge leaves at least half of it for the code.
    const int margin = std::clamp(request.margin, 0, size / 4);
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(background));
    // Whole pixels per module keep the code sharp for scanners; the rest is centred.
    const int modules = code->width;
    // For 260 pixels, no margin and 29 modules, the scale is 8; the code covers 232 pixels and
    // starts at offset 14.
    const int scale = std::max(1, (size - 2 * margin) / modules);
    const int offset = (size - scale * modules) / 2;
    QPainter painter(&image);
    const QColor ink = QColor::fromRgb(foreground);
    for (int y = 0; y < modules; ++y)
        for (int x = 0; x < modules; ++x)
            if (code->data[y * modules + x] & 1)
                painter.fillRect(offset + x * scale, offset + y * scale, scale, scale, ink);
    painter.end();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return std::nullopt;
    return std::string(bytes.constData(), size_t(bytes.size()));
}

} // namespace zentu::devserver
