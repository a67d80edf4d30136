/// @file
/// Rules services the computer player asks before it plans a move.
#include <vector>

#include "data/weapon.h"
#include "game/game.h"

bool KVWCGame::CanDisembarkHere(int owner, int index) const
{
    const KVWCTroop& troop = GetTroop(owner, index);
    if (!troop.HasFlag(TROOP_FLAG_CARRIED) || troop.GetCarrier() == nullptr) {
        return false;
    }
    const KVWCTroop& outer = troop.GetOutermostCarrier();
    const KVWCWeapon* weapon = outer.GetWeapon();
    if (weapon == nullptr || weapon->GetDomain() > LAYER_LOW) {
        return false;
    }
    std::vector<KVWCHexPos> cells;
    return CollectAdjacentOpenCells(owner, index, outer.column, outer.row, cells) > 0;
}
