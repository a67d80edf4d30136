/// @file
/// The tests a moving troop meets on each hex of its path and at its destination: zones of
/// control, mines, ambushes and the troops that intercept it, with the phase's list of
/// interceptors and the range test they share; and the mark tests of the map window.
#include <algorithm>
#include <vector>

#include "ai/hex_ring_scanner.h"
#include "data/hex.h"
#include "game/game.h"
#include "game/history.h"
#include "game/map_bit_grid.h"
#include "rules/engagement.h"
#include "rules/game_thread.h"
#include "rules/order_params.h"
#include "rules/window_requests.h"

namespace {

/// How far interceptors are looked for.
constexpr int kInterceptorRadius = 99;
/// Weapon-choice flags of an ambush: an attack on an adjacent hex.
constexpr int kAmbushFlags = 0x09;
/// The interception popup.
constexpr int kPopupInterception = 7;
/// Interceptions mark their hexes for the route search.
constexpr bool kInterceptionMarks = true;
/// Mark bits of the move range (reachable, threatened, fast move) and of command targets.
constexpr uint16_t kMoveMarks = 0x0b;
constexpr uint16_t kCommandMarks = 0x1c04;

/// Collects the troops around a hex that can intercept a troop standing there, in ring order.
class KVWCInterceptorScanner : public KVWCHexRingScanner {
public:
    // The scanner holds a reference to the caller's list, which must outlive it. Finds are
    // appended, so earlier entries stay.
    KVWCInterceptorScanner(int owner, int index, std::vector<int32_t>& out)
        : m_owner(owner), m_index(index), m_out(out)
    {
    }
    // Tells whether this scan added something, which the list's size alone would not show when the
    // caller passes a filled one.
    bool FoundAny() const { return m_any; }

protected:
    void Visit(int column, int row) override
    {
        const KVWCGame& game = *g_game;
        const KVWCTroop& mover = game.GetTroop(m_owner, m_index);
        const KVWCWeapon* weapon = mover.GetWeapon();
        if (weapon == nullptr) {
            return;
        }
        const int camp = OwnerCamp(m_owner);
        const int layer = weapon->GetDomain();
        const int targetClass = weapon->GetTargetClass();
        // Measured to the mover's current record position, so callers must place the troop on the
        // hex being tested before they scan.
        const int distance = HexDistance(column, row, mover.column, mover.row);
        std::vector<KVWCStackSlot> stack;
        game.CollectStack(column, row, stack);
        for (const KVWCStackSlot& slot : stack) {
            // Troops that have already intercepted are skipped here, which keeps a troop from
            // being collected again on the mover's next hex.
            if (slot.owner > OWNER_CIVILIAN || game.IsFriendlyCamp(camp, slot.camp) ||
                game.HasIntercepted(slot.owner, slot.index)) {
                continue;
            }
            const KVWCTroop& troop = game.GetTroop(slot.owner, slot.index);
            // The weapon test is made with afterMove false, so every loaded slot counts, and the
            // interceptor's own camp must see the mover.
            if (troop.StandsOnMap() && !troop.HasFlag(TROOP_FLAG_ACTED) &&
                troop.CanAttackClass(targetClass) &&
                game.CanFireAtRange(slot.owner, slot.index, distance, layer, false) &&
                game.CanCampSeeTroop(slot.camp, m_owner, m_index)) {
                m_out.push_back(PackTroop(slot.owner, slot.index));
                m_any = true;
            }
        }
    }

private:
    int m_owner;
    int m_index;
    std::vector<int32_t>& m_out;
    bool m_any = false;
};

} // namespace

