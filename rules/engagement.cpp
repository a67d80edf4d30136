/// @file
/// Filling the engagement record from troops.
#include "rules/engagement.h"

#include <cstring>

#include "game/game.h"

void KVWCEngagement::SetSide(int side, int owner, int index)
{
    KVWCEngagementSide& s = sides[side];
    std::memset(&s, 0, sizeof s);
    civilians = 0;
    s.owner = static_cast<int16_t>(owner);
    s.index = static_cast<int16_t>(index);
    s.camp = static_cast<int16_t>(OwnerCamp(owner));
    s.slot = -1;
    if (owner > kEngagementLastTroopOwner || !IsValidOwnerCode(owner) || index < 0 ||
        index >= kTroopArraySize) {
        s.camp = static_cast<int16_t>(owner);
        s.column = index & 0xFF;
        s.row = (index >> 8) & 0xFF;
        return;
    }
    const KVWCTroop& troop = g_game->GetTroop(owner, index);
    s.weaponId = static_cast<int16_t>(troop.weaponId);
    s.column = troop.column;
    s.row = troop.row;
    s.experienceBefore = s.experienceAfter = static_cast<int16_t>(troop.experience);
    RefreshBefore(side);
    std::memcpy(s.after, s.before, sizeof s.after);
}

void KVWCEngagement::SetAttacker(int owner, int index, int column, int row, int mode)
{
    SetSide(0, owner, index);
    sides[0].column = column;
    sides[0].row = row;
    sides[0].mode = static_cast<uint8_t>(mode);
}

void KVWCEngagement::RefreshBefore(int side)
{
    KVWCEngagementSide& s = sides[side];
    if (!IsValidOwnerCode(s.owner) || s.owner > kEngagementLastTroopOwner || s.index < 0 ||
        s.index >= kTroopArraySize) {
        return;
    }
    const KVWCTroop& troop = g_game->GetTroop(s.owner, s.index);
    s.unitCount = static_cast<int16_t>(troop.CountMembers());
    for (int i = 0; i < 10; ++i) {
        s.before[i] = troop.members[i];
    }
}

int KVWCEngagement::CountUnitsBefore(int side) const
{
    int n = 0;
    for (int16_t strength : sides[side].before) {
        n += strength > 0 ? 1 : 0;
    }
    return n;
}

int KVWCEngagement::CountUnitsAfter(int side) const
{
    int n = 0;
    for (int16_t strength : sides[side].after) {
        n += strength > 0 ? 1 : 0;
    }
    return n;
}
