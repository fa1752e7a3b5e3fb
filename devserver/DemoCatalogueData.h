#pragma once

#include "DemoSeed.h"

#include <span>

namespace zentu::devserver {

// The hand-written demo catalogue: original Spanish titles and synopses.
class DemoCatalogueData {
public:
    static std::span<const DemoSeed> seeds();
    // Titles of the top-ten row, in rank order, and of the hero row.
    static std::span<const char *const> topTen();
    static std::span<const char *const> hero();
};

} // namespace zentu::devserver
