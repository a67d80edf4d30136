/// @file
/// Evaluators and troop tests of the computer player.
#include "ai/evaluators.h"

#include "ai/marking_scanners.h"
#include "ai/think_target.h"
#include "data/terrain.h"
#include "data/weapon.h"
#include "game/game.h"
#include "rules/engagement.h"
#include "rules/route_search.h"

// The troop's own hex is judged first: an unowned or enemy building under it settles the answer at
// once, and the wider scan runs when that gives nothing. A friendly building underfoot does not
// end the rating; such a troop can still earn the 50.
int RateCaptureValue(int owner, int troop)
{
    const KVWCGame& game = *g_game;
    const KVWCTroop& record = game.GetTroop(owner, troop);
    const KVWCWeapon* weapon = record.GetWeapon();
    if (weapon == nullptr || (weapon->flags & WEAPON_FLAG_CAPTURE) == 0) {
        return 0;
    }
    const int camp = OwnerCamp(owner);
    if (const KVWCBuilding* building = game.GetCellBuilding(record.column, record.row)) {
        // building->owner counts camps from 1 with 0 for unowned, so the zero test has to come
        // before the subtraction; owner 3 is camp 2.
        if (building->owner == 0 || game.IsEnemyCamp(camp, building->owner - 1)) {
            const KVWCTerrain* terrain = game.GetTerrain(building->kind);
            return terrain != nullptr && terrain->kind == TERRAIN_KIND_CAPITAL ? 200 : 100;
        }
    }
    // The move points are handed over as the scan's radius. No route search takes part, so 50
    // means that such a building is near, not that a path to it exists.
    KVWCEnemyBuildingProbe probe(camp);
    probe.Scan(record.column, record.row, record.GetMovePoints());
    return probe.IsFound() ? 50 : 0;
}

// The answer is the index plus one so that 0 can mean none: a carrier at index 4 gives 5. Carriers
// that have acted are passed over, and the first match in index order wins.
int KVWCCarrierFinder::FindCarrier(int troop) const
{
    const KVWCGame& game = *g_game;
    const KVWCTroop& cargo = game.GetTroop(m_camp, troop);
    const KVWCWeapon* cargoWeapon = cargo.GetWeapon();
    for (int i = 0; i < game.GetTroopCount(m_camp); ++i) {
        const KVWCTroop& carrier = game.GetTroop(m_camp, i);
        if (!carrier.IsOnMap() || carrier.HasFlag(TROOP_FLAG_ACTED) ||
            GetThinkTargetKind(carrier) != THINK_KIND_CARRY_INFANTRY ||
            GetThinkTargetField(carrier, THINK_TARGET_INDEX) != troop) {
            continue;
        }
        // A carrier that already holds the troop may have no bay left because of it, so holding is
        // accepted before the free-bay test is asked.
        const bool holds =
            carrier.HasFlag(TROOP_FLAG_CARRYING) && carrier.IsCarrying(m_camp, troop, false);
        if (holds || (cargoWeapon != nullptr &&
                      carrier.HasFreeBay(cargoWeapon->cargoClass, cargo.CountMembers(), m_camp))) {
            return i + 1;
        }
    }
    return 0;
}

// Troops that have acted or are off the map keep their records. Two kinds are taken in one pass so
// that both public methods can share the loop.
void KVWCCarrierFinder::ClearPartners(int troop, int kindA, int kindB) const
{
    KVWCGame& game = *g_game;
    for (int i = 0; i < game.GetTroopCount(m_camp); ++i) {
        KVWCTroop& partner = game.GetTroop(m_camp, i);
        const int kind = GetThinkTargetKind(partner);
        if (partner.IsOnMap() && !partner.HasFlag(TROOP_FLAG_ACTED) &&
            (kind == kindA || kind == kindB) &&
            GetThinkTargetField(partner, THINK_TARGET_INDEX) == troop) {
            ClearThinkTarget(partner);
        }
    }
}

void KVWCCarrierFinder::ClearJoinPartners(int troop) const
{
    ClearPartners(troop, THINK_KIND_CARRY_INFANTRY, THINK_KIND_JOIN_INFANTRY);
}

void KVWCCarrierFinder::ClearFollowPartners(int troop) const
{
    ClearPartners(troop, THINK_KIND_FOLLOW_TROOP, THINK_KIND_FOLLOW_CARRIER);
}

