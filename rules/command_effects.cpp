/// @file
/// The effects of the commands on the selected troop once its order has brought it to its
/// target: transformation, weapon exchange, supply, disbanding, missile launches, capture,
/// stowing and loading, merging and splitting, pillboxes and roads, civilians and mine clearing.
#include <algorithm>
#include <cstring>
#include <vector>

#include "data/armament.h"
#include "framework/message_box.h"
#include "game/game.h"
#include "game/history.h"
#include "game/map_bit_grid.h"
#include "game/supply_calc.h"
#include "rules/command_codes.h"
#include "rules/effect_steps.h"
#include "rules/event_popups.h"
#include "rules/window_requests.h"

namespace {

/// The interception mode of a troop that split off.
constexpr int kSplitInterceptionMode = 10;

/// The members of @p troop in order.
void MemberValues(const KVWCTroop& troop, int values[10])
{
    for (int m = 0; m < 10; ++m) {
        values[m] = troop.members[m];
    }
}

/// Members moved between troops: no losses, nothing to count.
void SetMembers(KVWCTroop& troop, const int values[10])
{
    // The array is cleared first and the positive values are packed to the front, so {3, 0, 5}
    // becomes {3, 5} followed by zeros. Merge relies on this packing when it appends at the member
    // count.
    std::memset(troop.members, 0, sizeof troop.members);
    int n = 0;
    for (int m = 0; m < 10; ++m) {
        if (values[m] > 0) {
            troop.members[n++] = static_cast<uint8_t>(values[m]);
        }
    }
}

} // namespace

namespace {

/// The fuel a merging or split-off troop spends on its last step onto the hex.
int LastStepFuel(const KVWCGame& game, const KVWCTroop& troop, int column, int row,
                 bool fuelDoubled, int moveCost)
{
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr) {
        return 0;
    }
    // This is the cost g of the hex for the weapon's move type, which the cases below turn into
    // fuel.
    const int g = game.GetMoveCost(column, row, weapon->moveType);
    if (fuelDoubled) {
        return 2 * g;
    }
    // The grade of the current pack is the distance covered at the simple rate. With grade 6, g 2
    // and moveCost 4, the sum 6 does not exceed it and the step costs 2. With moveCost 5 the sum
    // is 7, and the result is 5 + 2 × 2 = 9, which also charges the earlier move a second time.
    const int threshold = weapon->packs[troop.pack & 3].grade;
    return threshold < moveCost + g ? moveCost + 2 * g : g;
}

/// (a × wa + b × wb) / (wa + wb), 0 when both weights are 0.
int Weighted(int a, int wa, int b, int wb)
{
    // The division drops the remainder. The test of the weights prevents a division by zero when
    // neither side has members.
    return wa + wb > 0 ? (a * wa + b * wb) / (wa + wb) : 0;
}

} // namespace

// ---- Transformation and weapons -----------------------------------------------------------------

void KVWCGame::Transform()
{
    const auto [owner, index, selected] = SelectedTroop(*this);
    if (selected == nullptr) {
        return;
    }
    KVWCTroop& troop = *selected;
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr || weapon->baseWeapon == 0 ||
        IsTargetBlocked(owner, index, troop.column, troop.row)) {
        return;
    }
    const int previous = troop.weaponId;
    // The slot is given up while weaponId still names the old weapon, because the new weapon may
    // belong to another layer.
    LeaveLayerSlot(*this, owner, index);
    // baseWeapon is stored as id + 1, so 3 selects weapon 2. The clamp that follows has to come
    // after this line to use the limits of the new weapon.
    troop.weaponId = static_cast<uint16_t>(weapon->baseWeapon - 1);
    ClampTroopToWeaponData(troop);
    MarkTroopSight(troop.column, troop.row, owner, index, true);
    // This is noted before the troop leaves its building or carrier, because afterwards the flags
    // can no longer be relied on to tell that it was inside one.
    const bool contained = troop.HasFlag(TROOP_FLAG_STORED) || troop.HasFlag(TROOP_FLAG_CARRIED);
    LeaveBuilding(*this, owner, index);
    LeaveCarrier(*this, owner, index);
    // A troop that was inside a container now stands on the hex and needs a layer slot, as does
    // one that was on the map all along. A troop off the map for another reason gets none.
    if (contained || (troop.flags & TROOP_FLAGS_NOT_ON_MAP) == 0) {
        EnterLayerSlot(*this, owner, index);
    }
    troop.SetMoved();
    GetRepaintGrid().Set(troop.column, troop.row);
    m_history->AddTransform(owner, index, previous);
}

