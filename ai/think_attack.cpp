/// @file
/// The attack operations of the think actions: the attack-target search with its self-destruct
/// path, the safety of an approach, the attack order with its ground-point variant, and the
/// opportunity step of ground troops.
#include <algorithm>
#include <vector>

#include "ai/ai_maps.h"
#include "ai/evaluators.h"
#include "ai/hex_collectors.h"
#include "ai/think_actions.h"
#include "ai/troop_probes.h"
#include "data/rule_block.h"
#include "data/weapon.h"
#include "game/game.h"
#include "rules/combat.h"
#include "rules/command_codes.h"
#include "rules/engagement.h"
#include "rules/route_search.h"

namespace {

// Sizes the two range tables in FindAttackTarget; a target whose class falls outside 0 to 7 is
// skipped there, since it would index past them.
constexpr int kTargetClasses = 8;
constexpr int kSelfDestructKind = 12;
constexpr int kTorpedoKind = 5;
constexpr int kAreaEffect = 0x04;
// Starts the search far below zero so that an exchange with a negative score can still be taken: a
// first in-place score of -50 is usable and beats it.
constexpr int kNoScore = -100000;

/// Hexes from which a troop attacks a target at @p range: reached by the search within the move
/// points, where it may stop, at a hex distance from the target between the minimum ring and the
/// range. The strict form also wants a free layer slot and no enemy zone beside the hex, and with
/// the sea flag (ships) open water, not a port; the nearest by route wins.
class AttackHexFinder : public KVWCBestHexPicker {
public:
    // Built anew for one target and one use, because the best route found so far stays in the
    // object. The search is held by reference and must outlive the finder.
    AttackHexFinder(int camp, int troop, const KVWCRouteSearch& search, int reach, bool strict,
                    bool sea)
        : m_camp(camp), m_troop(troop), m_search(search), m_reach(reach), m_strict(strict),
          m_sea(sea)
    {
    }

protected:
    void Visit(int column, int row) override
    {
        const KVWCGame& game = *g_game;
        const int route = m_search.GetDistance(column, row);
        // Tests the cheap conditions first. A negative distance means the search did not reach the
        // hex, and since an equal route is turned away too, the first hex visited wins a tie.
        if (route < 0 || route > m_reach || route >= m_best ||
            !m_search.IsStoppable(column, row)) {
            return;
        }
        const KVWCTroop& troop = game.GetTroop(m_camp, m_troop);
        const KVWCWeapon* weapon = troop.GetWeapon();
        if (weapon == nullptr) {
            return;
        }
        // The troop's own hex skips the strict tests below: it fills that layer slot itself, so
        // the slot test would refuse the hex it already holds.
        const bool own = column == troop.column && row == troop.row;
        if (own && !troop.StandsOnMap()) {
            return; // a stored or carried troop fires only once it is out
        }
        if (m_strict && !own) {
            if (game.IsStackSlotUsed(column, row, weapon->GetDomain()) ||
                (m_sea && game.GetCellBuilding(column, row) != nullptr)) {
                return;
            }
            for (int d = 0; d < kHexDirectionCount; ++d) {
                const KVWCHexPos next = game.GetNeighbour(column, row, d);
                KVWCStackSlot slot{};
                // A neighbour off the map has a negative column. The target's own hex is the
                // centre of the scan and is exempt; without that, no hex beside a target on the
                // troop's own layer could pass the strict form.
                if (next.column >= 0 &&
                    game.GetStackSlot(next.column, next.row, weapon->GetDomain(), slot) &&
                    game.IsEnemyCamp(m_camp, slot.camp) &&
                    !(next.column == GetCentreColumn() && next.row == GetCentreRow())) {
                    return;
                }
            }
        }
        m_best = route;
        Keep(column, row);
    }

private:
    int m_camp;
    int m_troop;
    const KVWCRouteSearch& m_search;
    int m_reach;
    bool m_strict;
    bool m_sea;
    // The shortest route kept so far, starting above the routes expected, so a route of 10000 or
    // more would never be kept.
    int m_best = 10000;
};

} // namespace

