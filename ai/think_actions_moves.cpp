/// @file
/// The think actions of partners and plain moves: carriers and their infantry (4, 5, 28),
/// fighting troops that keep by infantry (6), jamming (31), supply troops (32), the attack (11),
/// the sortie (14), the ships' ports (15), mines (40, 41), objectives (43), the step aside (44),
/// strikes (46, 47) and leaving storage (50).
#include <algorithm>

#include "ai/hex_collectors.h"
#include "ai/think_actions.h"
#include "ai/think_target.h"
#include "ai/troop_probes.h"
#include "ai/troop_route_scanners.h"
#include "data/terrain.h"
#include "data/weapon.h"
#include "game/game.h"
#include "rules/command_codes.h"
#include "rules/route_search.h"

namespace {

constexpr int kKindJoin = THINK_KIND_JOIN_INFANTRY;
constexpr int kKindCaptureTarget = 11;
constexpr int kKindGoToHex = 13;
constexpr int kKindRide = 23;
constexpr int kKindJam = 24;
constexpr int kKindClearMines = 31;

bool IsLiveTroop(const KVWCTroop& troop)
{
    return troop.IsOnMap() && !troop.HasFlag(TROOP_FLAG_ACTED);
}

bool Captures(const KVWCTroop& troop)
{
    const KVWCWeapon* weapon = troop.GetWeapon();
    return weapon != nullptr && (weapon->flags & WEAPON_FLAG_CAPTURE) != 0;
}

bool IsInfantry(const KVWCTroop& troop)
{
    const KVWCWeapon* weapon = troop.GetWeapon();
    return weapon != nullptr && weapon->kind == WEAPON_KIND_INFANTRY;
}

/// An infantry troop a fighting troop keeps by (code 6): not one on its way to refuel (kind 8)
/// or to replenish (18), which goes back alone.
bool IsJoinableInfantry(const KVWCTroop& troop)
{
    const int kind = GetThinkTargetKind(troop);
    return IsLiveTroop(troop) && IsInfantry(troop) && kind != 8 && kind != 18;
}

const KVWCTroop* Partner(int camp, const KVWCTroop& troop)
{
    const int index = GetThinkTargetField(troop, THINK_TARGET_INDEX);
    return index >= 0 && index < kTroopArraySize ? &g_game->GetTroop(camp, index) : nullptr;
}

} // namespace

// ---- Codes 4 and 5 ------------------------------------------------------------------------------

bool KVWCThinkActionSeekInfantry::Test1()
{
    KVWCTroop& troop = Troop();
    if (GetThinkTargetKind(troop) != THINK_KIND_CARRY_INFANTRY) {
        return false;
    }
    const KVWCTroop* partner = Partner(m_camp, troop);
    if (partner != nullptr && IsLiveTroop(*partner) && Captures(*partner)) {
        return true;
    }
    ClearThinkTarget(troop);
    return false;
}

bool KVWCThinkActionSeekInfantry::Test2()
{
    const KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    if (Captures(troop)) {
        return false;
    }
    int partner = -1;
    if (troop.HasFlag(TROOP_FLAG_CARRYING)) {
        partner = troop.FindCargoOfKind(m_camp, WEAPON_KIND_INFANTRY) - 1;
    }
    if (partner < 0) {
        int best = 10000;
        for (int i = 0; i < game.GetTroopCount(m_camp); ++i) {
            const KVWCTroop& other = game.GetTroop(m_camp, i);
            if (i == m_troop || !IsLiveTroop(other) || !IsInfantry(other) || !Captures(other) ||
                other.HasFlag(TROOP_FLAG_CARRIED | TROOP_FLAG_STORED) ||
                !troop.CanCarry(m_camp, i)) {
                continue;
            }
            const int d = HexDistance(troop.column, troop.row, other.column, other.row);
            KVWCHexPos pickup{};
            if (d < best && FindPickup(i, pickup)) {
                best = d;
                partner = i;
            }
        }
    }
    if (partner < 0) {
        return false;
    }
    const KVWCTroop& infantry = game.GetTroop(m_camp, partner);
    SetThinkTarget(troop, THINK_KIND_CARRY_INFANTRY, infantry.column, infantry.row, partner, 0, 0);
    return true;
}

void KVWCThinkActionSeekInfantry::Perform()
{
    const KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    const KVWCTroop* partner = Partner(m_camp, troop);
    if (partner == nullptr) {
        return;
    }
    const int index = GetThinkTargetField(troop, THINK_TARGET_INDEX);
    if (troop.IsCarrying(m_camp, index, false)) {
        // The infantry is aboard: toward its home building, else to the nearest open building
        // the carrier reaches.
        const int home = HomeBuildingOf(*partner);
        if (home >= 0 && home < game.GetBuildingCount() && m_searchC != nullptr) {
            const KVWCBuilding& building = game.GetBuilding(home);
            if (m_searchC->GetDistance(building.column, building.row) >= 0) {
                MoveToward(building.column, building.row, THINK_MOVE_NEAR, 0, 0);
                return;
            }
        }
        std::vector<KVWCScanResult> buildings;
        CollectOpenBuildings(buildings);
        for (const KVWCScanResult& item : buildings) {
            if (m_searchC != nullptr &&
                m_searchC->GetDistance(item.GetColumn(), item.GetRow()) >= 0) {
                MoveToward(item.GetColumn(), item.GetRow(), THINK_MOVE_NEAR, 0, 0);
                return;
            }
        }
        return;
    }
    KVWCHexPos pickup{};
    if (!FindPickup(index, pickup)) {
        ClearThinkTarget(troop); // it can take the infantry aboard nowhere near it
        return;
    }
    if (pickup.column == partner->column && pickup.row == partner->row) {
        MoveToward(partner->column, partner->row, THINK_MOVE_NEAR, 0, 0);
    } else {
        MoveToward(pickup.column, pickup.row, THINK_MOVE_PLAIN, 0, 0);
    }
}

