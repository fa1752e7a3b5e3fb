#include "QrCodeMatrix.h"

#include <qrencode.h>

#include <memory>

namespace zentu {

std::optional<QrCodeMatrix> QrCodeMatrix::encode(const QString &text) {
    if (text.isEmpty())
        return std::nullopt;
    const QByteArray bytes = text.toUtf8();
    // The encoder stops at a NUL byte; such a text would be drawn as something else.
    if (bytes.contains('\0'))
        return std::nullopt;
    // Case-sensitive, 8-bit where needed: the code holds exactly these bytes.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
    if (!code || code->width <= 0)
        return std::nullopt;
    const int size = code->width;
    std::vector<bool> dark(static_cast<size_t>(size) * static_cast<size_t>(size));
    for (size_t i = 0; i < dark.size(); ++i)
        dark[i] = (code->data[i] & 1U) != 0;
    return QrCodeMatrix(size, std::move(dark));
}

} // namespace zentu