namespace {

/// The weapon exchange itself; false when nothing changed.
bool ExchangePack(KVWCGame& game, int owner, int index, int newPack, int32_t source)
{
    KVWCTroop& troop = game.GetTroop(owner, index);
    const int camp = OwnerCamp(owner);
    const int oldPack = troop.pack;
    // The source packs two numbers: the owner code in the low 16 bits and the troop index in the
    // high 16. For example, 0x00050001 is troop 5 of owner 1.
    const int sourceOwner = source & 0xFFFF;
    // An owner code beyond the camps means that no troop serves the exchange, and the camp pays
    // for the new pack instead.
    if (sourceOwner > OWNER_CAMP_LAST) {
        const int price = game.GetRefillCost(owner, index, newPack);
        // Funds equal to the price are enough. The refusal comes before the pack or the money is
        // touched, so a failed purchase leaves the troop as it was.
        if (IsCamp(camp) && static_cast<int64_t>(game.GetCamp(camp).funds) < price) {
            // Only a person's own order hears about it, on the windows' thread.
            if (game.IsHumanCamp(camp) && !game.IsOnGameThread()) {
                zkMessageBox(nullptr, "軍資金が不足しています。", "警告", MB_OK);
            }
            return false;
        }
        // An owner that does not belong to a camp has no funds and gets the pack without payment.
        if (IsCamp(camp)) {
            game.SpendMoney(camp, price);
        }
        troop.SelectPack(newPack);
        game.GetHistory().AddWeaponExchange(owner, index, newPack, oldPack);
        // Stow works on the selected troop, not on the parameters of this function, so owner and
        // index must be those of the selection, as both callers ensure.
        if (game.GetRuleOption(RULE_STOWAGE) != 0 && !troop.HasFlag(TROOP_FLAG_CARRIED) &&
            !troop.HasFlag(TROOP_FLAG_STORED)) {
            game.Stow();
        }
        return true;
    }
    // The mask removes the sign bits that shifting a negative source would bring in, so the range
    // check below needs to look at the upper bound only.
    const int sourceIndex = (source >> 16) & 0xFFFF;
    if (!IsValidOwnerCode(sourceOwner) || sourceIndex >= kTroopArraySize) {
        return false;
    }
    KVWCTroop& server = game.GetTroop(sourceOwner, sourceIndex);
    troop.SelectPack(newPack);
    // When troop and server share a hex and the server has room, the troop goes aboard. Load, like
    // Stow, acts on the selection. The pack is changed first, so the test sees the troop with its
    // new weapons.
    if (troop.column == server.column && troop.row == server.row &&
        server.CanLoad(owner, index, camp, troop.column, troop.row, false)) {
        game.Load(sourceOwner, sourceIndex);
    }
    game.GetHistory().AddWeaponExchange(owner, index, newPack, oldPack);
    // An exchange served by a troop costs no money but one unit of the server's supply cargo.
    server.UseSupplyCargo(1);
    return true;
}

} // namespace

