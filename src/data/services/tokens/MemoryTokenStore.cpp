#include "MemoryTokenStore.h"

namespace zentu {

QCoro::Task<std::optional<QString>> MemoryTokenStore::load() {
    // A copy on purpose: QCoro's co_return moves from an lvalue, which would empty the
    // member on every read.
    std::optional<QString> copy = m_token;
    co_return copy;
}

QCoro::Task<void> MemoryTokenStore::save(QString token) {
    m_token = std::move(token);
    co_return;
}

QCoro::Task<void> MemoryTokenStore::clear() {
    m_token.reset();
    co_return;
}

} // namespace zentu
