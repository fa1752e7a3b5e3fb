#pragma once

#include <QString>

namespace zentu {

// One request waiting in ImageLoaderService's queue. A cancelled task stays in the queue
// until it reaches the front, where it is dropped without using a download slot.
struct ImageTask {
    QString url;
    bool cancelled = false;
};

} // namespace zentu