void KVWCGame::ExchangeWeapons(int newPack, int32_t source)
{
    const int owner = m_selection.owner;
    const int index = m_selection.index;
    if (!IsValidOwnerCode(owner) || index < 0 || index >= kTroopArraySize || newPack < 0 ||
        newPack >= kWeaponPackCount) {
        return;
    }
    ExchangePack(*this, owner, index, newPack, source);
    // The flags are read again because the exchange may have stowed or loaded the troop. If it did
    // neither, or if the exchange failed, the troop takes its place on the hex again.
    if ((GetTroop(owner, index).flags & (TROOP_FLAG_CARRIED | TROOP_FLAG_STORED)) == 0) {
        EnterLayerSlot(*this, owner, index);
    }
}

void KVWCGame::ExchangeWeaponsInPlace(int newPack, int32_t source)
{
    const int owner = m_selection.owner;
    const int index = m_selection.index;
    if (!IsValidOwnerCode(owner) || index < 0 || index >= kTroopArraySize || newPack < 0 ||
        newPack >= kWeaponPackCount) {
        return;
    }
    // Only an exchange that took place uses up the troop's move. The layer slot is not touched
    // here, unlike in ExchangeWeapons.
    if (ExchangePack(*this, owner, index, newPack, source)) {
        GetTroop(owner, index).SetMoved();
    }
}

// ---- Supply and disbanding ----------------------------------------------------------------------

void KVWCGame::SupplyFromCamp()
{
    const auto [owner, index, selected] = SelectedTroop(*this);
    if (selected == nullptr) {
        return;
    }
    KVWCTroop& troop = *selected;
    // Supply is refused to a troop that has already moved or acted.
    if (troop.IsOnMap() && !troop.HasFlag(TROOP_FLAG_ACTED) && !troop.HasFlag(TROOP_FLAG_MOVED)) {
        troop.Supply(owner, index);
    }
}

void KVWCGame::SupplyFromTroop(int column, int row)
{
    const auto [owner, index, selected] = SelectedTroop(*this);
    if (selected == nullptr) {
        return;
    }
    KVWCTroop& troop = *selected;
    if (!troop.IsOnMap() || troop.HasFlag(TROOP_FLAG_ACTED) || troop.HasFlag(TROOP_FLAG_MOVED)) {
        return;
    }
    std::vector<KVWCStackSlot> stack;
    CollectStack(column, row, stack);
    // The first troop in the stack that has the same owner and can serve is the one used, and the
    // search ends with it even if nothing turns out to be needed. The hex passed in is the
    // server's, while CanServe is asked about the selected troop's own position.
    for (const KVWCStackSlot& slot : stack) {
        if (slot.owner == owner && slot.index != index &&
            GetTroop(slot.owner, slot.index).CanServe(owner, index, troop.column, troop.row)) {
            KVWCSupplyCalc calc{};
            troop.ComputeSupplyCost(calc);
            if (calc.fuel.needed || calc.ammo.needed) {
                SupplyByTroop(calc, slot.index);
            }
            return;
        }
    }
}

void KVWCGame::RemoveDisbandedTroop(int owner, int troop)
{
    if (!IsValidOwnerCode(owner) || troop < 0 || troop >= kTroopArraySize) {
        return;
    }
    // The building, the carrier and the layer slot must let go of the troop before its record is
    // removed, or they would still refer to a record that can be used again.
    LeaveBuilding(*this, owner, troop);
    LeaveCarrier(*this, owner, troop);
    LeaveLayerSlot(*this, owner, troop);
    RemoveTroop(owner, troop, false);
}

void KVWCGame::Disband()
{
    const int owner = m_selection.owner;
    const int index = m_selection.index;
    if (!IsValidOwnerCode(owner) || index < 0 || index >= kTroopArraySize) {
        return;
    }
    m_order.lastCode = CMD_DISBAND;
    m_order.lastValue = 0;
    // The history entry is written while the record still describes the troop, so it must stay
    // ahead of the removal.
    m_history->AddDisband(owner, index);
    RemoveDisbandedTroop(owner, index);
}

// ---- Missiles -----------------------------------------------------------------------------------

