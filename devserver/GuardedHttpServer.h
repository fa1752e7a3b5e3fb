#pragma once

#include "RequestHead.h"

#include <httplib.h>

namespace zentu::devserver {

// cpp-httplib's server with our own connection loop in front of its request parser (it has
// no option for these limits in 0.11):
// - a request's head is read and measured before the library sees a byte of it: too long a
//   request line is answered 414, too many or too long header fields 431, a head that does
//   not arrive within a few seconds 408, each with a JSON error and a closed connection;
// - the library may read the body only once the checks made before routing (RequestGate)
//   let it; a request refused there leaves its body unread, and the connection is closed
//   after the answer, so those bytes are never taken for the next request.
class GuardedHttpServer : public httplib::Server {
public:
    GuardedHttpServer();

    void setHeadLimits(RequestHead::Limits limits) { m_limits = limits; }
    void setKeepAlive(size_t maxRequests, time_t idleSeconds);
    void setWriteTimeoutSeconds(time_t seconds);

    // For the checks made before routing, on the thread serving the request: the body may
    // now be read (returns false outside a request of this server).
    static bool allowBody();
    // The connection is closed once the current answer is written.
    static void closeAfterAnswer();

private:
    bool process_and_close_socket(socket_t sock) override;

    RequestHead::Limits m_limits;
    size_t m_keepAliveMax = 5;
    time_t m_keepAliveSeconds = 5;
    time_t m_writeSeconds = 5;
};

} // namespace zentu::devserver
