#pragma once

#include <QImage>
#include <QRectF>

#include <qrencode.h>

#include <memory>
#include <optional>
#include <vector>

namespace zentu::test {

// The modules of a QR code, row by row, as a plain list of dark flags.
struct QrModules {
    int size = 0;
    std::vector<bool> dark;

    friend bool operator==(const QrModules &, const QrModules &) = default;

    // What libqrencode itself makes of `text` (error correction M, 8-bit, case-sensitive):
    // the reference a drawn code is compared with.
    static std::optional<QrModules> reference(const QByteArray &text) {
        const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
            QRcode_encodeString(text.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
        if (!code)
            return std::nullopt;
        QrModules modules{code->width, {}};
        const auto count = static_cast<size_t>(code->width) * static_cast<size_t>(code->width);
        for (size_t i = 0; i < count; ++i)
            modules.dark.push_back((code->data[i] & 1U) != 0);
        return modules;
    }

    // Reads a code of `size` modules back from the pixels of `area` (in image pixels): the
    // colour at the centre of each module, dark when darker than mid-grey.
    static QrModules read(const QImage &image, const QRectF &area, int size) {
        QrModules modules{size, {}};
        const qreal unit = area.width() / size;
        for (int row = 0; row < size; ++row) {
            for (int column = 0; column < size; ++column) {
                const QPoint centre(int(area.left() + (column + 0.5) * unit),
                                    int(area.top() + (row + 0.5) * unit));
                modules.dark.push_back(qGray(image.pixel(centre)) < 128);
            }
        }
        return modules;
    }
};

} // namespace zentu::test