bool KVWCThinkActionSeekInfantry::FindPickup(int partner, KVWCHexPos& pickup) const
{
    const KVWCGame& game = *g_game;
    const KVWCTroop& troop = Troop();
    const KVWCTroop& infantry = game.GetTroop(m_camp, partner);
    if (troop.CanLoad(m_camp, partner, m_camp, infantry.column, infantry.row, true)) {
        pickup = {infantry.column, infantry.row};
        return true;
    }
    if (m_searchA == nullptr) {
        return false;
    }
    // Within the infantry's walk of a turn.
    const int radius = std::min(std::max(infantry.GetMovePoints(), 1), 4);
    int bestRing = radius + 1;
    int bestDistance = 0;
    for (int row = infantry.row - radius; row <= infantry.row + radius; ++row) {
        for (int column = infantry.column - radius; column <= infantry.column + radius; ++column) {
            if (!game.IsOnMap(column, row)) {
                continue;
            }
            const int ring = HexDistance(infantry.column, infantry.row, column, row);
            const int d = m_searchA->GetDistance(column, row);
            if (ring > radius || ring > bestRing || d < 0 || !m_searchA->IsStoppable(column, row) ||
                (ring == bestRing && d >= bestDistance) ||
                !troop.CanLoad(m_camp, partner, m_camp, column, row, true)) {
                continue;
            }
            pickup = {column, row};
            bestRing = ring;
            bestDistance = d;
        }
    }
    return bestRing <= radius;
}

// ---- Code 6 -------------------------------------------------------------------------------------

bool KVWCThinkActionJoinInfantry::Test1()
{
    KVWCTroop& troop = Troop();
    if (GetThinkTargetKind(troop) != kKindJoin) {
        return false;
    }
    const KVWCTroop* partner = Partner(m_camp, troop);
    if (partner != nullptr && IsJoinableInfantry(*partner)) {
        return true;
    }
    ClearThinkTarget(troop);
    return false;
}

bool KVWCThinkActionJoinInfantry::Test2()
{
    const KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = Weapon();
    if (weapon == nullptr || m_searchC == nullptr) {
        return false;
    }
    int partner = -1;
    int best = 0x7FFFFFFF;
    for (int i = 0; i < game.GetTroopCount(m_camp); ++i) {
        const KVWCTroop& other = game.GetTroop(m_camp, i);
        // Not one that Test1 lets go at once: a troop that dropped an infantry going back to
        // refuel took it again and stood beside it for as long as it waited for fuel.
        if (i == m_troop || !IsJoinableInfantry(other) || other.HasFlag(TROOP_FLAG_CARRIED) ||
            FindInfantryPartnerClaim(i, weapon->kind) != 0) {
            continue;
        }
        const int d = m_searchC->GetDistance(other.column, other.row);
        if (d >= 0 && d < best) {
            best = d;
            partner = i;
        }
    }
    if (partner < 0) {
        return false;
    }
    const KVWCTroop& infantry = game.GetTroop(m_camp, partner);
    SetThinkTarget(troop, kKindJoin, infantry.column, infantry.row, partner, 0, 0);
    return true;
}

bool KVWCThinkActionJoinInfantry::IsOnPartnersBuilding(const KVWCTroop& partner) const
{
    const KVWCGame& game = *g_game;
    const KVWCTroop& troop = Troop();
    if (game.GetCellBuilding(troop.column, troop.row) == nullptr) {
        return false;
    }
    const int home = HomeBuildingOf(partner);
    if (home >= 0 && home < game.GetBuildingCount() &&
        game.GetBuilding(home).column == troop.column && game.GetBuilding(home).row == troop.row) {
        return true;
    }
    const int kind = GetThinkTargetKind(partner);
    return (kind == THINK_KIND_HOME_BUILDING || kind == kKindCaptureTarget) &&
           GetThinkTargetField(partner, THINK_TARGET_COLUMN) == troop.column &&
           GetThinkTargetField(partner, THINK_TARGET_ROW) == troop.row;
}

KVWCHexPos KVWCThinkActionJoinInfantry::RoomOffPartnersWay(const KVWCTroop& partner) const
{
    const KVWCGame& game = *g_game;
    const KVWCTroop& troop = Troop();
    const int kind = GetThinkTargetKind(partner);
    const KVWCWeapon* weapon = Weapon();
    if ((kind != THINK_KIND_HOME_BUILDING && kind != kKindCaptureTarget && kind != 12) ||
        weapon == nullptr || m_searchA == nullptr) {
        return {-1, -1};
    }
    const int goalColumn = GetThinkTargetField(partner, THINK_TARGET_COLUMN);
    const int goalRow = GetThinkTargetField(partner, THINK_TARGET_ROW);
    const int partnerToGoal = HexDistance(partner.column, partner.row, goalColumn, goalRow);
    if (partnerToGoal == 0 ||
        HexDistance(troop.column, troop.row, partner.column, partner.row) != 1 ||
        HexDistance(troop.column, troop.row, goalColumn, goalRow) >= partnerToGoal) {
        return {-1, -1};
    }
    const int layer = weapon->GetDomain();
    const int movePoints = troop.GetMovePoints();
    KVWCHexPos best{-1, -1};
    int bestDistance = movePoints + 1;
    for (int row = partner.row - 2; row <= partner.row + 2; ++row) {
        for (int column = partner.column - 2; column <= partner.column + 2; ++column) {
            if (!game.IsOnMap(column, row) ||
                HexDistance(partner.column, partner.row, column, row) > 2 ||
                HexDistance(column, row, goalColumn, goalRow) < partnerToGoal ||
                game.GetCellBuilding(column, row) != nullptr ||
                !m_searchA->IsStoppable(column, row) ||
                game.IsSlotOtherTroop(column, row, layer, m_camp, m_troop)) {
                continue;
            }
            const int d = m_searchA->GetDistance(column, row);
            if (d > 0 && d < bestDistance) {
                best = {column, row};
                bestDistance = d;
            }
        }
    }
    return best;
}

