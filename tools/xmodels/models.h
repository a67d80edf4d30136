// The model of each weapon, chosen by its kind.
#pragma once

#include <string>

#include "tools/xmodels/geometry.h"

namespace xmodels {

struct ModelChoice {
    Model model;
    float size; ///< the weapon book's model size
};

/// The model of a weapon of @p kind (0-56) with the weapon id @p id, which varies its details;
/// @p hover: it moves on an air cushion.
ModelChoice BuildModel(int kind, int id, bool hover);

} // namespace xmodels
