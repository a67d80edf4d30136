/// @file
/// The battle scene's weapon-effect sheets "wpNN.bmp": each weapon's muzzle flashes, rounds,
/// missiles, bombs, torpedoes and the like, cut by the effect routines by the cells of
/// battle/battle_sheets.h.
#pragma once

#include "tools/pictures/bmp.h"

namespace battle_sheets {
struct WeaponSheet;
}

namespace wgpic {

/// The sheet of @p sheet, its unused blocks magenta.
Image WeaponEffectSheet(const battle_sheets::WeaponSheet& sheet);

} // namespace wgpic
