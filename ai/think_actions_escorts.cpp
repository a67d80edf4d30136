/// @file
/// The actions that attach a troop to another of its camp: the escorts of fighters, tanks and
/// warships (18-20, kind 16) and the followers of a suitable leader (16, kind 14) or of a
/// carrying aircraft (17, kind 15).
#include "ai/hex_collectors.h"
#include "ai/think_actions.h"
#include "ai/think_target.h"
#include "data/weapon.h"
#include "game/game.h"
#include "rules/route_search.h"

namespace {

// Attaches the acting troop to another troop of its own camp and moves it near that partner. The
// link lives in the troop's think target as a kind and the partner's index: Test1 checks a link
// already stored, Test2 picks the nearest candidate and stores a new one, and Perform reads the
// index back and moves. The escort and follow families share this course and differ in their
// predicates and in how Perform moves. Distances come from m_searchA, where a negative value means
// out of reach.
constexpr int kKindFollowTroop = THINK_KIND_FOLLOW_TROOP;
constexpr int kKindFollowCarrier = THINK_KIND_FOLLOW_CARRIER;
constexpr int kKindEscort = 16;

} // namespace

// Takes an unchecked index, so a stored link that is negative or past the end of the troop list
// simply fails. A true result also promises a weapon, which callers then dereference without a
// null check.
bool KVWCThinkAction::IsLivePartner(int troop) const
{
    if (troop < 0 || troop >= g_game->GetTroopCount(m_camp) || troop == m_troop) {
        return false;
    }
    const KVWCTroop& partner = g_game->GetTroop(m_camp, troop);
    return partner.IsOnMap() && !partner.HasFlag(TROOP_FLAG_ACTED) && partner.GetWeapon() != nullptr;
}

// Indexes the camp's troops without a range check, so callers run IsLivePartner first. It keeps
// two troops from trailing each other: if B is already linked to A, A does not link to B.
bool KVWCThinkAction::IsAttachedToThis(int troop) const
{
    const KVWCTroop& partner = g_game->GetTroop(m_camp, troop);
    const int kind = GetThinkTargetKind(partner);
    return (kind == kKindEscort || kind == kKindFollowTroop || kind == kKindFollowCarrier) &&
           GetThinkTargetField(partner, THINK_TARGET_INDEX) == m_troop;
}

// Falls back to the partner's own hex when there is no search, no weapon or no free hex. A caller
// that must tell the cases apart compares the result with the partner's position.
KVWCHexPos KVWCThinkAction::FreeHexNear(int troop, int radius, bool stoppableOnly) const
{
    const KVWCTroop& partner = g_game->GetTroop(m_camp, troop);
    const KVWCWeapon* weapon = Weapon();
    if (m_searchA == nullptr || weapon == nullptr) {
        return KVWCHexPos{partner.column, partner.row};
    }
    KVWCFreeHexPicker picker(m_camp, weapon->moveType, *m_searchA, stoppableOnly);
    picker.Scan(partner.column, partner.row, radius);
    if (!picker.HasBest()) {
        return KVWCHexPos{partner.column, partner.row};
    }
    return KVWCHexPos{picker.GetBestColumn(), picker.GetBestRow()};
}

KVWCHexPos KVWCThinkAction::HexBeside(const KVWCTroop& partner) const
{
    const KVWCGame& game = *g_game;
    const KVWCTroop& troop = Troop();
    if (m_searchA == nullptr) {
        return {-1, -1};
    }
    // A troop already next to the partner keeps its hex. The flags are tested first because a
    // troop that is off the map still has a column and row, which could look adjacent.
    if ((troop.flags & TROOP_FLAGS_NOT_ON_MAP) == 0 &&
        HexDistance(troop.column, troop.row, partner.column, partner.row) == 1) {
        return {troop.column, troop.row};
    }
    KVWCHexPos best{-1, -1};
    int bestDistance = 0x7FFFFFFF;
    for (int direction = 0; direction < kHexDirectionCount; ++direction) {
        const KVWCHexPos next = game.GetNeighbour(partner.column, partner.row, direction);
        // The off-map test comes first, since the lookups after it need a real hex.
        if (next.column < 0 || game.GetCellBuilding(next.column, next.row) != nullptr ||
            !m_searchA->IsStoppable(next.column, next.row)) {
            continue;
        }
        const int d = m_searchA->GetDistance(next.column, next.row);
        // Equal distances keep the earlier direction: of reachable neighbours at 4, 2 and 2, the
        // second is returned. If none qualifies the result stays {-1, -1}.
        if (d >= 0 && d < bestDistance) {
            bestDistance = d;
            best = next;
        }
    }
    return best;
}