// Tells whether no troop of this camp or a friendly one stands beside the target, on any layer.
// FindAttackTarget uses it to prefer targets that already have a friend next to them; enemy
// neighbours play no part.
bool KVWCThinkAction::IsTargetUnsupported(int owner, int index) const
{
    const KVWCGame& game = *g_game;
    const KVWCTroop& target = game.GetTroop(owner, index);
    // Without stacking every layer names a hex's one slot: it is looked at once.
    const int layers = game.GetRuleOption(RULE_STACK) != 0 ? LAYER_COUNT : 1;
    for (int d = 0; d < kHexDirectionCount; ++d) {
        const KVWCHexPos next = game.GetNeighbour(target.column, target.row, d);
        if (next.column < 0) {
            continue;
        }
        for (int layer = 0; layer < layers; ++layer) {
            KVWCStackSlot slot{};
            if (game.GetStackSlot(next.column, next.row, layer, slot) &&
                (slot.camp == m_camp || game.IsFriendlyCamp(m_camp, slot.camp))) {
                return false;
            }
        }
    }
    return true;
}

// Takes the first reachable hex from which the blast is expected to destroy more value than the
// troop itself is worth. Writes the outputs only on success, so the caller has to preset them. The
// slot comes back with 100 added, which OrderAttack reads as the self-destruct command.
bool KVWCThinkAction::FindSelfDestructTarget(int& owner, int& index, int& column, int& row,
                                             int& slot)
{
    KVWCGame& game = *g_game;
    const KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = troop.GetWeapon();
    std::vector<int> slots;
    troop.CollectSelfDestructSlots(slots);
    if (weapon == nullptr || slots.empty() || m_searchA == nullptr) {
        return false;
    }
    // Widened to 64 bits before multiplying, as is the kill value below, so that large member
    // counts and prices cannot overflow.
    const int64_t ownValue = static_cast<int64_t>(troop.CountMembers()) * weapon->price;
    const int movePoints = troop.GetMovePoints();
    KVWCRouteHexCollector range(*m_searchA);
    range.limit = movePoints;
    range.Scan(troop.column, troop.row, movePoints);
    const ScanResultList& hexes = range.GetResults();
    for (int h = 0; h < hexes.GetCount(); ++h) {
        const int c = hexes[h].GetColumn();
        const int r = hexes[h].GetRow();
        if (!m_searchA->IsStoppable(c, r)) {
            continue;
        }
        std::vector<KVWCStackSlot> hits;
        game.CollectSelfDestructTargets(hits, m_camp, m_troop, c, r, 1);
        bool chosen = false;
        for (const KVWCStackSlot& hit : hits) {
            const KVWCWeapon* target = game.GetTroop(hit.owner, hit.index).GetWeapon();
            if (target == nullptr) {
                continue;
            }
            for (int s : slots) {
                // The blast's expected damage from that hex, in whole units of the target.
                KVWCEngagement engagement{};
                engagement.SetAttacker(m_camp, m_troop, c, r, 0);
                engagement.SetDefender(hit.owner, hit.index);
                engagement.sides[0].slot = static_cast<int16_t>(s);
                engagement.Predict();
                const int damage = ExpectedDamage(engagement, 0);
                if (damage <= 0 || target->strength == 0) {
                    continue;
                }
                // Rounds down to whole units and caps at the members present. Damage 25 against
                // strength 10 gives 2 kills; at a price of 300 that is 600, which justifies losing
                // 3 members priced 150 each, worth 450. Equal values do not justify it.
                const int kills = std::min(damage / target->strength,
                                           game.GetTroop(hit.owner, hit.index).CountMembers());
                if (ownValue < static_cast<int64_t>(kills) * target->price) {
                    owner = hit.owner;
                    index = hit.index;
                    column = c;
                    row = r;
                    slot = 100 + s;
                    chosen = true;
                    // Leaves only the slot loop. The other hits of this hex are still examined, so
                    // when several qualify the last one is returned, while later hexes are not
                    // looked at.
                    break;
                }
            }
        }
        if (chosen) {
            return true;
        }
    }
    return false;
}

