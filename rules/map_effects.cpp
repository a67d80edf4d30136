/// @file
/// The effects of the selected troop's commands on the map: capture, pillboxes, roads,
/// civilians and mine clearing.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/history.h"
#include "game/map_bit_grid.h"
#include "rules/effect_steps.h"
#include "rules/event_popups.h"
#include "rules/window_requests.h"

namespace {

/// Scenario event trigger: a given hex is captured.
constexpr uint8_t kHexCapturedTrigger = 2;
/// The civilians' bit of a troop's special byte.
constexpr uint8_t kCivilianBit = 0x02;

/// The direction from a hex to its neighbour, -1 when it is none.
int DirectionTo(const KVWCGame& game, int fromColumn, int fromRow, int column, int row)
{
    // The returned d is the bit number LayRoadSegment sets in a hex's road mask. A hex compared
    // with itself or with a distant hex gives -1, which must never reach a shift.
    for (int d = 0; d < kHexSides; ++d) {
        const KVWCHexPos n = game.GetNeighbour(fromColumn, fromRow, d);
        if (n.column == column && n.row == row) {
            return d;
        }
    }
    return -1;
}

// A kind that has no terrain record counts as no capital, so callers need no null check of their
// own.
bool IsCapitalBuilding(const KVWCGame& game, const KVWCBuilding& building)
{
    const KVWCTerrain* kind = game.GetTerrain(building.kind);
    return kind != nullptr && kind->kind == TERRAIN_KIND_CAPITAL;
}

} // namespace

// ---- Capture ------------------------------------------------------------------------------------

