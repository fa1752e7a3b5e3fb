#pragma once

#include <string>

namespace zentu::devserver {

// Search keys: lower case without accents, so "accion" finds "Acción" and "NIÑOS" finds
// "niños".
class TextFolding {
public:
    static std::string fold(const std::string &utf8);
    // "El último faro" -> "el-ultimo-faro"
    static std::string slug(const std::string &utf8);
};

} // namespace zentu::devserver
