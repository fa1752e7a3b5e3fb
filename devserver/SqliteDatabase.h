#pragma once

#include "SqlStatement.h"

#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>

struct sqlite3;

namespace zentu::devserver {

// The devserver's one SQLite connection. Requests arrive on many threads; a single connection
// behind a mutex keeps every change a whole transaction without SQLITE_BUSY handling, and the
// load of a development service never needs more.
class SqliteDatabase {
public:
    explicit SqliteDatabase(const std::string &path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    // Runs `work(*this)` alone on the connection, for reads.
    template <typename Work>
    auto read(Work &&work) {
        std::lock_guard lock(m_mutex);
        return work(*this);
    }

    // Runs `work(*this)` inside one transaction: all of its changes or none of them.
    template <typename Work>
    auto write(Work &&work) {
        std::lock_guard lock(m_mutex);
        exec("BEGIN IMMEDIATE");
        try {
            if constexpr (std::is_void_v<decltype(work(*this))>) {
                work(*this);
                exec("COMMIT");
            } else {
                auto result = work(*this);
                exec("COMMIT");
                return result;
            }
        } catch (...) {
            exec("ROLLBACK");
            throw;
        }
    }

    SqlStatement prepare(std::string_view sql) { return SqlStatement(m_db, sql); }
    void exec(const char *sql);

private:
    void migrate();

    sqlite3 *m_db = nullptr;
    std::mutex m_mutex;
};

} // namespace zentu::devserver
