#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace zentu {

// Where the access token lives. Every read goes to the store again, so a token saved or
// cleared by one call is what the next call sees.
class TokenStore {
public:
    virtual ~TokenStore() = default;

    virtual QCoro::Task<std::optional<QString>> load() = 0;
    virtual QCoro::Task<void> save(QString token) = 0;
    virtual QCoro::Task<void> clear() = 0;
};

} // namespace zentu
