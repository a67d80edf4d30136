/// @file
/// The services the phases run for single troops and whole camps: supply from buildings,
/// carriers and serving troops, the fill and repair of units with their quotas and prices, fuel
/// at rest, and the small queries and lists of the phases.
#include <algorithm>
#include <vector>

#include "data/troop_queries.h"
#include "framework/app.h"
#include "framework/message_box.h"
#include "game/game.h"
#include "game/history.h"
#include "game/map_bit_grid.h"
#include "game/shared_queries.h"
#include "game/supply_calc.h"
#include "rules/game_thread.h"
#include "rules/phase_services.h"
#include "rules/route_search.h"
#include "rules/window_requests.h"

namespace {

/// Thresholds of the fill quantum (in percent of a draw 0-99) by experience rank: below the
/// first one unit, from the second three, else two.
constexpr int kFillThresholds[6][2] = {{10, 40}, {30, 40}, {10, 70}, {30, 90}, {60, 70}, {60, 90}};
// Used while RULE_EXPERIENCE is off: draws 0-29 give one unit, 30-89 two and 90-99 three.
constexpr int kPlainFillThresholds[2] = {30, 90};
/// The event popup of an aircraft lost for lack of fuel.
constexpr int kPopupCrash = 0;
/// The command code under which the results are evaluated after a phase.
constexpr uint16_t kEvaluateCommand = 19;

// Clearing chosen is what takes the group out of IsAnyChosen; needed and affordable go with it, so
// the report finds no leftover amounts.
void DropGroup(KVWCSupplyGroup& group)
{
    group.needed = group.affordable = group.chosen = 0;
}

bool IsAnyChosen(const KVWCSupplyCalc& calc)
{
    return calc.fuel.chosen || calc.ammo.chosen || calc.engineering.chosen ||
           calc.supplyCargo.chosen;
}

/// Only fuel and weapon ammunition: what carriers and serving troops give.
void KeepFuelAndAmmunition(KVWCSupplyCalc& calc)
{
    DropGroup(calc.engineering);
    DropGroup(calc.supplyCargo);
}

/// The price of one unit of the weapon's troops.
int UnitPrice(const KVWCWeapon& weapon, const KVWCCamp& camp)
{
    return GetProductionPrice(weapon, camp, 1, weapon.members);
}

/// What a unit's full strength of repair costs: the price of ten units of the weapon.
int RepairPrice(const KVWCWeapon& weapon, const KVWCCamp& camp)
{
    return GetProductionPrice(weapon, camp, 10, weapon.members);
}

/// Units of a full troop, within the ten member places.
int FullUnits(const KVWCWeapon& weapon)
{
    // The clamp matters because the result bounds loops over the members array, which has ten
    // places.
    return std::clamp<int>(weapon.members, 0, 10);
}

} // namespace

// ---- Supply -----------------------------------------------------------------------------------

void KVWCGame::WarnSupplyShortage(int camp)
{
    // Stays silent outside the action phase, for camps no person plays, and while another window
    // wait is pending.
    if (!IsCamp(camp) || !IsHumanCamp(camp) || m_progress.phase != PHASE_ACTION ||
        IsUiWaitPending()) {
        return;
    }
    zkMessageBox(g_app.GetMainWindowHandle(),
                 "軍資金が不足しているため、補給を行うことができません。", "注意", MB_OK);
}

// The callers run this before Apply and pass the calc by reference, so Apply works on whatever the
// window leaves in it. Computer camps, and people who turned askSupply off, go straight to Apply.
void KVWCGame::ShowSupplyReport(KVWCSupplyCalc& calc)
{
    const int camp = OwnerCamp(calc.owner);
    if (IsCamp(camp) && IsHumanCamp(camp) && settings.askSupply != 0) {
        GetWindowRequests().AskSupply(calc);
    }
}