void KVWCThinkActionJoinInfantry::Perform()
{
    if (TakeOpportunityStep() || AttackIfTargetFound()) {
        return;
    }
    const KVWCTroop* partner = Partner(m_camp, Troop());
    if (partner == nullptr) {
        return;
    }
    if (IsOnPartnersBuilding(*partner)) {
        // Standing on the building the infantry is to take keeps it out: make room beside it
        // (the free hexes hold no building).
        const KVWCHexPos room =
            FreeHexNear(GetThinkTargetField(Troop(), THINK_TARGET_INDEX), 2, true);
        if (room.column != partner->column || room.row != partner->row) {
            MoveToward(room.column, room.row, THINK_MOVE_PLAIN, 0, 0);
            return;
        }
    }
    // Beside the infantry on its way out: where the troops keeping by it hold every hex of that
    // way within its move, the infantry stands where it is and they all stand around it.
    const KVWCHexPos room = RoomOffPartnersWay(*partner);
    if (room.column >= 0) {
        MoveToward(room.column, room.row, THINK_MOVE_PLAIN, 0, 0);
        return;
    }
    MoveToward(partner->column, partner->row, THINK_MOVE_NEAR, 0, 0);
}

// ---- Code 28 ------------------------------------------------------------------------------------

bool KVWCThinkActionRideCarrier::Test1()
{
    KVWCTroop& troop = Troop();
    if (GetThinkTargetKind(troop) != kKindRide) {
        return false;
    }
    const KVWCTroop* carrier = Partner(m_camp, troop);
    const int carrierIndex = GetThinkTargetField(troop, THINK_TARGET_INDEX);
    if (carrier != nullptr && troop.HasFlag(TROOP_FLAG_CARRIED) &&
        troop.carrierIndex == carrierIndex + 1) {
        // Aboard: done for this turn while the carrier still heads for its object.
        const int kind = GetThinkTargetKind(*carrier);
        if (kind == 22 || kind == 26) {
            m_finished = 1;
        }
        return false;
    }
    if (carrier != nullptr && IsLiveTroop(*carrier) &&
        carrier->column == GetThinkTargetField(troop, THINK_TARGET_COLUMN) &&
        carrier->row == GetThinkTargetField(troop, THINK_TARGET_ROW) &&
        carrier->CanLoad(m_camp, m_troop, m_camp, carrier->column, carrier->row, true)) {
        return true;
    }
    ClearThinkTarget(troop);
    return false;
}

bool KVWCThinkActionRideCarrier::Test2()
{
    KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    if (m_searchA == nullptr || troop.HasFlag(TROOP_FLAG_CARRIED)) {
        return false;
    }
    // The carriers that head for an object of the analysis maps and can take the troop where
    // they stand, within the troop's reach this turn.
    std::vector<int> carriers;
    for (int i = 0; i < game.GetTroopCount(m_camp); ++i) {
        const KVWCTroop& carrier = game.GetTroop(m_camp, i);
        const int kind = GetThinkTargetKind(carrier);
        if (i == m_troop || !IsLiveTroop(carrier) || (kind != 22 && kind != 26) ||
            !carrier.CanLoad(m_camp, m_troop, m_camp, carrier.column, carrier.row, true)) {
            continue;
        }
        const int d = m_searchA->GetDistance(carrier.column, carrier.row);
        if (d >= 0 && d <= troop.GetMovePoints()) {
            carriers.push_back(i);
        }
    }
    if (carriers.empty()) {
        return false;
    }
    // The draw is among the carriers the fewest other troops are already heading for, so that
    // riders spread over the carriers instead of piling onto one.
    std::vector<int> riders(carriers.size());
    for (size_t n = 0; n < carriers.size(); ++n) {
        riders[n] = CountRiders(carriers[n], 57);
    }
    const int fewest = *std::min_element(riders.begin(), riders.end());
    std::vector<int> open;
    for (size_t n = 0; n < carriers.size(); ++n) {
        if (riders[n] == fewest) {
            open.push_back(carriers[n]);
        }
    }
    carriers.swap(open);
    const int pick = carriers[game.Random(0, static_cast<int>(carriers.size()) - 1)];
    const KVWCTroop& carrier = game.GetTroop(m_camp, pick);
    SetThinkTarget(troop, kKindRide, carrier.column, carrier.row, pick, 0, 0);
    return true;
}

void KVWCThinkActionRideCarrier::Perform()
{
    const KVWCTroop& troop = Troop();
    if (MoveToward(GetThinkTargetField(troop, THINK_TARGET_COLUMN),
                   GetThinkTargetField(troop, THINK_TARGET_ROW), THINK_MOVE_LOAD, m_camp,
                   GetThinkTargetField(troop, THINK_TARGET_INDEX)) &&
        Troop().IsOnMap() && !Troop().HasFlag(TROOP_FLAG_SET_ASIDE)) {
        FinishMove();
    }
}