void KVWCGame::Shoot(int column, int row, int missileWeaponId, int slot)
{
    const int owner = m_selection.owner;
    const int index = m_selection.index;
    const KVWCWeapon* missile = GetWeapon(missileWeaponId);
    // Only a camp can launch, because the array for missiles in flight is found by adding the
    // camp's number to OWNER_SECOND.
    if (!IsCamp(owner) || index < 0 || index >= kTroopArraySize || missile == nullptr ||
        !IsOnMap(column, row)) {
        return;
    }
    KVWCTroop& shooter = GetTroop(owner, index);
    // The missile flies as a troop of the camp's second array: a free record, else one more.
    const int array = OWNER_SECOND + owner;
    const int count = GetTroopCount(array);
    int record = 0;
    // The search stops at the first unused record, or at count when all are taken. Only in that
    // second case does the array grow below.
    while (record < count && GetTroop(array, record).IsUsed()) {
        ++record;
    }
    if (record == kTroopArraySize) {
        return; // a thousand missiles in the air: this one is not launched
    }
    if (record == count) {
        SetTroopCount(array, count + 1);
    }
    KVWCTroop& flight = GetTroop(array, record);
    // A reused record still holds the data of its last troop, so it is cleared completely. This
    // also leaves a zero after the name, which strncpy with size - 1 would not guarantee by
    // itself.
    std::memset(&flight, 0, sizeof flight);
    std::strncpy(flight.name, missile->name, sizeof flight.name - 1);
    flight.weaponId = static_cast<uint16_t>(missileWeaponId);
    const int members = shooter.CountMembers();
    // One missile flies for each member of the shooter: a shooter with 4 members gives 4 entries
    // at the missile's full strength, and the other entries stay 0.
    for (int m = 0; m < members && m < 10; ++m) {
        flight.members[m] = missile->strength;
    }
    flight.maxMembers = static_cast<uint8_t>(members);
    flight.column = shooter.column;
    flight.row = shooter.row;
    flight.pack = missile->defaultPack;
    const KVWCWeaponPack& pack = missile->packs[missile->defaultPack & 3];
    std::memcpy(flight.ammo, pack.ammo, sizeof flight.ammo);
    flight.fuel = pack.fuel;
    // The two values differ only in bit 0x4000, which is set when missiles have a phase of their
    // own.
    flight.flags = GetRuleOption(RULE_MISSILE_PHASE) != 0 ? 0xC001 : 0x8001;
    flight.SetExperience(shooter.experience, true);
    flight.SetMissileTarget(column, row);
    flight.SetState(TROOP_STATE_ON_MAP);

    const KVWCWeapon* weapon = shooter.GetWeapon();
    if (weapon != nullptr && slot >= 0 && slot < kWeaponSlotCount) {
        // Ammunition is taken only if the slot really holds this missile, and the test for more
        // than 0 keeps the counter from wrapping round. The waiting time below is set in either
        // case.
        if (weapon->GetSlotArmamentWord46(slot) == missileWeaponId && shooter.ammo[slot] > 0) {
            --shooter.ammo[slot];
        }
        shooter.slotWait[slot] = static_cast<uint8_t>(weapon->GetSlotArmamentByte48(slot));
    }
    const int before = shooter.experience;
    shooter.GainExperience();
    m_history->AddMissileLaunch(owner, index, column, row, slot);
    // Without a missile phase the impact is worked out at once, after the launch has gone into the
    // history. With one, the record stays in the array as a missile in flight.
    if (GetRuleOption(RULE_MISSILE_PHASE) == 0) {
        MissileImpact(owner, record);
    }
    ShowStrengthChange(owner, index, shooter.column, shooter.row, before, shooter.experience,
                       false);
    shooter.SetMoved();
    // A troop that fires from inside a building gives its position away: it leaves the building,
    // its surroundings are marked as seen and the hex is redrawn.
    if (shooter.HasFlag(TROOP_FLAG_STORED)) {
        LeaveBuilding(*this, owner, index);
        MarkTroopSight(shooter.column, shooter.row, owner, index, true);
        GetRepaintGrid().Set(shooter.column, shooter.row);
    }
    EnterLayerSlot(*this, owner, index);
}