// The building acts as a filter on an already computed calc: it removes the groups it can't serve
// for this camp and unit class, and only the rest is reported and applied.
void KVWCGame::SupplyAtBuilding(int building, KVWCSupplyCalc& calc)
{
    if (building < 0 || building >= GetBuildingCount() || !IsValidOwnerCode(calc.owner)) {
        return;
    }
    const KVWCWeapon* weapon = GetTroop(calc.owner, calc.index).GetWeapon();
    if (weapon == nullptr) {
        return;
    }
    const KVWCBuilding& record = m_buildings[building];
    const int camp = OwnerCamp(calc.owner);
    // Fuel depends on CanProduce, while the other three groups depend on CanSupply, so a building
    // may give one part without the other.
    if (!record.CanProduce(camp, weapon->GetUnitClass())) {
        DropGroup(calc.fuel);
    }
    if (!record.CanSupply(camp, weapon->GetUnitClass())) {
        DropGroup(calc.ammo);
        DropGroup(calc.engineering);
        DropGroup(calc.supplyCargo);
    }
    // With nothing left, neither a report nor Apply may run.
    if (IsAnyChosen(calc)) {
        ShowSupplyReport(calc);
        calc.Apply();
    }
}

void KVWCGame::SupplyFromCarrier(KVWCSupplyCalc& calc)
{
    if (!IsValidOwnerCode(calc.owner)) {
        return;
    }
    const KVWCTroop& troop = GetTroop(calc.owner, calc.index);
    if (troop.GetCarrier() == nullptr) {
        return;
    }
    KeepFuelAndAmmunition(calc);
    if (!IsAnyChosen(calc)) {
        return;
    }
    ShowSupplyReport(calc);
    // The carrier pays one unit of cargo only when Apply reports success. carrierCamp and
    // carrierIndex are stored one higher than the real indices, hence the subtraction; the
    // GetCarrier check above has ruled out a troop without a carrier.
    if (calc.Apply()) {
        GetTroop(troop.carrierCamp - 1, troop.carrierIndex - 1).UseSupplyCargo(1);
    }
}

// The supplier is looked up under the same owner code as the receiver, so a troop can't serve
// another owner's troops through this path.
void KVWCGame::SupplyByTroop(KVWCSupplyCalc& calc, int supplier)
{
    if (!IsValidOwnerCode(calc.owner) || supplier < 0 || supplier >= kTroopArraySize) {
        return;
    }
    KVWCTroop& server = GetTroop(calc.owner, supplier);
    const KVWCWeapon* serverWeapon = server.GetWeapon();
    if (serverWeapon == nullptr) {
        return;
    }
    if (serverWeapon->GetDomain() <= LAYER_HIGH) {
        DropGroup(calc.ammo); // tankers refuel only
    }
    KeepFuelAndAmmunition(calc);
    if (!IsAnyChosen(calc)) {
        return;
    }
    ShowSupplyReport(calc);
    if (calc.Apply()) {
        server.UseSupplyCargo(1);
        // The old experience has to be read before GainExperience, because ShowStrengthChange
        // compares the ranks on both sides of the gain.
        const int before = server.experience;
        server.GainExperience();
        ShowStrengthChange(calc.owner, supplier, server.column, server.row, before,
                           server.experience, false);
    }
}

// Works for the acting camp, not the displayed one, and lets each qualifying troop supply itself.
// Troops that have already acted or moved get nothing here.
void KVWCGame::SupplyCurrentCampTroops()
{
    KVWCRouteSearch::SettleWaiting(); // before the game changes under them
    const int camp = m_progress.actingCamp;
    if (camp > OWNER_CIVILIAN) {
        return;
    }
    for (int i = 0; i < GetTroopCount(camp); ++i) {
        KVWCTroop& troop = GetTroop(camp, i);
        if (troop.IsOnMap() && !troop.HasFlag(TROOP_FLAG_ACTED) &&
            !troop.HasFlag(TROOP_FLAG_MOVED)) {
            troop.Supply(camp, i);
        }
    }
}

