#pragma once

#include <QByteArray>
#include <QString>

namespace zentu {

// What came back. Only Completed carries a status and a body; everything else is a
// failure whose text callers may show inside their own message.
struct HttpResponse {
    enum class Outcome {
        Completed,
        NetworkError,
        TimedOut,
        // The body grew past the size we are willing to hold.
        TooLarge,
    };

    Outcome outcome = Outcome::NetworkError;
    int status = 0;
    QByteArray body;
    // The "Content-Type" header as sent, for the one caller that honours its charset.
    QByteArray contentType;
    QString errorText;

    bool completed() const { return outcome == Outcome::Completed; }
    bool isOk() const { return completed() && status == 200; }
};

} // namespace zentu
