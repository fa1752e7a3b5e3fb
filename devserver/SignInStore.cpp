/*
 * Stores both sign-in handshakes as database rows that move from 'pending' to 'confirmed' to
 * 'used'. A create method inserts the row, a confirm method attaches the account, and the next
 * poll trades the confirmed row for a token. The public methods for the two kinds share confirm()
 * and poll(), which take their table and column names from a Handshake constant. Expiry is judged
 * in the queries, so a row past its time counts as absent even before it is deleted.
 */
#include "SignInStore.h"

#include "AccountStore.h"
#include "Clock.h"
#include "Crypto.h"
#include "SqliteDatabase.h"
#include "TextChecks.h"

#include <algorithm>

namespace zentu::devserver {

namespace {
// No 0/O or 1/I: the code is read off a television and typed by hand.
constexpr std::string_view kCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
} // namespace

// The two handshakes keep the same life cycle (pending, confirmed, used) in two tables; a
// QR session names no device, so its token is issued to a generic one.
struct SignInStore::Handshake {
    const char *table;
    const char *key;
    // Set when the table has device_name and device_type columns; confirm() and poll() put them
    // into their SQL only then.
    bool namesDevice;
};

const SignInStore::Handshake SignInStore::kQr{"qr_sessions", "id", false};
const SignInStore::Handshake SignInStore::kCode{"activation_codes", "code", true};

SignInStore::SignInStore(SqliteDatabase &db)
    : m_db(db) {}

// The confirm and poll methods compare the code exactly as given, so typed input has to pass
// through here first.
std::string SignInStore::normaliseCode(std::string code) {
    code = TextChecks::trimmed(code);
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    // Tested after upper-casing, so "zen-ab12" does not get a second prefix, while "ab12" becomes
    // "ZEN-AB12".
    if (code.rfind("ZEN-", 0) != 0)
        code = "ZEN-" + code;
    return code;
}

std::string SignInStore::createQrSession() {
    std::string id = Crypto::randomToken(18);
    m_db.write([&](SqliteDatabase &tx) {
        const std::int64_t now = Clock::nowSeconds();
        // Expired rows are cleared only when a new session is created. The comparison is the exact
        // opposite of the lookups' "expires_at >= now": a session made at second 1000 expires at
        // 1600, is still found at 1600 and can be deleted from 1601.
        tx.prepare("DELETE FROM qr_sessions WHERE expires_at < ?1").bind(1, now).run();
        tx.prepare("INSERT INTO qr_sessions(id, status, expires_at) VALUES(?1, 'pending', ?2)")
            .bind(1, id)
            .bind(2, now + kQrLifetime)
            .run();
    });
    return id;
}

std::string SignInStore::createActivationCode() {
    return m_db.write([&](SqliteDatabase &tx) {
        const std::int64_t now = Clock::nowSeconds();
        tx.prepare("DELETE FROM activation_codes WHERE expires_at < ?1").bind(1, now).run();
        // Four characters out of 32 give 1,048,576 codes, so a clash is possible and the draw
        // repeats until a code is free. Clearing expired rows first puts their codes back in play;
        // a code that is used but not yet expired still counts as taken.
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

SignInStore::Confirmation SignInStore::confirmQrSession(const std::string &sessionId,
                                                        std::int64_t accountId) {
    return confirm(kQr, sessionId, accountId, {}, {});
}

SignInStore::Confirmation SignInStore::confirmActivationCode(const std::string &code,
                                                             std::int64_t accountId,
                                                             std::string_view deviceName,
                                                             std::string_view deviceType) {
    return confirm(kCode, code, accountId, deviceName, deviceType);
}

// Only looks: unlike pollQrSession() it leaves the status alone, so asking does not spend the
// session.
SignInStore::SessionState SignInStore::qrSessionState(const std::string &sessionId) {
    return m_db.read([&](SqliteDatabase &db) {
        auto query =
            db.prepare("SELECT status FROM qr_sessions WHERE id = ?1 AND expires_at >= ?2");
        query.bind(1, sessionId).bind(2, Clock::nowSeconds());
        if (!query.step())
            return SessionState::Unknown;
        // A session whose token was already handed out ('used') is also reported as Confirmed.
        return query.text(0) == "pending" ? SessionState::Pending : SessionState::Confirmed;
    });
}

SignInStore::Poll SignInStore::pollQrSession(const std::string &sessionId) {
    return poll(kQr, sessionId);
}

SignInStore::Poll SignInStore::pollActivationCode(const std::string &code) {
    return poll(kCode, code);
}

// Checks and updates inside one write() callback. Unknown covers both a missing and an expired
// row; AlreadyConfirmed covers 'confirmed' and 'used', so a second confirmation cannot replace the
// account set by the first.
SignInStore::Confirmation SignInStore::confirm(const Handshake &kind, const std::string &key,
                                               std::int64_t accountId, std::string_view deviceName,
                                               std::string_view deviceType) {
    // Identifiers cannot be bound as SQL parameters, so they are joined into the text. They must
    // keep coming from the Handshake constants, not from a request.
    const std::string table = kind.table, column = kind.key;
    return m_db.write([&](SqliteDatabase &tx) {
        auto query = tx.prepare("SELECT status FROM " + table + " WHERE " + column +
                                " = ?1 AND expires_at >= ?2");
        query.bind(1, key).bind(2, Clock::nowSeconds());
        if (!query.step())
            return Confirmation::Unknown;
        if (query.text(0) != "pending")
            return Confirmation::AlreadyConfirmed;
        auto update = tx.prepare("UPDATE " + table + " SET status = 'confirmed', account_id = ?1" +
                                 (kind.namesDevice ? ", device_name = ?3, device_type = ?4" : "") +
                                 " WHERE " + column + " = ?2");
        update.bind(1, accountId).bind(2, key);
        // For a QR session the statement has no ?3 or ?4, and binding an index that does not exist
        // would throw.
        if (kind.namesDevice)
            update.bind(3, deviceName).bind(4, deviceType);
        update.run();
        return Confirmation::Confirmed;
    });
}

// Reads the status, issues the token and marks the row used within one write() callback. Split
// apart, two polls could both see 'confirmed' and each get a token.
SignInStore::Poll SignInStore::poll(const Handshake &kind, const std::string &key) {
    const std::string table = kind.table, column = kind.key;
    return m_db.write([&](SqliteDatabase &tx) {
        auto query =
            tx.prepare("SELECT status, account_id" +
                       std::string(kind.namesDevice ? ", device_name, device_type" : "") +
                       " FROM " + table + " WHERE " + column + " = ?1 AND expires_at >= ?2");
        query.bind(1, key).bind(2, Clock::nowSeconds());
        if (!query.step())
            return Poll{"expired", {}, 0};
        const std::string status = query.text(0);
        if (status == "pending")
            return Poll{"pending", {}, 0};
        // What is left here is 'used': a device that polls again after receiving its token is told
        // "expired".
        if (status != "confirmed")
            return Poll{"expired", {}, 0};
        // confirm() sets account_id together with the status, so a confirmed row has an account.
        const std::int64_t accountId = query.integer(1);
        // Columns 2 and 3 are in the result only when namesDevice is set, hence the fixed name and
        // type for QR sessions.
        const std::string token =
            kind.namesDevice
                ? AccountStore::issueTokenIn(tx, accountId, query.text(2), query.text(3))
                : AccountStore::issueTokenIn(tx, accountId, "Inicio con código QR", "other");
        tx.prepare("UPDATE " + table + " SET status = 'used' WHERE " + column + " = ?1")
            .bind(1, key)
            .run();
        return Poll{"authenticated", token, accountId};
    });
}

} // namespace zentu::devserver
