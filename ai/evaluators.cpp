/// @file
/// Evaluators and troop tests of the computer player.
#include "ai/evaluators.h"

#include "ai/marking_scanners.h"
#include "ai/think_target.h"
#include "data/terrain.h"
#include "data/weapon.h"
#include "game/game.h"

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
        if (building->owner == 0 || game.IsEnemyCamp(camp, building->owner - 1)) {
            const KVWCTerrain* terrain = game.GetTerrain(building->kind);
            return terrain != nullptr && terrain->kind == TERRAIN_KIND_CAPITAL ? 200 : 100;
        }
    }
    KVWCEnemyBuildingProbe probe(camp);
    probe.Scan(record.column, record.row, record.GetMovePoints());
    return probe.IsFound() ? 50 : 0;
}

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
        const bool holds =
            carrier.HasFlag(TROOP_FLAG_CARRYING) && carrier.IsCarrying(m_camp, troop, false);
        if (holds || (cargoWeapon != nullptr &&
                      carrier.HasFreeBay(cargoWeapon->cargoClass, cargo.CountMembers(), m_camp))) {
            return i + 1;
        }
    }
    return 0;
}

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
