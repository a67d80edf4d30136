/// @file
/// The actions that fire without closing in: the shot of a usable slot's missile (39) and the
/// two ground-point fires of area slots under the ground-target rule (42, 45).
#include <vector>

#include "ai/hex_collectors.h"
#include "ai/target_scanners.h"
#include "ai/think_actions.h"
#include "ai/think_engine.h"
#include "data/rule_block.h"
#include "data/weapon.h"
#include "game/game.h"
#include "rules/command_codes.h"
#include "rules/engagement.h"
#include "rules/route_search.h"

namespace {

// Picks a target, a weapon slot and, for one action, a firing hex, then gives the order to fire.
// Each Test2 leaves its choice in members and the matching Perform turns them into a command, so
// Perform depends on a Test2 that succeeded on the same object. The first action draws its target
// at random, the second takes the best-scored ground point around the troop, and the third takes
// the first hex and point that fit beside an enemy.
constexpr int kAreaEffect = 0x04;
constexpr int kFireAfterMove = 0x80;
constexpr int kGroundClass = 3;
constexpr int kSeaClass = 6;

// Puts the row above the low byte of the column: column 5, row 3 gives 773. The mask keeps a
// column from spilling into the row, so columns must lie in 0 to 255.
int32_t PackPoint(int column, int row)
{
    return row * 256 + (column & 0xFF);
}

/// The open ground point where seen enemy troops of the class mask gather most; the earlier of
/// equal points.
class GroundPointFinder : public KVWCBestHexPicker {
public:
    GroundPointFinder(const KVWCThinkAction& action, int classMask)
        : m_action(action), m_classMask(classMask)
    {
    }

    // Starts at 0, so only points with a positive score are kept. While it is 0 no hex has been
    // kept, and the caller must test it before using the position.
    int best = 0;

protected:
    void Visit(int column, int row) override
    {
        if (!g_game->IsOpenTerrainHex(m_action.GetCamp(), column, row, 0, -1)) {
            return;
        }
        const int score = m_action.ScoreGroundPoint(column, row, m_classMask);
        if (score > best) {
            best = score;
            Keep(column, row);
        }
    }

private:
    // Held by reference: the finder must not outlive the action that created it.
    const KVWCThinkAction& m_action;
    int m_classMask;
};

} // namespace

// ---- Code 39 ------------------------------------------------------------------------------------

bool KVWCThinkActionShoot::Test2()
{
    KVWCGame& game = *g_game;
    // Random includes both bounds, so the draw is 0, 1 or 2 and only 0 goes on, about one call in
    // three.
    if (game.Random(0, 2) != 0) {
        return false;
    }
    const KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = troop.GetWeapon();
    std::vector<int> slots;
    // A troop stored in a building needs CanShoot to agree as well; others go by their usable
    // slots alone.
    if (weapon == nullptr || !troop.CollectUsableSlots(true, slots, false) ||
        (troop.HasFlag(TROOP_FLAG_STORED) &&
         !game.CanShoot(m_camp, m_troop, troop.column, troop.row, false))) {
        return false;
    }
    // A drawn target of a person's camp in automatic mode stays off pact territory and off
    // buildings that may not be attacked.
    auto pick = [&](const KVWCHexRingScanner& scanner, int slot, int armament) {
        const int count = scanner.GetResults().GetCount();
        int column = 0;
        int row = 0;
        // The count is tested first so that Random never gets the range 0 to -1. There is one draw
        // per scan: if that target is refused below, the search goes on to the next scan instead
        // of drawing again.
        if (count == 0 || !scanner.GetResultAt(game.Random(0, count - 1), column, row)) {
            return false;
        }
        if (m_automatic != 0 &&
            (game.IsTerritoryRelationA(m_camp, column, row) ||
             !IsBuildingTargetable(game.GetOccupancyCell(column, row).building, m_camp, true))) {
            return false;
        }
        // Written only after the checks have passed, so a refused target leaves the members as
        // they were.
        m_column = column;
        m_row = row;
        m_slot = slot;
        m_armament = armament;
        m_command = CMD_SHOOT;
        return true;
    };
    for (int slot : slots) {
        const int armament = weapon->GetSlotArmamentWord46(slot);
        if (game.GetWeapon(armament) == nullptr) {
            continue;
        }
        {
            KVWCShootTargetScanner scanner(m_camp, armament, troop.column, troop.row, 2);
            scanner.Run();
            if (pick(scanner, slot, armament)) {
                return true;
            }
        }
        // Tried only when the first scan gave no target for this slot. An earlier slot's cluster
        // target therefore wins over a later slot's direct one.
        KVWCClusterTargetScanner scanner(m_camp, armament, troop.column, troop.row);
        scanner.Run();
        if (pick(scanner, slot, armament)) {
            return true;
        }
    }
    return false;
}

