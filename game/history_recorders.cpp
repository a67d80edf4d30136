/// @file
/// The recorders of the history log: one entry per event of the running game.
#include <cstdio>
#include <cstring>

#include "game/game.h"
#include "game/history.h"
#include "rules/engagement.h"

namespace {

// Packs the building into weapon1, kind in the low byte and owner in the high byte. Building
// owners count from 1, with 0 for neutral, so owner 2 of kind 5 gives 0x0205 and sets bit 1 of
// camps. FillSide for side 1 also writes weapon1, so it must not run after this.
void SetBuilding(KVWCHistoryEntry& entry, int buildingOwner, int kind)
{
    entry.weapon1 = static_cast<uint16_t>((kind & 0xFF) | ((buildingOwner & 0xFF) << 8));
    if (buildingOwner >= 1 && buildingOwner <= kCampCount) {
        entry.camps = static_cast<uint8_t>(entry.camps | (1u << (buildingOwner - 1)));
    }
}

// Packs two 16-bit numbers into one value: Halves(3, 10) gives 0x000A0003. The mask keeps a
// negative low part from spilling its sign bits into the high half.
uint32_t Halves(int low, int high)
{
    return (static_cast<uint32_t>(high & 0xFFFF) << 16) | static_cast<uint32_t>(low & 0xFFFF);
}

/// Whether troop (@p owner, @p index)'s weapon forms single-unit troops.
bool IsSingleUnit(int owner, int index)
{
    // A troop without a weapon counts as not single-unit, so its strengths are left out of the
    // entry.
    const KVWCWeapon* weapon = g_game->GetTroop(owner, index).GetWeapon();
    return weapon != nullptr && weapon->members == 1;
}

/// The strength of a single-unit side: the sum of its ten strengths.
int UnitStrength(const int16_t strengths[10])
{
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        // Negative strengths count as zero instead of lowering the sum: 5, -1 and 3 give 8.
        sum += strengths[i] > 0 ? strengths[i] : 0;
    }
    return sum;
}

// Before goes into the high byte and after into the low byte, so 90 and 45 give 0x5A2D. Only the
// low eight bits of each are kept. The text reads a half of 0 as "no strengths recorded".
uint16_t StrengthHalf(int before, int after)
{
    return static_cast<uint16_t>(((before & 0xFF) << 8) | (after & 0xFF));
}

/// The target hex of a ground attack or missile: a building's kind and owner (byte 12 = 8), else
/// the displayed terrain; the side-1 name holds the hex as "%3d,%3d".
void SetTargetHex(KVWCHistoryEntry& entry, int column, int row)
{
    const KVWCGame& game = *g_game;
    if (const KVWCBuilding* building = game.GetCellBuilding(column, row)) {
        // The building goes into weapon1 in the layout SetBuilding uses, but its owner's camp is
        // not added to camps here.
        entry.camp1 = 8;
        entry.weapon1 = static_cast<uint16_t>(building->kind | (building->owner << 8));
    } else {
        entry.camp1 = 0;
        // A hex off the map is stored as terrain 0, without asking for its terrain.
        entry.weapon1 = game.IsOnMap(column, row)
                            ? static_cast<uint16_t>(game.GetEffectiveTerrain(column, row))
                            : 0;
    }
    // The fixed width puts the comma at the fourth character, where TargetText replaces it: column
    // 7, row 12 gives "  7, 12". This takes over name1, so side 1 must not be filled from a troop
    // as well.
    std::snprintf(entry.name1, sizeof entry.name1, "%3d,%3d", column, row);
}

} // namespace

