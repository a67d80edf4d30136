/// @file
/// The victory checks: camps eliminated by losing their capitals, their troops or their civilian
/// goal, camps winning by their goals, the delivery of civilians and what an eliminated camp
/// leaves behind.
#include <algorithm>
#include <vector>

#include "game/game.h"
#include "game/history.h"
#include "game/map_bit_grid.h"
#include "rules/window_requests.h"

namespace {

/// Elimination kinds, as the result byte keeps them.
enum Elimination : uint8_t {
    // EvaluateCampResults pairs these kinds with the camp statuses 111, 112 and 113. When several
    // camps fall in one pass, the kind of the last one is handed to DecideLastCamps.
    ELIMINATED_CAPITALS = 1,
    ELIMINATED_TROOPS = 2,
    ELIMINATED_CIVILIANS = 3,
};

/// Pictures of the end-of-game dialog.
enum EndPicture : int {
    END_CAPITALS_LOST = 0,
    END_TROOPS_LOST = 1,
    END_VICTORY = 2,
    END_GOALS_UNREACHABLE = 5, ///< its victory conditions can no longer be met
};

/// The result byte of a camp that won by its goals.
constexpr uint8_t kWonByGoals = 3;

/// State of one victory goal in the evaluation.
enum GoalState : int {
    // A goal the camp does not have stays at GOAL_NONE and neither helps nor blocks a win; a
    // single GOAL_OPEN blocks it.
    GOAL_NONE = 0,
    GOAL_OPEN = 1,
    GOAL_MET = 2,
};

// The winning statuses written in these checks are 1, 3 and 4. A loser gets a value above 99, such
// as 103 against a winner with 3, or 111 to 113 on elimination.
bool HasWon(const KVWCCamp& camp)
{
    return camp.status >= 1 && camp.status <= 99;
}

// Neither 0 nor 100 lies in the range of HasWon. Only camps in this state take over a result from
// the deciding camp, so a status already settled is not overwritten.
bool IsUndecided(const KVWCCamp& camp)
{
    return camp.status == 0 || camp.status == 100;
}

} // namespace

// ---- Capitals, buildings and troops leaving the game --------------------------------------------

KVWCHexPos KVWCGame::GetCampCapitalHex(int camp) const
{
    // Building owners are stored as camp + 1, with 0 for no owner, hence the comparison with camp
    // + 1 below. The recorded hex counts only while a capital of this camp still stands there;
    // otherwise the answer is the hex -1, -1.
    if (!IsCamp(camp)) {
        return KVWCHexPos{-1, -1};
    }
    const KVWCCamp& record = GetCamp(camp);
    const KVWCBuilding* building = GetCellBuilding(record.capitalColumn, record.capitalRow);
    if (building != nullptr && building->kind == TERRAIN_CAPITAL && building->owner == camp + 1) {
        return KVWCHexPos{record.capitalColumn, record.capitalRow};
    }
    return KVWCHexPos{-1, -1};
}

// Searches the whole building list instead of the recorded capital hex, so a capital the camp
// holds elsewhere also keeps it in the game. It goes by the kind in the terrain record, and a
// capital that is not intact does not count.
bool KVWCGame::OwnsIntactCapital(int camp) const
{
    for (const KVWCBuilding& building : m_buildings) {
        const KVWCTerrain* kind = building.GetKindRecord();
        if (building.owner == camp + 1 && kind != nullptr && kind->kind == TERRAIN_KIND_CAPITAL &&
            building.IsIntact()) {
            return true;
        }
    }
    return false;
}

