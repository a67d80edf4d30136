/// @file
/// Troop operations that need no master data: cargo trees, orders and flags, the carrier's
/// strength, pending moves, experience, and the my-troop entry's conversion.
#include <algorithm>
#include <cstring>
#include <vector>

#include "data/troop_queries.h"
#include "game/game.h"

// ---- Cargo ------------------------------------------------------------------------------------

int KVWCTroop::CountCargo() const
{
    // The tree walk works on owner and index rather than pointers, so the troop first has to be
    // located in the game's arrays. One that can't be located counts as having no cargo.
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

// Walks the cargo tree under this troop for the given owner and index. With onlyDirect, a match
// deeper than depth 1, such as cargo of a carried carrier, doesn't count.
bool KVWCTroop::IsCarrying(int owner, int index, bool onlyDirect) const
{
    if (!HoldsCargo()) {
        return false;
    }
    const KVWCGame* game = g_game;
    int self = 0;
    int selfOwner = 0;
    if (!game->LocateTroop(this, selfOwner, self)) {
        return false;
    }
    bool found = false;
    game->VisitCargoTree(selfOwner, self, [&](int o, int i, int depth) {
        // found is assigned afresh on every visit, so returning false at the match matters: going
        // on to the next troop would reset it.
        found = o == owner && i == index && (!onlyDirect || depth == 1);
        return !found;
    });
    return found;
}

// ---- Orders and flags -------------------------------------------------------------------------

void KVWCTroop::SetFollowCarrier(int index)
{
    // Kind 1 pairs with a zero-based troop index, while kind 2 in SetReturnBuilding pairs with a
    // building index. The two share orderTarget, so the later order replaces the earlier.
    orderKind = 1;
    orderTarget = static_cast<uint16_t>(index);
}

void KVWCTroop::SetReturnBuilding(int index)
{
    orderKind = 2;
    orderTarget = static_cast<uint16_t>(index);
}

// Takes the building as index plus one, with 0 for no building. A value of 5 orders a return to
// building 4; 0 clears the stored flag and leaves the present order alone.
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
    // The follow order has to be given before the carrier fields are cleared below, since it is
    // derived from carrierIndex, which is one-based with 0 for none.
    if (carrierIndex != 0) {
        SetFollowCarrier(carrierIndex - 1);
    }
    carrierCamp = 0;
    carrierIndex = 0;
}

// Compares the carrier's summed member values with the highest sum recorded so far. The first call
// only records, because 0 means nothing seen yet.
bool KVWCTroop::IsCarrierWeakened()
{
    const KVWCGame* game = g_game;
    // Both carrier fields are stored plus one, so an unset field becomes -1 here and is rejected
    // by the range test below.
    const int camp = carrierCamp - 1;
    const int index = carrierIndex - 1;
    if (!HasFlag(TROOP_FLAG_CARRIED) || camp < 0 || camp > OWNER_CIVILIAN || index < 0 ||
        index >= game->GetTroopCount(camp)) {
        return false;
    }
    const int total = game->GetTroop(camp, index).SumMemberValues();
    // The mark is left alone on a loss, so the answer stays true until the carrier regains its old
    // sum. With 40 recorded, a total of 35 returns true and keeps 40, while 45 returns false and
    // records 45.
    if (carrierStrengthSeen != 0 && total < carrierStrengthSeen) {
        return true;
    }
    carrierStrengthSeen = static_cast<uint16_t>(total);
    return false;
}

void KVWCTroop::ClearPendingMove()
{
    // The move state is dropped only if it is of kind 3 and carries this troop's key; a move begun
    // for another reason survives. The key itself is forgotten either way.
    if (pendingMoveKey != 0 && moveState.kind == 3 && moveState.values[2] == pendingMoveKey) {
        ClearMoveState();
    }
    pendingMoveKey = 0;
}

// Reports the target of the first troop in the cargo tree whose civilianBits has 0x02 set. Without
// one, column and row keep the caller's values, so the result must be tested before they are used.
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
    // The sum is formed in int so that a negative total can be seen and clamped to 0 before it is
    // stored.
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
    // Zero and negative points pass through undivided; the rounding below is meant for gains only.
    if (points <= 0) {
        return points;
    }
    // The campaign file's divisor is a signed byte; 0 or below divides as 1.
    const int stored = static_cast<int8_t>(m_campaignBlock[kCampaignDivisorByte]);
    const int divisor = stored <= 0 ? 1 : stored;
    // Rounds up, so a small gain isn't lost: 25 points with divisor 10 give 34 / 10 = 3, and 1
    // point gives 10 / 10 = 1.
    const int scaled = (points + divisor - 1) / divisor;
    return scaled < 1 ? 1 : scaled;
}