// ---- Codes 18-20 --------------------------------------------------------------------------------

bool KVWCThinkActionEscort::Test1()
{
    const KVWCTroop& troop = Troop();
    if (GetThinkTargetKind(troop) != kKindEscort) {
        return false;
    }
    const int partner = GetThinkTargetField(troop, THINK_TARGET_INDEX);
    // The limit is inclusive here but strict in Test2. With a maximum of 2, a stored link survives
    // a count of 2, while a new one needs a count of at most 1. A failed link is not cleared;
    // Test2 overwrites it if it finds another partner.
    return IsLivePartner(partner) &&
           AcceptsKind(g_game->GetTroop(m_camp, partner).GetWeapon()->kind) &&
           CountEscorts(partner) <= MaxEscorts() && !IsAttachedToThis(partner);
}

bool KVWCThinkActionEscort::Test2()
{
    if (!CanEscort() || m_searchA == nullptr) {
        return false;
    }
    const KVWCGame& game = *g_game;
    int best = -1;
    int chosen = -1;
    for (int i = 0; i < game.GetTroopCount(m_camp); ++i) {
        if (!IsLivePartner(i) || IsAttachedToThis(i)) {
            continue;
        }
        const KVWCTroop& partner = game.GetTroop(m_camp, i);
        const int distance = m_searchA->GetDistance(partner.column, partner.row);
        // A best of -1 means nothing chosen yet, because 0 is a valid distance. On a tie the lower
        // troop index stays.
        if (AcceptsKind(partner.GetWeapon()->kind) && CountEscorts(i) < MaxEscorts() &&
            distance >= 0 && (best < 0 || distance < best)) {
            best = distance;
            chosen = i;
        }
    }
    if (chosen < 0) {
        return false;
    }
    const KVWCTroop& partner = game.GetTroop(m_camp, chosen);
    // The partner's hex is stored too, but Perform goes by the index and so heads for where the
    // partner stands by then.
    SetThinkTarget(Troop(), kKindEscort, partner.column, partner.row, chosen, 0, 0);
    return true;
}

void KVWCThinkActionEscort::Perform()
{
    const int partner = GetThinkTargetField(Troop(), THINK_TARGET_INDEX);
    if (!IsLivePartner(partner)) {
        return;
    }
    const KVWCWeapon* weapon = Weapon();
    // Ground troops keep within 2 hexes of the partner, all others within 4.
    const int radius = weapon != nullptr && weapon->GetDomain() == LAYER_GROUND ? 2 : 4;
    const KVWCHexPos goal = FreeHexNear(partner, radius, false);
    MoveToward(goal.column, goal.row, THINK_MOVE_NO_SUPPLY, 0, 0);
}

bool KVWCThinkActionEscortFighters::AcceptsKind(int kind) const
{
    return kind == WEAPON_KIND_INTERCEPTOR || kind == WEAPON_KIND_FIGHTER ||
           kind == WEAPON_KIND_FIGHTER_ATTACK || kind == WEAPON_KIND_VTOL;
}

// Asked only when a new partner is sought, so a link made earlier still passes Test1 while the
// troop is carried.
bool KVWCThinkActionEscortFighters::CanEscort() const
{
    return !Troop().HasFlag(TROOP_FLAG_CARRIED);
}

bool KVWCThinkActionEscortTanks::AcceptsKind(int kind) const
{
    return kind == WEAPON_KIND_MBT || kind == WEAPON_KIND_TANK_DESTROYER;
}

bool KVWCThinkActionEscortShips::AcceptsKind(int kind) const
{
    // Relies on the order of the kind constants: whatever is numbered between these two counts as
    // a ship to escort.
    return kind >= WEAPON_KIND_BATTLESHIP && kind <= WEAPON_KIND_CORVETTE;
}