// Clears only the place that refers to the troop: the carrier's load, the building's stationed
// list or the stack slot. The troop record itself is left alone, so callers delete or reset it
// afterwards. The order of the cases matters, because a carried troop is handled through its
// carrier before its own position is looked at.
void KVWCGame::TakeTroopOffMap(int owner, int index)
{
    KVWCTroop& troop = GetTroop(owner, index);
    const int camp = OwnerCamp(owner);
    if (troop.HasFlag(TROOP_FLAG_CARRIED)) {
        // Carrier camp and index are stored one higher than their real values, so 0 means no
        // carrier and becomes -1 here, which the range check rejects.
        const int carrierCamp = troop.carrierCamp - 1;
        const int carrier = troop.carrierIndex - 1;
        if (carrierCamp >= 0 && carrierCamp <= OWNER_CIVILIAN && carrier >= 0 &&
            carrier < kTroopArraySize) {
            GetTroop(carrierCamp, carrier).UnloadTroop(camp, index);
        }
        return;
    }
    if (!IsOnMap(troop.column, troop.row)) {
        return;
    }
    if (troop.HasFlag(TROOP_FLAG_STORED)) {
        // The cell holds the building number plus one, with 0 for none: a value of 5 means
        // m_buildings[4].
        const uint16_t building = GetOccupancyCell(troop.column, troop.row).building;
        if (building != 0 && building <= m_buildings.size()) {
            m_buildings[building - 1].RemoveStationed(camp, index);
        }
        return;
    }
    const int layer = GetTroopLayer(owner, index);
    // The slot is cleared only if it really holds this troop; otherwise another troop standing in
    // that layer would vanish from the map.
    if (layer >= 0 && IsSlotTroop(troop.column, troop.row, layer, owner, index)) {
        SetStackSlot(troop.column, troop.row, layer, 0, 0);
    }
}

void KVWCGame::RemoveBuildingTroops(int i)
{
    KVWCBuilding& building = m_buildings[i];
    for (KVWCStationedSlot& slot : building.stationed) {
        // The slot is copied and emptied before RemoveTroop runs, so the building no longer lists
        // the guest while the troop is being removed. The stored camp is one higher than the owner
        // code, and 0 marks an empty slot.
        const KVWCStationedSlot guest = slot;
        slot = KVWCStationedSlot{};
        if (guest.camp >= 1 && guest.camp - 1 <= OWNER_CIVILIAN) {
            RemoveTroop(guest.camp - 1, guest.index, false);
        }
    }
    // The waiting troops are collected first and removed in a second loop, so the reading of the
    // slots cannot be disturbed by what RemoveTroop does to the cell. Afterwards both waiting
    // arrays are zeroed in any case.
    std::vector<KVWCStackSlot> waiting;
    for (int n = 0; n < kStackSlots; ++n) {
        KVWCStackSlot slot{};
        if (GetWaitingSlot(building.column, building.row, n, slot)) {
            waiting.push_back(slot);
        }
    }
    for (const KVWCStackSlot& slot : waiting) {
        RemoveTroop(slot.owner, slot.index, false);
    }
    KVWCOccupancyCell& cell = GetOccupancyCell(building.column, building.row);
    std::fill(std::begin(cell.waitingOwner), std::end(cell.waitingOwner), uint16_t{0});
    std::fill(std::begin(cell.waitingIndex), std::end(cell.waitingIndex), uint16_t{0});
}