// Prices a full refill of the given pack, slot by slot, for the members the troop still has. The
// result 0 covers both free supply under the rules and input that can't be priced, so callers
// can't tell the two apart.
int KVWCGame::GetRefillCost(int camp, int troop, int pack) const
{
    if (GetRuleOption(RULE_SUPPLY_COSTS_FUNDS) == 0 || camp > OWNER_CIVILIAN || pack < 0 ||
        pack >= kWeaponPackCount) {
        return 0;
    }
    const KVWCTroop& record = GetTroop(camp, troop);
    const KVWCWeapon* weapon = record.GetWeapon();
    if (weapon == nullptr) {
        return 0;
    }
    // The size is the divisor below, so a troop without one has to leave here.
    const int64_t size = record.GetSize();
    if (size <= 0) {
        return 0;
    }
    const int64_t units = record.CountMembers();
    int64_t cost = 0;
    for (int s = 0; s < kWeaponSlotCount; ++s) {
        const int64_t capacity = weapon->GetPackAmmo(pack, s);
        if (capacity > 0) {
            // Each slot is rounded up by itself before it is added. With a unit cost of 3, 5
            // members, a capacity of 7 and a size of 10, 105 / 10 becomes 11.
            cost += (record.GetAmmoUnitCost(s) * units * capacity + size - 1) / size;
        }
    }
    // The sum is kept in 64 bits and capped, so a huge price can't wrap into a negative one.
    return static_cast<int>(std::min<int64_t>(cost, INT32_MAX));
}

// ---- Fill and repair --------------------------------------------------------------------------

int KVWCGame::DrawFillQuantum(const KVWCTroop& troop)
{
    // The rank indexes a table of six rows, so it must lie in 0 to 5.
    const int* thresholds = GetRuleOption(RULE_EXPERIENCE) != 0
                                ? kFillThresholds[troop.GetExperienceRank()]
                                : kPlainFillThresholds;
    const int r = Random(0, 99);
    // For the row {10, 40}, draws 0-9 give 1, 10-39 give 2 and 40-99 give 3.
    int quantum = r < thresholds[0] ? 1 : r >= thresholds[1] ? 3 : 2;
    // Without stowage the quantum runs from 3 to 5 instead of 1 to 3.
    if (GetRuleOption(RULE_STOWAGE) == 0) {
        quantum += 2;
    }
    return std::max(quantum, 1);
}

// The unit of the quota is that of full: FillCount passes units, RepairAmount passes strength
// points. In the fallback the result is a bare quantum that ignores full, which is why
// RepairAmount scales that case itself.
int KVWCGame::DrawFillQuota(const KVWCTroop& troop, int full)
{
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (GetRuleOption(RULE_PRODUCTION_COUNT) == 0 || weapon == nullptr) {
        return DrawFillQuantum(troop);
    }
    // A troop that takes B turns to build refills about a B-th of itself each phase.
    const int rate = std::max<int>(weapon->buildTurns, 1);
    // c is the base share, at least 1, and hi is half as much again, rounded up and capped at
    // full. For full 10 and 3 build turns, c is 3 and hi is 5.
    const int c = std::max(1, full / rate);
    const int hi = std::min(full, c + (c + 1) / 2);
    // No room for a draw: a one-turn weapon gets full at once, and a full of 0 yields 0.
    if (hi - c <= 0) {
        return hi;
    }
    // The draw runs past hi and is cut back to it, so hi comes up half of the time. With c 3 and
    // hi 5 it draws 3 to 6, giving 3, 4, 5 and 5.
    return std::min(hi, Random(c, 2 * hi - c - 1));
}

// Only proposes a number and changes no record. It contains a random draw, so a second call may
// answer differently; RequestFill therefore calls it once and keeps the result.
int KVWCGame::FillCount(int camp, int troop)
{
    KVWCTroop& record = GetTroop(camp, troop);
    const KVWCWeapon* weapon = record.GetWeapon();
    if (weapon == nullptr || !IsCamp(camp)) {
        return 0;
    }
    const int full = FullUnits(*weapon);
    int n = std::min(record.GetFreeUnitPlaces(), DrawFillQuota(record, full));
    int limit = full;
    const KVWCTroop* carrier = record.GetCarrier();
    if (GetRuleOption(RULE_LOAD_LIMIT) != 0 && carrier != nullptr) {
        // The limit scales with the carrier's value and rounds down: a value of 6 with a full
        // troop of 5 units allows 3.
        limit = carrier->GetStrengthPercentLike() * full / 10;
    }
    // This goes negative when the troop already exceeds its limit; the final max turns that into
    // 0.
    n = std::min(n, limit - record.CountMembers());
    const int64_t price = UnitPrice(*weapon, m_camps[camp]);
    if (m_camps[camp].funds < n * price) {
        n = static_cast<int>(m_camps[camp].funds / price);
    }
    return std::max(n, 0);
}