// ---- Codes 16 and 17 ----------------------------------------------------------------------------

bool KVWCThinkActionFollowTroop::IsLeader(int troop) const
{
    // IsLivePartner must stay first, as the other two tests take the index as valid.
    return IsLivePartner(troop) && IsFollowSuitable(troop) && !IsAttachedToThis(troop);
}

bool KVWCThinkActionFollowTroop::IsTaken(int troop) const
{
    const KVWCWeapon* weapon = Weapon();
    return weapon != nullptr && IsFollowClaimed(troop, weapon->kind);
}

int KVWCThinkActionFollowTroop::FollowKind() const
{
    return kKindFollowTroop;
}

bool KVWCThinkActionFollowTroop::Test1()
{
    const KVWCTroop& troop = Troop();
    // IsTaken is not asked here, so a claim by another troop does not break a link already stored.
    return GetThinkTargetKind(troop) == FollowKind() &&
           IsLeader(GetThinkTargetField(troop, THINK_TARGET_INDEX));
}

bool KVWCThinkActionFollowTroop::Test2()
{
    if (m_searchA == nullptr) {
        return false;
    }
    const KVWCGame& game = *g_game;
    int best = -1;
    int chosen = -1;
    for (int i = 0; i < game.GetTroopCount(m_camp); ++i) {
        if (!IsLeader(i) || IsTaken(i)) {
            continue;
        }
        const KVWCTroop& partner = game.GetTroop(m_camp, i);
        const int distance = m_searchA->GetDistance(partner.column, partner.row);
        if (distance >= 0 && (best < 0 || distance < best)) {
            best = distance;
            chosen = i;
        }
    }
    if (chosen < 0) {
        return false;
    }
    const KVWCTroop& partner = game.GetTroop(m_camp, chosen);
    SetThinkTarget(Troop(), FollowKind(), partner.column, partner.row, chosen, 0, 0);
    return true;
}

void KVWCThinkActionFollowTroop::Perform()
{
    // Fighting comes before following: once an attack is made, the link is not used in this call.
    if (AttackIfTargetFound()) {
        return;
    }
    const int partner = GetThinkTargetField(Troop(), THINK_TARGET_INDEX);
    if (!IsLivePartner(partner)) {
        return;
    }
    // Until the leader has moved, its hex is not yet the place to gather around.
    if (!g_game->GetTroop(m_camp, partner).HasFlag(TROOP_FLAG_MOVED)) {
        m_finished = 1; // waits in this row until the leader has moved
        return;
    }
    const KVWCHexPos goal = FreeHexNear(partner, 3, true);
    MoveToward(goal.column, goal.row, THINK_MOVE_PLAIN, 0, 0);
}

bool KVWCThinkActionFollowCarrier::IsLeader(int troop) const
{
    if (!IsLivePartner(troop) || IsAttachedToThis(troop)) {
        return false;
    }
    const KVWCTroop& partner = g_game->GetTroop(m_camp, troop);
    const KVWCWeapon* weapon = partner.GetWeapon();
    const int kind = weapon->kind;
    // Compares layers by number, so layers beyond LAYER_LOW are refused along with the listed
    // combat kinds.
    if (!partner.HasFlag(TROOP_FLAG_CARRYING) || weapon->GetDomain() > LAYER_LOW ||
        kind == WEAPON_KIND_INTERCEPTOR || kind == WEAPON_KIND_FIGHTER ||
        kind == WEAPON_KIND_FIGHTER_ATTACK || kind == WEAPON_KIND_ATTACK_HELI) {
        return false;
    }
    const KVWCWeapon* own = Weapon();
    // A helicopter follows only another helicopter, while other troops may follow either sort of
    // carrier.
    return own == nullptr || own->GetUnitClass() != UNIT_CLASS_HELICOPTER ||
           weapon->GetUnitClass() == UNIT_CLASS_HELICOPTER;
}

bool KVWCThinkActionFollowCarrier::IsTaken(int troop) const
{
    const KVWCWeapon* weapon = Weapon();
    return weapon != nullptr && IsCarrierFollowClaimed(troop, weapon->kind);
}

int KVWCThinkActionFollowCarrier::FollowKind() const
{
    return kKindFollowCarrier;
}