// ---- Code 31 ------------------------------------------------------------------------------------

bool KVWCThinkActionJam::Test1()
{
    KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    if (GetThinkTargetKind(troop) != kKindJam) {
        return false;
    }
    const int owner = GetThinkTargetField(troop, THINK_TARGET_INDEX);
    const int index = GetThinkTargetField(troop, THINK_TARGET_EXTRA);
    const int slot = troop.FindEcmSlot();
    const KVWCWeapon* weapon = Weapon();
    if (slot >= 0 && weapon != nullptr && IsValidOwnerCode(owner) && index < kTroopArraySize) {
        const KVWCTroop& target = game.GetTroop(owner, index);
        if (IsLiveTroop(target) && game.CanCampSeeTroop(m_camp, owner, index) &&
            weapon->GetSlotRange(slot) >=
                HexDistance(troop.column, troop.row, target.column, target.row)) {
            return true;
        }
    }
    ClearThinkTarget(troop);
    return false;
}

bool KVWCThinkActionJam::Test2()
{
    KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = Weapon();
    if (game.GetRuleOption(RULE_INTERCEPT) == 0 || weapon == nullptr || troop.FindEcmSlot() < 0) {
        return false;
    }
    KVWCEnemyTroopCollector enemies(m_camp, 0x3F);
    enemies.collectFlag = 1;
    enemies.seenOnlyFlag = 1;
    enemies.enemiesOnlyFlag = 1;
    enemies.Scan(troop.column, troop.row, troop.GetSightRange(weapon->GetDomain()));
    for (int i = 0; i < enemies.GetResults().GetCount(); ++i) {
        const int reference = enemies.GetResults()[i].extra;
        const int owner = reference & 0xFFFF;
        const int index = (reference >> 16) & 0xFFFF;
        if (IsJamClaimed(owner, index)) {
            continue;
        }
        SetThinkTarget(troop, kKindJam, enemies.GetResults()[i].GetColumn(),
                       enemies.GetResults()[i].GetRow(), owner, index, 0);
        return true;
    }
    return false;
}

void KVWCThinkActionJam::Perform()
{
    KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = Weapon();
    const int slot = troop.FindEcmSlot();
    const int column = GetThinkTargetField(troop, THINK_TARGET_COLUMN);
    const int row = GetThinkTargetField(troop, THINK_TARGET_ROW);
    if (weapon == nullptr || slot < 0 || m_searchA == nullptr) {
        return;
    }
    // In range: the jamming order is given where the troop stands. Orders of a troop stored
    // in a building or carried are not carried out: such a jammer goes out first.
    if (!troop.HasFlag(TROOP_FLAG_STORED | TROOP_FLAG_CARRIED) &&
        weapon->GetSlotRange(slot) >= HexDistance(troop.column, troop.row, column, row)) {
        BeginOrder(m_troop, *m_searchA);
        game.MoveAlongRoute(troop.column, troop.row, CMD_JAMMING,
                            TroopReference(GetThinkTargetField(troop, THINK_TARGET_INDEX),
                                           GetThinkTargetField(troop, THINK_TARGET_EXTRA)),
                            slot, false);
        game.EndCommandRefreshAndWait();
        game.StepProgress();
        return;
    }
    MoveToward(column, row, THINK_MOVE_JAM, 0, 0);
}

// ---- Code 32 ------------------------------------------------------------------------------------
//
// The troop a supply truck makes for is its claim (kind 25, the troop's index), chosen anew at
// each call: the next truck serves another troop instead of queueing beside the same one.

namespace {

constexpr int kKindSupply = 25;

} // namespace

bool KVWCThinkActionResupplyTroops::Test2()
{
    const KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    if (GetThinkTargetKind(troop) == kKindSupply) {
        ClearThinkTarget(troop);
    }
    if (troop.GetSupplyCargo() <= 0 || m_searchA == nullptr) {
        return false;
    }
    int best = 0x7FFFFFFF;
    int bestStranded = 0x7FFFFFFF;
    const int reach = troop.GetMovePoints() + 1;
    int served = -1;
    int stranded = -1;
    for (int i = 0; i < game.GetTroopCount(m_camp); ++i) {
        const KVWCTroop& other = game.GetTroop(m_camp, i);
        // Only troops it can serve: a supply ship standing by a helicopter serves no one. It
        // hands out fuel as well as ammunition, so a tank running dry is served too.
        if (i == m_troop || !other.StandsOnMap() ||
            !(other.NeedsAmmo() || IsBelowHalfFuel(other)) ||
            !troop.CanServe(m_camp, i, other.column, other.row) || IsSupplyClaimed(i)) {
            continue;
        }
        const int d = m_searchA->GetDistance(other.column, other.row);
        if (d >= 0 && d <= reach && d < best) {
            best = d;
            served = i;
        }
        // A troop without the fuel for one more turn's move can come to no service: beyond the
        // reach of one turn the truck goes to it, the nearest first, when no troop nearby needs it.
        const KVWCWeapon* weapon = other.GetWeapon();
        if (d > reach && d < bestStranded && weapon != nullptr && other.pack < kWeaponPackCount &&
            other.fuel < weapon->packs[other.pack].grade) {
            bestStranded = d;
            stranded = i;
        }
    }
    if (served < 0) {
        served = stranded;
    }
    if (served < 0) {
        return false;
    }
    // Supplies are handed out from beside the troop and on the map only (a truck stored in the
    // building beside it is not beside it): the truck makes for the free hex beside the troop
    // that it reaches soonest. Its way to the troop's own hex may pass only hexes that own troops
    // hold, and a move toward that hex would end nowhere, turn after turn.
    const KVWCTroop& other = game.GetTroop(m_camp, served);
    SetThinkTarget(troop, kKindSupply, other.column, other.row, served, 0, 0);
    const KVWCHexPos hex = HexBeside(other);
    m_column = hex.column >= 0 ? hex.column : other.column;
    m_row = hex.column >= 0 ? hex.row : other.row;
    return true;
}