// Puts new units at full strength into the empty member places, charges for those actually added
// and thins out the troop's experience.
void KVWCGame::ApplyFill(int camp, int troop, int units)
{
    KVWCTroop& record = GetTroop(camp, troop);
    const KVWCWeapon* weapon = record.GetWeapon();
    if (weapon == nullptr || !IsCamp(camp) || units <= 0) {
        return;
    }
    KVWCCamp& camps = m_camps[camp];
    const int64_t price = UnitPrice(*weapon, camps);
    // The funds are checked again because RequestFill applies the repair first, and that may have
    // spent part of what FillCount counted on.
    units = static_cast<int>(std::min<int64_t>(units, camps.funds / price));
    const int before = record.CountMembers();
    const int full = FullUnits(*weapon);
    int added = 0;
    for (int m = 0; m < full && added < units; ++m) {
        // A place with value 0 is empty. Damaged members are left to ApplyRepair.
        if (record.members[m] == 0) {
            record.members[m] = weapon->strength;
            ++added;
        }
    }
    if (added == 0) {
        return;
    }
    camps.unitsProduced += added;
    SpendMoney(camp, added * price);
    const int after = record.CountMembers();
    // New units bring no experience, so the old total is spread over all members: 6 units with 100
    // experience that gain 4 more end at 6 * 100 / 10 = 60.
    record.SetExperience(before * record.experience / std::max(after, 1), true);
    GetHistory().AddFill(camp, troop, before);
    GetWindowRequests().PostRefresh(REFRESH_COUNTRY_INFO);
}

// Works out strength points, not units, as the smallest of what is missing, the quota of this
// phase and, away from a carrier, what the funds allow. Like FillCount it draws at random and
// changes nothing.
int KVWCGame::RepairAmount(int camp, int troop, bool fromCarrier)
{
    KVWCTroop& record = GetTroop(camp, troop);
    const KVWCWeapon* weapon = record.GetWeapon();
    // A strength of 0 would also become a divisor in the price check below.
    if (weapon == nullptr || !IsCamp(camp) || weapon->strength == 0) {
        return 0;
    }
    const int s = weapon->strength;
    const int full = FullUnits(*weapon);
    int missing = 0;
    for (int m = 0; m < full; ++m) {
        // Only members that are alive and damaged count; empty places are a matter for the fill.
        if (record.members[m] > 0 && record.members[m] < s) {
            missing += s - record.members[m];
        }
    }
    int quota = 0;
    if (GetRuleOption(RULE_PRODUCTION_COUNT) == 0) {
        const int quantum = DrawFillQuantum(record);
        // The quantum counts tenths of the full troop's strength: quantum 2 with strength 10 and
        // 10 units gives 20 points.
        quota = quantum > 0 ? std::max(1, quantum * s * full / 10) : 0;
    } else {
        quota = DrawFillQuota(record, s * full);
    }
    const KVWCBuilding* building = GetCellBuilding(record.column, record.row);
    // Away from a carrier and from a building that can replenish this weapon, the quota is halved
    // and rounded up, so 7 becomes 4.
    if (!fromCarrier && (building == nullptr || !building->CanReplenish(camp, *weapon))) {
        quota = (quota + 1) / 2;
    }
    int result = std::min(quota, missing);
    if (!fromCarrier) {
        const int64_t price = RepairPrice(*weapon, m_camps[camp]);
        // s points cost one price. With s 10, a price of 50 and funds of 120, a wish for 30 points
        // would cost 150 and is cut to 10 * 120 / 50 = 24.
        if (result * price / s > m_camps[camp].funds) {
            result = static_cast<int>(s * m_camps[camp].funds / price);
        }
    }
    return std::max(result, 0);
}

