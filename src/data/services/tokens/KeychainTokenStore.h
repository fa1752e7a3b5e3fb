#pragma once

#include "MemoryTokenStore.h"
#include "TokenStore.h"

#include <QString>

#include <memory>

namespace zentu {

// Keeps the token in the operating system's credential store (Windows Credential Manager,
// Secret Service or KWallet) through QtKeychain.
//
// Older builds kept the token in the clear in the preferences under "zentu_auth_token";
// such a value is moved into the store on first read (written, read back, and only then
// removed from the preferences). When the store fails, the token is kept in process memory
// and every later call tries the store again: a token saved while it failed is written there
// as soon as it answers, so a sign-in is not lost at exit because of one bad moment. The
// fall-back is said on the debug console (never the token); the token is never written in
// the clear.
class KeychainTokenStore final : public TokenStore {
public:
    static constexpr const char *kLegacySettingsKey = "zentu_auth_token";

    // One entry of a credential store: QtKeychain's by default. Tests put one here that
    // fails and recovers on demand, which no real store does.
    class Backend {
    public:
        struct Result {
            bool ok = false;
            std::optional<QString> value; // read: absent when there is no entry
            QString error;                // when not ok: the store's reason
        };
        virtual ~Backend() = default;
        virtual QCoro::Task<Result> read() = 0;
        virtual QCoro::Task<Result> write(QString value) = 0;
        virtual QCoro::Task<Result> remove() = 0;
    };

    // service: the credential store's service name ("ZENTU" in the app; tests use their
    // own so they never touch a real sign-in).
    explicit KeychainTokenStore(QString service = QStringLiteral("ZENTU"));
    explicit KeychainTokenStore(std::unique_ptr<Backend> backend);
    ~KeychainTokenStore() override;

    QCoro::Task<std::optional<QString>> load() override;
    QCoro::Task<void> save(QString token) override;
    QCoro::Task<void> clear() override;

    // True while the latest token (or sign-out) lives only in process memory, because the
    // credential store failed.
    bool usesProcessMemory() const { return m_useMemory; }

private:
    QCoro::Task<void> migrateLegacyToken();
    // Hands the store what it missed while it failed; false when it still fails.
    QCoro::Task<bool> catchUp();
    QCoro::Task<bool> writeSecret(QString token);
    void fallBackToMemory(const QString &reason);
    void storeAnswered();

    std::unique_ptr<Backend> m_backend;
    bool m_useMemory = false;
    // A sign-out the store has not taken yet: reads answer "no token" meanwhile.
    bool m_clearPending = false;
    MemoryTokenStore m_memory;
};

} // namespace zentu