// ---- My troops --------------------------------------------------------------------------------

int KVWCMyTroop::CountUnits() const
{
    int count = 0;
    for (uint8_t member : members) {
        // A place holding 0 is empty; a damaged member still counts as a whole one.
        count += member != 0 ? 1 : 0;
    }
    return count;
}

// Builds a fresh troop from the entry. Position, number and the moved or stored flags are not part
// of an entry, so KVWCGame::PlaceListedTroop fills them in afterwards.
void KVWCMyTroop::ToTroop(KVWCTroop& troop) const
{
    // Clearing comes first because it wipes the whole struct: fields not copied below, such as
    // orders and carrier, then start at 0.
    std::memset(&troop, 0, sizeof troop);
    troop.SetState(TROOP_STATE_ON_MAP);
    std::memcpy(troop.name, name, sizeof troop.name);
    // The copy takes the full width of the field, so the last byte is forced to 0 to guarantee an
    // end to the string.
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
        // Unless forced, points can't fall below the threshold of the rank already held. If that
        // rank starts at 100, a call with 80 stores 100. A forced call stores the points as given.
        const int threshold = ExperienceRankThreshold(ExperienceRank(experience));
        if (points < threshold) {
            points = threshold;
        }
    }
    experience = static_cast<uint16_t>(points);
}

// ---- Experience ----------------------------------------------------------------------------

void KVWCTroop::GainPoints(int points)
{
    KVWCGame* game = g_game;
    // With the experience rule off, points are dropped here, so callers needn't test the rule
    // themselves.
    if (game->GetRuleOption(RULE_EXPERIENCE) == 0) {
        return;
    }
    AddExperience(game->IsCampaignGame() ? game->ScaleForCampaign(points) : points);
}

void KVWCTroop::GainExperienceFromUnits()
{
    // The integer halving rounds up and comes before the multiplication, so the gain moves in
    // steps of 10: 4 members give 20 points and 5 give 30.
    GainPoints((CountMembers() + 1) / 2 * 10);
}

// ---- Movement and sight ---------------------------------------------------------------------

int KVWCTroop::GetMovePoints() const
{
    const KVWCWeapon* weapon = GetWeapon();
    if (weapon == nullptr || pack >= kWeaponPackCount) {
        return 0;
    }
    // Fuel caps the pack's own figure: with 3 fuel and a grade of 5 the troop has 3 points.
    return std::min<int>(fuel, weapon->packs[pack].grade);
}

int KVWCTroop::GetHalfMovePoints() const
{
    const KVWCWeapon* weapon = GetWeapon();
    if (weapon == nullptr || pack >= kWeaponPackCount) {
        return 0;
    }
    // Same scheme as GetMovePoints, but only half the fuel counts, rounded down: 9 fuel allow at
    // most 4.
    return std::min<int>(fuel / 2, weapon->packs[pack].fastMove);
}

int KVWCTroop::GetSightRange(int layer) const
{
    // Suppression is tested before the weapon and overrides everything else, night included.
    if (sightSuppression != 0) {
        return 1;
    }
    const KVWCGame* game = g_game;
    const KVWCWeapon* weapon = GetWeapon();
    if (weapon == nullptr) {
        return 0;
    }
    // A single layer's rating is used only under the layered recon rule and for layers 0 to 5.
    // Otherwise, for instance with layer -1, the weapon's best rating applies.
    int range = game->GetRuleOption(RULE_RECON_LAYERED) != 0 && layer >= 0 && layer < 6
                    ? weapon->ratings1[layer]
                    : weapon->GetMaxTargetRating();
    if (game->IsNightTurn()) {
        // Night scales by a percentage and rounds down, but not below 1: range 5 at factor 50
        // gives 2.
        range = std::max(1, range * weapon->nightFactor / 100);
    }
    return range;
}

int KVWCTroop::GetSlotAttackNow(int slot, int targetClass) const
{
    const KVWCWeapon* weapon = GetWeapon();
    if (weapon == nullptr || !weapon->HasSlot(slot)) {
        return 0;
    }
    int attack = weapon->GetSlotAttack(slot, targetClass);
    // Only a positive attack is scaled, so a target class the slot can't hit stays at 0 at night,
    // while a weak attack that can hit keeps at least 1.
    if (attack > 0 && g_game->IsNightTurn()) {
        attack = std::max(1, attack * weapon->nightFactor / 100);
    }
    return attack;
}

