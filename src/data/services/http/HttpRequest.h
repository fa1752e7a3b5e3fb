#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

#include <chrono>
#include <optional>

namespace zentu {

// One request as it goes on the wire: headers in the order they must be sent.
struct HttpRequest {
    QByteArray method = QByteArrayLiteral("GET");
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    // Absent: no body at all (a POST without input still sends an empty one).
    std::optional<QByteArray> body;
    std::chrono::milliseconds timeout{20000};
};

} // namespace zentu