void KVWCGame::Capture()
{
    // The selected troop acts on the building under it. Durability goes down or up by the number
    // of members, and ownership changes only when nothing is left or the durability rule is off.
    const int owner = m_selection.owner;
    const int index = m_selection.index;
    if (!IsCamp(owner) || index < 0 || index >= kTroopArraySize) {
        return;
    }
    KVWCTroop& troop = GetTroop(owner, index);
    // The occupancy cell stores the building number plus one, so an empty hex (0) becomes -1 and
    // is turned away by the range check.
    const int b = GetOccupancyCell(troop.column, troop.row).building - 1;
    if (b < 0 || b >= GetBuildingCount()) {
        return;
    }
    KVWCBuilding& building = m_buildings[b];
    // A copy, because the notice shows the state before the capture while the building itself may
    // already carry its new durability.
    const KVWCBuilding buildingBefore = building;
    const KVWCTerrain* kind = GetTerrain(building.kind);
    const int maximum = kind != nullptr ? kind->valueC : 0;
    const int members = troop.CountMembers();
    const int oldOwner = building.owner;
    const int old = building.captureDurability;
    const bool durabilityRule = GetRuleOption(RULE_CAPTURE_DURABILITY) != 0;
    KVWCWindowRequests& requests = GetWindowRequests();
    auto notice = [&] {
        // Building owners are stored as camp plus one, with 0 for nobody. An unowned building
        // gives -1, and the IsCamp test keeps that from reaching IsHumanCamp.
        const bool person =
            IsHumanCamp(owner) || (IsCamp(oldOwner - 1) && IsHumanCamp(oldOwner - 1));
        if (person && requests.IsMainWindowShown()) {
            KVWCMapNoticeChange change;
            change.before = &buildingBefore;
            requests.ShowMapNotice(NOTICE_OCCUPATION, building.column, building.row, change);
        }
    };
    if (oldOwner == owner + 1) {
        // Its own building: the troop shores up its durability.
        if (!durabilityRule || old >= maximum) {
            return;
        }
        // Capped at the kind's maximum: with 15 of 20 left and 8 members, the result is 20, not
        // 23.
        building.captureDurability = static_cast<uint8_t>(std::min(old + members, maximum));
        m_history->AddCapture(owner, index, building.captureDurability, old, oldOwner,
                              building.kind);
        notice();
        return;
    }
    bool taken = true;
    int now = 0;
    // Under the rule, 20 durability against 8 members leaves 12, then 4, and the third attempt
    // takes the building. Exactly 0 also counts as taken. Without the rule the first attempt
    // succeeds.
    if (durabilityRule && old - members > 0) {
        taken = false;
        now = old - members;
        building.captureDurability = static_cast<uint8_t>(now);
    }
    m_history->AddCapture(owner, index, now, old, oldOwner, building.kind);
    notice();
    // Diplomacy is settled even when the building holds out: the attempt alone ends an alliance or
    // pact with its owner. If no camp owns it, the pact with the camp whose territory it stands in
    // is broken instead.
    const int territory = GetTerrainCell(building.column, building.row).territory - 1;
    if (IsCamp(oldOwner - 1)) {
        if (IsFriendlyCamp(owner, oldOwner - 1)) {
            DissolveAlliance(owner);
        } else if (IsCampNeutralTo(owner, oldOwner - 1)) {
            BreakPact(owner, oldOwner - 1);
        }
    } else if (IsCamp(territory) && territory != owner && IsCampNeutralTo(owner, territory)) {
        BreakPact(owner, territory);
    }
    // Read before the gain, since GainExperienceFromUnits changes the troop in place and
    // ShowStrengthChange needs both values to compare the ranks.
    const int before = troop.experience;
    troop.GainExperienceFromUnits();
    ShowStrengthChange(owner, index, troop.column, troop.row, before, troop.experience, false);
    // Everything below happens only on a change of ownership; a mere loss of durability ends here,
    // with its history entry, notice and experience already dealt with.
    if (!taken) {
        return;
    }
    const int event = m_events.FindByHex(building.column, building.row);
    if (event >= 0 && m_events.Get(event).trigger == kHexCapturedTrigger) {
        requests.ShowScenarioEvent(event);
    }
    SetMapChanged();
    // The old owner comes from the local copy, and the building's state is read before
    // ClearOutBuilding gets to work on it.
    StatsMoveBuilding(owner + 1, building.kind, oldOwner, building.IsIntact(), -1);
    if (oldOwner == 0) {
        ++m_camps[owner].captures;
    }
    building.owner = static_cast<uint8_t>(owner + 1);
    // The new owner starts with full durability, so a recapture has to wear it down from the
    // maximum again.
    building.captureDurability = static_cast<uint8_t>(maximum);
    ClearOutBuilding(*this, building, owner);
    if (building.IsIntact()) {
        MarkBuildingSight(b);
    }
    // A label with a victory target on this hex raises its flag whichever camp made the capture;
    // no owner is compared here.
    const int label = m_labels.FindByHex(building.column, building.row);
    if (label >= 0 && m_labels.Get(label).victoryTarget != 0) {
        SetVictoryFlags(VICTORY_MARKED_LOST);
    }
    if (IsCapitalBuilding(*this, building)) {
        SetVictoryFlags(VICTORY_CAPITAL_CAPTURED);
        DemoteCapital(*this, building);
    }
}

// ---- Constructions ------------------------------------------------------------------------------

void KVWCGame::BuildPillbox()
{
    // Puts a pillbox on the selected troop's hex. All checks come before the first change, so a
    // refused command costs neither engineering stock nor experience.
    const auto [owner, index, selected] = SelectedTroop(*this);
    if (selected == nullptr) {
        return;
    }
    KVWCTroop& troop = *selected;
    const KVWCTerrain* ground = IsOnMap(troop.column, troop.row)
                                    ? GetTerrain(GetEffectiveTerrain(troop.column, troop.row))
                                    : nullptr;
    const KVWCTerrain* pillbox = GetTerrain(TERRAIN_PILLBOX);
    if (ground == nullptr || pillbox == nullptr || (ground->flags1 & TERRAIN_FLAG_PILLBOX) == 0) {
        return;
    }
    KVWCTerrainCell& cell = GetTerrainCell(troop.column, troop.row);
    cell.terrain = TERRAIN_PILLBOX;
    cell.roadShape = pillbox->durability;
    const int before = troop.experience;
    troop.GainExperienceFromUnits();
    ShowStrengthChange(owner, index, troop.column, troop.row, before, troop.experience, false);
    // The pillbox lives in two places, the terrain cell and this list entry; code that removes or
    // moves one must keep the other in step.
    KVWCMarker10 marker{};
    marker.column = troop.column;
    marker.row = troop.row;
    marker.durability = pillbox->valueA;
    m_fortifications.push_back(marker);
    troop.UseEngineeringStock(2);
    m_history->AddEncampment(owner, index);
    SetMapChanged();
}