void KVWCThinkActionResupplyTroops::Perform()
{
    if (MoveToward(m_column, m_row, THINK_MOVE_NEAR, 0, 0) && Troop().IsOnMap() &&
        !Troop().HasFlag(TROOP_FLAG_SET_ASIDE)) {
        FinishMove();
    }
}

// ---- Code 11 ------------------------------------------------------------------------------------

bool KVWCThinkActionAttack::Test2()
{
    return FindAttackTarget(m_owner, m_index, m_column, m_row, m_slot);
}

void KVWCThinkActionAttack::Perform()
{
    OrderAttack(m_owner, m_index, m_column, m_row, m_slot);
}

// ---- Code 14 ------------------------------------------------------------------------------------
//
// The sortie of a troop that no other action took: the first of these that gives a hex wins.
//  1. A ground troop on a building that is not friendly holds it.
//  2. The first hex of the approach finder toward the target camp's capital.
//  3. Toward the nearest headquarters of an enemy (else a pact partner), searched with zones of
//     control and then without (limit 1000): an attacking weapon takes the nearest uncovered hex
//     instead, a scout the nearest hex without another scout of its kind, when those are nearer;
//     the step toward that point is the target.
//  4. The best hex of the fallback finder.
//  5. A troop aboard a carrier with half its pack's fuel: an airborne troop of domain 0 or 1 a
//     random open cell next to the carrier, a low flyer the first hex it may stop on.
//  6. A stored troop the first hex of its range it may stop on.
// The move is mode 4 (stowing) for a weapon with a supply slot, else mode 1.

bool KVWCThinkActionSortie::Keep(const KVWCHexPos& hex)
{
    if (hex.column < 0) {
        return false;
    }
    m_column = hex.column;
    m_row = hex.row;
    return true;
}

bool KVWCThinkActionSortie::TowardHeadquarters()
{
    KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = Weapon();
    std::vector<int> camps;
    CollectTargetCamps(camps);
    std::vector<KVWCHexPos> headquarters;
    for (int camp : camps) {
        game.CollectCampTargets(camp, headquarters);
    }
    if (headquarters.empty() || weapon == nullptr) {
        return false;
    }
    for (int pass = 0; pass < 2; ++pass) {
        KVWCRouteSearch search(m_camp, m_troop);
        search.movementPoints = 1000;
        search.markTroops = pass == 0 ? 1 : 0;
        search.Compute();
        search.MarkStoppable(false);
        KVWCHexPos nearest{-1, -1};
        int best = 0x7FFFFFFF;
        for (const KVWCHexPos& hex : headquarters) {
            const int d = search.GetDistance(hex.column, hex.row);
            if (d >= 0 && d < best) {
                best = d;
                nearest = hex;
            }
        }
        if (nearest.column < 0) {
            continue;
        }
        KVWCHexPos point = nearest;
        const int kind = weapon->kind;
        const bool scout = (kind >= WEAPON_KIND_AEW_PLANE && kind <= WEAPON_KIND_ASW_PLANE) ||
                           (kind >= WEAPON_KIND_RECON_HELI && kind <= WEAPON_KIND_ASW_HELI_2) ||
                           kind == WEAPON_KIND_RECON_CAR;
        if (scout) {
            KVWCLoneKindHexCollector lone(search, m_camp, m_troop);
            lone.Scan(troop.column, troop.row, troop.GetMovePoints());
            if (lone.GetResults().GetCount() > 0) {
                point = {lone.GetResults()[0].GetColumn(), lone.GetResults()[0].GetRow()};
            }
        } else if (weapon->CanAttackAnyTarget()) {
            KVWCUncoveredHexCollector uncovered(search, m_camp, m_troop);
            uncovered.Scan(troop.column, troop.row, troop.GetMovePoints());
            if (uncovered.GetResults().GetCount() > 0) {
                const KVWCHexPos hex{uncovered.GetResults()[0].GetColumn(),
                                     uncovered.GetResults()[0].GetRow()};
                if (HexDistance(troop.column, troop.row, hex.column, hex.row) <
                    HexDistance(troop.column, troop.row, point.column, point.row)) {
                    point = hex;
                }
            }
        }
        if (Keep(StepTowardPoint(search, m_troop, point.column, point.row, -1))) {
            return true;
        }
    }
    return false;
}