// ---- Members --------------------------------------------------------------------------------

bool KVWCTroop::IsActiveHeadquarters() const
{
    const KVWCWeapon* weapon = GetWeapon();
    return IsOnMap() && !HasFlag(TROOP_FLAG_ACTED) && weapon != nullptr &&
           weapon->kind == WEAPON_KIND_HEADQUARTERS;
}

int KVWCTroop::GetFreeUnitPlaces() const
{
    const KVWCWeapon* weapon = GetWeapon();
    // A headquarters takes no further members, whatever its maxMembers says.
    if (weapon != nullptr && weapon->kind == WEAPON_KIND_HEADQUARTERS) {
        return 0;
    }
    // A maxMembers of 0 stands for the full 10 places. The clamp below covers a troop that already
    // has more members than its maximum.
    const int maximum = maxMembers == 0 ? 10 : maxMembers;
    return std::max(0, maximum - CountMembers());
}

bool KVWCTroop::HasDamagedMember() const
{
    const KVWCWeapon* weapon = GetWeapon();
    // The weapon test sits in the loop condition so that a missing weapon ends the loop before its
    // fields are read. Empty places are skipped, as a lost member isn't a damaged one.
    for (int m = 0; weapon != nullptr && m < weapon->members && m < 10; ++m) {
        if (members[m] > 0 && members[m] < weapon->strength) {
            return true;
        }
    }
    return false;
}

namespace {

/// Sets the strength figure of @p troop to @p figure (of 10): a single member keeps that share of
/// its full strength, a troop of several keeps that share of its members.
void SetStrengthFigure(KVWCTroop& troop, int figure)
{
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr) {
        return;
    }
    const int size = troop.GetSize(*weapon);
    if (size == 1) {
        int value = figure * weapon->strength / 10;
        // Rounding down could kill a member that should survive: figure 1 of strength 5 gives 0,
        // which is raised to 1.
        if (figure > 0 && value < 1) {
            value = 1;
        }
        troop.members[0] = static_cast<uint8_t>(value);
        return;
    }
    // Rounds up: figure 5 of 4 members keeps 29 / 10 = 2, and figure 0 keeps none. Members are cut
    // from the end, which suits the front-packed order SetUnits produces.
    const int keep = (figure * size + 9) / 10;
    for (int m = keep; m < 10; ++m) {
        troop.members[m] = 0;
    }
}

/// Reduces the cargo of @p carrier (owner @p owner) with it from @p before to @p after, each
/// troop once.
void ReduceCargo(KVWCGame& game, int owner, int index, int before, int after)
{
    if (before <= 0) {
        return; // a carrier without strength had nothing to lose
    }
    const bool loadLimit = game.GetRuleOption(RULE_LOAD_LIMIT) != 0;
    struct Change {
        int owner;
        int index;
        int before;
        int after;
    };
    // A work list takes the place of recursion. Each entry holds a carrier's strength before and
    // after, so nested cargo is measured against its own carrier rather than the outermost one.
    std::vector<Change> pending{{owner, index, before, after}};
    // The first half marks camp troops and the second half civilian ones, as both use the same
    // index range.
    std::vector<bool> seen(2 * kTroopArraySize, false);
    seen[(owner == OWNER_CIVILIAN ? kTroopArraySize : 0) + index] = true; // a cycle back to it
    while (!pending.empty()) {
        const Change change = pending.back();
        pending.pop_back();
        const KVWCTroop& carrier = game.GetTroop(change.owner, change.index);
        for (int slot = 0; slot < kCargoSlots; ++slot) {
            // GetCargo can change the owner passed in, so it is reset to the carrier's owner for
            // each slot. The index it returns is one-based, with 0 for an empty slot.
            int cargoOwner = change.owner;
            const int cargoIndex = carrier.GetCargo(slot, cargoOwner) - 1;
            if (cargoIndex < 0 || cargoIndex >= kTroopArraySize) {
                continue;
            }
            const size_t bit = (cargoOwner == OWNER_CIVILIAN ? kTroopArraySize : 0) + cargoIndex;
            KVWCTroop& held = game.GetTroop(cargoOwner, cargoIndex);
            if (seen[bit] || !held.IsUsed()) {
                continue;
            }
            seen[bit] = true;
            const int strength = held.GetStrengthPercentLike();
            int figure = strength;
            if (loadLimit) {
                // Under the load limit cargo is only capped at the carrier's new figure: for a
                // carrier down to 5, cargo of 8 drops to 5 and cargo of 3 is untouched.
                if (strength > change.after) {
                    figure = change.after;
                }
            } else {
                // Without the limit cargo shrinks in proportion: a carrier going from 10 to 5
                // takes cargo of 8 down to 4.
                figure = strength * change.after / change.before;
                if (change.after > 0 && figure < 1) {
                    figure = 1;
                }
            }
            if (figure != strength) {
                SetStrengthFigure(held, figure);
            }
            // The strength is read again instead of reusing figure, since rounding to whole
            // members may have landed on another value.
            pending.push_back({cargoOwner, cargoIndex, strength, held.GetStrengthPercentLike()});
        }
    }
}

} // namespace