// Turns the capitals of the camp into big cities and hands them over. It must run before
// EliminateCamp, which gives away the camp's buildings by owner: after that no capital would match
// camp + 1 here. Without a terrain record for the big city nothing changes.
void KVWCGame::DowngradeCampCapitals(int camp)
{
    const KVWCTerrain* substitute = GetTerrain(TERRAIN_BIG_CITY);
    if (substitute == nullptr) {
        return;
    }
    // The new owner is the side that acts: the acting camp, or the camp that took the capital
    // when the camp itself acts.
    int newOwner = -1;
    // With the rule option set to another value than 0, newOwner stays -1 and the building is
    // stored with owner 0, so it belongs to nobody. The same happens if neither candidate is a
    // camp other than the fallen one.
    const int acting = m_progress.actingCamp;
    if (GetRuleOption(RULE_CAPITAL_FALL_OWNER) == 0) {
        if (IsCamp(acting) && acting != camp) {
            newOwner = acting;
        } else if (IsCamp(GetDestroyingCamp()) && GetDestroyingCamp() != camp) {
            newOwner = GetDestroyingCamp();
        }
    }
    for (int i = 0; i < GetBuildingCount(); ++i) {
        KVWCBuilding& building = m_buildings[i];
        const KVWCTerrain* kind = building.GetKindRecord();
        if (building.owner != camp + 1 || kind == nullptr || kind->kind != TERRAIN_KIND_CAPITAL) {
            continue;
        }
        // The old kind is kept because building.kind is overwritten below, while the statistics
        // need both the old and the new kind.
        const int oldKind = building.kind;
        KVWCTerrainCell& cell = GetTerrainCell(building.column, building.row);
        cell.terrain = TERRAIN_BIG_CITY;
        cell.roadShape = substitute->durability;
        building.kind = TERRAIN_BIG_CITY;
        // Damage and capture durability are capped at the values of the new kind. With a valueA of
        // 50, a damage of 80 becomes 50 and a damage of 30 stays 30.
        building.damage = std::min(building.damage, substitute->valueA);
        building.captureDurability = std::min(building.captureDurability, substitute->valueC);
        building.owner = static_cast<uint8_t>(newOwner + 1);
        StatsMoveBuilding(building.owner, TERRAIN_BIG_CITY, camp + 1, true, oldKind);
        RemoveBuildingTroops(i);
        GetRepaintGrid().Set(building.column, building.row);
    }
}

// Callers downgrade the capitals first. From here on the camp's buildings change owner, the troops
// in and waiting at them are removed, and both of its troop arrays are emptied.
void KVWCGame::EliminateCamp(int camp)
{
    // One bit for each of the eight camps: camp 3 gives the mask 8. Clearing it in
    // sightSuppression drops the mark of the eliminated camp and keeps those of the others; troops
    // that have already acted are left as they are.
    const uint8_t bit = static_cast<uint8_t>(1u << camp);
    for (int other = 0; other < kCampCount; ++other) {
        if (!GetCamp(other).IsInPlay()) {
            continue;
        }
        for (int i = 0; i < GetTroopCount(other); ++i) {
            KVWCTroop& troop = GetTroop(other, i);
            if (troop.StandsOnMap() && !troop.HasFlag(TROOP_FLAG_ACTED)) {
                troop.sightSuppression = static_cast<uint8_t>(troop.sightSuppression & ~bit);
            }
        }
    }
    // Its buildings go to the camp holding its capital, else to the acting camp.
    int newOwner = 0;
    if (GetRuleOption(RULE_CAPITAL_FALL_OWNER) == 0) {
        const KVWCHexPos hq = GetCampHQPosition(camp);
        const KVWCBuilding* capital = GetCellBuilding(hq.column, hq.row);
        if (capital != nullptr) {
            newOwner = capital->owner;
        } else if (IsCamp(m_progress.actingCamp)) {
            newOwner = m_progress.actingCamp + 1;
        }
        // The fallen camp cannot inherit from itself. If it still owns the building at its
        // headquarters or is the acting camp, its buildings become neutral.
        if (newOwner == camp + 1) {
            newOwner = 0;
        }
    }
    for (int i = 0; i < GetBuildingCount(); ++i) {
        KVWCBuilding& building = m_buildings[i];
        if (building.owner != camp + 1) {
            continue;
        }
        building.owner = static_cast<uint8_t>(newOwner);
        StatsMoveBuilding(newOwner, building.kind, camp + 1, true, -1);
        // A neutral building gives nobody sight, and without a sight map there is nothing to mark.
        if (newOwner != 0 && m_sightMap != nullptr) {
            MarkBuildingSight(i);
        }
        RemoveBuildingTroops(i);
    }
    // A camp has two troop arrays, its own and the one at OWNER_SECOND + camp, and both have to
    // go.
    for (int owner : {camp, OWNER_SECOND + camp}) {
        for (int i = 0; i < GetTroopCount(owner); ++i) {
            const KVWCTroop& troop = GetTroop(owner, i);
            if (!troop.IsOnMap()) {
                continue;
            }
            // This has to come before the records are reset below, since it finds the place to
            // clear from the position and flags of the troop. Otherwise stack slots, carriers and
            // buildings would keep references to empty records.
            TakeTroopOffMap(owner, i);
            if (owner == camp) {
                const int event = m_events.FindByTroop(camp, i);
                if (event >= 0 && m_events.Get(event).trigger == 0) {
                    GetWindowRequests().ShowScenarioEvent(event);
                }
            }
        }
        // The whole array is reset, not just the entries up to the count, so nothing old remains
        // behind the new count of 0.
        std::fill_n(&GetTroop(owner, 0), kTroopArraySize, KVWCTroop{});
        SetTroopCount(owner, 0);
    }
    // Written last, so that the loop over the camps in play at the top still includes this camp's
    // own troops.
    GetCamp(camp).inPlay = 2;
}