// Copies the troop's present state into one side of the entry: position, camp, name, weapon and
// which camps see it. As it reads the live record, the troop must still exist when the event is
// logged. A column of -1 tests sight from where the troop stands; otherwise sight is tested at the
// given hex.
void KVWCHistory::FillSide(KVWCHistoryEntry& entry, int side, int owner, int index, int column,
                           int row)
{
    const KVWCGame& game = *g_game;
    const KVWCTroop& troop = game.GetTroop(owner, index);
    entry.turn = game.GetProgress().turn;
    // Position is shared by both sides, so the last FillSide call decides it. Recorders that need
    // another hex must set column and row afterwards.
    entry.column = troop.column;
    entry.row = troop.row;
    const int camp = OwnerCamp(owner);
    if (IsCamp(camp)) {
        // The bit is added, not assigned, so an entry with two sides collects both camps. Camp 2
        // sets bit 2, value 4.
        entry.camps = static_cast<uint8_t>(entry.camps | (1u << camp));
    }
    (side == 0 ? entry.camp0 : entry.camp1) = static_cast<uint8_t>(camp);
    // Copies a fixed number of bytes, whether or not a terminating zero is among them; NameText
    // allows for that when reading.
    std::memcpy(side == 0 ? entry.name0 : entry.name1, troop.name, kHistoryNameSize);
    // The mask is built afresh and assigned to the side at the end, so extra seen bits have to be
    // added after FillSide.
    uint8_t seen = 0;
    for (int c = 0; c < kCampCount; ++c) {
        const KVWCCamp& record = game.GetCamp(c);
        // Camps out of play are skipped and their bits stay clear.
        if (!record.IsInPlay()) {
            continue;
        }
        const bool sees = column == -1 ? game.CanCampSeeTroop(c, owner, index)
                                       : game.CanCampSeeTroopAt(c, owner, index, column, row);
        if (sees) {
            seen = static_cast<uint8_t>(seen | (1u << c));
        }
    }
    (side == 0 ? entry.seen0 : entry.seen1) = seen;
    (side == 0 ? entry.weapon0 : entry.weapon1) = troop.weaponId;
}

// Serves the events that need nothing beyond the acting troop. The code alone tells them apart.
void KVWCHistory::AddSimple(uint8_t code, int owner, int index)
{
    KVWCHistoryEntry entry{};
    entry.code = code;
    FillSide(entry, 0, owner, index, -1, -1);
    Append(entry);
}

void KVWCHistory::AddProductionDone(int owner, int index)
{
    AddSimple(HIST_PRODUCED, owner, index);
}

void KVWCHistory::AddReinforcementArrival(int owner, int index)
{
    AddSimple(HIST_REINFORCEMENT, owner, index);
}

void KVWCHistory::AddEncampment(int owner, int index)
{
    AddSimple(HIST_ENCAMP, owner, index);
}

void KVWCHistory::AddBridge(int owner, int index)
{
    AddSimple(HIST_BRIDGE, owner, index);
}

void KVWCHistory::AddDisband(int owner, int index)
{
    AddSimple(HIST_DISBAND, owner, index);
}

void KVWCHistory::AddJamming(int owner, int index)
{
    AddSimple(HIST_JAMMING, owner, index);
}

// Logged as HIST_CRASH, whose line ends in "墜落"; AddFuelEmpty logs the event whose line reports
// fuel 0 instead.
void KVWCHistory::AddOutOfFuel(int owner, int index)
{
    AddSimple(HIST_CRASH, owner, index);
}

void KVWCHistory::AddFuelEmpty(int owner, int index)
{
    AddSimple(HIST_FUEL_EMPTY, owner, index);
}

// Common recorder for troop actions on a building. The new durability is the low half of value and
// the old one the high half. There is no second troop, so camp1 carries the maximum durability and
// weapon1 the building.
void KVWCHistory::AddBuildingEvent(uint8_t code, int owner, int index, int newDurability,
                                   int oldDurability, int maxDurability, int buildingOwner,
                                   int kind)
{
    KVWCHistoryEntry entry{};
    entry.code = code;
    FillSide(entry, 0, owner, index, -1, -1);
    entry.value = Halves(newDurability, oldDurability);
    // The text picks the "完了" label for restoring and reinforcing when this equals the new
    // durability. With a maximum of 20, a new value of 20 reads as completed and 12 as still in
    // progress.
    entry.camp1 = static_cast<uint8_t>(maxDurability);
    SetBuilding(entry, buildingOwner, kind);
    Append(entry);
}

