#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zentu::devserver {

class SqliteDatabase;

// The two sign-in handshakes that end with a token delivered to a device that is polling:
// QR sessions (confirmed by a browser) and TV activation codes (confirmed by a signed-in
// device or by the web activation page). A token is issued at the first poll after the
// confirmation and the handshake is then spent, so each token is handed out exactly once.
class SignInStore {
public:
    struct Poll {
        std::string status; // "pending", "authenticated" or "expired"
        std::string token;
        std::int64_t accountId = 0;
    };
    enum class Confirmation { Confirmed, Unknown, AlreadyConfirmed };
    enum class SessionState { Pending, Confirmed, Unknown };

    static constexpr std::int64_t kCodeLifetime = 900;
    static constexpr std::int64_t kQrLifetime = 600;

    explicit SignInStore(SqliteDatabase &db);

    std::string createQrSession();
    Confirmation confirmQrSession(const std::string &sessionId, std::int64_t accountId);
    SessionState qrSessionState(const std::string &sessionId);
    Poll pollQrSession(const std::string &sessionId);

    std::string createActivationCode();
    Confirmation confirmActivationCode(const std::string &code, std::int64_t accountId,
                                       std::string_view deviceName, std::string_view deviceType);
    Poll pollActivationCode(const std::string &code);

    // The client types codes in any case and may leave out the prefix: "zen-ab12", "ab12"
    // and "ZEN-AB12" are the same code.
    static std::string normaliseCode(std::string code);

private:
    struct Handshake;
    static const Handshake kQr;
    static const Handshake kCode;

    Confirmation confirm(const Handshake &kind, const std::string &key, std::int64_t accountId,
                         std::string_view deviceName, std::string_view deviceType);
    Poll poll(const Handshake &kind, const std::string &key);

    SqliteDatabase &m_db;
};

} // namespace zentu::devserver
