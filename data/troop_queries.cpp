/// @file
/// Troop record queries and the experience ranks.
#include "data/troop_queries.h"

#include <cstring>

#include "game/game.h"

namespace {

const int kRankThresholds[5] = {200, 500, 1000, 1700, 2500};
const char* const kRankLetters[6] = {"Ｅ", "Ｄ", "Ｃ", "Ｂ", "Ａ", "★"};

int ClampRank(int rank)
{
    return rank < 0 ? 0 : (rank > 5 ? 5 : rank);
}

} // namespace

int KVWCTroop::SumMemberValues() const
{
    int sum = 0;
    for (uint8_t member : members) {
        sum += member;
    }
    return sum;
}

int KVWCTroop::CountMembers() const
{
    int count = 0;
    for (uint8_t member : members) {
        count += member != 0 ? 1 : 0;
    }
    return count;
}

int KVWCTroop::GetCargo(int n, int& camp) const
{
    const uint16_t value = cargo[n];
    if (value & kCargoCivilianBit) {
        camp = OWNER_CIVILIAN;
    }
    return value & kCargoIndexMask;
}

bool KVWCTroop::HasCivilianCargo() const
{
    for (uint16_t value : cargo) {
        if ((value & kCargoIndexMask) != 0 && (value & kCargoCivilianBit) != 0) {
            return true;
        }
    }
    return false;
}

void KVWCTroop::ClearMoveState()
{
    std::memset(&moveState, 0, sizeof moveState);
}

void KVWCTroop::ClearOrders()
{
    std::memset(orderData, 0, sizeof orderData);
    standingOrder = 0;
}

int ExperienceRank(int points)
{
    int rank = 0;
    while (rank < 5 && points >= kRankThresholds[rank]) {
        ++rank;
    }
    return rank;
}

int ExperienceRankThreshold(int rank)
{
    rank = ClampRank(rank);
    return rank == 0 ? 0 : kRankThresholds[rank - 1];
}

int ExperienceProgressPercent(int points)
{
    const int rank = ExperienceRank(points);
    if (rank == 5) {
        return 100;
    }
    const int start = ExperienceRankThreshold(rank);
    return (points - start) * 100 / (kRankThresholds[rank] - start);
}

void ExperienceProgressParts(int points, int& part, int& span)
{
    const int rank = ExperienceRank(points);
    if (rank == 5) {
        part = span = 100;
        return;
    }
    const int start = ExperienceRankThreshold(rank);
    part = (points - start) / 10;
    span = (kRankThresholds[rank] - start) / 10;
}

int ExperienceBonusPercent(int rank)
{
    return 100 + 10 * ClampRank(rank);
}

const char* ExperienceRankLetter(int rank)
{
    return kRankLetters[ClampRank(rank)];
}

void KVWCTroop::UnloadTroop(int camp, int index)
{
    bool anyLeft = false;
    for (uint16_t& slot : cargo) {
        const int slotCamp = (slot & kCargoCivilianBit) ? OWNER_CIVILIAN : camp;
        if (slot != 0 && slotCamp == camp && (slot & kCargoIndexMask) == index + 1) {
            slot = 0;
        }
        anyLeft = anyLeft || slot != 0;
    }
    if (!anyLeft) {
        flags = static_cast<uint16_t>(flags & ~TROOP_FLAG_CARRYING);
    }
}

void KVWCTroop::MoveCargoWithCarrier(int camp)
{
    KVWCGame* game = g_game;
    int owner = camp;
    int self = 0;
    if (!game->LocateTroop(this, owner, self)) {
        return;
    }
    game->VisitCargoTree(owner, self, [&](int o, int i, int) {
        KVWCTroop& held = game->GetTroop(o, i);
        held.column = column;
        held.row = row;
        return true;
    });
}

int KVWCTroop::GetExperienceRank() const
{
    return ExperienceRank(experience);
}

void KVWCTroop::SetExperience(int value, bool forced)
{
    if (!forced && uniqueId > 0) {
        const int threshold = ExperienceRankThreshold(GetExperienceRank());
        if (value < threshold) {
            value = threshold;
        }
    }
    experience = static_cast<uint16_t>(value);
}

int GetTroopExperienceRank(int camp, int index)
{
    return g_game->GetTroop(camp, index).GetExperienceRank();
}
