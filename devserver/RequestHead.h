#pragma once

#include <cstddef>
#include <string_view>

namespace zentu::devserver {

// Follows the head of one HTTP request (request line, header lines, the blank line) as its
// bytes arrive, so that a head too large for the service is refused before cpp-httplib reads
// it: that library keeps every header and every byte of a line in memory, without a limit on
// their number or on a line's length.
class RequestHead {
public:
    struct Limits {
        size_t requestLine = 8192; // cpp-httplib's own limit for the target
        size_t headerLine = 8192;
        size_t headerFields = 100;
        size_t total = size_t{32} * 1024;
    };
    enum class State {
        Incomplete,
        Complete,
        RequestLineTooLong, // answered 414
        FieldsTooLarge,     // answered 431
    };

    explicit RequestHead(Limits limits)
        : m_limits(limits) {}

    // Takes the next bytes of the connection. Once Complete, `consumed` tells how many of
    // them belong to the head (the rest is the body or the next request); the scan stops at
    // the first state other than Incomplete.
    State feed(std::string_view bytes, size_t &consumed);
    State state() const { return m_state; }
    size_t size() const { return m_total; }

private:
    Limits m_limits;
    State m_state = State::Incomplete;
    size_t m_total = 0;
    size_t m_lineLength = 0;
    size_t m_lines = 0;
    bool m_lineHasOnlyCr = false;
};

} // namespace zentu::devserver