// ---- Civilians -----------------------------------------------------------------------------------

int KVWCGame::RequiredCivilians(int camp) const
{
    const KVWCCamp& record = GetCamp(camp);
    int units = m_progress.civilianUnits[camp];
    if ((record.GetGoal(CAMP_GOAL_FLAGS) & CAMP_GOAL_SIDE8) != 0) {
        units += m_progress.civilianUnits[OWNER_CIVILIAN];
    }
    // The goal is a percentage, and adding 99 rounds the quotient up: 7 units at 50 percent give
    // (350 + 99) / 100 = 4, while 8 units give (400 + 99) / 100 = 4 as well.
    return (units * record.GetGoal(CAMP_GOAL_CIVILIANS) + 99) / 100;
}

// Reads the counters that DeliverCivilians raises by the members of a delivered troop. The
// civilians' own counter is added under the same goal flag as in RequiredCivilians, so that both
// sides of the comparison cover the same people.
int KVWCGame::DeliveredCivilians(int camp) const
{
    int units = m_progress.sideCounters72[camp];
    if ((GetCamp(camp).GetGoal(CAMP_GOAL_FLAGS) & CAMP_GOAL_SIDE8) != 0) {
        units += m_progress.sideCounters72[OWNER_CIVILIAN];
    }
    return units;
}

int KVWCGame::CarriedCivilians(int camp) const
{
    // Counts members, not troops, to match the unit of the delivery counters. A marked troop that
    // has lost members therefore lowers what the camp can still reach.
    const auto carried = [this](int side) {
        int units = 0;
        for (int i = 0; i < GetTroopCount(side); ++i) {
            const KVWCTroop& troop = GetTroop(side, i);
            if (troop.IsUsed() && (troop.civilianBits & TROOP_MARK_CIVILIANS) != 0) {
                units += troop.CountMembers();
            }
        }
        return units;
    };
    int units = carried(camp);
    if ((GetCamp(camp).GetGoal(CAMP_GOAL_FLAGS) & CAMP_GOAL_SIDE8) != 0) {
        units += carried(OWNER_CIVILIAN);
    }
    return units;
}

bool KVWCGame::CivilianGoalMet(int camp) const
{
    if (!IsCamp(camp) || GetCamp(camp).GetGoal(CAMP_GOAL_CIVILIANS) == 0) {
        return false;
    }
    const int delivered = DeliveredCivilians(camp);
    // At least one delivered civilian is needed, because a required number of 0 would otherwise be
    // met without any delivery.
    return delivered >= 1 && delivered >= RequiredCivilians(camp);
}

// Adds what has arrived to what is still under way and compares it with the required number. With
// 3 delivered, 2 under way and 6 required, 5 is too few and the goal is lost. A camp without a
// civilian goal gets true, so it cannot fail by it.
bool KVWCGame::CivilianGoalReachable(int camp) const
{
    if (camp == OWNER_CIVILIAN) {
        // The civilians' own troops count for the first camp whose goal counts them.
        for (int c = 0; c < kCampCount; ++c) {
            const KVWCCamp& record = GetCamp(c);
            if (record.GetGoal(CAMP_GOAL_CIVILIANS) != 0 &&
                (record.GetGoal(CAMP_GOAL_FLAGS) & CAMP_GOAL_SIDE8) != 0) {
                // The recursion goes one level deep, because c is a camp number and no longer
                // OWNER_CIVILIAN.
                return CivilianGoalReachable(c);
            }
        }
        return true;
    }
    if (!IsCamp(camp) || GetCamp(camp).GetGoal(CAMP_GOAL_CIVILIANS) == 0) {
        return true;
    }
    const int possible = DeliveredCivilians(camp) + CarriedCivilians(camp);
    return possible != 0 && possible >= RequiredCivilians(camp);
}