// ---- Stowing and loading ------------------------------------------------------------------------

void KVWCGame::Stow()
{
    const auto [owner, index, selected] = SelectedTroop(*this);
    if (selected == nullptr) {
        return;
    }
    KVWCTroop& troop = *selected;
    // The cell stores the building's index + 1, so a cell without one gives -1 and the troop stays
    // on the hex.
    const int b = GetOccupancyCell(troop.column, troop.row).building - 1;
    if (b >= 0 && b < GetBuildingCount() &&
        (troop.HasFlag(TROOP_FLAG_STORED) ||
         GetBuilding(b).AddStationed(OwnerCamp(owner), index))) {
        // A troop stowed straight from its carrier (whose slot kept it aboard) leaves it now.
        LeaveCarrier(*this, owner, index);
        troop.flags = static_cast<uint16_t>(troop.flags | TROOP_FLAG_STORED);
        LeaveLayerSlot(*this, owner, index);
    } else {
        // With no building, or one that does not accept the troop, the troop simply takes its
        // layer slot on the hex.
        EnterLayerSlot(*this, owner, index);
    }
}

void KVWCGame::Load(int carrierOwner, int carrierIndex)
{
    const auto [owner, index, selected] = SelectedTroop(*this);
    if (selected == nullptr || carrierOwner < 0 || carrierOwner > OWNER_CIVILIAN ||
        carrierIndex < 0 || carrierIndex >= kTroopArraySize) {
        return;
    }
    KVWCTroop& troop = *selected;
    // The carrier fields hold values one higher than the real ones. A troop already aboard this
    // very carrier is left alone, so it does not take a second place in it.
    if (troop.HasFlag(TROOP_FLAG_CARRIED) && troop.carrierCamp == carrierOwner + 1 &&
        troop.carrierIndex == carrierIndex + 1) {
        return;
    }
    KVWCTroop& carrier = GetTroop(carrierOwner, carrierIndex);
    // The place in the new carrier is secured first. If that fails, the troop keeps its old
    // container, flags and slot.
    if (!carrier.LoadTroop(owner, index, OwnerCamp(carrierOwner))) {
        return;
    }
    // Boarding from another carrier or a building on the same hex: the order kept the troop
    // where it was, so it leaves that container here.
    LeaveCarrier(*this, owner, index);
    LeaveBuilding(*this, owner, index);
    // The new link is written only after the old carrier and building have been left, because
    // leaving the old carrier depends on the fields that are overwritten here.
    troop.flags = static_cast<uint16_t>(troop.flags | TROOP_FLAG_CARRIED);
    troop.carrierCamp = static_cast<uint8_t>(carrierOwner + 1);
    troop.carrierIndex = static_cast<uint16_t>(carrierIndex + 1);
    LeaveLayerSlot(*this, owner, index);
}

// ---- Merging and splitting ----------------------------------------------------------------------

