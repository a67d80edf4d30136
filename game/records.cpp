/// @file
/// The record methods that need nothing but the record: a camp's layer quota, a building's
/// stationed slots and the side-mask table.
#include "game/building.h"
#include "game/camp.h"
#include "game/cells.h"

namespace {

const uint8_t kSideMasks[kSideMaskCount] = {18, 36, 9, 34, 17, 40, 20, 10, 5, 0, 0, 0};

} // namespace

int KVWCCamp::GetLayerTroopQuota(int layer) const
{
    int share = 0;
    if (layer >= 0 && layer <= 2) {
        share = airShare;
    } else if (layer == 3) {
        share = groundShare;
    } else if (layer == 4 || layer == 5) {
        share = seaShare;
    }
    return (share * troopLimit + 99) / 100;
}

int KVWCBuilding::CountStationed() const
{
    int count = 0;
    for (const KVWCStationedSlot& slot : stationed) {
        count += slot.camp != 0 ? 1 : 0;
    }
    return count;
}

void KVWCBuilding::RemoveStationed(int camp, int index)
{
    for (KVWCStationedSlot& slot : stationed) {
        if (slot.camp == camp + 1 && slot.index == index) {
            slot.camp = 0;
            slot.index = 0;
            return;
        }
    }
}

int SideMaskOf(int index)
{
    return index >= 0 && index < kSideMaskCount ? kSideMasks[index] : 0;
}
