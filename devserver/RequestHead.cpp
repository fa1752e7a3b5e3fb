#include "RequestHead.h"

namespace zentu::devserver {

RequestHead::State RequestHead::feed(std::string_view bytes, size_t &consumed) {
    consumed = 0;
    for (const char c : bytes) {
        if (m_state != State::Incomplete)
            break;
        ++consumed;
        ++m_total;
        if (c != '\n') {
            m_lineHasOnlyCr = m_lineLength == 0 && c == '\r';
            ++m_lineLength;
        } else {
            // cpp-httplib ends the head at a line of exactly CR LF (a bare LF line is skipped
            // as invalid there, so it is counted as a header line here too).
            const bool blank = m_lines > 0 && m_lineHasOnlyCr && m_lineLength == 1;
            ++m_lines;
            m_lineLength = 0;
            m_lineHasOnlyCr = false;
            if (blank) {
                // The blank line's bytes count toward the head's size like any others.
                m_state = m_total > m_limits.total ? State::FieldsTooLarge : State::Complete;
                break;
            }
        }
        const bool requestLine = m_lines == 0;
        if (requestLine && m_lineLength > m_limits.requestLine)
            m_state = State::RequestLineTooLong;
        else if (!requestLine && (m_lineLength > m_limits.headerLine ||
                                  m_lines > m_limits.headerFields + 1 || m_total > m_limits.total))
            m_state = State::FieldsTooLarge;
    }
    return m_state;
}

} // namespace zentu::devserver
