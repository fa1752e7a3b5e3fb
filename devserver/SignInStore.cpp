#include "SignInStore.h"

#include "AccountStore.h"
#include "Clock.h"
#include "Crypto.h"
#include "SqliteDatabase.h"

namespace zentu::devserver {

namespace {
// No 0/O or 1/I: the code is read off a television and typed by hand.
constexpr std::string_view kCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
} // namespace

SignInStore::SignInStore(SqliteDatabase &db)
    : m_db(db) {}

std::string SignInStore::createQrSession() {
    std::string id = Crypto::randomToken(18);
    m_db.write([&](SqliteDatabase &tx) {
        const std::int64_t now = Clock::nowSeconds();
        tx.prepare("DELETE FROM qr_sessions WHERE expires_at < ?1").bind(1, now).run();
        tx.prepare("INSERT INTO qr_sessions(id, status, expires_at) VALUES(?1, 'pending', ?2)")
            .bind(1, id)
            .bind(2, now + kQrLifetime)
            .run();
    });
    return id;
}

SignInStore::Confirmation SignInStore::confirmQrSession(const std::string &sessionId,
                                                        std::int64_t accountId) {
    return m_db.write([&](SqliteDatabase &tx) {
        auto query =
            tx.prepare("SELECT status FROM qr_sessions WHERE id = ?1 AND expires_at >= ?2");
        query.bind(1, sessionId).bind(2, Clock::nowSeconds());
        if (!query.step())
            return Confirmation::Unknown;
        if (query.text(0) != "pending")
            return Confirmation::AlreadyConfirmed;
        tx.prepare("UPDATE qr_sessions SET status = 'confirmed', account_id = ?1 WHERE id = ?2")
            .bind(1, accountId)
            .bind(2, sessionId)
            .run();
        return Confirmation::Confirmed;
    });
}

SignInStore::Poll SignInStore::pollQrSession(const std::string &sessionId) {
    return m_db.write([&](SqliteDatabase &tx) {
        auto query = tx.prepare(
            "SELECT status, account_id FROM qr_sessions WHERE id = ?1 AND expires_at >= ?2");
        query.bind(1, sessionId).bind(2, Clock::nowSeconds());
        if (!query.step())
            return Poll{"expired", {}, 0};
        const std::string status = query.text(0);
        if (status == "pending")
            return Poll{"pending", {}, 0};
        if (status != "confirmed")
            return Poll{"expired", {}, 0};
        const std::int64_t accountId = query.integer(1);
        const std::string token =
            AccountStore::issueTokenIn(tx, accountId, "Inicio con código QR", "other");
        tx.prepare("UPDATE qr_sessions SET status = 'used' WHERE id = ?1").bind(1, sessionId).run();
        return Poll{"authenticated", token, accountId};
    });
}

std::string SignInStore::createActivationCode() {
    return m_db.write([&](SqliteDatabase &tx) {
        const std::int64_t now = Clock::nowSeconds();
        tx.prepare("DELETE FROM activation_codes WHERE expires_at < ?1").bind(1, now).run();
        for (;;) {
            std::string code = "ZEN-" + Crypto::randomFromAlphabet(kCodeAlphabet, 4);
            auto taken = tx.prepare("SELECT 1 FROM activation_codes WHERE code = ?1");
            taken.bind(1, code);
            if (taken.step())
                continue;
            tx.prepare("INSERT INTO activation_codes(code, status, expires_at) "
                       "VALUES(?1, 'pending', ?2)")
                .bind(1, code)
                .bind(2, now + kCodeLifetime)
                .run();
            return code;
        }
    });
}

SignInStore::Confirmation SignInStore::confirmActivationCode(const std::string &code,
                                                             std::int64_t accountId,
                                                             std::string_view deviceName,
                                                             std::string_view deviceType) {
    return m_db.write([&](SqliteDatabase &tx) {
        auto query =
            tx.prepare("SELECT status FROM activation_codes WHERE code = ?1 AND expires_at >= ?2");
        query.bind(1, code).bind(2, Clock::nowSeconds());
        if (!query.step())
            return Confirmation::Unknown;
        if (query.text(0) != "pending")
            return Confirmation::AlreadyConfirmed;
        tx.prepare("UPDATE activation_codes SET status = 'confirmed', account_id = ?1, "
                   "device_name = ?2, device_type = ?3 WHERE code = ?4")
            .bind(1, accountId)
            .bind(2, deviceName)
            .bind(3, deviceType)
            .bind(4, code)
            .run();
        return Confirmation::Confirmed;
    });
}

SignInStore::Poll SignInStore::pollActivationCode(const std::string &code) {
    return m_db.write([&](SqliteDatabase &tx) {
        auto query = tx.prepare("SELECT status, account_id, device_name, device_type FROM "
                                "activation_codes WHERE code = ?1 AND expires_at >= ?2");
        query.bind(1, code).bind(2, Clock::nowSeconds());
        if (!query.step())
            return Poll{"expired", {}, 0};
        const std::string status = query.text(0);
        if (status == "pending")
            return Poll{"pending", {}, 0};
        if (status != "confirmed")
            return Poll{"expired", {}, 0};
        const std::int64_t accountId = query.integer(1);
        const std::string token =
            AccountStore::issueTokenIn(tx, accountId, query.text(2), query.text(3));
        tx.prepare("UPDATE activation_codes SET status = 'used' WHERE code = ?1")
            .bind(1, code)
            .run();
        return Poll{"authenticated", token, accountId};
    });
}

} // namespace zentu::devserver
