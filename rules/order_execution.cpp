/// @file
/// Orders: a troop moves hex by hex along its path, meeting territory borders, troops it may
/// only pass, mines, interceptors and zones of control, then ends its move (leaving a building
/// or carrier, an ambush, fuel) and carries out its command. The troop is the selection's.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "ai/attack_evaluation.h"
#include "ai/target_scanners.h"
#include "data/hex.h"
#include "game/game.h"
#include "game/history.h"
#include "game/map_bit_grid.h"
#include "rules/combat.h"
#include "rules/command_codes.h"
#include "rules/game_thread.h"
#include "rules/order_params.h"
#include "rules/route_search.h"
#include "rules/troop_action.h"
#include "rules/weapon_ranges.h"
#include "rules/window_requests.h"

namespace {

/// Members a mine hits at most.
constexpr int kMineHits = 10;
/// Event popups of the moves.
constexpr int kPopupCrash = 0;
constexpr int kPopupAmbush = 6;
constexpr int kPopupTerritoryPact = 13;
constexpr int kPopupLandMine = 15;
constexpr int kPopupSeaMine = 16;
/// Mark kinds of the moving troop (on the map and in the missile phase) and of the planned path.
constexpr int kMarkTroop = 16;
constexpr int kMarkMoving = 32;
constexpr int kMarkMissile = 128;
constexpr int kMarkPath = 512;
/// Shortest time a step of a move is shown.
constexpr DWORD kStepMilliseconds = 20;
/// Destroyed troops and interceptions mark their hexes for the route search.
constexpr bool kDestroyedMarks = true;
/// A move's animation starts at its first step, leaving out the hex it starts from.
constexpr bool kAnimateFromSecondStep = true;

/// The commands that act from the troop's own stack slot once it has arrived.
bool IsSlotCommand(int code)
{
    switch (code) {
    // CMD_NONE, CMD_AIRBORNE and CMD_ROAD are listed for the stack slot alone; DispatchCommand
    // does nothing for them.
    case CMD_NONE:
    case CMD_ATTACK:
    case CMD_SHOOT:
    case CMD_CAPTURE:
    case CMD_DESTROY:
    case CMD_JAMMING:
    case CMD_REPAIR:
    case CMD_REINFORCE:
    case CMD_MERGE:
    case CMD_SPLIT:
    case CMD_AIRBORNE:
    case CMD_BRIDGE:
    case CMD_PILLBOX:
    case CMD_ROAD:
    case CMD_CIVILIANS_IN:
    case CMD_CIVILIANS_OUT:
    case CMD_SELF_DESTRUCT:
    case CMD_MINE_REMOVAL:
    case CMD_MINESWEEP:
        return true;
    default:
        return false;
    }
}

/// The weapon's movement sound.
int MoveSoundOf(const KVWCWeapon* weapon)
{
    // Shifted by two, so a value312 of 3 gives sound 5; a troop without a weapon gets 0.
    return weapon != nullptr ? weapon->value312 + 2 : 0;
}

} // namespace

// ---- Order entry ------------------------------------------------------------------------------

void KVWCGame::IssueTroopOrder(int column, int row, int code, int32_t param1, int32_t param2,
                               bool pathGiven, bool afterMove)
{
    KVWCRouteSearch::SettleWaiting(); // before the game changes under them
    std::vector<KVWCHexPos> path;
    // A given path is the target hex alone, taken as one step. Otherwise the order is dropped if
    // no path can be built.
    if (pathGiven) {
        path.push_back(KVWCHexPos{column, row});
    } else if (!GetOrderPath(path, column, row)) {
        return;
    }
    if (!path.empty()) {
        const KVWCHexPos& last = path.back();
        // The planning mark on the target is removed before the animation sets its own marks.
        ClearCellMark(last.column, last.row, kMarkMoving);
        GetWindowRequests().RedrawHexNow(last.column, last.row);
    }
    ExecuteTroopCommand(path, column, row, code, param1, param2, afterMove);
}

// ---- The move ---------------------------------------------------------------------------------

