/// @file
/// The per-turn statistics, the computer turn's progress and small game-wide queries.
#include <algorithm>
#include <cstring>
#include <vector>

#include "game/game.h"

// Keeps the running figures of the newest turn record and answers a few game-wide questions. The
// Stats methods fetch the last entry of m_turnStats here, change it in place and mark the
// statistics as changed; without a record they do nothing. TakeUnits feeds losses and kills into
// them by comparing troops before and after a hit. The pointer must not be kept across
// AppendTurnStats, because growing the vector can move its entries.
KVWCTurnStats* KVWCGame::LatestTurnStats()
{
    return m_turnStats.empty() ? nullptr : &m_turnStats.back();
}

int KVWCGame::BuildingKindIncome(int kind) const
{
    const KVWCTerrain* terrain = GetTerrain(kind);
    return terrain != nullptr ? terrain->income : 0;
}

// Moves one building between two owners, given one-based so that 0 stands for no camp. A side that
// is not a camp is skipped, which also covers buildings gained from or lost to nobody.
void KVWCGame::StatsMoveBuilding(int newOwner, int kind, int oldOwner, bool withIncome,
                                 int incomeKind)
{
    KVWCTurnStats* stats = LatestTurnStats();
    if (stats == nullptr) {
        return;
    }
    // The old owner loses the income of incomeKind, the new one gains that of kind, so a building
    // can change its kind as it changes hands. With incomes of 80 and 50 the old owner drops by 80
    // and the new one rises by 50. A negative incomeKind means the same kind for both.
    const int income = BuildingKindIncome(incomeKind < 0 ? kind : incomeKind);
    if (IsCamp(oldOwner - 1)) {
        stats->values[oldOwner - 1][TURN_STAT_BUILDINGS] -= 1;
        if (withIncome) {
            stats->values[oldOwner - 1][TURN_STAT_INCOME] -= income;
        }
    }
    if (IsCamp(newOwner - 1)) {
        stats->values[newOwner - 1][TURN_STAT_BUILDINGS] += 1;
        if (withIncome) {
            stats->values[newOwner - 1][TURN_STAT_INCOME] += BuildingKindIncome(kind);
        }
    }
    SetStatisticsChanged();
}

// Takes a one-based owner, whereas StatsAddKills and StatsAddLosses take a zero-based camp.
void KVWCGame::StatsRemoveIncome(int owner, int kind)
{
    KVWCTurnStats* stats = LatestTurnStats();
    if (stats == nullptr || !IsCamp(owner - 1)) {
        return;
    }
    stats->values[owner - 1][TURN_STAT_INCOME] -= BuildingKindIncome(kind);
    SetStatisticsChanged();
}

void KVWCGame::StatsAddIncome(int owner, int kind)
{
    KVWCTurnStats* stats = LatestTurnStats();
    if (stats == nullptr || !IsCamp(owner - 1)) {
        return;
    }
    stats->values[owner - 1][TURN_STAT_INCOME] += BuildingKindIncome(kind);
    SetStatisticsChanged();
}

void KVWCGame::StatsAddKills(int camp, int units)
{
    KVWCTurnStats* stats = LatestTurnStats();
    if (stats == nullptr || !IsCamp(camp)) {
        return;
    }
    stats->values[camp][TURN_STAT_KILLS] += units;
    SetStatisticsChanged();
}

void KVWCGame::StatsAddLosses(int camp, int weaponId, int units, int strengthLost)
{
    KVWCTurnStats* stats = LatestTurnStats();
    if (stats == nullptr || !IsCamp(camp)) {
        return;
    }
    stats->values[camp][TURN_STAT_LOSSES] += units;
    if (const KVWCWeapon* weapon = GetWeapon(weaponId)) {
        // Strength is counted in tenths of a member: 10 members at price 200 losing 3 give 10 *
        // 200 * 3 / 10 = 600. The product is formed in 64 bits and divided last, so small losses
        // are not rounded away early. An unknown weapon adds units but no value.
        const int64_t lost = static_cast<int64_t>(weapon->members) * weapon->price * strengthLost / 10;
        stats->values[camp][TURN_STAT_VALUE_LOST] += static_cast<int32_t>(lost);
    }
    SetStatisticsChanged();
}

// Sets new member strengths for a troop and books the damage for it and everything it carries. The
// state of the whole tree must be noted before SetUnits, since the losses are the difference
// between both states.
void KVWCGame::TakeUnits(int owner, int index, const int values[10], int losingCamp,
                         int creditedCamp)
{
    struct Before {
        int owner;
        int index;
        uint8_t members[10];
    };
    std::vector<Before> tree;
    const auto note = [&](int o, int i) {
        Before before{o, i, {}};
        std::memcpy(before.members, GetTroop(o, i).members, sizeof before.members);
        tree.push_back(before);
        return true;
    };
    note(owner, index);
    if (owner <= OWNER_CIVILIAN) {
        VisitCargoTree(owner, index, [&](int o, int i, int) { return note(o, i); });
    }
    GetTroop(owner, index).SetUnits(owner, values);
    for (const Before& before : tree) {
        const KVWCTroop& troop = GetTroop(before.owner, before.index);
        int units = 0;
        int strength = 0;
        for (int m = 0; m < 10; ++m) {
            // A unit is lost when its strength falls to 0, while strength counts every point.
            // Going from 10, 10, 4 to 10, 6, 0 gives 1 unit and 8 strength.
            units += (before.members[m] != 0 ? 1 : 0) - (troop.members[m] != 0 ? 1 : 0);
            strength += before.members[m] - troop.members[m];
        }
        if (units > 0 || strength > 0) {
            const bool self = before.owner == owner && before.index == index;
            // The troop itself is charged to losingCamp, its cargo to the camp that owns each
            // piece. Clamping at 0 keeps a gain in one figure from lowering the statistics.
            StatsAddLosses(self ? losingCamp : OwnerCamp(before.owner), troop.weaponId,
                           std::max(0, units), std::max(0, strength));
            StatsAddKills(creditedCamp, std::max(0, units));
        }
    }
}