// Joins two neighbouring hexes by road. Each side gets the bit of its direction to the other, and
// the opposite direction is three sides on: d = 1 sets bit 1 in A and bit 4 in B, d = 4 sets bit 4
// and bit 1. A hex without road terrain is left alone, yet the result is still true.
bool KVWCGame::LayRoadSegment(int columnA, int rowA, int columnB, int rowB)
{
    const int d = DirectionTo(*this, columnA, rowA, columnB, rowB);
    if (d < 0 || !CanLayRoadBetween(columnA, rowA, columnB, rowB)) {
        return false;
    }
    if (IsRoadTerrain(columnA, rowA)) {
        KVWCTerrainCell& a = GetTerrainCell(columnA, rowA);
        a.road = static_cast<uint8_t>(a.road | 1u << d);
    }
    if (IsRoadTerrain(columnB, rowB)) {
        KVWCTerrainCell& b = GetTerrainCell(columnB, rowB);
        b.road = static_cast<uint8_t>(b.road | 1u << ((d + 3) % kHexSides));
    }
    return true;
}

// Settles the cost and reward of road work, which LayRoadSegment leaves untouched: one use of
// engineering stock and the experience gain, however many segments were laid before the call.
void KVWCGame::FinishRoad()
{
    const auto [owner, index, selected] = SelectedTroop(*this);
    if (selected == nullptr) {
        return;
    }
    KVWCTroop& troop = *selected;
    const int before = troop.experience;
    troop.GainExperienceFromUnits();
    ShowStrengthChange(owner, index, troop.column, troop.row, before, troop.experience, false);
    troop.UseEngineeringStock(1);
    SetMapChanged();
}

// ---- Civilians ----------------------------------------------------------------------------------

void KVWCGame::TakeInCivilians(int column, int row)
{
    // Loads the civilian troop on the given hex into the selected troop's cargo. GetStackSlot has
    // to succeed before the slot's owner is looked at, hence the order of the tests below.
    const auto [owner, index, selected] = SelectedTroop(*this);
    if (selected == nullptr) {
        return;
    }
    KVWCTroop& troop = *selected;
    KVWCStackSlot slot{};
    if (IsTargetBlocked(owner, index, troop.column, troop.row) ||
        !GetStackSlot(column, row, LAYER_GROUND, slot) || slot.owner != OWNER_CIVILIAN) {
        return;
    }
    KVWCTroop& civilians = GetTroop(slot.owner, slot.index);
    // Civilians coming from another hex step onto the carrier's hex, so a mine there strikes them
    // before they are loaded. On the same hex they make no move and the mine is left out.
    if (column != troop.column || row != troop.row) {
        SetOffMine(*this, troop.column, troop.row, slot.owner, slot.index, kMineHits);
    }
    // The mine may have left nobody. The emptied troop is then taken off its hex and removed
    // rather than loaded.
    if (civilians.CountMembers() == 0) {
        SetStackSlot(column, row, LAYER_GROUND, 0, 0);
        RemoveTroop(slot.owner, slot.index, false);
        return;
    }
    // When loading fails, nothing below has run yet: the civilians keep their hex and have no link
    // to a carrier.
    if (!troop.LoadTroop(slot.owner, slot.index, OwnerCamp(owner))) {
        return;
    }
    civilians.flags = static_cast<uint16_t>(civilians.flags | TROOP_FLAG_CARRIED);
    // Carrier links are stored plus one, so camp 2 with troop 14 is written as 3 and 15, and 0
    // means no carrier.
    civilians.carrierCamp = static_cast<uint8_t>(owner + 1);
    civilians.carrierIndex = static_cast<uint16_t>(index + 1);
    SetStackSlot(column, row, LAYER_GROUND, 0, 0);
    // Cargo takes over the carrier's position, because its own ground slot has just been emptied.
    civilians.column = troop.column;
    civilians.row = troop.row;
}