void KVWCGame::ExecuteTroopCommand(const std::vector<KVWCHexPos>& path, int column, int row,
                                   int code, int32_t param1, int32_t param2, bool afterMove)
{
    KVWCRouteSearch::SettleWaiting(); // before the game changes under them
    // The order state starts afresh, but the list of interceptors belongs to the phase and is
    // carried over; losing it would let the same troop intercept again on the next order.
    const std::vector<int32_t> interceptors = std::move(m_order.interceptors);
    m_order = OrderState{};
    m_order.interceptors = interceptors;

    const int owner = m_selection.owner;
    const int index = m_selection.index;
    if (!IsValidOwnerCode(owner) || index < 0 || index >= kTroopArraySize) {
        return;
    }
    KVWCTroop& troop = GetTroop(owner, index);
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr) {
        return;
    }
    const int camp = OwnerCamp(owner);
    const int layer = weapon->GetDomain();

    // Commands that need no move end here, before a slot, sight or fuel is touched.
    if (RunCommandInPlace(path, code, param1, param2)) {
        return;
    }

    const KVWCHexPos start{troop.column, troop.row};
    // The list starts with the hex the troop leaves, so its size is one more than the number of
    // steps walked.
    std::vector<KVWCHexPos> moved{start};
    size_t animatedFrom = 0; // the part of the moved list already shown
    // The last hex not held by another troop in this layer, and so the place where the troop can
    // be left if the move breaks off.
    KVWCHexPos stoppable = start;
    // Counts the occupied hexes walked since the last stoppable one; that many are cut off the end
    // of the move.
    int passing = 0;
    KVWCHexPos blockedPass{-1, -1};
    std::vector<int> territories;
    bool reachedEnd = true;

    // The troop stands where the move has brought it for the tests of each hex.
    auto standOn = [&](const KVWCHexPos& hex) {
        troop.column = static_cast<uint8_t>(hex.column);
        troop.row = static_cast<uint8_t>(hex.row);
    };
    auto showMoved = [&]() {
        // Shows only steps not yet shown. With four entries and animatedFrom 0, entries 0 to 3 are
        // shown and animatedFrom becomes 3; two more steps later, entries 3 to 5 follow. The
        // shared entry matters because the animation leaves out its first hex.
        if (moved.size() > animatedFrom + 1) {
            std::vector<KVWCHexPos> part(moved.begin() + static_cast<long>(animatedFrom),
                                         moved.end());
            AnimateVisibleMove(part, MoveSoundOf(weapon), code);
            animatedFrom = moved.size() - 1;
        }
    };
    auto hitMine = [&](const KVWCHexPos& hex) {
        // The troop is set on a hex it may occupy, and the move so far is shown, before the popup
        // and the blast.
        standOn(stoppable);
        showMoved();
        if (IsCamp(camp) && IsHumanCamp(camp)) {
            const int kind =
                GetTerrainCell(hex.column, hex.row).mineKind == 1 ? kPopupLandMine : kPopupSeaMine;
            GetWindowRequests().ShowEventPopup(kind, {PackTroop(owner, index)});
        }
        TriggerMine(hex.column, hex.row, owner, index, kMineHits);
        GetRepaintGrid().Set(hex.column, hex.row);
    };
    // True when the troop was destroyed by its interceptors.
    auto intercept = [&](const KVWCHexPos& hex) {
        // Interceptors are collected and fought from the stoppable hex, which lies behind the
        // tested hex when that one is occupied.
        standOn(stoppable);
        std::vector<int32_t> found;
        if (CollectInterceptorsOf(owner, index, found)) {
            showMoved();
            // The command code is passed on as the mode, so code 1 refreshes the order's
            // engagement after each interception.
            RunInterceptions(owner, index, code, found);
            if (IsTroopGone(troop)) {
                // Keeps FinishTroopOrder from carrying out the command and records where the move
                // ended.
                m_order.stopped = 1;
                m_order.stopHex = hex;
                return true;
            }
        }
        GetRepaintGrid().Set(hex.column, hex.row);
        return false;
    };

    for (size_t i = 0; i < path.size(); ++i) {
        const KVWCHexPos& hex = path[i];
        const KVWCHexPos previous = moved.back();
        // Added before the tests, so a mine or an interception on this hex is shown with the step
        // that led to it.
        moved.push_back(hex);
        // A repeated hex is no border crossing. The pact breaks at once, so the following tests
        // already see the new relation, while the popup waits for the end of the order.
        if (!(hex == previous) &&
            CrossesTerritoryBorder(hex.column, hex.row, previous.column, previous.row, camp)) {
            const int territory = GetTerrainCell(hex.column, hex.row).territory - 1;
            if (IsCamp(territory)) {
                BreakPact(camp, territory);
                territories.push_back(territory);
            }
        }
        if (IsSlotOtherTroop(hex.column, hex.row, layer, owner, index)) {
            ++passing;
        } else {
            stoppable = hex;
            passing = 0;
        }
        // Mines come before interceptors and zones of control, and a mine ends the move even if
        // the troop survives.
        if (HasMineForTroop(hex.column, hex.row, owner, index)) {
            hitMine(hex);
            reachedEnd = false;
            break;
        }
        // The interception test reads the troop's position, so it must stand on this hex even
        // where it could not stop.
        standOn(hex);
        if (GetRuleOption(RULE_INTERCEPT) != 0 &&
            IsInterceptedAt(hex.column, hex.row, owner, index) && intercept(hex)) {
            reachedEnd = false;
            break;
        }
        // A zone of control stops the troop on the hex it has entered, not before it.
        if (!CanPassHexFor(owner, index, hex.column, hex.row)) {
            if (passing == 1) {
                blockedPass = hex;
            }
            // Being held on the last hex still counts as arriving: held at the third of three
            // hexes is true, at the third of five false.
            reachedEnd = i + 1 == path.size();
            break;
        }
    }

    // A troop that acts from inside a building or carrier meets what waits on its own hex.
    if (path.empty() && (troop.flags & (TROOP_FLAG_CARRIED | TROOP_FLAG_STORED)) != 0) {
        // Loading into a carrier that shares the same outermost carrier never brings the troop
        // outside, so it meets neither mines nor interceptors.
        bool sameCarrier = false;
        if (code == CMD_LOAD && troop.HasFlag(TROOP_FLAG_CARRIED) && IsValidOwnerCode(param1) &&
            param2 >= 0 && param2 < kTroopArraySize) {
            sameCarrier =
                &troop.GetOutermostCarrier() == &GetTroop(param1, param2).GetOutermostCarrier();
        }
        if (!sameCarrier) {
            if (HasMineForTroop(start.column, start.row, owner, index)) {
                hitMine(start);
            }
            // The mine may have destroyed the troop just before.
            if (!IsTroopGone(troop) && GetRuleOption(RULE_INTERCEPT) != 0 &&
                IsInterceptedAt(start.column, start.row, owner, index)) {
                intercept(start);
            }
        }
    }

    // Where the move ends: stow, load and exchange end on their target, every other command on
    // the last hex the troop may stop on.
    KVWCHexPos final = stoppable;
    // These targets are a building or a carrier, so the hex may be occupied by another troop and
    // the stoppable hex does not apply.
    if ((code == CMD_STOW || code == CMD_LOAD || code == CMD_WEAPON_EXCHANGE) && reachedEnd &&
        !path.empty()) {
        final = KVWCHexPos{column, row};
    } else {
        // Cuts off the occupied tail but keeps the start. For a path of free, occupied, occupied,
        // moved holds four entries and passing is 2, which leaves the start and the first step.
        moved.resize(moved.size() - std::min<size_t>(passing, moved.size() - 1));
    }
    standOn(final);

    if (moved.size() > animatedFrom + 1) {
        showMoved();
    } else if (moved.size() == 1 && path.empty() && settings.playSe != 0) {
        GetWindowRequests().PlaySound(MoveSoundOf(weapon));
    }

    // The bookkeeping runs with the troop on its starting hex.
    standOn(start);
    // A troop that lost all members on the way cannot be ambushed.
    if (troop.CountMembers() > 0) {
        CheckAmbush(final.column, final.row);
        if (code == CMD_SPLIT && m_order.ambushPending == 0) {
            const KVWCHexPos split = UnpackHex(param1);
            // The hex of the new troop is tested too, but only if the first hex gave no ambush,
            // since CheckAmbush resets both flags each time.
            CheckAmbush(split.column, split.row);
            if (m_order.ambushPending != 0) {
                m_order.ambushAfterSplit = 1;
                // Left pending, the ambush would be fought in FinishTroopOrder and stop the split
                // itself.
                m_order.ambushPending = 0;
            }
        }
    }
    // A carried or stored troop does not hold the slot, which may name another troop, so it is
    // emptied only if it is this one's.
    if (IsSlotTroop(start.column, start.row, layer, owner, index)) {
        SetStackSlot(start.column, start.row, layer, 0, 0);
    }
    int moveCost = 0;
    if (!(final == start) || moved.size() > 1) {
        for (size_t i = 0; i < moved.size(); ++i) {
            // Every hex of the way, the start included, is marked for sight, not just the last.
            MarkTroopSight(moved[i].column, moved[i].row, owner, index, true);
            if (i > 0) {
                // The starting hex costs nothing: steps of 1, 2 and 2 make 5.
                moveCost += GetMoveCost(moved[i].column, moved[i].row, weapon->moveType);
            }
        }
        if (code == CMD_ROAD) {
            // AnimateVisibleMove also lays the road along the parts it shows. This pass covers the
            // final list, and roadChanged gathers the result of both, so the road is finished and
            // recorded once.
            LayRoadAlong(moved);
            if (m_order.roadChanged != 0) {
                FinishRoadOrder(start);
            }
        }
    }
    standOn(final);

    // A computer camp's troop that ends without a command looks for a target from its final hex,
    // which is why standOn comes first.
    if (code == CMD_NONE && afterMove && IsCamp(camp) && !IsHumanCamp(camp)) {
        AttackAfterMove(code, param1, param2);
    }
    // Gets both the start and the ordered hex; comparing them with the troop's place tells whether
    // it left and whether it arrived.
    FinishTroopOrder(start.column, start.row, column, row, code, param1, param2, moveCost);
    // Shown once the order is complete, in the order in which the borders were crossed.
    for (int territory : territories) {
        GetWindowRequests().ShowEventPopup(kPopupTerritoryPact, {camp, territory});
    }
    (void)blockedPass; // the computer player's zone scan has no service yet
}