// Answers whether the troop may move on from this hex under the zone-of-control rule. With the
// rule off, or for a hex off the map, nothing holds it.
bool KVWCGame::CanPassHexFor(int owner, int index, int column, int row) const
{
    if (GetRuleOption(RULE_ZOC) == 0 || !IsOnMap(column, row)) {
        return true;
    }
    const KVWCWeapon* weapon = GetTroop(owner, index).GetWeapon();
    // Without a weapon the troop is tested as target class 0.
    const int targetClass = weapon != nullptr ? weapon->GetTargetClass() : 0;
    const bool needsWeapon = GetRuleOption(RULE_ZOC_NEEDS_WEAPON) != 0;
    const int camp = OwnerCamp(owner);
    // The loop runs one past the six sides on purpose: the last turn tests the hex itself, so an
    // enemy stacked on it holds the troop too.
    for (int side = 0; side <= kHexSides; ++side) {
        const KVWCHexPos hex =
            side < kHexSides ? GetNeighbour(column, row, side) : KVWCHexPos{column, row};
        if (hex.column < 0) {
            continue;
        }
        std::vector<KVWCStackSlot> stack;
        CollectStack(hex.column, hex.row, stack);
        for (const KVWCStackSlot& slot : stack) {
            if (slot.owner >= kCampCount || slot.camp == camp || IsFriendlyCamp(camp, slot.camp)) {
                continue;
            }
            // Without the weapon rule the mere presence of an unfriendly troop is enough; with it,
            // the troop must be able to attack the mover's class.
            if (!needsWeapon || GetTroop(slot.owner, slot.index).CanAttackClass(targetClass)) {
                return false;
            }
        }
    }
    return true;
}

// Wears down up to maxHits members of the troop, records the hit, then uses up one mine of the
// hex. A troop left without members keeps its record here; the order's end removes it.
void KVWCGame::TriggerMine(int column, int row, int owner, int troop, int maxHits)
{
    if (!IsOnMap(column, row)) {
        return;
    }
    KVWCTroop& record = GetTroop(owner, troop);
    const KVWCWeapon* weapon = record.GetWeapon();
    KVWCTerrainCell& cell = GetTerrainCell(column, row);
    // Counts and strengths are taken before TakeUnits changes the record, since the history entry
    // needs both sides of the hit.
    const int unitsBefore = record.CountMembers();
    const int strengthBefore = record.SumMemberValues();
    int values[10] = {};
    int hits = 0;
    // Members are hit from the last place to the first, and empty places do not count as hits.
    // With members in places 0 to 4 and maxHits 2, places 4 and 3 are hit.
    for (int m = 9; m >= 0; --m) {
        values[m] = record.members[m];
        if (values[m] != 0 && hits < maxHits) {
            ++hits;
            const int vulnerability = weapon != nullptr ? weapon->strength : 0;
            // The weapon's strength bounds the random loss, and the value stops at zero: a member
            // of 10 that draws 4 keeps 6, one of 3 that draws 4 is lost.
            values[m] = std::max(0, values[m] - Random(0, vulnerability));
        }
    }
    TakeUnits(owner, troop, values, OwnerCamp(owner), -1); // a mine is nobody's kill
    const int unitsAfter = record.CountMembers();
    if (settings.mapOnBombAnim != 0) {
        KVWCWindowRequests& windows = GetWindowRequests();
        windows.AnimateOnMap(MAP_ANIMATION_HIT, column, row, column, row);
        if (unitsAfter == 0) {
            windows.AnimateOnMap(MAP_ANIMATION_DESTRUCTION, column, row, column, row);
        }
    }
    const int strengthAfter = record.SumMemberValues();
    // The history is written before the cell changes, while the kind of mine is still to be read
    // from it.
    if (cell.mineKind == 1) {
        GetHistory().AddLandMineHit(owner, troop, column, row, unitsBefore, unitsAfter,
                                    strengthBefore, strengthAfter);
    } else {
        GetHistory().AddSeaMineHit(owner, troop, column, row, unitsBefore, unitsAfter,
                                   strengthBefore, strengthAfter);
    }
    const int camp = OwnerCamp(owner);
    // The last mine clears the field. Otherwise one is taken off and the troop's camp learns of
    // the rest through its bit: camp 2 sets bit value 4.
    if (cell.mineCount < 2) {
        cell.ClearMines();
    } else {
        --cell.mineCount;
        if (IsCamp(camp)) {
            cell.minesKnown = static_cast<uint8_t>(cell.minesKnown | (1u << camp));
        }
    }
}