// Sets down the first civilian troop found in the selected troop's cargo on a free ground slot,
// lets a mine there act on it, and hands the survivors to DeliverCivilians in case this hex is
// their destination.
void KVWCGame::ReleaseCivilians(int column, int row)
{
    const auto [owner, index, selected] = SelectedTroop(*this);
    if (selected == nullptr || !IsOnMap(column, row)) {
        return;
    }
    KVWCTroop& troop = *selected;
    if (IsTargetBlocked(owner, index, troop.column, troop.row) ||
        IsStackSlotUsed(column, row, LAYER_GROUND)) {
        return;
    }
    int civilian = -1;
    for (int n = 0; n < kCargoSlots && civilian < 0; ++n) {
        // Set anew for each slot, because GetCargo reports the cargo's camp through it. The value
        // returned is the troop index plus one, with 0 for an empty slot.
        int camp = OwnerCamp(owner);
        const int held = troop.GetCargo(n, camp);
        if (held > 0 && camp == OWNER_CIVILIAN) {
            civilian = held - 1;
        }
    }
    if (civilian < 0 || civilian >= kTroopArraySize) {
        return;
    }
    KVWCTroop& civilians = GetTroop(OWNER_CIVILIAN, civilian);
    // The carrier link is cleared before delivery, so DeliverCivilians finds no carrier in the
    // record and credits the selected troop instead.
    civilians.flags = static_cast<uint16_t>(civilians.flags & ~TROOP_FLAG_CARRIED);
    civilians.carrierCamp = 0;
    civilians.carrierIndex = 0;
    civilians.column = static_cast<uint8_t>(column);
    civilians.row = static_cast<uint8_t>(row);
    SetStackSlot(column, row, LAYER_GROUND, EncodeStoredOwner(OWNER_CIVILIAN), civilian);
    troop.UnloadTroop(OWNER_CIVILIAN, civilian);
    SetOffMine(*this, column, row, OWNER_CIVILIAN, civilian, kMineHits);
    if (civilians.CountMembers() == 0) {
        SetStackSlot(column, row, LAYER_GROUND, 0, 0);
        RemoveTroop(OWNER_CIVILIAN, civilian, false);
        return;
    }
    DeliverCivilians(OWNER_CIVILIAN, civilian, column, row);
}

