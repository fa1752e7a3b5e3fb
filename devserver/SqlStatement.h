#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace zentu::devserver {

// One prepared statement. Values only ever reach SQL through bind(), never through the text.
class SqlStatement {
public:
    SqlStatement(sqlite3 *db, std::string_view sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement &) = delete;
    SqlStatement &operator=(const SqlStatement &) = delete;

    SqlStatement &bind(int index, std::string_view text);
    // Without this a string literal would pick the bool overload.
    SqlStatement &bind(int index, const char *text) { return bind(index, std::string_view(text)); }
    SqlStatement &bind(int index, std::int64_t number);
    SqlStatement &bind(int index, int number) { return bind(index, std::int64_t(number)); }
    SqlStatement &bind(int index, bool flag) { return bind(index, std::int64_t(flag ? 1 : 0)); }
    SqlStatement &bindNull(int index);

    // Advances to the next row; false when the statement is done.
    bool step();
    // Runs a statement that returns no rows and reports how many rows it changed.
    int run();

    std::string text(int column) const;
    std::int64_t integer(int column) const;
    bool isNull(int column) const;

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

} // namespace zentu::devserver