// Scores each target the scanner finds from the troop's present hex and turns the best into an
// attack, by changing the caller's code and parameters and filling m_engagement. If no target
// qualifies, all of them stay as they were.
void KVWCGame::AttackAfterMove(int& code, int32_t& param1, int32_t& param2)
{
    const int owner = m_selection.owner;
    const int index = m_selection.index;
    const KVWCTroop& troop = GetTroop(owner, index);
    const int camp = OwnerCamp(owner);
    KVWCAttackTargetScanner scanner(owner, index, troop.column, troop.row, true);
    scanner.Run();
    const int ownTroops = CountCampTroops(camp);
    int bestScore = -100000;
    int bestSlot = -1;
    KVWCTroopRef best{-1, -1};
    for (const KVWCTroopRef& target : scanner.GetTargets()) {
        const int targetCamp = OwnerCamp(target.owner);
        const int theirTroops = CountCampTroops(targetCamp);
        // A camp with more troops accepts worse exchanges: 30 against 10 gives -3. With equal or
        // fewer troops the threshold is 0, and the test for zero guards the division.
        const int threshold =
            theirTroops < ownTroops && theirTroops > 0 ? -(ownTroops / theirTroops) : 0;
        const KVWCTroop& defender = GetTroop(target.owner, target.index);
        const int distance = HexDistance(troop.column, troop.row, defender.column, defender.row);
        const KVWCAttackEvaluation value =
            EvaluateAttackTarget(owner, index, target.owner, target.index, distance);
        // A value other than zero passes whatever its second value is; the threshold decides only
        // when it is zero. A negative slot means there is nothing to fire with.
        if ((value.value == 0 && value.secondValue < threshold) || value.slot < 0) {
            continue;
        }
        const KVWCWeapon* weapon = troop.GetWeapon();
        // Under this rule an area weapon is left out as soon as one troop is counted beside the
        // defender.
        if (GetRuleOption(RULE_FRIENDLY_FIRE_DAMAGE) != 0 && weapon != nullptr &&
            (weapon->GetSlotArmamentFlags(value.slot) & ARMAMENT_FLAG_AREA) != 0 &&
            CountAdjacentOfLayer(defender.column, defender.row, targetCamp,
                                 GetTroopLayer(target.owner, target.index)) >= 1) {
            continue;
        }
        // One point of value outweighs 99 of bonus: value 3, bonus 20 and penalty 50 make 270.
        const int score = value.bonus + value.value * 100 - value.penalty;
        // On equal scores the target found first stays.
        if (score > bestScore) {
            bestScore = score;
            best = target;
            bestSlot = value.slot;
        }
    }
    if (best.owner < 0) {
        return;
    }
    code = CMD_ATTACK;
    param1 = PackTroop(best.owner, best.index);
    param2 = bestSlot;
    m_engagement.SetAttacker(owner, index, troop.column, troop.row, 0);
    m_engagement.SetDefender(best.owner, best.index);
    m_engagement.ChooseWeapons();
    // ChooseWeapons makes its own choice, so the slot that was scored is put in after it and
    // before the forecast.
    m_engagement.sides[0].slot = static_cast<int16_t>(bestSlot);
    m_engagement.Predict();
}