// Goes through the camps in index order and, within one troop array, keeps the best-scoring
// target, its firing hex and its weapon slot. An attack from the present position is tried before
// one after a move. On false all five outputs are -1; on true they are ready to be passed to
// OrderAttack.
bool KVWCThinkAction::FindAttackTarget(int& owner, int& index, int& column, int& row, int& slot)
{
    owner = index = column = row = slot = -1;
    KVWCGame& game = *g_game;
    const KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr || m_searchA == nullptr) {
        return false;
    }

    // A troop armed only to blow itself up looks for a place to do it while others can act.
    std::vector<int> selfDestruct;
    if (troop.CanGainExperience() && troop.CollectSelfDestructSlots(selfDestruct) &&
        game.CountReadyTroops(m_camp) > 1) {
        bool other = false;
        for (int s = 0; s < kWeaponSlotCount; ++s) {
            other = other || (weapon->HasSlot(s) &&
                              weapon->GetSlotArmamentKind(s) != kSelfDestructKind);
        }
        // With no other kind of armament the self-destruct search has the last word: if it fails,
        // the ordinary search below is not tried.
        if (!other) {
            return FindSelfDestructTarget(owner, index, column, row, slot);
        }
    }

    int afterMove[kTargetClasses];
    int inPlace[kTargetClasses];
    // These ranges depend on the troop alone, so they are worked out once per class instead of
    // once per target.
    for (int c = 0; c < kTargetClasses; ++c) {
        afterMove[c] = troop.GetMaxRangeAgainst(c, true, 0, 0);
        inPlace[c] = troop.GetMaxRangeAgainst(c, false, 0, 0);
    }
    const int movePoints = troop.GetMovePoints();
    const int own = game.CountCampTroops(m_camp);
    const bool friendlyFire = game.GetRuleOption(RULE_FRIENDLY_FIRE_DAMAGE) != 0;
    const bool ship = weapon->GetDomain() == LAYER_SEA || weapon->GetDomain() == LAYER_UNDERSEA;
    const KVWCAiMaps* maps = game.GetAiMaps();
    int best = kNoScore;
    // The highest IsTargetUnsupported value still accepted. It starts at 2, which lets both 0 and
    // 1 pass; once a target with a friend beside it (0) is chosen, targets without one (1) are
    // skipped whatever their score.
    int support = 2;
    bool found = false;

    // With friendly fire on, refuses an area weapon when at least one troop of this camp stands
    // beside the target on the target's layer, since the effect could reach it.
    auto areaRefused = [&](int s, const KVWCTroop& target, const KVWCWeapon& targetWeapon) {
        return friendlyFire && s >= 0 && (weapon->GetSlotArmamentFlags(s) & kAreaEffect) != 0 &&
               game.CountAdjacentOfLayer(target.column, target.row, m_camp,
                                         targetWeapon.GetDomain()) >= 1;
    };

    // Runs one index past the camps: that last owner has no camp record to test for participation
    // and only one troop array.
    for (int camp = 0; camp <= kCampCount; ++camp) {
        if (camp == m_camp || game.IsFriendlyCamp(m_camp, camp)) {
            continue;
        }
        if (camp < kCampCount) {
            if (game.GetCamp(camp).participation == 0 ||
                (m_automatic != 0 && !game.IsEnemyCamp(m_camp, camp))) {
                continue;
            }
        }
        const int theirs = game.CountCampTroops(camp);
        // The lowest exchange rating accepted for a target without capture value. It falls as this
        // camp outnumbers the other: 10 troops against 3 give -3, so slightly losing exchanges are
        // accepted. With equal or fewer troops the exchange must rate at least 0.
        const int threshold = theirs > 0 && theirs < own ? -(own / theirs) : 0;
        for (int array = 0; array < (camp < kCampCount ? 2 : 1); ++array) {
            const int targetOwner = array == 0 ? camp : OWNER_SECOND + camp;
            for (int i = 0; i < game.GetTroopCount(targetOwner); ++i) {
                const KVWCTroop& target = game.GetTroop(targetOwner, i);
                const KVWCWeapon* targetWeapon = target.GetWeapon();
                if (!target.IsOnMap() || target.HasFlag(TROOP_FLAG_ACTED) ||
                    targetWeapon == nullptr) {
                    continue;
                }
                const int w = targetWeapon->GetTargetClass();
                if (w < 0 || w >= kTargetClasses) {
                    continue;
                }
                // A target out of reach in place and after a move is passed over below: most
                // targets are, and the sight and support tests are asked only of the others.
                const int x = HexDistance(troop.column, troop.row, target.column, target.row);
                const bool inPlaceReach = troop.StandsOnMap() && inPlace[w] > 0 && inPlace[w] >= x;
                // Adds move points and range as a bound on hex distance: with 4 move points and a
                // range of 2 after moving, a target 7 hexes away is dropped at once. The real
                // route is checked later by AttackHexFinder.
                if (!inPlaceReach && (afterMove[w] <= 0 || movePoints + afterMove[w] < x)) {
                    continue;
                }
                if (!game.CanCampSeeTroop(m_camp, targetOwner, i) ||
                    (maps != nullptr && !maps->IsInActionSet(target.column, target.row))) {
                    continue;
                }
                const int s = IsTargetUnsupported(targetOwner, i) ? 1 : 0;
                if (s > support) {
                    continue;
                }
                const int value = RateCaptureValue(targetOwner, i);
                KVWCExchange exchange{};
                int chosenSlot = -1;

                // In place first: a target in range is attacked from where the troop stands
                // (a stored or carried troop has to come out first).
                if (inPlaceReach) {
                    const int e = RateExchange(m_camp, m_troop, targetOwner, i, x, false,
                                               chosenSlot, exchange);
                    const bool usable = chosenSlot >= 0 && (value > 0 || e >= threshold) &&
                                        !areaRefused(chosenSlot, target, *targetWeapon);
                    // One point of capture value weighs as much as 100 of exchange value: value 2,
                    // killValue 30 and ownLossValue 50 give 180.
                    const int score = value * 100 + exchange.killValue - exchange.ownLossValue;
                    if (usable && score > best) {
                        owner = targetOwner;
                        index = i;
                        column = troop.column;
                        row = troop.row;
                        slot = chosenSlot;
                        best = score;
                        support = s;
                        found = true;
                    }
                    // A target that can be attacked in place is not rated again for an attack
                    // after a move, even when its score did not beat the best one.
                    if (usable) {
                        continue;
                    }
                }

                const int r = afterMove[w];
                if (r <= 0 || movePoints + r < x) {
                    continue;
                }
                // Rated at the full range after a move, not at the current distance, because the
                // firing hex is not known yet.
                const int e =
                    RateExchange(m_camp, m_troop, targetOwner, i, r, true, chosenSlot, exchange);
                if (chosenSlot < 0 || (value == 0 && e < threshold) ||
                    areaRefused(chosenSlot, target, *targetWeapon)) {
                    continue;
                }
                const int m = value * 100 + exchange.killValue - exchange.ownLossValue;
                // Drops the target before the costly hex scans if even the weight of 10 could not
                // lift it above the best: with m at 40 and best at 500, 400 is not enough.
                if (m * 10 <= best) {
                    continue;
                }
                // The search preferred here must match the one in IsApproachSafe, which rebuilds
                // the path to the hex found with it.
                const KVWCRouteSearch& search = m_searchB != nullptr ? *m_searchB : *m_searchA;
                int weight = 10;
                // A hex clear of other enemies (open water for a ship) first, weighing 10; any
                // hex whose approach is safe only then, weighing 1.
                AttackHexFinder strict(m_camp, m_troop, search, movePoints, true, ship);
                // With a range of 2 or more the firing hex must lie at least two hexes from the
                // target; with a range of 1 the adjacent hexes have to stay allowed.
                strict.SetMinimumRing(r < 2 ? 0 : 2);
                strict.Scan(target.column, target.row, r);
                int ac = strict.GetBestColumn();
                int ar = strict.GetBestRow();
                if (!strict.HasBest()) {
                    AttackHexFinder relaxed(m_camp, m_troop, search, movePoints, false, false);
                    relaxed.SetMinimumRing(r < 2 ? 0 : 2);
                    relaxed.Scan(target.column, target.row, r);
                    if (!relaxed.HasBest() ||
                        !IsApproachSafe(relaxed.GetBestColumn(), relaxed.GetBestRow())) {
                        continue;
                    }
                    ac = relaxed.GetBestColumn();
                    ar = relaxed.GetBestRow();
                    weight = 1;
                }
                // The weight is known only now. With m at 60 and best at 500 a strict hex scores
                // 600 and goes on, while a relaxed one scores 60 and is dropped.
                if (weight * m <= best) {
                    continue;
                }
                if (weapon->GetSlotArmamentKind(chosenSlot) == kTorpedoKind) {
                    // A torpedo runs through water only.
                    KVWCRouteSearch water(m_camp, ac, ar, MOVE_SEA_A, LAYER_SEA);
                    // The weapon's range serves as the move points of a search started from the
                    // firing hex, so a target within range in a straight line but cut off by land,
                    // or too far round by water, is passed over.
                    water.movementPoints = weapon->GetSlotRange(chosenSlot);
                    water.Compute();
                    if (water.GetDistance(target.column, target.row) < 0) {
                        continue;
                    }
                }
                owner = targetOwner;
                index = i;
                column = ac;
                row = ar;
                slot = chosenSlot;
                best = weight * m;
                support = s;
                found = true;
            }
            // Stops after the first troop array that yields a target, so scores are not compared
            // between camps or between the two arrays of one camp.
            if (found) {
                return true;
            }
        }
    }
    return false;
}