// Returns 1 if the troop was delivered and is gone, or 0 if it is unused, carries no civilian mark
// or is not on its destination hex. After a 1 the caller must not go on using the troop.
int KVWCGame::DeliverCivilians(int side, int index)
{
    KVWCTroop& troop = GetTroop(side, index);
    if (!troop.IsUsed() || (troop.civilianBits & TROOP_MARK_CIVILIANS) == 0 ||
        troop.column != troop.civilianColumn || troop.row != troop.civilianRow) {
        return 0;
    }
    // Members and selection are read now, since the troop is deleted at the end. Reachability is
    // also tested before the counter rises: at this point the troop counts as under way, and
    // counting it as delivered too would include it twice.
    const int members = troop.CountMembers();
    const bool selected = m_selection.active != 0 && m_selection.IsSelected(side, index);
    if (CivilianGoalReachable(side)) {
        KVWCWindowRequests& windows = GetWindowRequests();
        // Packs the index into the upper 16 bits and the side into the lower ones: index 5 of side
        // 2 gives 0x50002.
        const int32_t entry = (index << 16) | side;
        if (side == OWNER_CIVILIAN) {
            windows.ShowEventPopup(selected ? 4 : 2, {entry});
        } else if (IsHumanCamp(side)) {
            windows.ShowEventPopup(8, {entry});
        }
        const int event = m_events.FindByTroop(side, index);
        if (event >= 0 && m_events.Get(event).trigger == 1) {
            windows.ShowScenarioEvent(event);
        }
        // The selected troop brought them; without a selection the troop came by itself.
        const bool bySelected = m_selection.active != 0 && IsValidOwnerCode(m_selection.owner) &&
                                m_selection.index >= 0 && m_selection.index < kTroopArraySize;
        m_history->AddTransportDone(bySelected ? m_selection.owner : side,
                                    bySelected ? m_selection.index : index, side, index, members,
                                    troop.civilianColumn, troop.civilianRow);
    }
    // The counter, the flags and the delivery count change even if the goal can no longer be
    // reached; only the messages and the history entry depend on that.
    m_progress.sideCounters72[side] = static_cast<uint16_t>(m_progress.sideCounters72[side] + members);
    // If the troop carries others, they go with it in DeleteTroopRecursive. The extra flag makes
    // the next evaluation check for camps without troops and for unreachable civilian goals.
    SetVictoryFlags(troop.HasFlag(TROOP_FLAG_CARRYING)
                        ? VICTORY_CIVILIANS_DELIVERED | VICTORY_TROOP_DESTROYED
                        : VICTORY_CIVILIANS_DELIVERED);
    // EvaluateCampResults reads this count to postpone the elimination of a camp whose last troops
    // left by delivery.
    m_deliveryCounts[side] = static_cast<uint8_t>(m_deliveryCounts[side] + 1);
    TakeTroopOffMap(side, index);
    DeleteTroopRecursive(side, index);
    return 1;
}

// ---- The evaluation ------------------------------------------------------------------------------

