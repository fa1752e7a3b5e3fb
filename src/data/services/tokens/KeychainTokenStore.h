#pragma once

#include "MemoryTokenStore.h"
#include "TokenStore.h"

#include <QString>

namespace zentu {

// Keeps the token in the operating system's credential store (Windows Credential Manager,
// Secret Service or KWallet) through QtKeychain.
//
// Older builds kept the token in the clear in the preferences under "zentu_auth_token";
// such a value is moved into the store on first read (written, read back, and only then
// removed from the preferences). When the system has no usable store the token is kept
// for this run only, which is said once on the debug console; it is never written in the
// clear and never logged.
class KeychainTokenStore final : public TokenStore {
public:
    static constexpr const char *kLegacySettingsKey = "zentu_auth_token";

    // service: the credential store's service name ("ZENTU" in the app; tests use their
    // own so they never touch a real sign-in).
    explicit KeychainTokenStore(QString service = QStringLiteral("ZENTU"));

    QCoro::Task<std::optional<QString>> load() override;
    QCoro::Task<void> save(QString token) override;
    QCoro::Task<void> clear() override;

    // True once the credential store failed and the token lives in process memory.
    bool usesProcessMemory() const { return m_useMemory; }

private:
    struct ReadResult {
        bool ok = false;
        std::optional<QString> token;
    };

    QCoro::Task<void> migrateLegacyToken();
    QCoro::Task<ReadResult> readSecret();
    QCoro::Task<bool> writeSecret(QString token);
    QCoro::Task<bool> deleteSecret();
    void fallBackToMemory(const QString &reason);

    QString m_service;
    bool m_useMemory = false;
    MemoryTokenStore m_memory;
};

} // namespace zentu