// The same slot selection is asked twice with the sides exchanged. With 3 kills at price 50 and 1
// loss at price 200 the answer is 2, while killValue is 150 and ownLossValue 200, so the member
// count and the price can point in different directions.
int RateExchange(int attackerOwner, int attackerIndex, int defenderOwner, int defenderIndex,
                 int value, bool afterMove, int& slot, KVWCExchange& exchange)
{
    const KVWCGame& game = *g_game;
    int kills = 0;
    slot = SelectWeaponSlot(attackerOwner, attackerIndex, -1, value, defenderOwner, defenderIndex,
                            -1, -1, afterMove ? 136 : 8, 0, false, &kills, nullptr);
    int losses = 0;
    // The slot chosen for the reply is dropped; this call is made for the losses it writes. The
    // kills of the first call are not taken off the defender beforehand.
    SelectWeaponSlot(defenderOwner, defenderIndex, -1, value, attackerOwner, attackerIndex, -1, -1,
                     16, 0, false, &losses, nullptr);
    const KVWCWeapon* attacker = game.GetTroop(attackerOwner, attackerIndex).GetWeapon();
    const KVWCWeapon* defender = game.GetTroop(defenderOwner, defenderIndex).GetWeapon();
    exchange.ownLosses = losses;
    exchange.ownLossValue = losses * (attacker != nullptr ? attacker->price : 0);
    exchange.kills = kills;
    exchange.killValue = kills * (defender != nullptr ? defender->price : 0);
    return slot < 0 ? -10 : kills - losses;
}

int KVWCServiceBuildingFinder::Find(int troop, const KVWCRouteSearch& search, bool wantSupply) const
{
    KVWCGame& game = *g_game;
    const KVWCTroop& record = game.GetTroop(m_camp, troop);
    const KVWCWeapon* weapon = record.GetWeapon();
    if (weapon == nullptr) {
        return -1;
    }
    const int unitClass = weapon->GetUnitClass();
    const int movePoints = record.GetMovePoints();
    // Under the stowage rule only stored troops are served: a full building serves no newcomer.
    const bool stowage = game.GetRuleOption(RULE_STOWAGE) != 0;
    const KVWCBuilding* storedIn =
        record.HasFlag(TROOP_FLAG_STORED) ? game.GetCellBuilding(record.column, record.row)
                                          : nullptr;
    // One more than the fuel, because the comparisons below are strict: with fuel 20 the bound is
    // 21 and a building at distance 20 still passes.
    int produceDistance = record.fuel + 1;
    int produceOpenDistance = record.fuel + 1;
    int supplyDistance = record.fuel + 1;
    int supplyOpenDistance = record.fuel + 1;
    int produceOpen = -1;
    int supply = -1;
    int supplyOpen = -1;
    // A pass that finds any building returns from within the loop, so the second pass starts with
    // the bounds and indices still untouched.
    for (int pass = 0; pass < 2; ++pass) {
        int produce = -1;
        for (int j = 0; j < game.GetBuildingCount(); ++j) {
            const KVWCBuilding& building = game.GetBuilding(j);
            const bool closed =
                game.IsHexAllowedForTroop(m_camp, troop, building.column, building.row);
            if (closed != (pass == 0)) {
                continue;
            }
            const int h = search.GetDistance(building.column, building.row);
            // The building the troop is stored in is recognised by address and stays eligible when
            // full, since the troop already occupies a place there.
            if (h < 0 || (stowage && &building != storedIn && !building.HasFreeSlot())) {
                continue;
            }
            const bool produces = h < produceDistance && building.CanProduce(m_camp, unitClass);
            const bool supplies =
                wantSupply && h < supplyDistance && building.CanSupply(m_camp, unitClass);
            if (!produces && !supplies) {
                continue;
            }
            // The production test scans the rings around the building: asked only of a choice.
            const bool open =
                game.CanProduceAt(building.column, building.row, m_camp, false, true) == 0;
            if (produces) {
                produce = j;
                produceDistance = h;
                // An open building is noted while it is the nearest so far. A later, nearer one
                // that is not open moves produceDistance alone, and the two distances part.
                if (open) {
                    produceOpen = j;
                    produceOpenDistance = h;
                }
            }
            if (supplies) {
                supply = j;
                supplyDistance = h;
                if (open) {
                    supplyOpen = j;
                    supplyOpenDistance = h;
                }
            }
        }
        // An open building may cost up to one move allowance more than the nearest. With the
        // nearest at 7, the open one at 10 and 6 move points, 10 <= 13 holds and the open one is
        // taken. Supply is settled before production within a pass.
        if (m_preferOpen && supplyOpen >= 0 && supplyOpenDistance <= supplyDistance + movePoints) {
            return supplyOpen;
        }
        if (supply >= 0) {
            return supply;
        }
        if (m_preferOpen && produceOpen >= 0 &&
            produceOpenDistance <= produceDistance + movePoints) {
            return produceOpen;
        }
        if (produce >= 0) {
            return produce;
        }
    }
    return -1;
}