void KVWCGame::EvaluateCampResults(int showWindows)
{
    KVWCWindowRequests& windows = GetWindowRequests();
    const auto show = [&](int camp, int picture) {
        if (showWindows == 1 && windows.IsMainWindowShown()) {
            windows.RunOnUiThread([&windows, camp, picture] {
                windows.ShowGameEndDialog(camp, picture);
            });
        }
    };
    const auto skipped = [this](int camp) { return !GetCamp(camp).IsInPlay(); };
    bool eliminated = false;
    uint8_t kind = 0;
    const auto eliminate = [&](int camp, uint16_t status, uint8_t how) {
        GetCamp(camp).status = status;
        EliminateCamp(camp);
        eliminated = true;
        kind = how;
    };

    // A camp that started with a capital and holds none any more is out.
    for (int camp = 0; camp < kCampCount; ++camp) {
        // The mask records which camps had a capital. A camp whose bit is 0 is not eliminated for
        // lacking one.
        if (skipped(camp) || ((m_progress.capitalMask >> camp) & 1) == 0 ||
            OwnsIntactCapital(camp)) {
            continue;
        }
        DowngradeCampCapitals(camp);
        GetCamp(camp).status = 111;
        show(camp, END_CAPITALS_LOST);
        // Setting the flag here makes the troop and civilian checks below run in the same call,
        // because an elimination also removes troops.
        SetVictoryFlags(VICTORY_TROOP_DESTROYED);
        eliminate(camp, 111, ELIMINATED_CAPITALS);
    }

    // A camp that once fielded troops and has none left, neither on the map nor under
    // production nor on their way, is out, unless it has delivered civilians and another camp
    // may yet win.
    std::vector<int> deferred;
    const auto outOfTroops = [&](int camp) {
        show(camp, END_TROOPS_LOST);
        DowngradeCampCapitals(camp);
        eliminate(camp, 112, ELIMINATED_TROOPS);
        SetVictoryFlags(VICTORY_MARKED_LOST);
    };
    if ((GetVictoryFlags() & VICTORY_TROOP_DESTROYED) != 0) {
        for (int camp = 0; camp < kCampCount; ++camp) {
            const KVWCCamp& record = GetCamp(camp);
            // A camp that has produced no units yet is spared, or it would be out before its first
            // troop.
            if (skipped(camp) || record.unitsProduced == 0 || CountReadyTroops(camp) != 0 ||
                CountSpentTroops(camp) != 0) {
                continue;
            }
            if (m_deliveryCounts[camp] != 0) {
                deferred.push_back(camp);
            } else {
                outOfTroops(camp);
            }
        }
    }

    int firstWinner = -1;
    if (!IsSimpleMode()) {
        if ((GetVictoryFlags() & VICTORY_TROOP_DESTROYED) != 0) {
            for (int camp = 0; camp < kCampCount; ++camp) {
                if (!skipped(camp) && GetCamp(camp).GetGoal(CAMP_GOAL_CIVILIANS) != 0 &&
                    !CivilianGoalReachable(camp)) {
                    DowngradeCampCapitals(camp);
                    eliminate(camp, 113, ELIMINATED_CIVILIANS);
                    show(camp, END_GOALS_UNREACHABLE);
                }
            }
        }
        firstWinner = FindGoalWinners(show);
    }

    if (firstWinner < 0) {
        // Without a goal winner the postponed camps fall after all. The camp is tested again
        // because the civilian check may have eliminated it in the meantime.
        for (int camp : deferred) {
            if (!skipped(camp)) {
                outOfTroops(camp);
            }
        }
    } else {
        int decider = -1;
        // The first camp in play with a winning status sets the result for all undecided ones. If
        // its status is 3, friendly camps also get 3 and the others 103.
        for (int camp = 0; camp < kCampCount && decider < 0; ++camp) {
            if (!skipped(camp) && HasWon(GetCamp(camp))) {
                decider = camp;
            }
        }
        if (decider >= 0) {
            const uint16_t won = GetCamp(decider).status;
            for (int camp = 0; camp < kCampCount; ++camp) {
                KVWCCamp& record = GetCamp(camp);
                if (camp != decider && !skipped(camp) && IsUndecided(record)) {
                    record.status =
                        static_cast<uint16_t>(IsFriendlyCamp(camp, decider) ? won : won + 100);
                }
            }
        }
        // The goals have decided the game, so DecideLastCamps must not replace these statuses with
        // 1.
        return;
    }
    if (eliminated) {
        DecideLastCamps(kind, show);
    }
}