// Judges whether visible enemies could fire on the troop along the part of the route it covers
// this turn. Returns true when interception is off or there is no route to judge. A coin toss for
// weaker ground enemies means two calls in the same situation can differ.
bool KVWCThinkAction::IsApproachSafe(int column, int row) const
{
    KVWCGame& game = *g_game;
    if (game.GetRuleOption(RULE_INTERCEPT) == 0) {
        return true;
    }
    const KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr) {
        return true;
    }
    std::vector<KVWCHexPos> way;
    if (column == troop.column && row == troop.row) {
        // Staying put exposes a troop to nothing new, but one that is carried, stored or lifted
        // has to come out, so its own hex is judged as a one-hex way.
        if ((troop.flags & (TROOP_FLAG_CARRIED | TROOP_FLAG_STORED | TROOP_FLAG_LIFTED)) == 0) {
            return true;
        }
        way.push_back({column, row});
    } else {
        const KVWCRouteSearch* search = m_searchB != nullptr ? m_searchB : m_searchA;
        std::vector<int> costs;
        if (search == nullptr || !search->BuildPath(column, row, way, -1, &costs)) {
            return true;
        }
        // The costs rise along the path: what the move points cover is its first part.
        const int movePoints = troop.GetMovePoints();
        // Keeps the hexes before the first cost above the move points: costs 1, 3, 5 with 4 move
        // points leave two hexes. If no cost exceeds them, the whole path stays.
        way.resize(static_cast<size_t>(
            std::find_if(costs.begin(), costs.end(), [&](int c) { return c > movePoints; }) -
            costs.begin()));
        if (way.empty()) {
            return true;
        }
    }
    const int layer = weapon->GetDomain();
    const int members = troop.CountMembers();
    for (int camp = 0; camp < kCampCount; ++camp) {
        const KVWCCamp& record = game.GetCamp(camp);
        if (camp == m_camp || record.participation == 0 || !record.IsInPlay() ||
            !game.IsEnemyCamp(m_camp, camp)) {
            continue;
        }
        for (int i = 0; i < game.GetTroopCount(camp); ++i) {
            const KVWCTroop& enemy = game.GetTroop(camp, i);
            const KVWCWeapon* enemyWeapon = enemy.GetWeapon();
            if (!enemy.IsOnMap() || enemy.HasFlag(TROOP_FLAG_ACTED) ||
                (enemy.flags & (TROOP_FLAG_CARRIED | TROOP_FLAG_STORED | TROOP_FLAG_LIFTED)) != 0 ||
                enemyWeapon == nullptr || !game.CanCampSeeTroop(m_camp, camp, i)) {
                continue;
            }
            int nearest = 10000;
            int farthest = 0;
            for (const KVWCHexPos& hex : way) {
                const int d = HexDistance(enemy.column, enemy.row, hex.column, hex.row);
                nearest = std::min(nearest, d);
                farthest = std::max(farthest, d);
            }
            bool threat;
            // An enemy the way touches may fire at range 1, or at range 2 if some hex of the way
            // lies farther off than 1. For distances 3, 2, 1 both are tested; for a way that stays
            // at 3 or beyond, only the nearest distance is.
            if (nearest <= 1) {
                threat = game.CanFireAtRange(camp, i, 1, layer, false) ||
                         (farthest > 1 && game.CanFireAtRange(camp, i, 2, layer, false));
            } else {
                threat = game.CanFireAtRange(camp, i, nearest, layer, false);
            }
            if (!threat) {
                continue;
            }
            // The random number is drawn only when the enemy is a ground-domain troop, or one of a
            // lower domain value, with fewer members. Changing the order of these conditions would
            // change how many numbers are drawn. A result of 0 ignores this enemy, a 1 lets it
            // count.
            if (enemyWeapon->GetDomain() <= LAYER_GROUND && enemy.CountMembers() < members &&
                game.Random(0, 1) != 1) {
                continue;
            }
            return false;
        }
    }
    return true;
}