// Spends the points in member order, bringing each damaged member to full before the next gets
// any. With strength 10, members 4 and 7 and 8 points, they end at 10 and 9.
void KVWCGame::ApplyRepair(int camp, int troop, int points, bool fromCarrier)
{
    KVWCTroop& record = GetTroop(camp, troop);
    const KVWCWeapon* weapon = record.GetWeapon();
    if (weapon == nullptr || !IsCamp(camp) || points <= 0) {
        return;
    }
    const int s = weapon->strength;
    const int before = record.SumMemberValues();
    int left = points;
    for (int m = 0; m < FullUnits(*weapon) && left > 0; ++m) {
        if (record.members[m] > 0 && record.members[m] < s) {
            const int add = std::min(left, s - record.members[m]);
            record.members[m] = static_cast<uint8_t>(record.members[m] + add);
            left -= add;
        }
    }
    // Points that found no damaged member are neither charged nor recorded.
    const int repaired = points - left;
    if (repaired == 0) {
        return;
    }
    GetHistory().AddRepair(camp, troop, before);
    // Aboard a carrier the price is one unit of cargo, whatever the number of points, and the
    // camp's funds stay untouched.
    if (fromCarrier) {
        if (record.GetCarrier() != nullptr) {
            GetTroop(record.carrierCamp - 1, record.carrierIndex - 1).UseSupplyCargo(1);
        }
    } else {
        SpendMoney(camp, static_cast<int64_t>(repaired) * RepairPrice(*weapon, m_camps[camp]) /
                             std::max(s, 1));
        GetWindowRequests().PostRefresh(REFRESH_COUNTRY_INFO);
    }
}

// Runs one troop's fill and repair from proposal to effect: amounts are worked out once, a person
// may refuse either part, then the accepted parts are applied.
void KVWCGame::RequestFill(int camp, int troop, bool fill, bool repair, bool fromCarrier)
{
    if (!IsCamp(camp)) {
        return;
    }
    KVWCFillRequest request{};
    request.camp = camp;
    request.troop = troop;
    request.fromCarrier = fromCarrier ? 1 : 0;
    // A troop served by its carrier is repaired but gets no new units.
    request.units = fill && !fromCarrier ? FillCount(camp, troop) : 0;
    request.strength = repair ? RepairAmount(camp, troop, fromCarrier) : 0;
    if (request.units <= 0 && request.strength <= 0) {
        return;
    }
    // Both parts start as accepted, so a computer camp takes everything on offer without being
    // asked.
    request.acceptFill = request.units > 0 ? 1 : 0;
    request.acceptRepair = request.strength > 0 ? 1 : 0;
    if (IsHumanCamp(camp)) {
        GetWindowRequests().AskFill(request);
    }
    KVWCTroop& record = GetTroop(camp, troop);
    const int before = record.experience;
    // Repair goes before fill, so it has first call on the funds, and its history entry holds the
    // strength without the new units.
    if (request.acceptRepair) {
        ApplyRepair(camp, troop, request.strength, fromCarrier);
    }
    if (request.acceptFill) {
        ApplyFill(camp, troop, request.units);
    }
    const int viewing = m_progress.displayedCamp;
    // The level effect depends on the displayed camp being friendly to the troop's camp.
    if (IsCamp(viewing) && IsFriendlyCamp(viewing, camp)) {
        ShowStrengthChange(camp, troop, record.column, record.row, before, record.experience, true);
    }
}

// ---- Fuel at rest, merging and the idle queries -----------------------------------------------

bool KVWCGame::RestsWithoutFuel(int camp, const KVWCTroop& troop) const
{
    // Decides from the hex the troop stands on; EndCampTurn uses it to spare the troop its fuel.
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr) {
        return false;
    }
    const int unitClass = weapon->GetUnitClass();
    const KVWCBuilding* building = GetCellBuilding(troop.column, troop.row);
    if (GetRuleOption(RULE_STOWAGE) == 0 && building != nullptr &&
        building->CanProduce(camp, unitClass)) {
        return true;
    }
    // No building, an unowned one or a friendly one admits the troop, and the rule option opens
    // the rest. This settles ownership, and the landing queries below receive -1 in place of a
    // camp.
    const bool welcome = building == nullptr || building->owner == 0 ||
                         IsFriendlyCamp(camp, building->owner - 1) ||
                         GetRuleOption(RULE_LOADING_BUILDING_OWNER) != 0;
    return welcome &&
           ((unitClass == UNIT_CLASS_VTOL && CanSeaLand(troop.column, troop.row, -1)) ||
            (unitClass == UNIT_CLASS_HELICOPTER && CanAirLand(troop.column, troop.row, -1)));
}

// Takes a quarter or a half of the pack's grade, rounded down: a grade of 7 costs 1 with
// RULE_MIN_FUEL and 3 without.
int KVWCGame::FuelUsePerTurn(const KVWCTroop& troop) const
{
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr || troop.pack >= kWeaponPackCount) {
        return 0;
    }
    return weapon->packs[troop.pack].grade / (GetRuleOption(RULE_MIN_FUEL) != 0 ? 4 : 2);
}