void KVWCThinkActionShoot::Perform()
{
    KVWCGame& game = *g_game;
    // m_command doubles as the sign that Test2 found a target.
    if (m_command != CMD_SHOOT || m_searchA == nullptr) {
        return;
    }
    const KVWCTroop& troop = Troop();
    game.BeginMoveState(m_camp, m_troop, *m_searchA);
    // Here each value gets 16 bits, unlike PackPoint: column 5, row 3 gives 3 * 65536 + 5 =
    // 196613. The unsigned casts and the mask keep the low half from disturbing the high one.
    game.ExecuteTroopCommand({}, troop.column, troop.row, CMD_SHOOT,
                             static_cast<int32_t>((static_cast<uint32_t>(m_row) << 16) |
                                                  (static_cast<uint32_t>(m_column) & 0xFFFF)),
                             static_cast<int32_t>((static_cast<uint32_t>(m_armament) << 16) |
                                                  (static_cast<uint32_t>(m_slot) & 0xFFFF)),
                             true);
    game.EndCommandRefreshAndWait();
    game.StepProgress();
}

// ---- Code 42 ------------------------------------------------------------------------------------

bool KVWCThinkActionPointFireNear::Test2()
{
    KVWCGame& game = *g_game;
    const KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = troop.GetWeapon();
    // The order fires from where the troop stands, and the rules carry out no attack of a troop
    // inside a building or a carrier, yet the order ends its turn: such a troop gives none and
    // goes on with the codes that take it out.
    if (game.GetRuleOption(RULE_GROUND_TARGET_ATTACK) == 0 || weapon == nullptr ||
        !troop.StandsOnMap()) {
        return false;
    }
    // The direct reach first (slots that fire as they stand), then the reach after a move.
    for (bool afterMove : {false, true}) {
        const int range = troop.GetMaxRangeFlag4(kGroundClass, afterMove);
        if (range <= 0) {
            continue;
        }
        GroundPointFinder finder(*this, 1 << kGroundClass);
        // Leaves out the troop's own hex and the ring next to it, so a range of 1 offers no point.
        finder.SetMinimumRing(2);
        finder.Scan(troop.column, troop.row, range);
        const int best = finder.best;
        m_column = finder.GetBestColumn();
        m_row = finder.GetBestRow();
        // With no scoring point the loop goes on to the reach after a move, which overwrites the
        // position just read.
        if (best > 0) {
            const int distance = HexDistance(troop.column, troop.row, m_column, m_row);
            // The slot is chosen for the actual distance to the point, not for the greatest range.
            // A point without a fitting slot ends the test as failed.
            m_slot = troop.FindSlotFlag4(kGroundClass, distance, afterMove);
            return m_slot >= 0;
        }
    }
    return false;
}

void KVWCThinkActionPointFireNear::Perform()
{
    const KVWCTroop& troop = Troop();
    if (m_slot >= 0) {
        OrderAttack(kEngagementGroundTarget, PackPoint(m_column, m_row), troop.column, troop.row,
                    m_slot);
    }
}

// ---- Code 45 ------------------------------------------------------------------------------------