// True means that a target was found and passed on. The result of OrderAttack is dropped, so it
// does not tell whether a command was given.
bool KVWCThinkAction::AttackIfTargetFound()
{
    int owner = 0, index = 0, column = 0, row = 0, slot = 0;
    if (!FindAttackTarget(owner, index, column, row, slot)) {
        return false;
    }
    OrderAttack(owner, index, column, row, slot);
    return true;
}

// Sends a ground troop able to capture to the first hex in scan order that it can reach, stop on
// and capture, other than its own. Only that one move is tried, even if it does not come off.
bool KVWCThinkAction::TakeOpportunityStep()
{
    KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr || weapon->GetDomain() != LAYER_GROUND || m_searchA == nullptr ||
        (weapon->flags & WEAPON_FLAG_CAPTURE) == 0) {
        return false;
    }
    // The probe: an unowned or enemy building within the probe's reach of a hex the troop
    // reaches, which a capturing troop takes on the way.
    const int movePoints = troop.GetMovePoints();
    KVWCRouteHexCollector range(*m_searchA);
    range.limit = movePoints;
    range.Scan(troop.column, troop.row, movePoints);
    const ScanResultList& hexes = range.GetResults();
    for (int h = 0; h < hexes.GetCount(); ++h) {
        const int c = hexes[h].GetColumn();
        const int r = hexes[h].GetRow();
        if ((c == troop.column && r == troop.row) || !m_searchA->IsStoppable(c, r) ||
            !game.CanCapture(m_camp, m_troop, c, r, false)) {
            continue;
        }
        KVWCThinkActionMoveToHex step(m_camp, m_troop, m_kind, c, r);
        step.SetSearches(m_searchA, nullptr, nullptr);
        step.SetMode(THINK_MOVE_CAPTURE);
        step.Execute();
        // Judged by the troop's state after the move, not by a result of the step: having left the
        // map counts as done, just like the moved flag.
        return !troop.IsOnMap() || troop.HasFlag(TROOP_FLAG_MOVED);
    }
    return false;
}