// The maximum is passed as 0 because the line for this event doesn't read it; a new durability of
// 0 marks the destruction as complete.
void KVWCHistory::AddBuildingDestroy(int owner, int index, int newDurability, int oldDurability,
                                     int buildingOwner, int kind)
{
    AddBuildingEvent(HIST_DESTROY, owner, index, newDurability, oldDurability, 0, buildingOwner,
                     kind);
}

// Pass the owner from before the capture: on completion the text shows the building under that
// owner, then an arrow, then under the capturing troop's camp.
void KVWCHistory::AddCapture(int owner, int index, int newDurability, int oldDurability,
                             int buildingOwner, int kind)
{
    AddBuildingEvent(HIST_CAPTURE, owner, index, newDurability, oldDurability, 0, buildingOwner,
                     kind);
}

void KVWCHistory::AddBuildingRestore(int owner, int index, int newDurability, int oldDurability,
                                     int maxDurability, int buildingOwner, int kind)
{
    AddBuildingEvent(HIST_RESTORE, owner, index, newDurability, oldDurability, maxDurability,
                     buildingOwner, kind);
}

void KVWCHistory::AddBuildingReinforce(int owner, int index, int newDurability, int oldDurability,
                                       int maxDurability, int buildingOwner, int kind)
{
    AddBuildingEvent(HIST_REINFORCE, owner, index, newDurability, oldDurability, maxDurability,
                     buildingOwner, kind);
}

// Packs are numbered from 0 here and shown from 1. Equal old and new packs are how a refused
// exchange is recorded.
void KVWCHistory::AddWeaponExchange(int owner, int index, int newPack, int oldPack)
{
    KVWCHistoryEntry entry{};
    entry.code = HIST_EXCHANGE;
    FillSide(entry, 0, owner, index, -1, -1);
    entry.value = Halves(newPack, oldPack);
    Append(entry);
}

// Value holds the starting hex, column low and row high. The other end is the troop's own
// position, as read by FillSide at the time of the call.
void KVWCHistory::AddRoad(int owner, int index, int fromColumn, int fromRow)
{
    KVWCHistoryEntry entry{};
    entry.code = HIST_ROAD;
    FillSide(entry, 0, owner, index, -1, -1);
    entry.value = Halves(fromColumn, fromRow);
    Append(entry);
}

// Records a merge or split. An unitsLeft of -1 means failure and fills value with ones. Otherwise
// the low half is the troop's present member count, so call this after the units have moved: 6 now
// and 4 left in the other troop give 0x00040006.
void KVWCHistory::AddCountChange(uint8_t code, int owner, int index, int unitsLeft)
{
    KVWCHistoryEntry entry{};
    entry.code = code;
    FillSide(entry, 0, owner, index, -1, -1);
    entry.value = unitsLeft == -1
                      ? 0xFFFFFFFFu
                      : Halves(g_game->GetTroop(owner, index).CountMembers(), unitsLeft);
    Append(entry);
}

void KVWCHistory::AddMerge(int owner, int index, int unitsLeft)
{
    AddCountChange(HIST_MERGE, owner, index, unitsLeft);
}

void KVWCHistory::AddSplit(int owner, int index, int unitsLeft)
{
    AddCountChange(HIST_SPLIT, owner, index, unitsLeft);
}

// Both sides describe the same troop, and side 1 stands for its state before the change.
void KVWCHistory::AddTransform(int owner, int index, int previousWeapon)
{
    KVWCHistoryEntry entry{};
    entry.code = HIST_TRANSFORM;
    FillSide(entry, 0, owner, index, -1, -1);
    FillSide(entry, 1, owner, index, -1, -1);
    // Must follow the second FillSide, which has just written the present weapon here.
    entry.weapon1 = static_cast<uint16_t>(previousWeapon);
    Append(entry);
}

void KVWCHistory::AddSupply(int owner, int index, bool success)
{
    KVWCHistoryEntry entry{};
    entry.code = HIST_SUPPLY;
    FillSide(entry, 0, owner, index, -1, -1);
    entry.value = success ? 1 : 0;
    Append(entry);
}