void KVWCGame::Merge(int partnerOwner, int partnerIndex, int newCount, bool fuelDoubled,
                     int moveCost)
{
    const auto [owner, index, selected] = SelectedTroop(*this);
    if (selected == nullptr || !IsValidOwnerCode(partnerOwner) || partnerIndex < 0 ||
        partnerIndex >= kTroopArraySize || (partnerOwner == owner && partnerIndex == index)) {
        return;
    }
    KVWCTroop& mover = *selected;
    KVWCTroop& partner = GetTroop(partnerOwner, partnerIndex);
    const int m = partner.CountMembers();
    // newCount is the strength wanted for the partner, so the difference is what the mover has to
    // give. A partner of 4, a newCount of 7 and a mover of 5 give b = 3, and 2 members stay
    // behind. A newCount below the partner's strength moves nobody.
    const int b = std::clamp(newCount - m, 0, mover.CountMembers());
    // The first b members of the mover join the partner; the rest stay, moved to the front.
    int moved[10] = {};
    int kept[10] = {};
    int joined[10] = {};
    MemberValues(partner, joined);
    int taken = 0;
    int left = 0;
    int place = m;
    for (int i = 0; i < 10; ++i) {
        moved[i] = mover.members[i];
        if (moved[i] == 0) {
            continue;
        }
        // The partner has room for ten. With 8 members there and b = 4, only 2 find a place and
        // the others stay with the mover. The averages below therefore use taken and not b.
        if (taken < b && place < 10) {
            joined[place++] = moved[i];
            ++taken;
        } else {
            kept[left++] = moved[i];
        }
    }
    const int h = LastStepFuel(*this, mover, partner.column, partner.row, fuelDoubled, moveCost);
    // The joined troop gets the average fuel per member, after the mover has paid for its last
    // step. If 3 members arrive with 60 - 4 = 56 and 4 are there with 84, the result is (56 × 3 +
    // 84 × 4) / 7 = 72. If nobody moves, the partner keeps its value.
    partner.fuel =
        static_cast<uint16_t>(Weighted(std::max(0, mover.fuel - h), taken, partner.fuel, m));
    const int before = partner.experience;
    partner.SetExperience(Weighted(mover.experience, taken, partner.experience, m), true);
    partner.fatigue = static_cast<uint16_t>(Weighted(mover.fatigue, taken, partner.fatigue, m));
    const KVWCWeapon* weapon = partner.GetWeapon();
    // A partner without weapon data ends the loop at once, and slots the weapon does not have keep
    // their ammunition figure.
    for (int s = 0; weapon != nullptr && s < kWeaponSlotCount; ++s) {
        if (weapon->HasSlot(s)) {
            partner.ammo[s] =
                static_cast<uint8_t>(Weighted(mover.ammo[s], taken, partner.ammo[s], m));
        }
    }
    SetMembers(partner, joined);
    SetMembers(mover, kept);
    // A maximum of 0 is read as 10. The maximum never falls through a merge but rises with the
    // members: 6 becomes 7 when 7 are now present.
    partner.maxMembers = static_cast<uint8_t>(
        std::max<int>(partner.maxMembers == 0 ? 10 : partner.maxMembers, partner.CountMembers()));
    mover.maxMembers = static_cast<uint8_t>(mover.CountMembers());
    ShowStrengthChange(partnerOwner, partnerIndex, partner.column, partner.row, before,
                       partner.experience, false);
    m_history->AddMerge(partnerOwner, partnerIndex, mover.CountMembers());
    // The partner's hex may be mined, and only the members who have just arrived are counted for
    // it.
    SetOffMine(*this, partner.column, partner.row, partnerOwner, partnerIndex, taken);
    CrossBorder(*this, OwnerCamp(owner), mover.column, mover.row, partner.column, partner.row);
    // This is checked after the mine, which may have left nobody alive. The slot is freed before
    // the record is removed.
    if (partner.CountMembers() == 0) {
        LeaveLayerSlot(*this, partnerOwner, partnerIndex);
        RemoveTroop(partnerOwner, partnerIndex, false);
    }
}

