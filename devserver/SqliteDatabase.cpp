#include "SqliteDatabase.h"

#include <sqlite3.h>
#include <stdexcept>

namespace zentu::devserver {

namespace {
// Run at every opening, so each statement needs IF NOT EXISTS. That also means an edited column
// list does not reach a table that already exists. In qr_sessions and activation_codes account_id
// may be NULL, because a pending row has no account yet. The watchlist holds a title once per
// profile, while history has no such constraint.
constexpr const char *kSchema = R"sql(
CREATE TABLE IF NOT EXISTS meta(
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS accounts(
  id INTEGER PRIMARY KEY,
  username TEXT NOT NULL UNIQUE,
  first_name TEXT NOT NULL,
  created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS devices(
  id TEXT PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  token_hash TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  type TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  last_active INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS profiles(
  id TEXT PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  avatar TEXT NOT NULL,
  is_kids INTEGER NOT NULL,
  created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS history(
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  profile_id TEXT NOT NULL REFERENCES profiles(id) ON DELETE CASCADE,
  media_id TEXT NOT NULL,
  raw_url TEXT NOT NULL,
  entry TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS history_profile ON history(profile_id);
CREATE TABLE IF NOT EXISTS watchlist(
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  profile_id TEXT NOT NULL REFERENCES profiles(id) ON DELETE CASCADE,
  media_id TEXT NOT NULL,
  entry TEXT NOT NULL,
  UNIQUE(profile_id, media_id));
CREATE TABLE IF NOT EXISTS qr_sessions(
  id TEXT PRIMARY KEY,
  account_id INTEGER REFERENCES accounts(id) ON DELETE CASCADE,
  status TEXT NOT NULL,
  expires_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS activation_codes(
  code TEXT PRIMARY KEY,
  account_id INTEGER REFERENCES accounts(id) ON DELETE CASCADE,
  device_name TEXT,
  device_type TEXT,
  status TEXT NOT NULL,
  expires_at INTEGER NOT NULL);
)sql";
} // namespace

SqliteDatabase::SqliteDatabase(const std::string &path) {
    if (sqlite3_open_v2(path.c_str(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails; it carries the message and must
        // still be closed. The text is copied first because closing frees it.
        const std::string error = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw std::runtime_error("Cannot open database " + path + ": " + error);
    }
    // Waits up to 5000 ms for another connection's lock before reporting the database as busy.
    sqlite3_busy_timeout(m_db, 5000);
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    // SQLite leaves foreign keys off by default and the setting belongs to the connection. Without
    // it the ON DELETE CASCADE clauses would do nothing. It has no effect inside a transaction, so
    // it comes before migrate().
    exec("PRAGMA foreign_keys=ON");
    migrate();
}

SqliteDatabase::~SqliteDatabase() {
    // SQLite refuses to close a connection that still has unfinalized statements, so they must be
    // destroyed before this object.
    sqlite3_close(m_db);
}

void SqliteDatabase::exec(const char *sql) {
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied before sqlite3_free() releases the buffer.
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("SQL failed: " + message);
    }
}

void SqliteDatabase::migrate() {
    std::lock_guard lock(m_mutex);
    // IMMEDIATE takes the write lock at once, so two processes starting together create the schema
    // one after the other.
    exec("BEGIN IMMEDIATE");
    try {
        exec(kSchema);
        exec("COMMIT");
    } catch (...) {
        exec("ROLLBACK");
        throw;
    }
}

} // namespace zentu::devserver