void KVWCGame::DecideAtTurnLimit()
{
    int winner = -1;
    for (int camp = 0; camp < kCampCount; ++camp) {
        KVWCCamp& record = GetCamp(camp);
        if (!record.IsInPlay()) {
            continue;
        }
        // Result 1 becomes status 4, which HasWon accepts, and result 2 becomes 104. Other results
        // leave the status unchanged.
        if (record.GetTurnLimitResult() == 1) {
            record.status = 4;
        } else if (record.GetTurnLimitResult() == 2) {
            record.status = 104;
        }
    }
    const int acting = m_progress.actingCamp;
    if (IsCamp(acting) && GetCamp(acting).IsInPlay() && HasWon(GetCamp(acting))) {
        winner = acting;
    }
    for (int camp = 0; camp < kCampCount && winner < 0; ++camp) {
        if (GetCamp(camp).IsInPlay() && HasWon(GetCamp(camp))) {
            winner = camp;
        }
    }
    if (winner >= 0) {
        m_progress.resultByte = kWonByGoals; // the turn limit was its victory condition
    }
    KVWCWindowRequests& windows = GetWindowRequests();
    if (!windows.IsMainWindowShown()) {
        return;
    }
    const int viewing = m_progress.displayedCamp;
    // With no winner, the dialog goes to the camp on display, or is left out if that is no camp.
    const int shown = winner >= 0 ? winner : (IsCamp(viewing) ? viewing : -1);
    if (shown >= 0) {
        const int picture = winner >= 0 ? END_VICTORY : END_GOALS_UNREACHABLE;
        windows.RunOnUiThread(
            [&windows, shown, picture] { windows.ShowGameEndDialog(shown, picture); });
    }
}

// Works in two passes: first the state of up to three goals is found for each camp, then winners
// are chosen in turn order. Returns the first winner or -1, and only that one gets the dialog;
// further winners just receive the status.
int KVWCGame::FindGoalWinners(const std::function<void(int, int)>& show)
{
    int goals[kCampCount][3] = {};
    const int labels = KVWCMapLabelTable::kCapacity;
    for (int camp = 0; camp < kCampCount; ++camp) {
        const KVWCCamp& record = GetCamp(camp);
        if (!record.IsInPlay() || (record.GetGoal(CAMP_GOAL_FLAGS) & CAMP_GOAL_ACTIVE) == 0) {
            continue;
        }
        int* goal = goals[camp];
        goal[0] = record.GetGoal(CAMP_GOAL_LABELS) != 0 ? GOAL_OPEN : GOAL_NONE;
        goal[1] = record.GetGoal(CAMP_GOAL_PROTECTED) != 0 ? GOAL_OPEN : GOAL_NONE;
        goal[2] = record.GetGoal(CAMP_GOAL_CIVILIANS) != 0 ? GOAL_OPEN : GOAL_NONE;
        if (goal[2] == GOAL_OPEN && CivilianGoalMet(camp)) {
            goal[2] = GOAL_MET;
        }
        if (goal[0] == GOAL_OPEN) {
            const int which = record.GetGoal(CAMP_GOAL_LABELS);
            bool allHeld = true;
            bool oneTaken = false;
            for (int i = 0; i < labels; ++i) {
                const KVWCMapLabel& label = m_labels.Get(i);
                if (label.text[0] == 0 || label.victoryTarget == 0) {
                    continue;
                }
                const KVWCBuilding* building = GetCellBuilding(label.column, label.row);
                if (building == nullptr) {
                    continue;
                }
                // Buildings of friendly camps count as held, neutral ones do not. For the other
                // variant the camp must own the building itself and not have been its original
                // owner.
                if (building->owner == 0 || !IsFriendlyCamp(camp, building->owner - 1)) {
                    allHeld = false;
                }
                if (building->owner == camp + 1 && building->originalOwner != camp + 1) {
                    oneTaken = true;
                }
            }
            if ((which == 1 && allHeld) || (which == 2 && oneTaken)) {
                goal[0] = GOAL_MET;
            }
        }
        if (goal[1] == GOAL_OPEN) {
            const int which = record.GetGoal(CAMP_GOAL_PROTECTED);
            bool anyLost = false;
            bool allLost = true;
            for (int enemy = 0; enemy < kCampCount; ++enemy) {
                if (enemy == camp || IsFriendlyCamp(camp, enemy)) {
                    continue;
                }
                // Compares the protected troops left with the recorded number. For an enemy that
                // goes from 3 to 1, anyLost becomes true and allLost false; at 0 it no longer
                // stands in the way of allLost.
                const int now = CountProtectedTroops(enemy);
                const int before = m_progress.protectedTroops[enemy];
                anyLost = anyLost || now < before;
                allLost = allLost && !(before > 0 && now > 0);
            }
            if ((which == 2 && anyLost) || (which == 1 && allLost)) {
                goal[1] = GOAL_MET;
            }
        }
    }

    // The acting camp first, then the others in camp order.
    const int acting = IsCamp(m_progress.actingCamp) ? m_progress.actingCamp : 0;
    // Camp 0 takes the place the acting camp leaves free: with camp 3 acting the order is 3, 1, 2,
    // 0, 4, 5, 6, 7, so no camp appears twice.
    int order[kCampCount] = {acting, 1, 2, 3, 4, 5, 6, 7};
    if (acting != 0) {
        order[acting] = 0;
    }
    int first = -1;
    int previous = -1;
    for (int camp : order) {
        const int* goal = goals[camp];
        bool open = false;
        bool met = false;
        for (int g = 0; g < 3; ++g) {
            open = open || goal[g] == GOAL_OPEN;
            met = met || goal[g] == GOAL_MET;
        }
        // All goals the camp has must be met, and there must be at least one. Once a winner is
        // found, a later camp wins only if it is friendly with the previous winner, so the order
        // decides between enemies.
        if (open || !met || (previous >= 0 && !IsFriendlyCamp(camp, previous))) {
            continue;
        }
        GetCamp(camp).status = kWonByGoals;
        m_progress.resultByte = kWonByGoals;
        if (first < 0) {
            first = camp;
            show(camp, END_VICTORY);
        }
        previous = camp;
    }
    return first;
}

