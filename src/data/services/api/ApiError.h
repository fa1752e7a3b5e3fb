#pragma once

#include <QString>

#include <stdexcept>

namespace zentu {

// Raised by the profile writes: either the service refused (the message is its text or our
// Spanish default) or the request never got an answer (the message is the transport's).
class ApiError : public std::runtime_error {
public:
    enum class Kind { Refused, Network };

    ApiError(Kind kind, const QString &message)
        : std::runtime_error(message.toStdString())
        , m_kind(kind)
        , m_message(message) {}

    Kind kind() const { return m_kind; }
    QString message() const { return m_message; }

private:
    Kind m_kind;
    QString m_message;
};

} // namespace zentu
