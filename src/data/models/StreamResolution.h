#pragma once

#include <QMetaType>
#include <QString>

#include <optional>

namespace zentu {

// The outcome of resolving a raw part address: a playable address or a message for the
// viewer, never both.
class StreamResolution {
    Q_GADGET
    Q_PROPERTY(QString streamUrl READ streamUrlText CONSTANT)
    Q_PROPERTY(QString message READ messageText CONSTANT)
    Q_PROPERTY(bool ok READ ok CONSTANT)

public:
    std::optional<QString> streamUrl;
    std::optional<QString> message;

    static StreamResolution playable(const QString &url) {
        StreamResolution r;
        r.streamUrl = url;
        return r;
    }
    static StreamResolution failed(const QString &text) {
        StreamResolution r;
        r.message = text;
        return r;
    }

    bool ok() const { return streamUrl.has_value(); }
    QString streamUrlText() const { return streamUrl.value_or(QString()); }
    QString messageText() const { return message.value_or(QString()); }

    friend bool operator==(const StreamResolution &, const StreamResolution &) = default;
};

} // namespace zentu

Q_DECLARE_METATYPE(zentu::StreamResolution)
