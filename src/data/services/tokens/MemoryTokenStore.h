#pragma once

#include "TokenStore.h"

namespace zentu {

// Keeps the token for the running process only: the fallback when the system has no
// credential store, since writing the token in the clear is not an option.
class MemoryTokenStore final : public TokenStore {
public:
    QCoro::Task<std::optional<QString>> load() override;
    QCoro::Task<void> save(QString token) override;
    QCoro::Task<void> clear() override;

    std::optional<QString> value() const { return m_token; }
    void set(std::optional<QString> token) { m_token = std::move(token); }

private:
    std::optional<QString> m_token;
};

} // namespace zentu