// ---- The end of the move ----------------------------------------------------------------------

void KVWCGame::FinishTroopOrder(int startColumn, int startRow, int column, int row, int code,
                                int32_t param1, int32_t param2, int moveCost)
{
    const int owner = m_selection.owner;
    const int index = m_selection.index;
    KVWCTroop& troop = GetTroop(owner, index);
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr) {
        return;
    }
    const int camp = OwnerCamp(owner);
    const int layer = weapon->GetDomain();
    m_order.attackResult = -1;
    // Done first, so that the cargo is at the new place before a fight or a crash can involve it.
    troop.MoveCargoWithCarrier(camp);

    const bool onStart = troop.column == startColumn && troop.row == startRow;
    const bool onTarget = troop.column == column && troop.row == row;
    const bool carried = troop.HasFlag(TROOP_FLAG_CARRIED);
    const bool stored = troop.HasFlag(TROOP_FLAG_STORED);
    if (troop.CountMembers() > 0 && (carried || stored)) {
        // Having moved away always means leaving. On the spot, with the hex free of other troops,
        // a carried troop leaves to be stowed, a stored one leaves to be loaded, and a carried one
        // leaves for a different carrier.
        bool leaves = !onStart;
        if (onStart && onTarget &&
            !IsSlotOtherTroop(troop.column, troop.row, layer, owner, index)) {
            const KVWCTroop* carrier = troop.GetCarrier();
            const bool otherCarrier = carrier != nullptr && IsValidOwnerCode(param1) &&
                                      param2 >= 0 && param2 < kTroopArraySize &&
                                      carrier != &GetTroop(param1, param2);
            leaves = (code == CMD_STOW && carried) ||
                     (code == CMD_LOAD && (stored || (carried && otherCarrier)));
        }
        if (leaves) {
            if (stored) {
                // The building is looked up on the starting hex, because the troop already stands
                // on its final one.
                const int building = GetOccupancyCell(startColumn, startRow).building - 1;
                troop.Unstow(0);
                if (building >= 0 && building < GetBuildingCount()) {
                    m_buildings[building].RemoveStationed(camp, index);
                }
                // A troop that goes straight back into a building does not come into the open, so
                // it gets no new sight. The same holds below for loading.
                if (code != CMD_STOW) {
                    MarkTroopSight(troop.column, troop.row, owner, index, true);
                }
            } else {
                // Carrier camp and index are stored plus one and 0 means none, so a stored 1 and 5
                // stand for camp 0, index 4.
                if (troop.carrierCamp >= 1 && troop.carrierIndex >= 1) {
                    GetTroop(troop.carrierCamp - 1, troop.carrierIndex - 1)
                        .UnloadTroop(camp, index);
                }
                // Both sides of the link must go: the carrier's entry above, and the troop's flag
                // and carrier fields here.
                troop.flags = static_cast<uint16_t>(troop.flags & ~TROOP_FLAG_CARRIED);
                troop.carrierCamp = 0;
                troop.carrierIndex = 0;
                if (code != CMD_LOAD) {
                    MarkTroopSight(troop.column, troop.row, owner, index, true);
                }
            }
        }
    }

    const bool ambushed = m_order.ambushPending != 0;
    if (ambushed) {
        const KVWCTroop& ambusher = GetTroop(m_order.ambusherOwner, m_order.ambusherIndex);
        // This overwrites the order's own engagement, which does no harm because an ambushed troop
        // does not carry out its command.
        m_engagement.SetAttacker(m_order.ambusherOwner, m_order.ambusherIndex, ambusher.column,
                                 ambusher.row, 0);
        m_engagement.SetDefender(owner, index);
        m_engagement.ChooseWeapons();
        m_engagement.Predict();
        if (IsCamp(camp) && IsHumanCamp(camp)) {
            GetWindowRequests().ShowEventPopup(
                kPopupAmbush, {PackTroop(m_order.ambusherOwner, m_order.ambusherIndex)});
        }
        ResolveCombat();
        if (troop.CountMembers() == 0 && kDestroyedMarks && IsOnMap(troop.column, troop.row)) {
            // Notes the loss on the hex with the bit of the troop's layer: layer 1 adds 2.
            KVWCTerrainCell& cell = GetTerrainCell(troop.column, troop.row);
            cell.deployMark2 = static_cast<uint8_t>(cell.deployMark2 | (1u << layer));
        }
    }

    // Fuel: a long move costs double, aircraft pay at least a share of their move.
    if (moveCost == -1) {
        const int distance = m_selection.routeSearch != nullptr
                                 ? m_selection.routeSearch->GetDistance(troop.column, troop.row)
                                 : 0;
        // A cost of -1 asks for it to be taken from the route search; a negative distance counts
        // as 0, and the last way point's cost is added.
        moveCost = std::max(distance, 0) +
                   (m_selection.wayPoints.empty() ? 0 : m_selection.wayPoints.back().cost);
    }
    // The grade of the troop's pack is the cost it can pay singly. With grade 4, a move of 4 costs
    // 4 and a move of 5 costs 10. A pack out of range gives 0, so any move is doubled.
    const int threshold = troop.pack < kWeaponPackCount ? weapon->packs[troop.pack].grade : 0;
    bool fuelDoubled = false;
    if (moveCost > threshold) {
        fuelDoubled = true;
        moveCost *= 2;
    }
    const KVWCBuilding* building = GetCellBuilding(troop.column, troop.row);
    const bool refuelled =
        building != nullptr && building->CanProduce(camp, weapon->GetUnitClass());
    // The minimum is waived over a building that can produce this class for the camp, and inside a
    // carrier or building.
    if (weapon->GetMoveGroup() == 0 && !refuelled &&
        (troop.flags & (TROOP_FLAG_CARRIED | TROOP_FLAG_STORED)) == 0) {
        moveCost = std::max(moveCost, FuelUsePerTurn(troop));
    }
    const int fuelBefore = troop.fuel;
    // The difference is taken as a signed number and held at 0; fuel 3 less cost 5 would otherwise
    // wrap round to a huge amount in the 16-bit field.
    troop.fuel = static_cast<uint16_t>(std::max(0, troop.fuel - moveCost));

    int splitOff = -1;
    // Read after the leaving step above, so a troop that has just come out counts as outside.
    const bool inside = (troop.flags & TROOP_FLAGS_NOT_ON_MAP) != 0;
    // The command needs a living troop that was neither ambushed nor stopped and stands on the
    // ordered hex. If one of these fails, the troop merely takes its slot.
    if (troop.CountMembers() > 0 && !ambushed && m_order.stopped == 0 && onTarget) {
        if (IsSlotCommand(code)) {
            if (!inside) {
                m_order.lastCode = code;
                // The slot is taken before the command runs, since its effect works from the stack
                // and may remove or change the troop.
                SetStackSlot(troop.column, troop.row, layer, EncodeStoredOwner(owner), index);
                splitOff = DispatchCommand(code, param1, param2, fuelDoubled, moveCost);
            }
        } else if (code == CMD_STOW || code == CMD_LOAD || code == CMD_WEAPON_EXCHANGE) {
            // These commands end inside a building or carrier, so no slot is taken beforehand.
            DispatchCommand(code, param1, param2, fuelDoubled, moveCost);
        } else if (!inside) {
            SetStackSlot(troop.column, troop.row, layer, EncodeStoredOwner(owner), index);
        }
    } else if (!inside && troop.IsUsed()) {
        SetStackSlot(troop.column, troop.row, layer, EncodeStoredOwner(owner), index);
    }

    if (troop.CountMembers() > 0) {
        troop.SetMoved();
    }
    // Recorded only on the order that used up the last fuel, since fuelBefore must be above 0.
    // Move group 0 is left to CrashWithoutFuel.
    if (troop.IsUsed() && weapon->GetMoveGroup() != 0 && troop.CountMembers() > 0 &&
        fuelBefore > 0 && troop.fuel == 0) {
        GetHistory().AddFuelEmpty(owner, index);
    }
    // The crash comes first; if it frees the record, EndTroopAfterOrder sees an unused one and
    // returns.
    CrashWithoutFuel(owner, index);
    EndTroopAfterOrder(owner, index);
    // The split-off troop has its own record and can be out of fuel or empty as well, so it goes
    // through the same two steps.
    if (splitOff >= 0) {
        CrashWithoutFuel(owner, splitOff);
        EndTroopAfterOrder(owner, splitOff);
    }
    GetRepaintGrid().SetAll();
}