// Charges resting aircraft their fuel and removes those that run dry, then clears the moved flags
// and evaluates pending results. The fuel loop has to come first, since it uses the moved flag to
// tell who stood still.
void KVWCGame::EndCampTurn(int camp)
{
    if (!IsCamp(camp) && camp != OWNER_CIVILIAN) {
        return;
    }
    KVWCWindowRequests& windows = GetWindowRequests();
    for (int i = 0; i < GetTroopCount(camp); ++i) {
        KVWCTroop& troop = GetTroop(camp, i);
        const KVWCWeapon* weapon = troop.GetWeapon();
        if (!troop.IsOnMap() || weapon == nullptr || weapon->GetDomain() > LAYER_LOW ||
            (troop.flags &
             (TROOP_FLAG_ACTED | TROOP_FLAG_MOVED | TROOP_FLAG_CARRIED | TROOP_FLAG_STORED)) != 0 ||
            RestsWithoutFuel(camp, troop)) {
            continue;
        }
        const int use = FuelUsePerTurn(troop);
        // Fuel must exceed the use, so 5 fuel with a use of 5 loses the aircraft, while a use of 4
        // leaves 1. A tank at 0 is lost even when the use is 0.
        if (use < troop.fuel) {
            troop.fuel = static_cast<uint16_t>(troop.fuel - use);
            continue;
        }
        GetHistory().AddOutOfFuel(camp, i);
        troop.fuel = 0;
        if (IsCamp(camp) && IsHumanCamp(camp)) {
            // The popup gets troop and camp in one number, with the troop in the upper 16 bits:
            // troop 3 of camp 2 is 196610.
            windows.ShowEventPopup(kPopupCrash, {static_cast<int32_t>(i << 16 | camp)});
        }
        const int layer = weapon->GetDomain();
        // The position is copied before RemoveTroop, as the repaint afterwards still needs it.
        const int column = troop.column;
        const int row = troop.row;
        // The slot is emptied only if it really holds this troop; otherwise another troop would
        // vanish from the stack.
        if (IsSlotTroop(column, row, layer, camp, i)) {
            SetStackSlot(column, row, layer, 0, 0);
        }
        RemoveTroop(camp, i, false);
        GetRepaintGrid().Set(column, row);
        windows.PostRefresh(REFRESH_INFO_PANEL);
    }
    // A real camp has a second troop array at its number plus OWNER_SECOND, which needs its flags
    // cleared too. The civilian owner is handled with its first array alone.
    for (int owner : {camp, camp + OWNER_SECOND}) {
        if (owner > OWNER_CIVILIAN && !IsCamp(camp)) {
            continue;
        }
        for (int i = 0; i < GetTroopCount(owner); ++i) {
            KVWCTroop& troop = GetTroop(owner, i);
            // A troop that has acted keeps its moved flag.
            if (troop.IsOnMap() && !troop.HasFlag(TROOP_FLAG_ACTED)) {
                troop.flags = static_cast<uint16_t>(troop.flags & ~TROOP_FLAG_MOVED);
            }
        }
    }
    // Interceptors may fire again in the next camp's turn.
    ClearInterceptors();
    if ((m_selection.resultsFlags & KVWCSelection::kEvaluateResults) != 0) {
        m_selection.command = kEvaluateCommand;
        EvaluateCampResults(1);
        m_selection.resultsFlags = 0;
    }
}

// Asks about a hex the troop might go to, without looking at its present place or flags. Unlike
// RestsWithoutFuel it takes an owner code and passes the real camp to the landing queries instead
// of judging the building's owner itself.
bool KVWCGame::WillBurnFuelAt(int camp, int troop, int column, int row) const
{
    const KVWCWeapon* weapon = GetTroop(camp, troop).GetWeapon();
    if (weapon == nullptr || weapon->GetDomain() > LAYER_LOW) {
        return false;
    }
    const int unitClass = weapon->GetUnitClass();
    const KVWCBuilding* building = GetCellBuilding(column, row);
    if (GetRuleOption(RULE_STOWAGE) == 0 && building != nullptr &&
        building->CanProduce(OwnerCamp(camp), unitClass)) {
        return false;
    }
    return !(unitClass == UNIT_CLASS_VTOL && CanSeaLand(column, row, OwnerCamp(camp))) &&
           !(unitClass == UNIT_CLASS_HELICOPTER && CanAirLand(column, row, OwnerCamp(camp)));
}

