#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace zentu {

// The modules of a QR code (error correction M, the smallest version that holds the text),
// row by row, without the quiet zone: what QrCodeItem draws.
class QrCodeMatrix {
public:
    // Absent when the text is empty or too long for any QR code.
    static std::optional<QrCodeMatrix> encode(const QString &text);

    // Modules per side.
    [[nodiscard]] int size() const { return m_size; }
    [[nodiscard]] bool isDark(int column, int row) const {
        return m_dark[static_cast<size_t>(row) * static_cast<size_t>(m_size) +
                      static_cast<size_t>(column)];
    }

    friend bool operator==(const QrCodeMatrix &, const QrCodeMatrix &) = default;

private:
    QrCodeMatrix(int size, std::vector<bool> dark)
        : m_size(size)
        , m_dark(std::move(dark)) {}

    int m_size = 0;
    std::vector<bool> m_dark;
};

} // namespace zentu