bool KVWCThinkActionPointFireAtEnemy::Test2()
{
    KVWCGame& game = *g_game;
    const KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (game.GetRuleOption(RULE_GROUND_TARGET_ATTACK) == 0 || weapon == nullptr ||
        m_searchA == nullptr) {
        return false;
    }
    int range = 0;
    // Finds the longest-ranged area slot with ammunition that can hurt ground or sea targets. Ties
    // keep the lower slot: ranges 3, 5 and 5 give slot 1. m_slot must be negative beforehand,
    // since the check after the loop reads that as nothing found.
    for (int s = 0; s < kWeaponSlotCount; ++s) {
        if (weapon->HasSlot(s) && troop.ammo[s] > 0 &&
            (weapon->GetSlotArmamentFlags(s) & kAreaEffect) != 0 &&
            (weapon->GetSlotAttack(s, kGroundClass) > 0 || weapon->GetSlotAttack(s, kSeaClass) > 0) &&
            weapon->GetSlotRange(s) > range) {
            range = weapon->GetSlotRange(s);
            m_slot = s;
        }
    }
    if (m_slot < 0) {
        return false;
    }
    // A slot that cannot fire after a move gets a limit of 0, so no movement is allowed for
    // reaching the firing hex.
    const int limit =
        (weapon->GetSlotArmamentFlags(m_slot) & kFireAfterMove) != 0 ? troop.GetMovePoints() : 0;
    const uint8_t bits = troop.civilianBits;
    // With neither bit of 0x05 set, bit 0x02 decides; otherwise the camp's goal 1 does. So bits
    // 0x02 give true, 0x00 gives false, and 0x03 depends on the goal.
    const bool byOrder = (bits & 0x05) == 0 ? (bits & 0x02) != 0
                                             : game.GetCamp(m_camp).GetGoal(1) != 0;
    for (int camp = 0; camp < kCampCount; ++camp) {
        const KVWCCamp& record = game.GetCamp(camp);
        if (camp == m_camp || record.participation == 0 || !record.IsInPlay() ||
            !game.IsEnemyCamp(m_camp, camp)) {
            continue;
        }
        // A camp down to its last troop is a target even without byOrder.
        const bool lone = game.CountCampTroops(camp) == 1;
        if (!lone && !byOrder) {
            continue;
        }
        for (int i = 0; i < game.GetTroopCount(camp); ++i) {
            const KVWCTroop& enemy = game.GetTroop(camp, i);
            const KVWCWeapon* enemyWeapon = enemy.GetWeapon();
            if (!enemy.IsOnMap() || enemyWeapon == nullptr ||
                (enemy.flags & (TROOP_FLAG_ACTED | TROOP_FLAG_CARRIED | TROOP_FLAG_STORED |
                                TROOP_FLAG_LIFTED)) != 0 ||
                weapon->GetSlotAttack(m_slot, enemyWeapon->GetTargetClass()) <= 0 ||
                (m_automatic != 0 && game.IsTerritoryRelationA(m_camp, enemy.column, enemy.row))) {
                continue;
            }
            KVWCStoppableHexCollector firing(m_camp, limit, *m_searchA);
            // The shot lands on a neighbour of the enemy, so the firing hex may be one farther
            // away than the range. With range 3, a hex 4 from the enemy can still reach a point on
            // the near side.
            firing.Scan(enemy.column, enemy.row, range + 1);
            const ScanResultList& hexes = firing.GetResults();
            for (int h = 0; h < hexes.GetCount(); ++h) {
                const KVWCHexPos from{hexes[h].GetColumn(), hexes[h].GetRow()};
                for (int d = 0; d < kHexDirectionCount; ++d) {
                    const KVWCHexPos point = game.GetNeighbour(enemy.column, enemy.row, d);
                    // The wider scan also returns hexes too far from this particular point, so the
                    // true distance is tested here, after the off-map check.
                    if (point.column >= 0 && HexDistance(point, from) <= range &&
                        game.IsOpenTerrainHex(m_camp, point.column, point.row, 1, -1)) {
                        // The first fit ends the search. Nothing is scored, so the order of camps,
                        // troops, hexes and directions decides.
                        m_fireFrom = from;
                        m_point = point;
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

void KVWCThinkActionPointFireAtEnemy::Perform()
{
    // Both are needed: Test2 can set m_slot and still fail to find a firing hex.
    if (m_fireFrom.column < 0 || m_slot < 0) {
        return;
    }
    // The order starts from the chosen firing hex, which may differ from where the troop stands.
    OrderAttack(kEngagementGroundTarget, PackPoint(m_point.column, m_point.row),
                m_fireFrom.column, m_fireFrom.row, m_slot);
}