bool KVWCThinkActionSortie::Test2()
{
    KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = Weapon();
    if (weapon == nullptr || m_searchA == nullptr || !CanLeaveCarrier()) {
        return false;
    }
    const int domain = weapon->GetDomain();
    if (domain == LAYER_GROUND && troop.StandsOnMap()) {
        const KVWCBuilding* building = game.GetCellBuilding(troop.column, troop.row);
        if (building != nullptr &&
            !(building->owner != 0 && game.IsFriendlyCamp(m_camp, building->owner - 1))) {
            return Keep({troop.column, troop.row});
        }
    }
    {
        KVWCApproachHexFinder approach(m_camp, m_troop, -1, m_searchA);
        approach.ScanFromTroop();
        if (approach.GetResults().GetCount() > 0 &&
            Keep({approach.GetResults()[0].GetColumn(), approach.GetResults()[0].GetRow()})) {
            return true;
        }
    }
    if (TowardHeadquarters()) {
        return true;
    }
    {
        KVWCFallbackHexFinder fallback(m_camp, m_troop, -1, -1, -1, -1, m_searchA);
        fallback.ScanFromTroop();
        if (fallback.GetResults().GetCount() > 0 &&
            Keep({fallback.GetResults()[0].GetColumn(), fallback.GetResults()[0].GetRow()})) {
            return true;
        }
    }
    if (troop.HasFlag(TROOP_FLAG_CARRIED) && troop.pack < kWeaponPackCount &&
        troop.fuel >= weapon->packs[troop.pack].fuel / 2) {
        const KVWCTroop* carrier = troop.GetCarrier();
        if (carrier != nullptr && domain <= LAYER_HIGH &&
            (weapon->flags & WEAPON_FLAG_AIRBORNE) != 0) {
            std::vector<KVWCHexPos> cells;
            game.CollectAdjacentOpenCells(m_camp, m_troop, carrier->column, carrier->row, cells);
            if (!cells.empty()) {
                return Keep(cells[game.Random(0, static_cast<int>(cells.size()) - 1)]);
            }
        } else if (domain == LAYER_LOW) {
            KVWCStoppableHexCollector hexes(m_camp, troop.GetMovePoints(), *m_searchA);
            hexes.Scan(troop.column, troop.row, troop.GetMovePoints());
            if (hexes.GetResults().GetCount() > 0) {
                return Keep({hexes.GetResults()[0].GetColumn(), hexes.GetResults()[0].GetRow()});
            }
        }
    }
    if (troop.HasFlag(TROOP_FLAG_STORED)) {
        KVWCStoppableHexCollector hexes(m_camp, troop.GetMovePoints(), *m_searchA);
        hexes.Scan(troop.column, troop.row, troop.GetMovePoints());
        for (int i = 0; i < hexes.GetResults().GetCount(); ++i) {
            const KVWCScanResult& hex = hexes.GetResults()[i];
            if (hex.GetColumn() != troop.column || hex.GetRow() != troop.row) {
                return Keep({hex.GetColumn(), hex.GetRow()});
            }
        }
    }
    return false;
}

void KVWCThinkActionSortie::Perform()
{
    const KVWCWeapon* weapon = Weapon();
    const int mode =
        weapon != nullptr && weapon->HasSupplySlot() ? THINK_MOVE_STOW : THINK_MOVE_NO_SUPPLY;
    // The last code of the aircraft's rows: with no code left to try, a step the way back
    // refuses is shortened to one it allows.
    m_flyAsFarAsItComesBack = 1;
    MoveToward(m_column, m_row, mode, 0, 0);
}

// ---- Code 15 ------------------------------------------------------------------------------------

bool KVWCThinkActionGoToHex::Test1()
{
    KVWCTroop& troop = Troop();
    if (GetThinkTargetKind(troop) != kKindGoToHex) {
        return false;
    }
    if (troop.column != GetThinkTargetField(troop, THINK_TARGET_COLUMN) ||
        troop.row != GetThinkTargetField(troop, THINK_TARGET_ROW)) {
        return true;
    }
    ClearThinkTarget(troop);
    return false;
}

bool KVWCThinkActionGoToHex::Test2()
{
    KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = Weapon();
    if (weapon == nullptr || m_searchC == nullptr) {
        return false;
    }
    std::vector<int> camps;
    CollectTargetCamps(camps);
    for (int camp : camps) {
        std::vector<KVWCHexPos> hexes;
        for (int row = 0; row < game.GetMapHeight(); ++row) {
            for (int column = 0; column < game.GetMapWidth(); ++column) {
                const KVWCTerrain* terrain = game.GetTerrain(game.GetEffectiveTerrain(column, row));
                if (terrain == nullptr) {
                    continue;
                }
                const KVWCBuilding* building = game.GetCellBuilding(column, row);
                if (terrain->kind == TERRAIN_KIND_PORT && building != nullptr &&
                    (building->owner == camp + 1 || building->owner == m_camp + 1)) {
                    hexes.push_back({column, row});
                } else if (terrain->kind == TERRAIN_KIND_SHALLOWS && building == nullptr &&
                           game.GetCampDistance(m_camp, MOVE_WHEELS_A, column, row) >= 0) {
                    hexes.push_back({column, row});
                }
            }
        }
        if (hexes.empty()) {
            continue;
        }
        const KVWCHexPos pick = hexes[game.Random(0, static_cast<int>(hexes.size()) - 1)];
        const KVWCHexPos step = StepTowardPoint(*m_searchC, m_troop, pick.column, pick.row, -1);
        if (step.column >= 0) {
            SetThinkTarget(troop, kKindGoToHex, step.column, step.row, 0, 0, 0);
            return true;
        }
    }
    if (camps.empty()) {
        return false;
    }
    KVWCNearestTargetHexCollector toward(camps.front(), weapon->moveType, *m_searchC);
    toward.Scan(troop.column, troop.row, 10);
    if (!toward.HasBest()) {
        return false;
    }
    KVWCFreeHexPicker free(camps.front(), weapon->moveType, *m_searchC, true);
    free.Scan(toward.GetBestColumn(), toward.GetBestRow(), 3);
    const int column = free.HasBest() ? free.GetBestColumn() : toward.GetBestColumn();
    const int row = free.HasBest() ? free.GetBestRow() : toward.GetBestRow();
    SetThinkTarget(troop, kKindGoToHex, column, row, 0, 0, 0);
    return true;
}