// Completes the transport of a troop and everything it carries, directly or nested. Only troops
// with the civilian bit whose destination is exactly this hex are counted and erased; others stay
// as they are.
void KVWCGame::DeliverCivilians(int owner, int troop, int column, int row)
{
    if (!IsValidOwnerCode(owner) || owner > OWNER_CIVILIAN || troop < 0 ||
        troop >= kTroopArraySize || !GetTroop(owner, troop).IsUsed()) {
        return;
    }
    // The carrier's cargo first (each troop once, however the tree is damaged), then the troop.
    std::vector<std::pair<int, int>> tree;
    // The tree is collected before anything is erased, since the loop below zeroes records that
    // the cargo links run through.
    VisitCargoTree(owner, troop, [&](int o, int i, int) {
        tree.emplace_back(o, i);
        return true;
    });
    tree.emplace_back(owner, troop);
    const int selectionCamp = OwnerCamp(m_selection.owner);
    for (const auto& [o, i] : tree) {
        KVWCTroop& civilians = GetTroop(o, i);
        if (!civilians.IsUsed() || (civilians.civilianBits & kCivilianBit) == 0 ||
            civilians.civilianColumn != column || civilians.civilianRow != row) {
            continue;
        }
        // Counted now, because the history, the side counter and the camp statistics all need the
        // number after which the record is wiped.
        const int members = civilians.CountMembers();
        int carrierOwner = o;
        int carrierIndex = i;
        // The history names the carrier: the one in the record if its link is valid, else the
        // selected troop, and the civilians themselves when neither is there.
        if (civilians.HasFlag(TROOP_FLAG_CARRIED) && civilians.carrierCamp >= 1 &&
            civilians.carrierCamp <= kFirstTroopArrays && civilians.carrierIndex >= 1) {
            carrierOwner = civilians.carrierCamp - 1;
            carrierIndex = civilians.carrierIndex - 1;
        } else if (m_selection.owner >= 0 && m_selection.index >= 0) {
            carrierOwner = m_selection.owner;
            carrierIndex = m_selection.index;
        }
        if (IsCamp(selectionCamp) && IsHumanCamp(selectionCamp) && o == OWNER_CIVILIAN) {
            GetWindowRequests().ShowEventPopup(POPUP_DELIVERED, {PackTroopRef(o, i)});
        }
        m_history->AddTransportDone(carrierOwner, carrierIndex, o, i, members, column, row);
        m_progress.sideCounters72[o] =
            static_cast<uint16_t>(m_progress.sideCounters72[o] + members);
        if (IsCamp(o)) {
            m_camps[o].transportedUnits += members;
        }
        SetStatisticsChanged();
        // Has to come before the memset, which wipes the carrier link along with the rest of the
        // record.
        LeaveCarrier(*this, o, i);
        // Civilians delivered while still aboard hold no ground slot of their own, so the slot is
        // emptied only if it really names this troop; otherwise another troop would vanish from
        // the hex.
        if (IsSlotTroop(column, row, LAYER_GROUND, o, i)) {
            SetStackSlot(column, row, LAYER_GROUND, 0, 0);
        }
        std::memset(&civilians, 0, sizeof civilians);
        TrimTroopCount(o);
    }
}

// ---- Mines --------------------------------------------------------------------------------------

void KVWCGame::ClearMines(int column, int row, int kind)
{
    const auto [owner, index, selected] = SelectedTroop(*this);
    if (selected == nullptr || !IsOnMap(column, row)) {
        return;
    }
    KVWCTroop& troop = *selected;
    KVWCTerrainCell& cell = GetTerrainCell(column, row);
    // Only mines of the requested kind are cleared. An attempt on a hex without them still costs
    // fatigue, gains experience, enters the history and uses up the move.
    const bool removed = cell.mineKind == kind;
    if (removed) {
        cell.mineKind = cell.mineCount = cell.minesKnown = 0;
    }
    if (GetRuleOption(RULE_FATIGUE) != 0) {
        // Adds 5 up to a ceiling of 50: 45 becomes 50, and 46 to 49 also stop at 50.
        troop.fatigue = static_cast<uint16_t>(troop.fatigue >= 46 ? 50 : troop.fatigue + 5);
    }
    GetRepaintGrid().Set(column, row);
    const int camp = OwnerCamp(owner);
    if (removed && IsCamp(camp) && IsHumanCamp(camp)) {
        GetWindowRequests().ShowEventPopup(kind == 1 ? POPUP_LAND_MINES_CLEARED
                                                     : POPUP_SEA_MINES_CLEARED,
                                           {PackTroopRef(owner, index)});
    }
    if (kind == 1) {
        m_history->AddMineRemoval(owner, index, column, row, removed);
    } else {
        m_history->AddSeaMineClear(owner, index, column, row, removed);
    }
    troop.GainExperience();
    // A troop working from inside a building comes out onto the map, so its sight is marked and
    // its own hex is repainted in addition to the cleared one.
    if (troop.HasFlag(TROOP_FLAG_STORED)) {
        LeaveBuilding(*this, owner, index);
        MarkTroopSight(troop.column, troop.row, owner, index, true);
        GetRepaintGrid().Set(troop.column, troop.row);
    }
    // Tested on the flags as they stand after LeaveBuilding, so a troop that is still off the map,
    // such as a carried one, takes no layer slot.
    if ((troop.flags & TROOP_FLAGS_NOT_ON_MAP) == 0) {
        EnterLayerSlot(*this, owner, index);
    }
    troop.SetMoved();
}