// Call after the units have been added, since the new count is read from the troop.
void KVWCHistory::AddFill(int owner, int index, int unitsBefore)
{
    const KVWCTroop& troop = g_game->GetTroop(owner, index);
    KVWCHistoryEntry entry{};
    entry.code = HIST_FILL;
    FillSide(entry, 0, owner, index, -1, -1);
    const int now = troop.CountMembers();
    entry.value = Halves(now, unitsBefore);
    // Here weapon1 is a flag, not a weapon: 1 when the troop has reached its full size, which
    // selects the "完了" label.
    entry.weapon1 = now == troop.GetSize() ? 1 : 0;
    Append(entry);
}

// Call after the repair, since the new strength is summed from the troop's members.
void KVWCHistory::AddRepair(int owner, int index, int strengthBefore)
{
    const KVWCTroop& troop = g_game->GetTroop(owner, index);
    KVWCHistoryEntry entry{};
    entry.code = HIST_REPAIR;
    FillSide(entry, 0, owner, index, -1, -1);
    const int now = troop.SumMemberValues();
    entry.value = Halves(now, strengthBefore);
    const KVWCWeapon* weapon = troop.GetWeapon();
    // Full strength is the troop's size times the weapon's strength, so 4 units of strength 10
    // need a sum of 40. A troop with no weapon is never marked as fully repaired.
    entry.weapon1 = weapon != nullptr && now == troop.GetSize() * weapon->strength ? 1 : 0;
    Append(entry);
}

void KVWCHistory::AddMineEvent(uint8_t code, int owner, int index, int column, int row,
                               bool success)
{
    KVWCHistoryEntry entry{};
    entry.code = code;
    FillSide(entry, 0, owner, index, -1, -1);
    // The mine's hex replaces the troop's own position, so this has to come after FillSide.
    entry.column = static_cast<uint8_t>(column);
    entry.row = static_cast<uint8_t>(row);
    // With no second side, camp1 serves as the success flag that picks the result text.
    entry.camp1 = success ? 1 : 0;
    Append(entry);
}

void KVWCHistory::AddMineRemoval(int owner, int index, int column, int row, bool success)
{
    AddMineEvent(HIST_LAND_MINE_CLEAR, owner, index, column, row, success);
}

void KVWCHistory::AddSeaMineClear(int owner, int index, int column, int row, bool success)
{
    AddMineEvent(HIST_SEA_MINE_CLEAR, owner, index, column, row, success);
}

void KVWCHistory::AddMineHit(uint8_t code, int owner, int index, int column, int row,
                             int unitsBefore, int unitsAfter, int strengthBefore, int strengthAfter)
{
    KVWCHistoryEntry entry{};
    entry.code = code;
    FillSide(entry, 0, owner, index, -1, -1);
    entry.column = static_cast<uint8_t>(column);
    entry.row = static_cast<uint8_t>(row);
    // The order is the reverse of the other recorders: before is the low half and after the high
    // half. The mine hit line reads them that way round, so both must change together.
    entry.value = Halves(unitsBefore, unitsAfter);
    if (IsSingleUnit(owner, index)) {
        // Only the low half is used, as a mine hit has a single side.
        entry.strengths = StrengthHalf(strengthBefore, strengthAfter);
    }
    Append(entry);
}

void KVWCHistory::AddLandMineHit(int owner, int index, int column, int row, int unitsBefore,
                                 int unitsAfter, int strengthBefore, int strengthAfter)
{
    AddMineHit(HIST_LAND_MINE_HIT, owner, index, column, row, unitsBefore, unitsAfter,
               strengthBefore, strengthAfter);
}

void KVWCHistory::AddSeaMineHit(int owner, int index, int column, int row, int unitsBefore,
                                int unitsAfter, int strengthBefore, int strengthAfter)
{
    AddMineHit(HIST_SEA_MINE_HIT, owner, index, column, row, unitsBefore, unitsAfter,
               strengthBefore, strengthAfter);
}