// The camps still in play win together with status 1 if they are all friendly with the first of
// them. Otherwise the camps play on, but the result byte is set when persons take part and none of
// them is in play any more.
void KVWCGame::DecideLastCamps(uint8_t kind, const std::function<void(int, int)>& show)
{
    int first = -1;
    bool othersFriendly = true;
    for (int camp = 0; camp < kCampCount; ++camp) {
        if (!GetCamp(camp).IsInPlay()) {
            continue;
        }
        if (first < 0) {
            first = camp;
        } else if (!IsFriendlyCamp(camp, first)) {
            othersFriendly = false;
        }
    }
    if (!othersFriendly) {
        bool personsTakePart = false;
        bool personInPlay = false;
        for (int camp = 0; camp < kCampCount; ++camp) {
            const KVWCCamp& record = GetCamp(camp);
            personsTakePart = personsTakePart || record.participation == PARTICIPATION_PERSON;
            personInPlay = personInPlay ||
                           (record.participation == PARTICIPATION_PERSON && record.IsInPlay());
        }
        if (personsTakePart && !personInPlay) {
            m_progress.resultByte = kind;
        }
        return;
    }
    for (int camp = 0; camp < kCampCount; ++camp) {
        if (GetCamp(camp).IsInPlay()) {
            GetCamp(camp).status = 1;
        }
    }
    m_progress.resultByte = kind;
    // The comparison is by value, and ELIMINATED_CIVILIANS is also 3, so of the elimination kinds
    // this one leads to the victory dialog. The statuses were set just above, which is why HasWon
    // already finds the survivors.
    if (m_progress.resultByte == kWonByGoals) {
        const int acting = m_progress.actingCamp;
        int shown = IsCamp(acting) && HasWon(GetCamp(acting)) ? acting : -1;
        for (int camp = 0; camp < kCampCount && shown < 0; ++camp) {
            if (GetCamp(camp).IsInPlay() && HasWon(GetCamp(camp))) {
                shown = camp;
            }
        }
        if (shown >= 0) {
            show(shown, END_VICTORY);
        }
    }
}