// Removes a troop of move group 0 that has no fuel left in the open. Troops carried, stored or
// over a building that can produce them are spared, as are those without members, which
// EndTroopAfterOrder removes.
void KVWCGame::CrashWithoutFuel(int owner, int index)
{
    KVWCTroop& troop = GetTroop(owner, index);
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (!troop.IsUsed() || weapon == nullptr || weapon->GetMoveGroup() != 0 ||
        troop.CountMembers() == 0 || troop.fuel != 0 ||
        (troop.flags & (TROOP_FLAG_CARRIED | TROOP_FLAG_STORED)) != 0) {
        return;
    }
    const KVWCBuilding* building = GetCellBuilding(troop.column, troop.row);
    const int camp = OwnerCamp(owner);
    if (building != nullptr && building->CanProduce(camp, weapon->GetUnitClass())) {
        return; // refuelled where it landed
    }
    GetHistory().AddOutOfFuel(owner, index);
    if (IsCamp(camp) && IsHumanCamp(camp)) {
        GetWindowRequests().ShowEventPopup(kPopupCrash, {PackTroop(owner, index)});
    }
    const int layer = weapon->GetDomain();
    // The slot is emptied before the record goes, or the stack would still name a removed troop.
    if (IsSlotTroop(troop.column, troop.row, layer, owner, index)) {
        SetStackSlot(troop.column, troop.row, layer, 0, 0);
    }
    RemoveTroop(owner, index, false);
}