// The test is not symmetrical: b must have a free place and no civilianBits or uniqueId, while a
// is not asked about these. One free place is enough, so with 10 members allowed, a 9-unit b
// accepts a 10-unit a.
bool KVWCGame::CanMergeInto(int campA, int troopA, int campB, int troopB) const
{
    if (campA != campB || troopA == troopB) {
        return false;
    }
    const KVWCTroop& a = GetTroop(campA, troopA);
    const KVWCTroop& b = GetTroop(campB, troopB);
    const KVWCWeapon* weapon = a.GetWeapon();
    return weapon != nullptr && !a.HasFlag(TROOP_FLAG_CARRYING) &&
           !b.HasFlag(TROOP_FLAG_CARRYING) && weapon->members > 1 && b.civilianBits == 0 &&
           b.uniqueId == 0 && b.CountMembers() < weapon->members && a.weaponId == b.weaponId &&
           a.pack == b.pack;
}

// A single used troop with none of the TROOP_FLAGS_NOT_ON_MAP bits makes this false. Having acted
// or moved plays no part, and a game without troops gives true.
bool KVWCGame::AreAllTroopsIdle() const
{
    for (int owner = 0; owner <= OWNER_CIVILIAN; ++owner) {
        for (int i = 0; i < GetTroopCount(owner); ++i) {
            const KVWCTroop& troop = GetTroop(owner, i);
            if (troop.IsUsed() && (troop.flags & TROOP_FLAGS_NOT_ON_MAP) == 0) {
                return false;
            }
        }
    }
    return true;
}

// The flag tested is TROOP_FLAG_STORED; a troop with only TROOP_FLAG_CARRIED set does not count.
bool KVWCGame::AreNoTroopsCarried() const
{
    for (int owner = 0; owner <= OWNER_CIVILIAN; ++owner) {
        for (int i = 0; i < GetTroopCount(owner); ++i) {
            const KVWCTroop& troop = GetTroop(owner, i);
            if (troop.IsUsed() && troop.HasFlag(TROOP_FLAG_STORED)) {
                return false;
            }
        }
    }
    return true;
}

// Packs the row into the upper and the column into the lower 16 bits, so column 5, row 2 becomes
// 131077. The return value is the new entry's index for GetClickListEntry.
int KVWCGame::AddClickListEntry(int column, int row)
{
    const int before = GetClickListCount();
    m_clickList.push_back(static_cast<int32_t>((static_cast<uint32_t>(row) << 16) |
                                               (static_cast<uint32_t>(column) & 0xFFFF)));
    return before;
}

bool KVWCGame::GetClickListEntry(int i, int& column, int& row) const
{
    if (i < 0 || i >= GetClickListCount()) {
        return false;
    }
    column = m_clickList[i] & 0xFFFF;
    // The unsigned shift keeps a row with its top bit set from turning negative.
    row = static_cast<uint32_t>(m_clickList[i]) >> 16;
    return true;
}

// Compares ranks of experience, not unit strength, so a change inside one rank shows nothing.
// Callers must save the old experience before altering the troop.
void KVWCGame::ShowStrengthChange(int owner, int index, int column, int row, int experienceBefore,
                                  int experienceAfter, bool wait)
{
    const int before = ExperienceRank(experienceBefore);
    const int after = ExperienceRank(experienceAfter);
    const int viewing = m_progress.displayedCamp;
    // The viewing camp must be able to see the troop, or the effect would give away a hidden one.
    // A troop with no members left is skipped too.
    if (settings.levelEffect == 0 || before == after || !IsCamp(viewing) ||
        GetTroop(owner, index).CountMembers() == 0 || !CanCampSeeTroop(viewing, owner, index)) {
        return;
    }
    const KVWCLevelChange change{static_cast<uint8_t>(before < after ? 1 : 0), owner, index, column,
                                 row};
    GetWindowRequests().ShowLevelChange(change, wait);
}