// Checks the weapon's limit for the target's layer first, then the slots that are loaded and,
// after a move, flagged for firing after one. With a limit of 5 and slot ranges 3 and 6, distance
// 4 passes and distance 6 fails on the limit.
bool KVWCGame::CanFireAtRange(int owner, int troop, int distance, int layer, bool afterMove) const
{
    const KVWCTroop& record = GetTroop(owner, troop);
    const KVWCWeapon* weapon = record.GetUsableWeapon();
    if (weapon == nullptr || layer < 0 || layer >= LAYER_COUNT || weapon->ratings2[layer] == 0 ||
        weapon->ratings2[layer] < distance) {
        return false;
    }
    int reach = 0;
    bool adjacent = false;
    for (int s = 0; s < kWeaponSlotCount; ++s) {
        const int flags = weapon->GetSlotArmamentFlags(s);
        if (record.IsSlotLoaded(*weapon, s) &&
            (!afterMove || (flags & ARMAMENT_FLAG_AFTER_MOVE) != 0)) {
            reach = std::max(reach, weapon->GetSlotRange(s));
            adjacent = adjacent || (flags & ARMAMENT_FLAG_DIRECT) != 0;
        }
    }
    // Beyond one hex the longest range decides. At distance 1 or less a qualifying slot with the
    // direct flag is needed as well.
    return reach > 0 && reach >= distance && (distance > 1 || adjacent);
}

// Scans around the place the record holds now, so a caller testing a path hex must move the record
// there first.
bool KVWCGame::CollectInterceptorsOf(int owner, int troop, std::vector<int32_t>& out) const
{
    const KVWCTroop& record = GetTroop(owner, troop);
    KVWCInterceptorScanner scanner(owner, troop, out);
    scanner.Scan(record.column, record.row, kInterceptorRadius);
    return scanner.FoundAny();
}

// Adds the troop once only; a repeated call leaves the list as it is.
void KVWCGame::AddInterceptor(int owner, int troop)
{
    if (!HasIntercepted(owner, troop)) {
        m_order.interceptors.push_back(PackTroop(owner, troop));
    }
}

// Compares packed owner and index words, so entries must be made with PackTroop, as AddInterceptor
// does.
bool KVWCGame::HasIntercepted(int owner, int troop) const
{
    const std::vector<int32_t>& list = m_order.interceptors;
    return std::find(list.begin(), list.end(), PackTroop(owner, troop)) != list.end();
}

bool KVWCGame::IsMoveMarked(int column, int row) const
{
    return (GetMarkWord(column, row) & kMoveMarks) != 0;
}

bool KVWCGame::IsCommandMarked(int column, int row) const
{
    return (GetMarkWord(column, row) & kCommandMarks) != 0;
}

// ---- Zones of control, ambushes and interceptions ---------------------------------------------

bool KVWCGame::CanPassHex(int column, int row) const
{
    return CanPassHexFor(m_selection.owner, m_selection.index, column, row);
}

// Looks on the six neighbouring hexes for an unseen troop that can fire on the selected troop at
// the given hex. The first one found is stored in m_order and ends the search. The hex is passed
// on explicitly, so the troop may still stand on its starting hex.
void KVWCGame::CheckAmbush(int column, int row)
{
    m_order.ambushPending = 0;
    m_order.ambushAfterSplit = 0;
    const int owner = m_selection.owner;
    const int index = m_selection.index;
    const int camp = OwnerCamp(owner);
    // Territory is stored plus one, so an unowned cell's 0 becomes -1.
    auto territoryOf = [&](int c, int r) { return GetTerrainCell(c, r).territory - 1; };
    for (int side = 0; side < kHexSides && m_order.ambushPending == 0; ++side) {
        const KVWCHexPos hex = GetNeighbour(column, row, side);
        if (hex.column < 0) {
            continue;
        }
        std::vector<KVWCStackSlot> stack;
        CollectStack(hex.column, hex.row, stack);
        for (const KVWCStackSlot& slot : stack) {
            // Only owners whose code equals their camp can ambush, and a troop the mover's camp
            // already sees is no ambusher.
            if (slot.camp != slot.owner || slot.camp == camp || IsFriendlyCamp(camp, slot.camp) ||
                CanCampSeeTroop(camp, slot.owner, slot.index)) {
                continue;
            }
            if (IsCampNeutralTo(camp, slot.camp)) {
                const int here = territoryOf(column, row);
                const int there = territoryOf(hex.column, hex.row);
                // A neutral camp's troop strikes only if the mover's hex belongs to a camp not
                // friendly to the ambusher, or the ambusher's hex to one not friendly to the
                // mover.
                const bool allowed = (IsCamp(here) && !IsFriendlyCamp(here, slot.camp)) ||
                                     (IsCamp(there) && !IsFriendlyCamp(there, camp));
                if (!allowed) {
                    continue;
                }
            }
            if (SelectWeaponSlot(slot.owner, slot.index, hex.column, hex.row, owner, index, column,
                                 row, kAmbushFlags, 0, false, nullptr, nullptr) >= 0) {
                m_order.ambushPending = 1;
                m_order.ambusherOwner = slot.owner;
                m_order.ambusherIndex = slot.index;
                break;
            }
        }
    }
}

