/// @file
/// Troop records of the rules engine: deleting a troop with its cargo, free records and troop
/// numbers.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "framework/buffers.h"
#include "game/game.h"
#include "rules/troop_list.h"

void KVWCGame::DeleteTroopRecursive(int owner, int index)
{
    if (!IsValidOwnerCode(owner) || index < 0 || index >= kTroopArraySize) {
        return;
    }
    // The tree is walked once (each troop once, even in a corrupt cyclic tree), then the cargo
    // is deleted before its carriers.
    std::vector<std::pair<int, int>> cargo;
    VisitCargoTree(owner, index, [&](int o, int i, int) {
        cargo.emplace_back(o, i);
        return true;
    });
    for (auto it = cargo.rbegin(); it != cargo.rend(); ++it) {
        std::memset(&GetTroop(it->first, it->second), 0, sizeof(KVWCTroop));
    }
    std::memset(&GetTroop(owner, index), 0, sizeof(KVWCTroop));
}

int KVWCGame::FindFreeTroopSlot(int camp) const
{
    const int count = GetTroopCount(camp);
    for (int i = 0; i < count; ++i) {
        if (!GetTroop(camp, i).IsUsed()) {
            return i;
        }
    }
    return -1;
}

int LowestFreeTroopNumber(const KVWCTroop* records, int count, int limit)
{
    zkCBitArray used(std::max(limit, count) + 1);
    for (int i = 0; i < count; ++i) {
        const KVWCTroop& troop = records[i];
        if (troop.IsUsed() && troop.number <= limit) {
            used.Set(troop.number);
        }
    }
    for (int number = 1; number <= limit; ++number) {
        if (!used.Test(number)) {
            return number;
        }
    }
    return -1;
}

int KVWCGame::NextTroopNumber(int camp) const
{
    return LowestFreeTroopNumber(&GetTroop(camp, 0), GetTroopCount(camp),
                                 GetCampTroopSlotCount(camp));
}

int KVWCTroopList::NextTroopNumber() const
{
    return LowestFreeTroopNumber(m_records, m_count, kTroopArraySize);
}

void KVWCGame::TrimTroopCount(int owner)
{
    if (!IsValidOwnerCode(owner) || owner == OWNER_WORLD_ROSTER) {
        return;
    }
    int count = GetTroopCount(owner);
    while (count > 0 && !GetTroop(owner, count - 1).IsUsed()) {
        --count;
    }
    SetTroopCount(owner, count);
}
