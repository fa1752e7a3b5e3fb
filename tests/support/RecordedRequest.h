#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QPair>

namespace zentu::test {

// One request exactly as it arrived at a ScriptedHttpServer.
struct RecordedRequest {
    QByteArray method;
    // The request target as sent: path and query, still percent-encoded.
    QByteArray target;
    QByteArray path;
    // Without the "?"; empty when there is none.
    QByteArray query;
    QByteArray httpVersion;
    // In the order they came, names as written.
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The first header of that name, compared without case; empty when absent.
    QByteArray header(const QByteArray &name) const {
        for (const auto &[key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return {};
    }
    bool hasHeader(const QByteArray &name) const {
        for (const auto &entry : headers) {
            if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }
    QByteArrayList headerNames() const {
        QByteArrayList names;
        for (const auto &entry : headers)
            names.append(entry.first);
        return names;
    }
};

} // namespace zentu::test