void KVWCHistory::AddTransportDone(int carrierOwner, int carrierIndex, int carriedOwner,
                                   int carriedIndex, int count, int column, int row)
{
    KVWCHistoryEntry entry{};
    entry.code = HIST_TRANSPORT;
    FillSide(entry, 0, carrierOwner, carrierIndex, -1, -1);
    FillSide(entry, 1, carriedOwner, carriedIndex, -1, -1);
    // Both FillSide calls wrote a troop's position here; the hex passed in replaces it.
    entry.column = static_cast<uint8_t>(column);
    entry.row = static_cast<uint8_t>(row);
    entry.value = static_cast<uint32_t>(count);
    Append(entry);
}

void KVWCHistory::AddBattle(const KVWCEngagement& engagement, bool oneSided, bool friendlyFire)
{
    const KVWCEngagementSide& attacker = engagement.sides[0];
    const KVWCEngagementSide& defender = engagement.sides[1];
    KVWCHistoryEntry entry{};
    FillSide(entry, 0, attacker.owner, attacker.index, attacker.column, attacker.row);
    const int a = OwnerCamp(attacker.owner);
    const bool attackerIsCamp = IsCamp(a);
    // In a one-sided attack by a camp that cannot see its target, the attacker's bit is taken out
    // of camps. This must happen before the defender is filled in: if both belong to the same
    // camp, the second FillSide sets the bit again.
    if (oneSided && attackerIsCamp && !g_game->CanCampSeeTroop(a, defender.owner, defender.index)) {
        entry.camps = static_cast<uint8_t>(entry.camps & ~(1u << a));
    }
    FillSide(entry, 1, defender.owner, defender.index, defender.column, defender.row);
    // A defender that the attacker's camp has spotted (its spotted-by byte) is seen by it.
    if (attackerIsCamp &&
        ((g_game->GetTroop(defender.owner, defender.index).sightSuppression >> a) & 1) != 0) {
        entry.seen1 = static_cast<uint8_t>(entry.seen1 | (1u << a));
    }
    entry.code = friendlyFire ? HIST_FRIENDLY_FIRE : HIST_BATTLE;
    entry.oneSided = oneSided ? 1 : 0;
    // One byte per count, from the lowest: attacker after, attacker before, defender after,
    // defender before. An attacker going from 10 to 8 and a defender from 6 to 3 give 0x06030A08.
    // Nothing is masked, so each count must fit in a byte.
    entry.value = static_cast<uint32_t>(engagement.CountUnitsAfter(0)) |
                  static_cast<uint32_t>(engagement.CountUnitsBefore(0)) << 8 |
                  static_cast<uint32_t>(engagement.CountUnitsAfter(1)) << 16 |
                  static_cast<uint32_t>(engagement.CountUnitsBefore(1)) << 24;
    if (IsSingleUnit(attacker.owner, attacker.index)) {
        entry.strengths |=
            StrengthHalf(UnitStrength(attacker.before), UnitStrength(attacker.after));
    }
    if (IsSingleUnit(defender.owner, defender.index)) {
        // The defender takes the upper half. The cast comes before the shift because a 16-bit
        // value would otherwise be shifted as a signed int.
        entry.strengths |= static_cast<uint32_t>(StrengthHalf(UnitStrength(defender.before),
                                                              UnitStrength(defender.after)))
                           << 16;
    }
    Append(entry);
}