// Settles the record after an order: survivors bring their cargo along, and a troop without
// members leaves its slot and is removed. An unused record is ignored, so it may follow a crash.
void KVWCGame::EndTroopAfterOrder(int owner, int index)
{
    KVWCTroop& troop = GetTroop(owner, index);
    if (!troop.IsUsed()) {
        return;
    }
    if (troop.CountMembers() > 0) {
        if (troop.HasFlag(TROOP_FLAG_CARRYING)) {
            troop.MoveCargoWithCarrier(OwnerCamp(owner));
            // Sight is marked again once the cargo stands on the carrier's hex.
            MarkTroopSight(troop.column, troop.row, owner, index, true);
        }
        return;
    }
    const int layer = GetTroopLayer(owner, index);
    if (IsSlotTroop(troop.column, troop.row, layer, owner, index)) {
        SetStackSlot(troop.column, troop.row, layer, 0, 0);
    }
    RemoveTroop(owner, index, false);
}

// ---- Moves of the computer player and of missiles ----------------------------------------------

void KVWCGame::MoveAlongRoute(int column, int row, int code, int32_t param1, int32_t param2,
                              bool halfMovePoints)
{
    KVWCRouteSearch::SettleWaiting(); // before the game changes under them
    const int owner = m_selection.owner;
    const int index = m_selection.index;
    const KVWCRouteSearch* search = m_selection.routeSearch;
    if (!IsValidOwnerCode(owner) || search == nullptr) {
        return;
    }
    const KVWCTroop& troop = GetTroop(owner, index);
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr) {
        return;
    }
    const int layer = weapon->GetDomain();
    // The danger-avoiding way when it gets there within the move, else the plain way, walked by
    // its own costs: a hex of it may be reached by the other pass at another cost, which would
    // cut the move short of a goal within the move points.
    const int points = halfMovePoints ? troop.GetHalfMovePoints() : troop.GetMovePoints();
    std::vector<KVWCHexPos> path;
    std::vector<int> costs;
    // The costs come back in step with the path, so costs[i] belongs to path[i].
    search->BuildPath(column, row, path, points, &costs);
    std::vector<KVWCHexPos> cut;
    if (CanDropFromCarrier(owner, index)) {
        // A troop dropped from a carrier makes a single step, which must lead to a neighbouring
        // hex with a free slot; otherwise the order lapses.
        if (path.empty() ||
            HexDistance(path[0].column, path[0].row, troop.column, troop.row) != 1 ||
            IsStackSlotUsed(path[0].column, path[0].row, layer)) {
            return;
        }
        cut.push_back(path[0]);
    } else {
        const KVWCHexPos& stop = computerMove.stopHex;
        // Mode 2 stops one hex short of the path's end, if no stop hex is set or the end is that
        // very hex.
        if (computerMove.mode == 2 && !path.empty() && (stop.column < 0 || stop == path.back())) {
            path.pop_back();
        }
        // One past the last hex where the move may end. If hexes 0 to 3 are affordable but only 0
        // and 1 can be stopped on, end is 2 and the path is cut to two hexes.
        size_t end = 0;
        for (size_t i = 0; i < path.size(); ++i) {
            const KVWCHexPos& hex = path[i];
            if (costs[i] > points) {
                break;
            }
            const bool isTarget = hex.column == column && hex.row == row;
            bool canEnd = false;
            // An occupied hex can be passed but ends the move only as the target, when the
            // building has a free slot or the carrier can take the troop.
            if (IsSlotOtherTroop(hex.column, hex.row, layer, owner, index)) {
                if (isTarget && (code == CMD_STOW || code == CMD_WEAPON_EXCHANGE)) {
                    const KVWCBuilding* building = GetCellBuilding(hex.column, hex.row);
                    canEnd = building != nullptr && building->HasFreeSlot();
                } else if (isTarget && code == CMD_LOAD && IsValidOwnerCode(param1)) {
                    canEnd =
                        GetTroop(param1, param2)
                            .CanLoad(owner, index, OwnerCamp(owner), hex.column, hex.row, true);
                }
            } else {
                switch (computerMove.mode) {
                case 1:
                    canEnd = search->IsStoppable(hex.column, hex.row);
                    break;
                case 3:
                case 4: {
                    // No base: not beside a troop that serves it; no cargo: not beside one it
                    // serves. Both asked as if the troop stood on the hex.
                    KVWCTroop& mover = GetTroop(owner, index);
                    // The tests read the record's position, so the troop is put on the hex and
                    // back again. Without the return, the rest of the method would start from the
                    // wrong place.
                    const KVWCHexPos from{mover.column, mover.row};
                    mover.column = static_cast<uint8_t>(hex.column);
                    mover.row = static_cast<uint8_t>(hex.row);
                    canEnd = computerMove.mode == 3 ? !HasAdjacentHelper(owner, index)
                                                    : !HasAdjacentServed(owner, index);
                    mover.column = static_cast<uint8_t>(from.column);
                    mover.row = static_cast<uint8_t>(from.row);
                    break;
                }
                default:
                    canEnd = true;
                    break;
                }
            }
            if (canEnd) {
                end = i + 1;
            }
        }
        cut.assign(path.begin(), path.begin() + static_cast<long>(end));
    }
    const int targetOwner = UnpackLow(param1);
    if (code == CMD_ATTACK &&
        (IsValidOwnerCode(targetOwner) || targetOwner == kEngagementGroundTarget)) {
        // The fight is forecast from the ordered hex, though the troop has not moved yet.
        m_engagement.SetAttacker(owner, index, column, row, 0);
        m_engagement.SetDefender(UnpackLow(param1), UnpackHigh(param1));
        m_engagement.ChooseWeapons();
        // A negative param2 leaves the slot to ChooseWeapons.
        if (param2 >= 0) {
            m_engagement.sides[0].slot = static_cast<int16_t>(param2);
        }
        m_engagement.Predict();
    }
    SetCellMark(troop.column, troop.row, kMarkTroop);
    // The moving mark would give away a troop that the displayed camp cannot see; civilians are
    // shown regardless.
    if (CanCampSeeTroop(m_progress.displayedCamp, owner, index) ||
        OwnerCamp(owner) == OWNER_CIVILIAN) {
        SetCellMark(troop.column, troop.row, kMarkMoving);
    }
    GetWindowRequests().RedrawHexNow(troop.column, troop.row);
    // If the cut path ends short of the ordered hex, the command is dropped and only the move
    // remains. As afterMove is true, a computer camp's troop may then still find a target through
    // AttackAfterMove.
    if (cut.empty() ? !(troop.column == column && troop.row == row)
                    : !(cut.back().column == column && cut.back().row == row)) {
        code = CMD_NONE;
    }
    ExecuteTroopCommand(cut, column, row, code, param1, param2, true);
}