// Gives the order for a target found by FindAttackTarget. A hex off the map or with a move cost of
// zero or less is refused. The result is 0 on every path, so callers learn nothing from it.
int KVWCThinkAction::OrderAttack(int owner, int index, int column, int row, int slot)
{
    KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr || m_searchA == nullptr || !game.IsOnMap(column, row) ||
        game.GetMoveCost(column, row, weapon->moveType) <= 0) {
        return 0;
    }
    int command = CMD_ATTACK;
    // Undoes the offset added by FindSelfDestructTarget: slot 102 becomes slot 2 with the
    // self-destruct command. Ordinary slots must therefore stay below 100.
    if (slot >= 100) {
        if (!troop.CanGainExperience()) {
            return 0;
        }
        command = CMD_SELF_DESTRUCT;
        // On true the ground-point attack has already issued its own order, so carrying on would
        // give the troop a second one.
        slot -= 100;
    } else if (TryGroundPointAttack(owner, index, column, row, slot)) {
        return 0;
    }
    // The first search is used if it reaches the hex, and also when there is no second one to fall
    // back on.
    const KVWCRouteSearch& search =
        m_searchA->GetDistance(column, row) >= 0 || m_searchB == nullptr ? *m_searchA : *m_searchB;
    BeginOrder(m_troop, search);
    game.MoveAlongRoute(column, row, command, TroopReference(owner, index), slot, false);
    game.EndCommandRefreshAndWait();
    game.StepProgress();
    return 0;
}

// Rates a hex as an aiming point by the visible enemy ground troops on it and around it whose
// class is in the mask: 1 for each neighbour and 2 for the centre. Three neighbours and the centre
// give 5.
int KVWCThinkAction::ScoreGroundPoint(int column, int row, int classMask) const
{
    const KVWCGame& game = *g_game;
    int sum = 0;
    // The centre is visited last on purpose. A visible troop there that does not count, such as
    // one of this camp, sets the sum back to 0, which must also wipe out the neighbours' points.
    // An empty or unseen centre leaves the sum alone.
    for (int d = 0; d <= kHexDirectionCount; ++d) {
        const bool centre = d == kHexDirectionCount;
        const KVWCHexPos hex = centre ? KVWCHexPos{column, row} : game.GetNeighbour(column, row, d);
        KVWCStackSlot slot{};
        if (hex.column < 0 || !game.GetStackSlot(hex.column, hex.row, LAYER_GROUND, slot) ||
            !game.CanCampSeeTroop(m_camp, slot.owner, slot.index)) {
            continue;
        }
        const KVWCWeapon* weapon = game.GetTroop(slot.owner, slot.index).GetWeapon();
        const int targetClass = weapon != nullptr ? weapon->GetTargetClass() : -1;
        if (game.IsEnemyCamp(m_camp, slot.camp) && targetClass >= 0 &&
            (classMask & (1 << targetClass)) != 0) {
            sum += centre ? 2 : 1;
        } else if (centre) {
            sum = 0;
        }
    }
    return sum;
}