void KVWCHistory::AddSelfDestruct(const KVWCEngagement& engagement)
{
    const KVWCEngagementSide& attacker = engagement.sides[0];
    const KVWCEngagementSide& defender = engagement.sides[1];
    KVWCHistoryEntry entry{};
    FillSide(entry, 0, attacker.owner, attacker.index, attacker.column, attacker.row);
    FillSide(entry, 1, defender.owner, defender.index, defender.column, defender.row);
    const int a = OwnerCamp(attacker.owner);
    // As in AddBattle, this bit must be added after FillSide, which overwrites seen1.
    if (IsCamp(a) &&
        ((g_game->GetTroop(defender.owner, defender.index).sightSuppression >> a) & 1) != 0) {
        entry.seen1 = static_cast<uint8_t>(entry.seen1 | (1u << a));
    }
    entry.code = HIST_SELF_DESTRUCT;
    // The lowest byte, the attacker's count after, is left out because no attacking unit remains:
    // 4 attackers against a defender going from 6 to 3 give 0x06030400.
    entry.value = static_cast<uint32_t>(engagement.CountUnitsBefore(0)) << 8 |
                  static_cast<uint32_t>(engagement.CountUnitsAfter(1)) << 16 |
                  static_cast<uint32_t>(engagement.CountUnitsBefore(1)) << 24;
    if (IsSingleUnit(attacker.owner, attacker.index)) {
        entry.strengths |= StrengthHalf(UnitStrength(attacker.before), 0);
    }
    if (IsSingleUnit(defender.owner, defender.index)) {
        entry.strengths |= static_cast<uint32_t>(StrengthHalf(UnitStrength(defender.before),
                                                              UnitStrength(defender.after)))
                           << 16;
    }
    Append(entry);
}

void KVWCHistory::AddGroundAttack(const KVWCEngagement& engagement, bool friendlyFire)
{
    const KVWCEngagementSide& attacker = engagement.sides[0];
    KVWCHistoryEntry entry{};
    // Unlike in a battle, sight is tested where the troop stands, not at the engagement's hex.
    FillSide(entry, 0, attacker.owner, attacker.index, -1, -1);
    entry.value = static_cast<uint32_t>(engagement.CountUnitsBefore(0)) << 8 |
                  static_cast<uint32_t>(engagement.CountUnitsAfter(0));
    entry.code = friendlyFire ? HIST_GROUND_FRIENDLY_FIRE : HIST_GROUND_ATTACK;
    entry.oneSided = friendlyFire ? 1 : 0;
    // Only the hex of the second side is used, so no defending troop or its losses enter the
    // entry.
    SetTargetHex(entry, engagement.sides[1].column, engagement.sides[1].row);
    Append(entry);
}

// For OWNER_CIVILIAN the launcher is a building and index is a building number; for other owners
// it is a troop.
void KVWCHistory::AddMissileLaunch(int owner, int index, int column, int row, int slot)
{
    const KVWCGame& game = *g_game;
    KVWCHistoryEntry entry{};
    if (owner == OWNER_CIVILIAN) {
        // An unknown building logs nothing at all.
        if (index < 0 || index >= game.GetBuildingCount()) {
            return;
        }
        const KVWCBuilding& building = game.GetBuilding(index);
        entry.turn = game.GetProgress().turn;
        entry.column = static_cast<uint8_t>(building.column);
        entry.row = static_cast<uint8_t>(building.row);
        entry.camp0 = OWNER_CIVILIAN;
        if (building.owner >= 1 && building.owner <= kCampCount) {
            entry.camps = static_cast<uint8_t>(1u << (building.owner - 1));
        }
        // Same layout as weapon1 for buildings. The text prints the launcher from this, since no
        // name is stored for side 0.
        entry.weapon0 = static_cast<uint16_t>(building.kind | (building.owner << 8));
        // The building record keeps no missile stock of its own; its count stays 0.
        entry.value = 0;
    } else {
        FillSide(entry, 0, owner, index, -1, -1);
        // The count is read at the time of the call. A slot outside 0 to 4 records 0 without
        // touching the ammo array.
        entry.value = slot >= 0 && slot < 5 ? game.GetTroop(owner, index).ammo[slot] : 0;
    }
    SetTargetHex(entry, column, row);
    entry.code = HIST_MISSILE;
    Append(entry);
}

// ---- The game's log -----------------------------------------------------------------------------

void KVWCGame::CreateHistory()
{
    // Must run before the three functions below, which use m_history without testing it.
    m_history = std::make_unique<KVWCHistory>();
}

int KVWCGame::GetHistoryCount() const
{
    return m_history->GetCount();
}

const KVWCHistoryEntry& KVWCGame::GetHistoryEntry(int i) const
{
    return m_history->GetEntry(i);
}

// Empties the existing log and keeps the object, so recording can go on without CreateHistory.
void KVWCGame::ClearHistory()
{
    m_history->Clear();
}