bool KVWCGame::CollectInterceptors(int troop, std::vector<int32_t>& out) const
{
    const int camp = OwnerCamp(m_selection.owner);
    // In the missile phase the troop index refers to the camp's second owner range.
    const int owner = m_progress.phase == PHASE_MISSILE ? camp + OWNER_SECOND : camp;
    return CollectInterceptorsOf(owner, troop, out);
}

// Lets each interceptor fight the troop in list order, until the troop has no members left. The
// list must not be m_order.interceptors itself, because AddInterceptor grows that one during the
// loop.
void KVWCGame::RunInterceptions(int owner, int troop, int mode,
                                const std::vector<int32_t>& interceptors)
{
    const KVWCTroop& target = GetTroop(owner, troop);
    const int camp = OwnerCamp(owner);
    const int layer = GetTroopLayer(owner, troop);
    for (int32_t word : interceptors) {
        const int iOwner = UnpackLow(word);
        const int iIndex = UnpackHigh(word);
        const KVWCTroop& interceptor = GetTroop(iOwner, iIndex);
        // m_engagement may already hold the order's own attack, so it is set aside for each
        // interception and put back afterwards.
        const KVWCEngagement saved = m_engagement;
        m_engagement.SetAttacker(iOwner, iIndex, interceptor.column, interceptor.row, 1);
        m_engagement.SetDefender(owner, troop);
        m_engagement.ChooseWeapons();
        // An interceptor that finds no weapon is not entered in the list, so it can still
        // intercept later in the phase.
        if (m_engagement.sides[0].slot < 0) {
            m_engagement = saved;
            continue;
        }
        m_engagement.Predict();
        bool fight = true;
        if (settings.askIntercept != 0 && IsCamp(camp) && IsHumanCamp(camp)) {
            fight = GetWindowRequests().SelectAttackArms(m_engagement, 1);
            if (fight) {
                // The player may have picked other arms, so the forecast is made anew.
                m_engagement.Predict();
            }
        }
        if (fight) {
            if (kInterceptionMarks && IsOnMap(interceptor.column, interceptor.row)) {
                KVWCTerrainCell& cell = GetTerrainCell(interceptor.column, interceptor.row);
                // Sets the bit of the target's layer on the interceptor's hex: layer 2 adds 4.
                cell.deployMark = static_cast<uint8_t>(cell.deployMark | (1u << layer));
            }
            const int interceptorCamp = OwnerCamp(iOwner);
            if (IsCamp(interceptorCamp) && IsHumanCamp(interceptorCamp)) {
                GetWindowRequests().ShowEventPopup(kPopupInterception, {word});
            }
            ResolveCombat();
        }
        // Entered even if the player declined the fight, so the same troop does not ask again on
        // the next hex.
        AddInterceptor(iOwner, iIndex);
        m_engagement = saved;
        // In mode 1 the restored engagement may name the troop that has just taken losses, so its
        // side is refreshed and the forecast repeated.
        if (mode == 1) {
            for (int side = 0; side < 2; ++side) {
                if (m_engagement.sides[side].owner == owner &&
                    m_engagement.sides[side].index == troop) {
                    m_engagement.RefreshBefore(side);
                    m_engagement.Predict();
                }
            }
        }
        // Interceptors after this point have not fired and stay free to meet another troop.
        if (target.CountMembers() == 0) {
            break;
        }
    }
}

void KVWCGame::InterceptTroop(int owner, int troop, int mode)
{
    std::vector<int32_t> interceptors;
    if (CollectInterceptorsOf(owner, troop, interceptors)) {
        RunInterceptions(owner, troop, mode, interceptors);
    }
}
