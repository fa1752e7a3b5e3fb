/*
 * Wraps a SQLite statement from prepare to finalize and turns SQLite errors into exceptions.
 * Values are bound first, then rows are fetched with step() or the statement is finished with
 * run(). There is no reset, so bind() must come before the first step(). Parameters count from 1,
 * result columns from 0.
 */
#include "SqlStatement.h"

#include <sqlite3.h>
#include <stdexcept>

namespace zentu::devserver {

namespace {
[[noreturn]] void fail(sqlite3 *db, const char *what) {
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}
} // namespace

SqlStatement::SqlStatement(sqlite3 *db, std::string_view sql)
    : m_db(db) {
    if (sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK)
        fail(db, "prepare");
}

SqlStatement::~SqlStatement() {
    sqlite3_finalize(m_stmt);
}

SqlStatement &SqlStatement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller may pass a temporary.
    if (sqlite3_bind_text(m_stmt, index, text.data(), int(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        fail(m_db, "bind");
    return *this;
}

SqlStatement &SqlStatement::bind(int index, std::int64_t number) {
    if (sqlite3_bind_int64(m_stmt, index, number) != SQLITE_OK)
        fail(m_db, "bind");
    return *this;
}

SqlStatement &SqlStatement::bindNull(int index) {
    if (sqlite3_bind_null(m_stmt, index) != SQLITE_OK)
        fail(m_db, "bind");
    return *this;
}

bool SqlStatement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(m_db, "step");
}

int SqlStatement::run() {
    while (step()) {
    }
    // SQLite keeps this count per connection and only INSERT, UPDATE and DELETE set it; after
    // other statements it still shows an earlier change.
    return sqlite3_changes(m_db);
}

std::string SqlStatement::text(int column) const {
    const auto *data = sqlite3_column_text(m_stmt, column);
    // NULL reads as an empty string here and as 0 in integer(); isNull() tells them apart.
    if (!data)
        return {};
    return std::string(reinterpret_cast<const char *>(data),
                       size_t(sqlite3_column_bytes(m_stmt, column)));
}

std::int64_t SqlStatement::integer(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

bool SqlStatement::isNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

} // namespace zentu::devserver