// Overwrites the troop figures instead of adding to them, so calling it again for the same record
// does no harm. Camps out of play get 0.
void KVWCGame::FillTurnStats()
{
    KVWCTurnStats* stats = LatestTurnStats();
    if (stats == nullptr) {
        return;
    }
    for (int camp = 0; camp < kCampCount; ++camp) {
        const bool counted = GetCamp(camp).IsInPlay();
        stats->values[camp][TURN_STAT_TROOPS] = counted ? CountCampTroops(camp) : 0;
        stats->values[camp][TURN_STAT_TROOP_VALUE] =
            counted ? static_cast<int32_t>(GetCampTroopValue(camp)) : 0;
    }
    SetStatisticsChanged();
}

// ---- Troop counts and the computer turn's progress ---------------------------------------------

int KVWCGame::CountReadyTroops(int camp) const
{
    int count = 0;
    for (int i = 0; i < GetTroopCount(camp); ++i) {
        const KVWCTroop& troop = GetTroop(camp, i);
        count += troop.IsOnMap() && !troop.HasFlag(TROOP_FLAG_ACTED) ? 1 : 0;
    }
    return count;
}

// Counts used troops that have acted or are off the map; a carried or stored troop is not ready
// even if it has not acted.
int KVWCGame::CountSpentTroops(int camp) const
{
    int count = 0;
    for (int i = 0; i < GetTroopCount(camp); ++i) {
        const KVWCTroop& troop = GetTroop(camp, i);
        count += troop.IsUsed() && (troop.HasFlag(TROOP_FLAG_ACTED) || !troop.IsOnMap()) ? 1 : 0;
    }
    return count;
}

void KVWCGame::StartProgress(int camp)
{
    m_progressTotal = CountCampTroops(camp);
    m_progressSteps = 0;
    for (int i = 0; i < GetTroopCount(camp); ++i) {
        const KVWCTroop& troop = GetTroop(camp, i);
        // Troops that have moved but not acted count as steps already done, so the progress does
        // not start from zero for them.
        if (troop.IsOnMap() && !troop.HasFlag(TROOP_FLAG_ACTED) &&
            troop.HasFlag(TROOP_FLAG_MOVED)) {
            ++m_progressSteps;
        }
    }
    m_progressReported = 0;
}

// Reports only after a rise of at least 4 points. With 50 troops, the first step gives 2 percent
// and stays silent, the second gives 4 and is reported. This limits how often the turn waits for a
// reply.
void KVWCGame::StepProgress()
{
    ++m_progressSteps;
    if (m_progressTotal <= 0) {
        return; // nothing to count against
    }
    // Steps can exceed the total, hence the cap at 100.
    const int percent = std::min(100, m_progressSteps * 100 / m_progressTotal);
    if (percent < m_progressReported + 4) {
        return;
    }
    m_progressReported = percent;
    // The event must be prepared before the post, which hands it over for the answer.
    zkCEvent& shown = PrepareReply();
    PostThinkProgress(percent, &shown);
    WaitForReply(shown);
}

// ---- Queries -------------------------------------------------------------------------------------

int KVWCGame::GetQuickInfoOptions() const
{
    // One bit for each option: troop and label bitmap without land give 1 + 4 = 5.
    return (settings.showQuickTroop != 0 ? 1 : 0) | (settings.showQuickLand != 0 ? 2 : 0) |
           (settings.showQuickLabelBitmap != 0 ? 4 : 0);
}

bool KVWCGame::IsProductionAllowed() const
{
    if (GetRuleOption(RULE_PRODUCTION) != 0) {
        return true;
    }
    // With the rule off, production is still open in world mode, but only while the player's own
    // camp is acting.
    return IsWorldMode() && m_progress.actingCamp == m_progress.worldPlayerCamp;
}

void KVWCGame::AppendTurnStats(const KVWCTurnStats& record)
{
    std::lock_guard<std::mutex> lock(m_turnStatsLock);
    m_turnStats.push_back(record);
}

std::vector<KVWCTurnStats> KVWCGame::CopyTurnStats() const
{
    std::lock_guard<std::mutex> lock(m_turnStatsLock);
    // The copy is made before the lock is released, so the caller gets a list that later appends
    // do not touch.
    return m_turnStats;
}
