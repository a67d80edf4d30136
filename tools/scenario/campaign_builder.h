// Turning a campaign source into a campaign file: its name, experience divisor and list colours,
// and its maps (scenario sources beside it) with what follows each for each outcome.
#pragma once

#include <string>

#include "tools/scenario/map_builder.h"
#include "tools/scenario/map_source.h"

namespace scenario {

/// The campaign file bytes of the campaign described by @p source.
std::string BuildCampaign(const MapSource& source, const MasterData& master);

} // namespace scenario
