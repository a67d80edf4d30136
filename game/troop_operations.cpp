/// @file
/// Troop operations that need no master data: cargo trees, orders and flags, the carrier's
/// strength, pending moves, experience, and the my-troop entry's conversion.
#include <cstring>

#include "data/troop_queries.h"
#include "game/game.h"

// ---- Cargo ------------------------------------------------------------------------------------

int KVWCTroop::CountCargo() const
{
    const KVWCGame* game = g_game;
    int owner = 0;
    int self = 0;
    if (!game->LocateTroop(this, owner, self)) {
        return 0;
    }
    int count = 0;
    game->VisitCargoTree(owner, self, [&](int, int, int) {
        ++count;
        return true;
    });
    return count;
}

bool KVWCTroop::IsCarrying(int owner, int index, bool onlyDirect) const
{
    const KVWCGame* game = g_game;
    int self = 0;
    int selfOwner = 0;
    if (!game->LocateTroop(this, selfOwner, self)) {
        return false;
    }
    bool found = false;
    game->VisitCargoTree(selfOwner, self, [&](int o, int i, int depth) {
        found = o == owner && i == index && (!onlyDirect || depth == 1);
        return !found;
    });
    return found;
}

// ---- Orders and flags -------------------------------------------------------------------------

void KVWCTroop::SetFollowCarrier(int index)
{
    orderKind = 1;
    orderTarget = static_cast<uint16_t>(index);
}

void KVWCTroop::SetReturnBuilding(int index)
{
    orderKind = 2;
    orderTarget = static_cast<uint16_t>(index);
}

void KVWCTroop::Unstow(int buildingPlusOne)
{
    flags = static_cast<uint16_t>(flags & ~TROOP_FLAG_STORED);
    if (buildingPlusOne != 0) {
        SetReturnBuilding(buildingPlusOne - 1);
    }
}

void KVWCTroop::Disembark()
{
    flags = static_cast<uint16_t>(flags & ~TROOP_FLAG_CARRIED);
    if (carrierIndex != 0) {
        SetFollowCarrier(carrierIndex - 1);
    }
    carrierCamp = 0;
    carrierIndex = 0;
}

bool KVWCTroop::IsCarrierWeakened()
{
    const KVWCGame* game = g_game;
    const int camp = carrierCamp - 1;
    const int index = carrierIndex - 1;
    if (!HasFlag(TROOP_FLAG_CARRIED) || camp < 0 || camp > OWNER_CIVILIAN || index < 0 ||
        index >= game->GetTroopCount(camp)) {
        return false;
    }
    const int total = game->GetTroop(camp, index).SumMemberValues();
    if (carrierStrengthSeen != 0 && total < carrierStrengthSeen) {
        return true;
    }
    carrierStrengthSeen = static_cast<uint16_t>(total);
    return false;
}

void KVWCTroop::ClearPendingMove()
{
    if (pendingMoveKey != 0 && moveState.kind == 3 && moveState.values[2] == pendingMoveKey) {
        ClearMoveState();
    }
    pendingMoveKey = 0;
}

bool KVWCTroop::FindCivilianTarget(int& column, int& row) const
{
    const KVWCGame* game = g_game;
    int owner = 0;
    int self = 0;
    if (!game->LocateTroop(this, owner, self)) {
        return false;
    }
    bool found = false;
    game->VisitCargoTree(owner, self, [&](int o, int i, int) {
        const KVWCTroop& held = game->GetTroop(o, i);
        if (held.civilianBits & 0x02) {
            column = held.civilianColumn;
            row = held.civilianRow;
            found = true;
        }
        return !found;
    });
    return found;
}

// ---- Experience -------------------------------------------------------------------------------

void KVWCTroop::AddExperience(int points)
{
    int value = experience + points;
    if (value < 0) {
        value = 0;
    } else if (value > kMaxExperience) {
        value = kMaxExperience;
    }
    SetExperience(value, false);
}

int KVWCGame::ScaleForCampaign(int points) const
{
    if (points <= 0) {
        return points;
    }
    // A divisor of 0 from a campaign file divides as 1.
    const int divisor =
        m_campaignBlock[kCampaignDivisorByte] == 0 ? 1 : m_campaignBlock[kCampaignDivisorByte];
    const int scaled = (points + divisor - 1) / divisor;
    return scaled < 1 ? 1 : scaled;
}

// ---- My troops --------------------------------------------------------------------------------

int KVWCMyTroop::CountUnits() const
{
    int count = 0;
    for (uint8_t member : members) {
        count += member != 0 ? 1 : 0;
    }
    return count;
}

void KVWCMyTroop::ToTroop(KVWCTroop& troop) const
{
    std::memset(&troop, 0, sizeof troop);
    troop.SetState(TROOP_STATE_ON_MAP);
    std::memcpy(troop.name, name, sizeof troop.name);
    troop.name[sizeof troop.name - 1] = 0;
    troop.weaponId = weaponId;
    std::memcpy(troop.members, members, sizeof troop.members);
    troop.maxMembers = maxMembers;
    troop.pack = pack;
    std::memcpy(troop.ammo, ammo, sizeof troop.ammo);
    troop.fuel = fuel;
    troop.SetExperience(experience, true);
    troop.uniqueId = uniqueId;
}

void KVWCMyTroop::SetLevel(int points, bool forced)
{
    if (!forced) {
        const int threshold = ExperienceRankThreshold(ExperienceRank(experience));
        if (points < threshold) {
            points = threshold;
        }
    }
    experience = static_cast<uint16_t>(points);
}