// Replaces an attack on the target by an area attack on the best ground point on or beside it.
// False means that nothing was ordered and the caller should attack normally. The caller must have
// checked m_searchA, which is used here without a null test.
bool KVWCThinkAction::TryGroundPointAttack(int owner, int index, int column, int row, int slot)
{
    KVWCGame& game = *g_game;
    const KVWCWeapon* weapon = Weapon();
    if (game.GetRuleOption(RULE_GROUND_TARGET_ATTACK) == 0 || owner > OWNER_CIVILIAN ||
        owner < 0 || weapon == nullptr || slot < 0 || slot >= kWeaponSlotCount ||
        (weapon->GetSlotArmamentFlags(slot) & kAreaEffect) == 0) {
        return false;
    }
    // Bit c is set when the slot has an attack value against class c, so attacks on classes 0 and
    // 2 give a mask of 5. ScoreGroundPoint counts only enemies in these classes.
    int mask = 0;
    for (int c = 0; c <= 8; ++c) {
        if (weapon->GetSlotAttack(slot, c) >= 1) {
            mask |= 1 << c;
        }
    }
    const KVWCTroop& target = game.GetTroop(owner, index);
    const int range = weapon->GetSlotRange(slot);
    const bool friendlyFire = game.GetRuleOption(RULE_FRIENDLY_FIRE_DAMAGE) != 0;
    int best = 0;
    KVWCHexPos point{-1, -1};
    for (int d = 0; d <= kHexDirectionCount; ++d) {
        const KVWCHexPos hex = d == kHexDirectionCount
                                   ? KVWCHexPos{target.column, target.row}
                                   : game.GetNeighbour(target.column, target.row, d);
        if (hex.column < 0 || !game.IsOpenTerrainHex(m_camp, hex.column, hex.row, 0, -1)) {
            continue;
        }
        const int f = HexDistance(hex.column, hex.row, column, row);
        // The point must be at least 2 hexes from the firing hex and within the weapon's range;
        // with friendly fire on, no ground troop of this camp may stand beside it.
        if (f <= 1 || f > range ||
            (friendlyFire &&
             game.CountAdjacentOfLayer(hex.column, hex.row, m_camp, LAYER_GROUND) >= 1)) {
            continue;
        }
        const int score = ScoreGroundPoint(hex.column, hex.row, mask);
        // On a tie the earlier point stays. The target's own hex is tried last, so it is chosen
        // only when it scores strictly more than its neighbours.
        if (score > best) {
            best = score;
            point = hex;
        }
    }
    if (best <= 0) {
        return false;
    }
    const KVWCRouteSearch& search =
        m_searchA->GetDistance(column, row) >= 0 || m_searchB == nullptr ? *m_searchA : *m_searchB;
    BeginOrder(m_troop, search);
    int32_t reference;
    KVWCStackSlot held{};
    if (game.IsOpenTerrainHex(m_camp, point.column, point.row, 1, -1)) {
        // Packs the point into the upper 16 bits, above the ground-target marker: row 3, column 5
        // gives 773 before the shift. Columns must stay below 256 or they run into the row. The
        // unsigned cast keeps the shift from overflowing a signed value for high rows.
        reference = static_cast<int32_t>((static_cast<uint32_t>(point.row * 256 + point.column)
                                          << 16) |
                                         kEngagementGroundTarget);
    } else if (game.GetStackSlot(point.column, point.row, LAYER_GROUND, held)) {
        reference = TroopReference(held.owner, held.index);
    } else {
        // Falls back to the original target if the point neither passes the open-terrain test nor
        // holds a ground troop to refer to.
        reference = TroopReference(owner, index);
    }
    game.MoveAlongRoute(column, row, CMD_ATTACK, reference, slot, false);
    game.EndCommandRefreshAndWait();
    game.StepProgress();
    return true;
}
