#pragma once

#include "MediaItem.h"

#include <QList>

namespace zentu {

// The personal row of the home screen: up to RecommendationService::kRowSize titles in the
// order they are shown.
class RecommendationResult {
public:
    QList<MediaItem> items;
};

} // namespace zentu