void KVWCTroop::SetUnits(int camp, const int values[10])
{
    KVWCGame* game = g_game;
    // Count and strength must be taken before members is overwritten; the loss figures and the
    // cargo reduction both compare against them.
    const int oldCount = CountMembers();
    const int oldStrength = GetStrengthPercentLike();
    uint8_t packed[10] = {};
    int n = 0;
    for (int i = 0; i < 10; ++i) {
        // Survivors are packed to the front and empty places dropped: 0, 7, 0, 3 becomes 7, 3.
        if (values[i] > 0) {
            packed[n++] = static_cast<uint8_t>(values[i] & 0xFF);
        }
    }
    std::memcpy(members, packed, sizeof members);
    if (IsCamp(camp)) {
        // Losses are counted in whole members, so damage that leaves a member alive adds nothing.
        game->GetCamp(camp).membersLost += oldCount - CountMembers();
        game->SetStatisticsChanged();
        if (civilianBits & 0x02) {
            game->SetVictoryFlags(KVWCGame::VICTORY_CIVILIANS_LOST);
        }
    }
    // Civilian troops are included here although they have no camp statistics, because their cargo
    // shrinks with them too.
    if (camp >= 0 && camp <= OWNER_CIVILIAN) {
        int owner = camp;
        int self = 0;
        if (game->LocateTroop(this, owner, self)) {
            ReduceCargo(*game, owner, self, oldStrength, GetStrengthPercentLike());
        }
    }
}

// ---- Orders and flags -----------------------------------------------------------------------

void KVWCTroop::SetMoved()
{
    KVWCGame* game = g_game;
    // The flag is set before the checks below, which only decide whether mines are discovered.
    flags = static_cast<uint16_t>(flags | TROOP_FLAG_MOVED);
    const int camp = game->GetProgress().actingCamp;
    const KVWCWeapon* weapon = GetWeapon();
    if ((flags & TROOP_FLAGS_NOT_ON_MAP) != 0 || !IsCamp(camp) || weapon == nullptr ||
        !game->IsOnMap(column, row)) {
        return;
    }
    const int layer = weapon->GetDomain();
    // Ground troops notice mines of kind 1 and sea troops kind 2; other domains discover nothing.
    const int mineKind = layer == LAYER_GROUND ? 1 : (layer == LAYER_SEA ? 2 : 0);
    if (mineKind == 0) {
        return;
    }
    for (int side = 0; side < kHexSides; ++side) {
        const KVWCHexPos p = game->GetNeighbour(column, row, side);
        if (p.column < 0) {
            continue;
        }
        KVWCTerrainCell& cell = game->GetTerrainCell(p.column, p.row);
        if (cell.mineKind == mineKind) {
            // minesKnown holds one bit per camp, so other camps' knowledge is kept: camp 2 adds
            // the value 4. The bit belongs to the acting camp.
            cell.minesKnown = static_cast<uint8_t>(cell.minesKnown | (1u << camp));
        }
    }
}

int64_t KVWCMyTroop::GetPrice() const
{
    const KVWCWeapon* weapon = g_game->GetWeapon(weaponId);
    if (weapon == nullptr) {
        return 0;
    }
    // Widening to 64 bits before multiplying avoids overflow, and dividing last keeps precision:
    // 120 percent, 5 units and a price of 300 give 1800.
    return static_cast<int64_t>(ExperienceBonusPercent(ExperienceRank(experience))) * CountUnits() *
           weapon->price / 100;
}