// Flies the selected missile towards the hex and returns 1 if it ends on it or beside it, else 0.
// The record is that of the second owner range. It can be lost on the way to interceptors, or at
// the end for lack of fuel.
int KVWCGame::MoveMissile(int column, int row)
{
    const int owner = OwnerCamp(m_selection.owner) + OWNER_SECOND;
    const int index = m_selection.index;
    KVWCTroop& missile = GetTroop(owner, index);
    const KVWCWeapon* weapon = missile.GetWeapon();
    if (weapon == nullptr || !missile.IsUsed()) {
        return 0;
    }
    const int layer = weapon->GetDomain();
    // Owns the search made here when the selection has none, and must live as long as search
    // points to it.
    std::unique_ptr<KVWCRouteSearch> fresh;
    const KVWCRouteSearch* search = m_selection.routeSearch;
    if (search == nullptr) {
        fresh = std::make_unique<KVWCRouteSearch>(owner, missile.column, missile.row,
                                                  weapon->moveType, layer);
        // The missile's fuel is the limit of the search and has to be set before Compute.
        fresh->movementPoints = missile.fuel;
        fresh->Compute();
        search = fresh.get();
    }
    std::vector<KVWCHexPos> path;
    search->BuildPath(column, row, path);
    const int points = missile.GetHalfMovePoints();
    const int reach = GetMaxReach(owner, index);
    const KVWCHexPos start{missile.column, missile.row};
    std::vector<KVWCHexPos> passed{start};
    KVWCHexPos stoppable = start;
    int travelled = 0;
    for (const KVWCHexPos& hex : path) {
        const int distance = search->GetDistance(hex.column, hex.row);
        if (distance > points) {
            break;
        }
        // Distances run from the start, so the latest one is the whole way flown and not a step to
        // add up.
        travelled = std::max(distance, 0);
        passed.push_back(hex);
        if (!IsSlotOtherTroop(hex.column, hex.row, layer, owner, index)) {
            stoppable = hex;
        }
        // As in the troop's move, the interception test reads the record's position, so the
        // missile is set on each hex in turn.
        missile.column = static_cast<uint8_t>(hex.column);
        missile.row = static_cast<uint8_t>(hex.row);
        if (GetRuleOption(RULE_INTERCEPT) != 0 &&
            IsInterceptedAt(hex.column, hex.row, owner, index)) {
            // Before the fight it goes back to the last hex without another troop in its layer.
            missile.column = static_cast<uint8_t>(stoppable.column);
            missile.row = static_cast<uint8_t>(stoppable.row);
            InterceptTroop(owner, index, 1);
            if (IsTroopGone(missile)) {
                m_order.stopped = 1;
                m_order.stopHex = hex;
                // Returns before fuel, sight and slots are handled, since there is no missile left
                // to place.
                return 0;
            }
        }
        if (HexDistance(hex.column, hex.row, column, row) <= reach) {
            break; // the target is within the missile's reach
        }
    }
    missile.column = static_cast<uint8_t>(stoppable.column);
    missile.row = static_cast<uint8_t>(stoppable.row);
    AnimateVisibleMove(passed, MoveSoundOf(weapon), CMD_NONE);
    for (const KVWCHexPos& hex : passed) {
        MarkTroopSight(hex.column, hex.row, owner, index, true);
    }
    // The launch hex is emptied before the landing hex is taken; when both are the same, the slot
    // is simply set again.
    if (IsSlotTroop(start.column, start.row, layer, owner, index)) {
        SetStackSlot(start.column, start.row, layer, 0, 0);
    }
    missile.fuel = static_cast<uint16_t>(std::max(0, missile.fuel - travelled));
    // A missile that could not leave its launcher's hex shares it and takes no slot there.
    if (!IsSlotOtherTroop(missile.column, missile.row, layer, owner, index)) {
        SetStackSlot(missile.column, missile.row, layer, EncodeStoredOwner(owner), index);
    }
    const bool arrived = HexDistance(missile.column, missile.row, column, row) <= 1;
    // A missile that is out of fuel and still two or more hexes away is erased, its slot first,
    // because the stack refers to it by index.
    if (missile.fuel == 0 && !arrived) {
        if (IsSlotTroop(missile.column, missile.row, layer, owner, index)) {
            SetStackSlot(missile.column, missile.row, layer, 0, 0);
        }
        std::memset(&missile, 0, sizeof missile);
    }
    return arrived ? 1 : 0;
}