int KVWCGame::Split(int column, int row, int count, bool fuelDoubled, int moveCost)
{
    const int owner = m_selection.owner;
    const int index = m_selection.index;
    if (!IsValidOwnerCode(owner) || owner > OWNER_CIVILIAN || index < 0 ||
        index >= kTroopArraySize || !IsOnMap(column, row)) {
        return -1;
    }
    KVWCTroop& mover = GetTroop(owner, index);
    const int number = NextTroopNumber(owner);
    // A free record is used again if there is one; otherwise the camp's array grows by one, up to
    // kTroopArraySize.
    int record = FindFreeTroopSlot(owner);
    if (record < 0) {
        record = GetTroopCount(owner);
        if (record >= kTroopArraySize) {
            return -1; // the camp's records are full
        }
        SetTroopCount(owner, record + 1);
    }
    if (number < 0) {
        return -1;
    }
    KVWCTroop& split = GetTroop(owner, record);
    // The whole record is copied, so weapon, experience, fatigue, fuel and ammunition carry over
    // undivided. That is right because these are figures per member, which Merge averages in the
    // same way. The lines below change only what differs between the two troops.
    split = mover;
    split.number = static_cast<uint16_t>(number);
    int off[10] = {};
    int kept[10] = {};
    int taken = 0;
    int left = 0;
    for (int i = 0; i < 10; ++i) {
        if (mover.members[i] == 0) {
            continue;
        }
        // The first count members leave and the rest close up. With a count of 0 the new troop
        // stays empty and is removed again at the end.
        if (taken < count) {
            off[taken++] = mover.members[i];
        } else {
            kept[left++] = mover.members[i];
        }
    }
    SetMembers(split, off);
    SetMembers(mover, kept);
    split.column = static_cast<uint8_t>(column);
    split.row = static_cast<uint8_t>(row);
    // Only the part that steps onto the new hex pays fuel, and never more than it has.
    const int h = LastStepFuel(*this, split, column, row, fuelDoubled, moveCost);
    split.fuel = static_cast<uint16_t>(std::max(0, split.fuel - h));
    split.maxMembers = static_cast<uint8_t>(split.CountMembers());
    mover.maxMembers = static_cast<uint8_t>(mover.CountMembers());
    // The mover may be inside a carrier or a building, and the copy took over its flags and
    // carrier link. They are cleared here because the new part stands on the map.
    split.flags = static_cast<uint16_t>(split.flags & ~TROOP_FLAGS_NOT_ON_MAP);
    split.carrierCamp = 0;
    split.carrierIndex = 0;
    EnterLayerSlot(*this, owner, record);
    m_history->AddSplit(owner, record, mover.CountMembers());

    // The mine comes before the interception and may destroy the new troop, which is why the steps
    // below ask again whether it has members.
    SetOffMine(*this, column, row, owner, record, kMineHits);
    if (GetRuleOption(RULE_INTERCEPT) != 0 && split.CountMembers() > 0 &&
        IsInterceptedAt(column, row, owner, record)) {
        std::vector<int32_t> interceptors;
        if (CollectInterceptorsOf(owner, record, interceptors)) {
            RunInterceptions(owner, record, kSplitInterceptionMode, interceptors);
        }
    }
    if (m_order.ambushAfterSplit != 0 && split.CountMembers() > 0) {
        // The mark is cleared before the fight, so one ambush springs only once.
        m_order.ambushAfterSplit = 0;
        GetWindowRequests().ShowEventPopup(POPUP_AMBUSH, {PackTroopRef(owner, record)});
        // The ambusher attacks and the split-off troop defends. Both sides must be set before the
        // weapons are chosen, and the prediction is made before the combat is resolved.
        KVWCEngagement& e = m_engagement;
        const KVWCTroop& ambusher = GetTroop(m_order.ambusherOwner, m_order.ambusherIndex);
        e.SetAttacker(m_order.ambusherOwner, m_order.ambusherIndex, ambusher.column, ambusher.row,
                      0);
        e.SetDefender(owner, record);
        e.ChooseWeapons();
        e.Predict();
        ResolveCombat();
    }
    // Combat may already have removed the new troop, and a record that is no longer in use must
    // not cross the border.
    if (split.IsUsed()) {
        CrossBorder(*this, OwnerCamp(owner), mover.column, mover.row, column, row);
    }
    // The caller gets -1 when the new troop did not survive. The inner test avoids removing a
    // record a second time if the combat has already done so, and clears away one that is still in
    // use but has no members.
    if (!split.IsUsed() || split.CountMembers() == 0) {
        if (split.IsUsed()) {
            LeaveLayerSlot(*this, owner, record);
            RemoveTroop(owner, record, false);
        }
        return -1;
    }
    return record;
}
