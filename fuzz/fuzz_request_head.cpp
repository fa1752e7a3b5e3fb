// What the development service reads of a request before routing it: the head limits (fed
// in pieces, as bytes arrive), the target's path decoding the router and the client-key
// check share, the query parser, and the Host names the server answers to.
#include "RequestGate.h"
#include "RequestHead.h"
#include "Router.h"

#include <httplib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace zentu::devserver;

namespace {
const RequestGate kLoopback({"127.0.0.1", "key", 1024});
const RequestGate kEverywhere({"0.0.0.0", "key", 1024});

void checkHost(const std::string &value) {
    const auto name = RequestGate::hostName(value);
    const bool allowed = kLoopback.hostAllowed(value);
    // Only a well-formed host is ever allowed, and a loopback server answers to nothing
    // but its own names.
    if (allowed && (!name || (*name != "127.0.0.1" && *name != "localhost")))
        __builtin_trap();
    (void)kEverywhere.hostAllowed(value);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    const size_t piece = 1 + data[0] % 64;
    const std::string_view bytes(reinterpret_cast<const char *>(data) + 1, size - 1);

    RequestHead head(RequestHead::Limits{256, 256, 8, 1024});
    size_t used = 0;
    for (size_t at = 0; at < bytes.size() && head.state() == RequestHead::State::Incomplete;
         at += piece) {
        size_t consumed = 0;
        const auto chunk = bytes.substr(at, piece);
        head.feed(chunk, consumed);
        if (consumed > chunk.size())
            __builtin_trap();
        used += consumed;
    }
    if (head.state() == RequestHead::State::Complete) {
        const std::string_view taken = bytes.substr(0, used);
        if (taken.size() < 3 || taken.substr(taken.size() - 3) != "\n\r\n" || taken.size() > 1024)
            __builtin_trap();
    }

    // The request line's target, and every header value taken as a Host.
    const std::string text(bytes);
    const size_t lineEnd = text.find('\n');
    const std::string line = text.substr(0, lineEnd);
    const size_t space = line.find(' ');
    const std::string target =
        space == std::string::npos ? line : line.substr(space + 1, line.find(' ', space + 1));
    if (const auto segments = Router::splitTarget(target))
        for (const std::string &segment : *segments)
            if (segment.find('/') != std::string::npos && target.find("%2") == std::string::npos &&
                target.find("%2F") == std::string::npos)
                __builtin_trap();
    (void)Router::percentDecode(target);
    httplib::Params params;
    if (const size_t query = target.find('?'); query != std::string::npos)
        httplib::detail::parse_query_text(target.substr(query + 1), params);
    for (size_t start = lineEnd; start != std::string::npos && start < text.size();) {
        const size_t end = text.find('\n', start + 1);
        const std::string field =
            text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
        if (const size_t colon = field.find(':'); colon != std::string::npos)
            checkHost(httplib::detail::trim_copy(field.substr(colon + 1)));
        start = end;
    }
    checkHost(text);
    return 0;
}