// ---- Showing the move ---------------------------------------------------------------------------

void KVWCGame::AnimateVisibleMove(const std::vector<KVWCHexPos>& path, int soundSlot, int code)
{
    const bool missilePhase = m_progress.phase == PHASE_MISSILE;
    // In the missile phase the index belongs to the camp's second owner range, and sight must be
    // asked for that record.
    const int owner =
        missilePhase ? OwnerCamp(m_selection.owner) + OWNER_SECOND : m_selection.owner;
    const int viewing = m_progress.displayedCamp;
    // A road is shown hex by hex, whatever the animation setting.
    int setting = code == CMD_ROAD ? 0 : settings.troopMoveAnim;
    std::vector<KVWCHexPos> shown;
    std::vector<size_t> visible;
    for (size_t i = 0; i < path.size(); ++i) {
        // Only hexes where the displayed camp would see the troop are kept, so the animation does
        // not reveal hidden parts of the way.
        if (IsCamp(viewing) &&
            CanCampSeeTroopAt(viewing, owner, m_selection.index, path[i].column, path[i].row)) {
            visible.push_back(i);
        }
    }
    for (size_t k = 0; k < visible.size(); ++k) {
        const KVWCHexPos& hex = path[visible[k]];
        // Of five visible hexes, setting 0 keeps all, setting 1 the first, third and fifth plus
        // those due for repainting, and setting 2 the first and last. The last one is kept in
        // every case.
        const bool keep =
            setting == 0 ||
            (setting == 1 && (k % 2 == 0 || GetRepaintGrid().Test(hex.column, hex.row))) ||
            (setting == 2 && k == 0) || k + 1 == visible.size();
        if (keep) {
            shown.push_back(hex);
        }
    }
    if (code == CMD_ROAD) {
        // Works on the whole path, not the visible part, and before the drawing, so the steps
        // already show the road.
        LayRoadAlong(path);
    }
    AnimateMovePath(shown, soundSlot, false);
}

// Moves the mark from hex to hex, clearing the previous one each time. The first entry is only
// cleared, never marked, so a path of one hex shows no step and plays no sound.
void KVWCGame::AnimateMovePath(const std::vector<KVWCHexPos>& path, int soundSlot, bool keepMark)
{
    if (path.empty()) {
        return;
    }
    const int mark = m_progress.phase == PHASE_MISSILE ? kMarkMissile : kMarkMoving;
    KVWCWindowRequests& windows = GetWindowRequests();
    bool soundStarted = false;
    for (size_t i = kAnimateFromSecondStep ? 1 : 0; i < path.size(); ++i) {
        const DWORD begun = GetTickCount();
        if (i > 0) {
            ClearCellMark(path[i - 1].column, path[i - 1].row, mark);
            windows.RedrawHexNow(path[i - 1].column, path[i - 1].row);
        }
        SetCellMark(path[i].column, path[i].row, mark);
        // The result tells whether there was something to see; a hex not drawn gets no pause.
        const bool drawn = windows.RedrawHexNow(path[i].column, path[i].row);
        if (!soundStarted && settings.playSe != 0) {
            windows.PlaySound(soundSlot);
            soundStarted = true;
        }
        // Time spent on drawing counts towards the step: after 5 ms the thread sleeps for 15. The
        // unsigned difference stays right when the tick counter wraps round.
        const DWORD spent = GetTickCount() - begun;
        if (drawn && spent < kStepMilliseconds) {
            Sleep(kStepMilliseconds - spent);
        }
    }
    // With keepMark the last hex stays marked and the caller has to clear it.
    if (!keepMark) {
        ClearCellMark(path.back().column, path.back().row, mark);
        windows.RedrawHexNow(path.back().column, path.back().row);
    }
}

// Marks the planned way on the map without moving the troop or changing the order.
void KVWCGame::ShowOrderPath(int column, int row, bool pathGiven)
{
    const KVWCTroop& troop = GetTroop(m_selection.owner, m_selection.index);
    KVWCWindowRequests& windows = GetWindowRequests();
    // With way points set, the troop's own hex can be a real destination, so this short way out is
    // for a plan without them.
    if (column == troop.column && row == troop.row && m_selection.wayPoints.empty()) {
        SetCellMark(column, row, kMarkTroop | kMarkMoving);
        windows.RedrawHexNow(column, row);
        return;
    }
    std::vector<KVWCHexPos> path;
    if (pathGiven) {
        path.push_back(KVWCHexPos{column, row});
    } else if (m_selection.routeSearch != nullptr) {
        m_selection.routeSearch->BuildPath(column, row, path);
    }
    // A plan with way points goes on from the last of them, otherwise from the troop.
    const KVWCHexPos from =
        m_selection.wayPoints.empty()
            ? KVWCHexPos{troop.column, troop.row}
            : KVWCHexPos{m_selection.wayPoints.back().column, m_selection.wayPoints.back().row};
    // The moving mark passes from the old end of the plan to the new one, and the old end becomes
    // part of the path.
    ClearCellMark(from.column, from.row, kMarkMoving);
    SetCellMark(from.column, from.row, kMarkPath);
    windows.RedrawHexNow(from.column, from.row);
    for (const KVWCHexPos& hex : path) {
        SetCellMark(hex.column, hex.row, kMarkPath);
        windows.RedrawHexNow(hex.column, hex.row);
    }
    // Set after the loop, so the destination bears the moving mark even if no path was found.
    SetCellMark(column, row, kMarkMoving);
    windows.RedrawHexNow(column, row);
}