void KVWCThinkActionGoToHex::Perform()
{
    if (AttackIfTargetFound()) {
        return;
    }
    const KVWCTroop& troop = Troop();
    MoveToward(GetThinkTargetField(troop, THINK_TARGET_COLUMN),
               GetThinkTargetField(troop, THINK_TARGET_ROW), THINK_MOVE_NO_SUPPLY, 0, 0);
}

// ---- Codes 40 and 41 ----------------------------------------------------------------------------

bool KVWCThinkActionMines::Test2()
{
    // The rules allow the command wherever a mine could lie; the troop takes it up only for a
    // field it knows of within its reach.
    const KVWCGame& game = *g_game;
    const KVWCTroop& troop = Troop();
    if (m_searchA == nullptr) {
        return false;
    }
    if (game.CanRemoveMines(m_camp, m_troop, troop.column, troop.row)) {
        m_mode = THINK_MOVE_MINE_REMOVAL;
    } else if (game.CanSweepMines(m_camp, m_troop, troop.column, troop.row)) {
        m_mode = THINK_MOVE_MINESWEEP;
    } else {
        return false;
    }
    KVWCEdgeTerrainCollector fields(m_camp, *m_searchA, troop.GetMovePoints());
    fields.kind1Flag = m_mode == THINK_MOVE_MINE_REMOVAL ? 1 : 0;
    fields.kind2Flag = m_mode == THINK_MOVE_MINESWEEP ? 1 : 0;
    fields.Scan(troop.column, troop.row, troop.GetMovePoints() + 1);
    if (fields.GetResults().GetCount() == 0) {
        return false;
    }
    m_field = {fields.GetResults()[0].GetColumn(), fields.GetResults()[0].GetRow()};
    return true;
}

void KVWCThinkActionMines::Perform()
{
    KVWCGame& game = *g_game;
    const KVWCTroop& troop = Troop();
    if (m_searchA == nullptr || m_field.column < 0) {
        return;
    }
    // A field the troop clears from where it stands gets the order there; else it goes to it.
    std::vector<KVWCHexPos> cells;
    if (m_mode == THINK_MOVE_MINE_REMOVAL) {
        game.CollectLandMineCells(cells, m_camp, troop.column, troop.row, 1);
    } else {
        game.CollectSeaMineCells(cells, m_camp, troop.column, troop.row, 1);
    }
    const int32_t field = KVWCScanResult::Pack(m_field.column, m_field.row);
    if (std::find(cells.begin(), cells.end(), m_field) != cells.end()) {
        BeginOrder(m_troop, *m_searchA);
        game.MoveAlongRoute(troop.column, troop.row,
                            m_mode == THINK_MOVE_MINE_REMOVAL ? CMD_MINE_REMOVAL : CMD_MINESWEEP,
                            field, 0, false);
        game.EndCommandRefreshAndWait();
        game.StepProgress();
        return;
    }
    MoveToward(m_field.column, m_field.row, m_mode, field, 0);
}

bool KVWCThinkActionClearMines::Test1()
{
    const KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = Weapon();
    if (GetThinkTargetKind(troop) != kKindClearMines || weapon == nullptr) {
        return false;
    }
    const int column = GetThinkTargetField(troop, THINK_TARGET_COLUMN);
    const int row = GetThinkTargetField(troop, THINK_TARGET_ROW);
    if (game.IsOnMap(column, row)) {
        const int mines = game.GetTerrainCell(column, row).mineKind;
        if ((mines == 1 && (weapon->flags & WEAPON_FLAG_MINE_REMOVAL) != 0) ||
            (mines == 2 && (weapon->flags & WEAPON_FLAG_MINESWEEPING) != 0)) {
            return true;
        }
    }
    ClearThinkTarget(troop);
    return false;
}

bool KVWCThinkActionClearMines::Test2()
{
    const KVWCWeapon* weapon = Weapon();
    KVWCTroop& troop = Troop();
    if (weapon == nullptr || m_searchA == nullptr) {
        return false;
    }
    KVWCEdgeTerrainCollector fields(m_camp, *m_searchA, troop.fuel);
    fields.kind1Flag = (weapon->flags & WEAPON_FLAG_MINE_REMOVAL) != 0 ? 1 : 0;
    fields.kind2Flag = (weapon->flags & WEAPON_FLAG_MINESWEEPING) != 0 ? 1 : 0;
    fields.Scan(troop.column, troop.row, troop.fuel);
    if (fields.GetResults().GetCount() == 0) {
        return false;
    }
    SetThinkTarget(troop, kKindClearMines, fields.GetResults()[0].GetColumn(),
                   fields.GetResults()[0].GetRow(), 0, 0, 0);
    return true;
}

void KVWCThinkActionClearMines::Perform()
{
    const KVWCTroop& troop = Troop();
    const int column = GetThinkTargetField(troop, THINK_TARGET_COLUMN);
    const int row = GetThinkTargetField(troop, THINK_TARGET_ROW);
    if (g_game->CanEndAction(m_camp, m_troop, troop.column, troop.row) &&
        HexDistance(troop.column, troop.row, column, row) <= 1) {
        return;
    }
    MoveToward(column, row, THINK_MOVE_CLEAR_MINES, KVWCScanResult::Pack(column, row), 0);
}

// ---- Codes 43, 44 and 50 ------------------------------------------------------------------------

bool KVWCThinkActionGoToObjective::Test1()
{
    // The troop's objective: the destination of the civilians it carries, or its own.
    const KVWCTroop& troop = Troop();
    int column = -1;
    int row = -1;
    return (troop.civilianBits & 0x02) != 0 || troop.FindCivilianTarget(column, row);
}

void KVWCThinkActionGoToObjective::Perform()
{
    const KVWCGame& game = *g_game;
    const KVWCTroop& troop = Troop();
    KVWCHexPos points[2] = {{-1, -1}, {-1, -1}};
    if ((troop.civilianBits & 0x02) != 0) {
        points[0] = {troop.civilianColumn, troop.civilianRow};
    }
    troop.FindCivilianTarget(points[1].column, points[1].row);
    KVWCHexPos best{-1, -1};
    int bestDistance = 0x7FFFFFFF;
    for (const KVWCHexPos& point : points) {
        if (!game.IsOnMap(point.column, point.row) || m_searchC == nullptr) {
            continue;
        }
        const int d = m_searchC->GetDistance(point.column, point.row);
        if (d >= 0 && d < bestDistance) {
            best = point;
            bestDistance = d;
        }
    }
    if (best.column >= 0) {
        MoveToward(best.column, best.row, THINK_MOVE_NO_SUPPLY, 0, 0);
    }
}

void KVWCThinkActionStepAside::Perform()
{
    KVWCGame& game = *g_game;
    const KVWCTroop& troop = Troop();
    if (m_searchA == nullptr) {
        return;
    }
    const int start = game.Random(0, 5);
    for (int i = 0; i < kHexDirectionCount; ++i) {
        const KVWCHexPos next = game.GetNeighbour(troop.column, troop.row, (start + i) % 6);
        if (next.column >= 0 && !m_searchA->IsNextToEnemy(next.column, next.row)) {
            MoveToward(next.column, next.row, THINK_MOVE_NO_SUPPLY, 0, 0);
            return;
        }
    }
}

bool KVWCThinkActionLeaveStorage::Test1()
{
    return Troop().HasFlag(TROOP_FLAG_STORED);
}

void KVWCThinkActionLeaveStorage::Perform()
{
    const KVWCGame& game = *g_game;
    const KVWCTroop& troop = Troop();
    if (m_searchA == nullptr) {
        return;
    }
    KVWCStoppableHexCollector hexes(m_camp, troop.GetMovePoints(), *m_searchA);
    hexes.Scan(troop.column, troop.row, troop.GetMovePoints());
    for (int i = 0; i < hexes.GetResults().GetCount(); ++i) {
        const KVWCScanResult& hex = hexes.GetResults()[i];
        if ((hex.GetColumn() != troop.column || hex.GetRow() != troop.row) &&
            game.CanEndAction(m_camp, m_troop, hex.GetColumn(), hex.GetRow())) {
            MoveToward(hex.GetColumn(), hex.GetRow(), THINK_MOVE_PLAIN, 0, 0);
            return;
        }
    }
}

// ---- Codes 46 and 47 ----------------------------------------------------------------------------
//
// A strike needs the bombing rule. Code 46 (ground and naval troops) looks for a hex beside an
// enemy building within its move range, from which it destroys the building; code 47 (aircraft,
// which also needs funds when supply costs them) flies onto the enemy building itself. The
// building's hex is the command's target either way.

bool KVWCThinkActionStrike::Test2()
{
    KVWCGame& game = *g_game;
    if (game.GetRuleOption(RULE_BOMBING) == 0 || m_searchA == nullptr ||
        (m_fromAbove && game.GetRuleOption(RULE_SUPPLY_COSTS_FUNDS) != 0 && IsCamp(m_camp) &&
         game.GetCamp(m_camp).funds == 0)) {
        return false;
    }
    const KVWCTroop& troop = Troop();
    if (m_fromAbove) {
        KVWCEnemyBuildingHexFinder finder(m_camp, m_troop, m_searchA);
        finder.enemyFlag = 1;
        finder.ScanFromTroop();
        for (int i = 0; i < finder.GetResults().GetCount(); ++i) {
            const KVWCScanResult& hex = finder.GetResults()[i];
            const KVWCBuilding* building = game.GetCellBuilding(hex.GetColumn(), hex.GetRow());
            if (building != nullptr && building->IsIntact() && hex.score <= troop.GetMovePoints()) {
                m_column = hex.GetColumn();
                m_row = hex.GetRow();
                m_target = KVWCScanResult::Pack(m_column, m_row);
                return true;
            }
        }
        return false;
    }
    int mask = 0;
    for (int camp = 0; camp < kCampCount; ++camp) {
        if (game.IsEnemyCamp(m_camp, camp)) {
            mask |= 1 << (camp + 1);
        }
    }
    KVWCBuildingAssaultHexFinder finder(m_camp, m_troop, -1, m_searchA, mask, 0);
    finder.ScanFromTroop();
    if (finder.GetResults().GetCount() == 0) {
        return false;
    }
    m_column = finder.GetResults()[0].GetColumn();
    m_row = finder.GetResults()[0].GetRow();
    m_target = finder.GetResults()[0].extra;
    return true;
}

void KVWCThinkActionStrike::Perform()
{
    MoveToward(m_column, m_row, m_fromAbove ? THINK_MOVE_STRIKE : THINK_MOVE_DESTROY, m_target, 0);
}
