/// @file
/// The troop action objects: their hex tests, target collectors and effects.
#include "rules/troop_action.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "ai/hex_ring_scanner.h"
#include "ai/target_scanners.h"
#include "data/armament.h"
#include "game/game.h"
#include "game/history.h"
#include "rules/combat.h"
#include "rules/effect_steps.h"
#include "rules/window_requests.h"

namespace {

/// Building kinds that are destroyed and repaired only from a neighbouring hex.
bool IsReachedFromBeside(int kind)
{
    return kind == TERRAIN_KIND_TEMP_BRIDGE || kind == TERRAIN_KIND_BRIDGE ||
           kind == TERRAIN_KIND_DAM || kind == TERRAIN_KIND_TUNNEL;
}

/// The terrain kind of the hex's own terrain record (a building hex has its building's).
int HexKind(const KVWCGame& game, int column, int row)
{
    const KVWCTerrain* terrain = game.GetTerrain(game.GetTerrainCell(column, row).terrain);
    return terrain != nullptr ? terrain->kind : static_cast<int>(TERRAIN_KIND_BASIC);
}

// The column is in the low 16 bits, the row in the high ones: 0x0005000C is column 12, row 5.
// Masking after the shift drops the sign bits, so -1 unpacks to 65535 for both and not to a
// negative pair.
KVWCHexPos Unpack(int packed)
{
    return {packed & 0xFFFF, (packed >> 16) & 0xFFFF};
}

/// The construction marker durability of the hex: a pillbox's, else a temporary bridge's; null
/// when there is neither.
uint8_t* ConstructionDurability(KVWCGame& game, int column, int row)
{
    // The pillbox goes first here and in ConstructionKind, so both speak of the same marker should
    // a hex have one of each.
    const int pillbox = game.FindMarker10(column, row);
    if (pillbox >= 0) {
        return &game.GetMarker10(pillbox).durability;
    }
    const int bridge = game.FindMarker12(column, row);
    return bridge >= 0 ? &game.GetMarker12(bridge).durability : nullptr;
}

/// The kind of construction on the hex as the map notices name it: 10 a temporary bridge, else 0
/// (a pillbox).
int ConstructionKind(KVWCGame& game, int column, int row)
{
    return game.FindMarker10(column, row) < 0 && game.FindMarker12(column, row) >= 0 ? 10 : 0;
}

/// The durability a construction marker of the hex has, -1 without one.
int ConstructionValue(const KVWCGame& game, int column, int row)
{
    KVWCGame& mutableGame = const_cast<KVWCGame&>(game);
    const uint8_t* durability = ConstructionDurability(mutableGame, column, row);
    return durability != nullptr ? *durability : -1;
}

/// Takes every member of a troop, to the credit of @p byCamp, and removes it, out of its slot on
/// the hex.
void DestroyTroopAt(KVWCGame& game, int owner, int index, int byCamp)
{
    KVWCTroop& troop = game.GetTroop(owner, index);
    const int layer = game.GetTroopLayer(owner, index);
    // The slot may be held by another troop, or by none, so it is cleared only when it is this
    // one's.
    if (game.IsSlotTroop(troop.column, troop.row, layer, owner, index)) {
        game.SetStackSlot(troop.column, troop.row, layer, 0, 0);
    }
    // TakeUnits receives the members that remain, and ten zeros leave none. It works on the troop
    // while it still exists, so RemoveTroop comes last.
    const int none[10] = {};
    game.TakeUnits(owner, index, none, OwnerCamp(owner), byCamp);
    game.RemoveTroop(owner, index, false);
}

/// The troops a jamming troop reaches: every troop stacked within the range.
class KVWCJammedTroopScanner : public KVWCHexRingScanner {
public:
    explicit KVWCJammedTroopScanner(std::vector<KVWCStackSlot>& troops) : m_troops(troops) { }

protected:
    void Visit(int column, int row) override { g_game->CollectStack(column, row, m_troops); }

private:
    // Belongs to the caller and must outlive the scanner.
    std::vector<KVWCStackSlot>& m_troops;
};

} // namespace

// ---- The base -----------------------------------------------------------------------------------

KVWCTroopAction::KVWCTroopAction(int owner, int index)
    : m_owner(owner), m_index(index), m_camp(OwnerCamp(owner))
{
}

bool KVWCTroopAction::Test(int, int, bool) const
{
    return false;
}

void KVWCTroopAction::Execute(int, int)
{
}

// A troop without a weapon gets 0, so each flag test on it fails.
int KVWCTroopAction::WeaponFlags() const
{
    const KVWCWeapon* weapon = g_game->GetTroop(m_owner, m_index).GetWeapon();
    return weapon != nullptr ? weapon->flags : 0;
}

// Calls visit for the six neighbours in side order and then for the hex itself, with the second
// argument true just for that one. Hexes off the map are left out.
template <class Visit> void KVWCTroopAction::ForAround(int column, int row, Visit visit) const
{
    const KVWCGame& game = *g_game;
    for (int d = 0; d <= kHexSides; ++d) {
        const KVWCHexPos hex =
            d == kHexSides ? KVWCHexPos{column, row} : game.GetNeighbour(column, row, d);
        if (game.IsOnMap(hex.column, hex.row)) {
            visit(hex, d == kHexSides);
        }
    }
}

bool KVWCTroopAction::IsNoticeShown(int)
{
    KVWCGame& game = *g_game;
    return game.settings.showBuildDialog != 0 && game.GetWindowRequests().IsMainWindowShown();
}

// Looks for a building first, then for a construction marker, then for a line on the cell; the
// first one present decides alone. A building's damage field holds the strength it has left, so 0
// means there is nothing more to destroy.
bool KVWCTroopAction::IsDestroyTarget(int column, int row) const
{
    const KVWCGame& game = *g_game;
    if (!game.IsOnMap(column, row)) {
        return false;
    }
    if (const KVWCBuilding* building = game.GetCellBuilding(column, row)) {
        if (building->damage == 0 || building->owner == m_camp + 1) {
            return false;
        }
        // A building with owner 0 skips this test. A friendly camp's building is spared unless
        // RULE_ATTACK_ALLY allows the attack.
        if (building->owner != 0 && game.GetRuleOption(RULE_ATTACK_ALLY) == 0 &&
            game.IsFriendlyCamp(m_camp, building->owner - 1)) {
            return false;
        }
        const KVWCTerrain* kind = game.GetTerrain(building->kind);
        // Capitals need their own rule option; a kind without a terrain record is treated like any
        // other building.
        return kind == nullptr || kind->kind != TERRAIN_KIND_CAPITAL ||
               game.GetRuleOption(RULE_CAPITAL_DESTRUCTION) != 0;
    }
    const int construction = ConstructionValue(game, column, row);
    if (construction >= 0) {
        return construction != 0;
    }
    return game.GetTerrainCell(column, row).road != 0;
}

bool KVWCTroopAction::IsLandingHexClear(int column, int row) const
{
    const KVWCGame& game = *g_game;
    if (!game.IsOnMap(column, row)) {
        return false;
    }
    const KVWCTerrain* terrain = game.GetTerrain(game.GetEffectiveTerrain(column, row));
    const KVWCTerrain* bridge = game.GetTerrain(TERRAIN_TEMP_BRIDGE);
    if (terrain == nullptr || bridge == nullptr ||
        (terrain->flags1 & TERRAIN_FLAG_BRIDGEABLE) == 0) {
        return false;
    }
    std::vector<KVWCStackSlot> troops;
    game.CollectStack(column, row, troops);
    for (const KVWCStackSlot& slot : troops) {
        const KVWCWeapon* weapon = game.GetTroop(slot.owner, slot.index).GetWeapon();
        // Each troop on the hex must be able to stand on a bridge too, because building one
        // replaces the ground beneath it. A move cost of 0 means it cannot.
        if (weapon == nullptr || bridge->moveCost[weapon->moveType] == 0) {
            return false;
        }
    }
    return true;
}

// Finds the side d that faces the from hex and adds the neighbours two, three and four sides
// further round. With d = 5 these are sides 1, 2 and 3. When the from hex is no neighbour, nothing
// is added.
void KVWCTroopAction::CollectOppositeHexes(std::vector<KVWCHexPos>& out, int column, int row,
                                           int fromColumn, int fromRow) const
{
    const KVWCGame& game = *g_game;
    for (int d = 0; d < kHexSides; ++d) {
        const KVWCHexPos n = game.GetNeighbour(column, row, d);
        if (n.column != fromColumn || n.row != fromRow) {
            continue;
        }
        for (int k = 2; k <= 4; ++k) {
            const KVWCHexPos bank = game.GetNeighbour(column, row, (d + k) % kHexSides);
            if (bank.column >= 0) {
                out.push_back(bank);
            }
        }
        return;
    }
}

// ---- Destroy ------------------------------------------------------------------------------------

int KVWCDestroyAction::CollectTargets(std::vector<KVWCHexPos>& out, int column, int row) const
{
    const KVWCGame& game = *g_game;
    const int flags = WeaponFlags();
    if (game.GetRuleOption(RULE_BOMBING) == 0 ||
        (flags & (WEAPON_FLAG_ENGINEERING | WEAPON_FLAG_DEMOLITION)) == 0) {
        return 0;
    }
    int count = 0;
    ForAround(column, row, [&](const KVWCHexPos& hex, bool itself) {
        const int kind = HexKind(game, hex.column, hex.row);
        // The kind settles the place: a bridge counts only as a neighbour, a drawn line on open
        // ground only as the hex itself.
        const bool added =
            IsDestroyTarget(hex.column, hex.row) && (IsReachedFromBeside(kind) ? !itself : itself);
        // An engineering unit may pull down the pillbox it stands on even where IsDestroyTarget
        // says no. The two cases are joined by an or, so the hex is added once.
        const bool ownPillbox =
            itself && (flags & WEAPON_FLAG_ENGINEERING) != 0 && kind == TERRAIN_KIND_PILLBOX;
        if (added || ownPillbox) {
            out.push_back(hex);
            ++count;
        }
    });
    return count;
}

bool KVWCDestroyAction::Test(int column, int row, bool afterMove) const
{
    KVWCGame& game = *g_game;
    if (game.IsTargetBlocked(m_owner, m_index, column, row)) {
        return false;
    }
    std::vector<KVWCHexPos> targets;
    if (CollectTargets(targets, column, row) > 0) {
        return true;
    }
    // Bombing a target within reach of the troop's bombs.
    const KVWCTroop& troop = game.GetTroop(m_owner, m_index);
    if (game.GetRuleOption(RULE_BOMBING) == 0 ||
        troop.GetMaxRangeOfKind(ARMAMENT_KIND_BOMB, afterMove) <= 0 ||
        FindFirstTarget(m_owner, m_index, afterMove ? ARMAMENT_FLAG_AFTER_MOVE : 0, 0) < 0) {
        return false;
    }
    KVWCActionTargetScanner scanner(m_owner, m_index, column, row, afterMove);
    scanner.Run();
    return scanner.GetResults().GetCount() > 0;
}

// Leaves wasteland without a line in place of the pillbox. DamageConstruction calls it once the
// marker's strength is 0; the marker is removed here, so a pointer to its durability must not be
// used afterwards.
void KVWCDestroyAction::DestroyPillbox(int column, int row)
{
    KVWCGame& game = *g_game;
    KVWCTerrainCell& cell = game.GetTerrainCell(column, row);
    cell.terrain = TERRAIN_WASTELAND;
    if (const KVWCTerrain* wasteland = game.GetTerrain(TERRAIN_WASTELAND)) {
        cell.roadShape = wasteland->durability;
    }
    game.GetTroop(m_owner, m_index).GainExperience();
    game.RemoveMarker10(column, row);
    if (cell.road != 0) {
        cell.road = 0;
    }
    game.SetMapChanged();
}

// The order matters: strength, history and notices come first, then relations, while the building
// still has its old owner. After that a damaged building passes losses on to the troops inside,
// while one at strength 0 is cleared out and may become ownerless or, as a capital, be demoted.
void KVWCDestroyAction::DamageBuilding(int index, int damage)
{
    KVWCGame& game = *g_game;
    KVWCBuilding& building = game.GetBuilding(index);
    KVWCTroop& troop = game.GetTroop(m_owner, m_index);
    // A copy, since building is a reference and its strength changes below; the notice needs the
    // state before the hit.
    const KVWCBuilding before = building;
    const int old = building.damage;
    // Stops at 0, because a negative result would wrap in the uint8_t: 30 left and 50 damage give
    // 0, 80 left and 30 damage give 50.
    const int now = damage >= old ? 0 : old - damage;
    building.damage = static_cast<uint8_t>(now);
    game.GetHistory().AddBuildingDestroy(m_owner, m_index, now, old, building.owner, building.kind);
    KVWCWindowRequests& requests = game.GetWindowRequests();
    // This is -1 for a building without an owner, so IsCamp is asked before the value is used as a
    // camp.
    const int buildingCamp = building.owner - 1;
    if (IsNoticeShown(m_camp) || (IsCamp(buildingCamp) && IsNoticeShown(buildingCamp))) {
        requests.AnimateOnMap(MAP_ANIMATION_HIT, building.column, building.row, building.column,
                              building.row);
        KVWCMapNoticeChange change;
        change.before = &before;
        requests.ShowMapNotice(NOTICE_BUILDING, building.column, building.row, change);
        if (now == 0) {
            requests.AnimateOnMap(MAP_ANIMATION_DESTRUCTION, building.column, building.row,
                                  building.column, building.row);
        }
    }
    if (now == 0) {
        const int event = game.GetScenarioEvents().FindByHex(building.column, building.row);
        if (event >= 0 && game.GetScenarioEvents().Get(event).trigger == 3) {
            requests.ShowScenarioEvent(event);
        }
    }
    // Relations, except for a missile of the missile phase.
    if (!(m_owner >= OWNER_SECOND && game.GetRuleOption(RULE_MISSILE_PHASE) != 0) &&
        IsCamp(m_camp)) {
        // Territory codes are camp plus one as well. For an ownerless building, the camp whose
        // land it stands on is the one affected.
        const int territory = game.GetTerrainCell(building.column, building.row).territory - 1;
        if (IsCamp(buildingCamp) && buildingCamp != m_camp) {
            // Hitting a friendly camp ends the alliance, hitting a neutral one ends the pact; with
            // a camp that is neither, there is nothing to break.
            if (game.IsFriendlyCamp(m_camp, buildingCamp)) {
                game.DissolveAlliance(m_camp);
            } else if (game.IsCampNeutralTo(m_camp, buildingCamp)) {
                game.BreakPact(m_camp, buildingCamp);
            }
        } else if (building.owner == 0 && IsCamp(territory) && territory != m_camp &&
                   game.IsCampNeutralTo(m_camp, territory)) {
            game.BreakPact(m_camp, territory);
        }
    }
    troop.GainExperience();
    if (now > 0) {
        // The troops inside lose as much as the building did, member by member.
        for (KVWCStationedSlot& slot : building.stationed) {
            // Slot camps are owner plus one, 0 being an empty slot. The test of old also keeps the
            // division below from dividing by zero.
            if (slot.camp == 0 || slot.camp > kFirstTroopArrays || old == 0) {
                continue;
            }
            const int owner = slot.camp - 1;
            const int guest = slot.index;
            KVWCTroop& stationed = game.GetTroop(owner, guest);
            const int total = stationed.SumMemberValues();
            // The survivors are rounded down, so the loss is rounded up: a total of 100 with
            // strength going from 80 to 60 keeps 75 and loses 25; a total of 10 going from 3 to 2
            // keeps 6 and loses 4.
            int loss = total - total * now / old;
            int values[10];
            for (int m = 0; m < 10; ++m) {
                // The loss uses up the first members before the later ones: 25 taken from 10, 10,
                // 10 leaves 0, 0, 5. values holds what remains, not what is taken.
                const int taken = std::min<int>(loss, stationed.members[m]);
                values[m] = stationed.members[m] - taken;
                loss -= taken;
            }
            game.TakeUnits(owner, guest, values, owner, m_camp);
            // An emptied troop has to leave its station slot as well, or the slot would go on
            // naming a removed troop.
            if (stationed.CountMembers() == 0) {
                slot.camp = slot.index = 0;
                game.RemoveTroop(owner, guest, false);
            }
        }
        return;
    }
    game.SetMapChanged();
    // Done while building.owner is still the old one; both changes of owner come further down.
    if (building.IsIntact()) {
        game.StatsRemoveIncome(building.owner, building.kind);
    }
    building.destroyed = 1;
    const KVWCTerrain* kindRecord = game.GetTerrain(building.kind);
    const int kind =
        kindRecord != nullptr ? kindRecord->kind : static_cast<int>(TERRAIN_KIND_BASIC);
    if (kind == TERRAIN_KIND_BRIDGE || kind == TERRAIN_KIND_DAM || kind == TERRAIN_KIND_TUNNEL) {
        KVWCStackSlot slot{};
        if (game.GetStackSlot(building.column, building.row, LAYER_GROUND, slot)) {
            // Whoever holds the ground slot of a fallen bridge, dam or tunnel goes down with it.
            // The attacker itself is spared and only drops its pending move.
            if (slot.owner == m_owner && slot.index == m_index) {
                troop.ClearPendingMove();
            } else if (game.GetTroopLayer(slot.owner, slot.index) == LAYER_GROUND) {
                DestroyTroopAt(game, slot.owner, slot.index, m_camp);
            }
        }
    }
    ClearOutBuilding(game, building, m_camp);
    if (game.GetRuleOption(RULE_DESTROYED_BUILDING_OWNER) != 0 && kind != TERRAIN_KIND_CAPITAL) {
        // The statistics take the old owner from the building, so it is set to 0 only afterwards.
        // Capitals are left to the branch below, which picks their owner.
        game.StatsMoveBuilding(0, building.kind, building.owner, false, -1);
        building.owner = 0;
    }
    const int label = game.GetMapLabels().FindByHex(building.column, building.row);
    if (label >= 0 && game.GetMapLabels().Get(label).victoryTarget != 0) {
        game.SetVictoryFlags(KVWCGame::VICTORY_MARKED_LOST);
    }
    if (kind == TERRAIN_KIND_CAPITAL) {
        // A destroyed capital is a ruined big city.
        game.SetVictoryFlags(KVWCGame::VICTORY_CAPITAL_CAPTURED);
        DemoteCapital(game, building);
        // The capital goes to the attacker as camp plus one, so camp 2 gives owner 3. The rule
        // option, or an attacker that is no camp, leaves it ownerless.
        const int newOwner =
            game.GetRuleOption(RULE_CAPITAL_FALL_OWNER) != 0 || !IsCamp(m_camp) ? 0 : m_camp + 1;
        game.StatsMoveBuilding(newOwner, building.kind, building.owner, false, -1);
        building.owner = static_cast<uint8_t>(newOwner);
    }
}

// Weakens the pillbox or temporary bridge on the hex and removes it at strength 0; a line on the
// hex goes whatever the amount of damage. Without a marker the strengths recorded are 0 and 0.
void KVWCDestroyAction::DamageConstruction(int column, int row, int damage)
{
    KVWCGame& game = *g_game;
    KVWCTerrainCell& cell = game.GetTerrainCell(column, row);
    const int territory = cell.territory - 1;
    if (IsCamp(m_camp) && IsCamp(territory) && territory != m_camp &&
        game.IsCampNeutralTo(m_camp, territory)) {
        game.BreakPact(m_camp, territory);
    }
    int old = 0;
    int now = 0;
    // Asked before the damage is done: once the marker is gone, the kind could no longer be told.
    const int objectKind = ConstructionKind(game, column, row);
    if (uint8_t* durability = ConstructionDurability(game, column, row)) {
        old = *durability;
        now = std::max(0, old - damage);
        *durability = static_cast<uint8_t>(now);
        if (now == 0) {
            const int pillbox = game.FindMarker10(column, row);
            if (pillbox >= 0) {
                DestroyPillbox(column, row);
            } else {
                // Copied, because the former terrain is needed after the marker has been removed.
                const KVWCMarker12 marker = game.GetMarker12(game.FindMarker12(column, row));
                game.RemoveMarker12(column, row);
                cell.terrain = marker.former[0];
                // KVWCBridgeAction::Execute saves only the low byte, so the high byte of the cell
                // stays: 0x1203 with a former value of 0x07 becomes 0x1207. The river below is
                // treated alike.
                cell.roadShape =
                    static_cast<uint16_t>((cell.roadShape & 0xFF00) | marker.former[1]);
                cell.river = static_cast<uint16_t>((cell.river & 0xFF00) | marker.former[2]);
                game.SetMapChanged();
                // Whoever stood on the bridge and cannot stand on the water is lost.
                std::vector<KVWCStackSlot> troops;
                game.CollectStack(column, row, troops);
                for (const KVWCStackSlot& slot : troops) {
                    const KVWCWeapon* weapon = game.GetTroop(slot.owner, slot.index).GetWeapon();
                    // The cost is asked after the terrain has been put back, so it is that of the
                    // hex without its bridge. Asked earlier, it would still be the bridge's.
                    if (weapon == nullptr || game.GetMoveCost(column, row, weapon->moveType) == 0) {
                        DestroyTroopAt(game, slot.owner, slot.index, m_camp);
                    }
                }
            }
        }
    }
    if (cell.road != 0) {
        cell.road = 0;
        cell.mineKind = cell.mineCount = cell.minesKnown = 0;
        game.SetMapChanged();
    }
    // The terrain recorded is the one after the damage: wasteland or the former ground once the
    // construction has fallen.
    game.GetHistory().AddBuildingDestroy(m_owner, m_index, now, old, 0, cell.terrain);
    if (IsNoticeShown(m_camp)) {
        KVWCMapNoticeChange change;
        change.objectKind = objectKind;
        change.valueBefore = old;
        change.valueAfter = now;
        game.GetWindowRequests().ShowMapNotice(NOTICE_TROOP, column, row, change);
    }
    game.GetTroop(m_owner, m_index).GainExperience();
}

// target is the packed hex, and param the weapon slot that strikes, or a value outside the slots
// when no ammunition is to be spent.
void KVWCDestroyAction::Execute(int target, int param)
{
    KVWCGame& game = *g_game;
    const KVWCHexPos hex = Unpack(target);
    if (!game.IsOnMap(hex.column, hex.row)) {
        return;
    }
    KVWCTroop& troop = game.GetTroop(m_owner, m_index);
    const int damage = troop.GetSlot0Value(param);
    // The range check must come before ammo is indexed, and the test for more than 0 keeps the
    // count from running below zero. Owners from OWNER_SECOND on spend nothing here.
    if (m_owner < OWNER_SECOND && param >= 0 && param < kWeaponSlotCount && troop.ammo[param] > 0) {
        --troop.ammo[param];
    }
    // The cell stores the building index plus one, so 0 becomes -1 and leads to the construction
    // branch.
    const int building = game.GetOccupancyCell(hex.column, hex.row).building - 1;
    if (building >= 0 && building < game.GetBuildingCount()) {
        DamageBuilding(building, damage);
    } else {
        DamageConstruction(hex.column, hex.row, damage);
    }
}

// ---- Jamming ------------------------------------------------------------------------------------

bool KVWCJammingAction::Test(int, int, bool) const
{
    // The hex plays no part; the rule option and an ECM slot decide.
    return g_game->GetRuleOption(RULE_RECON) != 0 &&
           g_game->GetTroop(m_owner, m_index).FindEcmSlot() != -1;
}

void KVWCJammingAction::Execute(int, int)
{
    KVWCGame& game = *g_game;
    KVWCTroop& troop = game.GetTroop(m_owner, m_index);
    const KVWCWeapon* weapon = troop.GetWeapon();
    const int slot = troop.FindEcmSlot();
    if (weapon == nullptr || slot < 0) {
        return;
    }
    std::vector<KVWCStackSlot> reached;
    KVWCJammedTroopScanner scanner(reached);
    // Centred on the hex the troop holds now, so a move belonging to the same command must be
    // carried out before.
    scanner.Scan(troop.column, troop.row, weapon->GetSlotRange(slot));
    // Inside this loop slot is a stack slot and hides the weapon slot of the same name, which is
    // used again after the loop.
    for (const KVWCStackSlot& slot : reached) {
        if (slot.owner < OWNER_SECOND && IsCamp(m_camp) &&
            game.GetTroopLayer(slot.owner, slot.index) != LAYER_UNDERSEA) {
            KVWCTroop& jammed = game.GetTroop(slot.owner, slot.index);
            // One bit per jamming camp, so several can suppress the same troop: camp 2 sets 0x04.
            // The byte has room for camps 0 to 7.
            jammed.sightSuppression = static_cast<uint8_t>(jammed.sightSuppression | 1u << m_camp);
        }
    }
    if (troop.ammo[slot] > 0) {
        --troop.ammo[slot];
    }
    const int before = troop.experience;
    troop.GainExperience();
    game.ShowStrengthChange(m_owner, m_index, troop.column, troop.row, before, troop.experience,
                            false);
    // Sight and coverage are recomputed after the marks are set, or they would still show the
    // state before the jamming.
    game.UpdateSight();
    game.UpdateAttackCoverage();
    game.GetHistory().AddJamming(m_owner, m_index);
}

// ---- Repair and reinforce ---------------------------------------------------------------------

namespace {

/// What an engineer (or another troop) puts into a repair: members × @p perMember for
/// engineering units, else the troop's own figure.
int WorkAmount(const KVWCTroop& troop, int perMember)
{
    // Six members of an engineer troop give 60 in a repair (perMember 10) and 30 in a
    // reinforcement (perMember 5).
    const KVWCWeapon* weapon = troop.GetWeapon();
    return weapon != nullptr && weapon->kind == WEAPON_KIND_ENGINEERS
               ? troop.CountMembers() * perMember
               : troop.GetSlot0Value(-1);
}

/// Adds @p amount to the building or construction on the hex up to @p maximumOf (a terrain
/// byte), records the event and shows the notice for troop owner @p owner's camp.
template <class Maximum, class Record>
void RaiseStrength(KVWCGame& game, int owner, const KVWCHexPos& hex, int amount, bool reinforce,
                   Maximum maximumOf, Record record)
{
    // Shared by repair and reinforcement, which differ in amount, maximum and history entry. The
    // strength is never lowered: with a maximum of 100, 80 plus 60 gives 100, while 120 stays 120.
    KVWCMapNoticeChange change;
    change.repair = !reinforce;
    change.reinforce = reinforce;
    const int camp = OwnerCamp(owner);
    KVWCWindowRequests& requests = game.GetWindowRequests();
    const int b = game.GetOccupancyCell(hex.column, hex.row).building - 1;
    if (b >= 0 && b < game.GetBuildingCount()) {
        KVWCBuilding& building = game.GetBuilding(b);
        const KVWCBuilding before = building;
        change.before = &before;
        const KVWCTerrain* kind = game.GetTerrain(building.kind);
        // Without a terrain record the maximum is 0, and the std::max below then leaves the
        // strength as it is.
        const int maximum = kind != nullptr ? maximumOf(*kind) : 0;
        const int old = building.damage;
        const int now = std::min(maximum, old + amount);
        building.damage = static_cast<uint8_t>(std::max(old, now));
        record(old, building.damage, maximum, building.owner, building.kind);
        if (KVWCTroopAction::IsNoticeShown(camp)) {
            requests.ShowMapNotice(NOTICE_BUILDING, hex.column, hex.row, change);
        }
        // A destroyed building comes back into use only once its strength reaches the maximum; a
        // partial repair leaves the flag set.
        if (building.destroyed == 1 && building.damage >= maximum) {
            building.destroyed = 0;
            game.SetMapChanged();
            game.MarkBuildingSight(b);
        }
        return;
    }
    // No building stands here, so the marker is raised, a pillbox's before a bridge's. With
    // neither present, 0 and 0 are recorded.
    const KVWCTerrain* terrain = game.GetTerrain(game.GetTerrainCell(hex.column, hex.row).terrain);
    const int maximum = terrain != nullptr ? maximumOf(*terrain) : 0;
    int old = 0;
    int now = 0;
    change.objectKind = ConstructionKind(game, hex.column, hex.row);
    if (uint8_t* durability = ConstructionDurability(game, hex.column, hex.row)) {
        old = *durability;
        now = std::max(old, std::min(maximum, old + amount));
        *durability = static_cast<uint8_t>(now);
    }
    record(old, now, maximum, 0, game.GetTerrainCell(hex.column, hex.row).terrain);
    if (KVWCTroopAction::IsNoticeShown(camp)) {
        change.valueBefore = old;
        change.valueAfter = now;
        requests.ShowMapNotice(NOTICE_CONSTRUCTION, hex.column, hex.row, change);
    }
}

} // namespace

int KVWCRepairAction::CollectTargets(std::vector<KVWCHexPos>& out, int column, int row) const
{
    const KVWCGame& game = *g_game;
    const int flags = WeaponFlags();
    if ((flags & (WEAPON_FLAG_ENGINEERING | WEAPON_FLAG_DEMOLITION)) == 0) {
        return 0;
    }
    const bool demolition = (flags & WEAPON_FLAG_DEMOLITION) != 0;
    int count = 0;
    ForAround(column, row, [&](const KVWCHexPos& hex, bool itself) {
        const int kind = HexKind(game, hex.column, hex.row);
        // On its own hex a unit cannot repair bridges, dams or tunnels. On the hexes around it, a
        // demolition unit repairs just those, and an engineering unit without that flag repairs
        // either sort. A unit with both flags is held to the demolition rule.
        if (itself ? IsReachedFromBeside(kind) : demolition && !IsReachedFromBeside(kind)) {
            return;
        }
        bool damaged = false;
        if (const KVWCBuilding* building = game.GetCellBuilding(hex.column, hex.row)) {
            const KVWCTerrain* record = game.GetTerrain(building->kind);
            // valueA is the strength a repair goes up to, the same bound Execute uses, so a
            // building at or above it is no target. Ownerless buildings may be repaired too.
            damaged = kind > TERRAIN_KIND_STRUCTURE && record != nullptr &&
                      (building->owner == 0 || game.IsFriendlyCamp(m_camp, building->owner - 1)) &&
                      building->damage < record->valueA;
        } else {
            const KVWCTerrain* record =
                game.GetTerrain(game.GetTerrainCell(hex.column, hex.row).terrain);
            const int durability = ConstructionValue(game, hex.column, hex.row);
            // A durability of -1 stands for no construction and must not pass as a strength below
            // valueA.
            damaged = record != nullptr && durability >= 0 && durability < record->valueA;
        }
        if (damaged) {
            out.push_back(hex);
            ++count;
        }
    });
    return count;
}

bool KVWCRepairAction::Test(int column, int row, bool) const
{
    std::vector<KVWCHexPos> targets;
    return !g_game->IsTargetBlocked(m_owner, m_index, column, row) &&
           CollectTargets(targets, column, row) > 0;
}

void KVWCRepairAction::Execute(int target, int)
{
    KVWCGame& game = *g_game;
    const KVWCHexPos hex = Unpack(target);
    if (!game.IsOnMap(hex.column, hex.row)) {
        return;
    }
    KVWCTroop& troop = game.GetTroop(m_owner, m_index);
    RaiseStrength(
        game, m_owner, hex, WorkAmount(troop, 10), false,
        [](const KVWCTerrain& t) { return static_cast<int>(t.valueA); },
        [&](int old, int now, int maximum, int owner, int kind) {
            game.GetHistory().AddBuildingRestore(m_owner, m_index, now, old, maximum, owner, kind);
        });
    // Kept because the display needs the experience from before the gain.
    const int before = troop.experience;
    troop.GainExperience();
    game.ShowStrengthChange(m_owner, m_index, troop.column, troop.row, before, troop.experience,
                            false);
}

// Takes in the hex itself and its neighbours alike, without the from-beside rule of a repair.
// Reinforcing uses up engineering stock, so a troop with none left finds no target.
int KVWCReinforceAction::CollectTargets(std::vector<KVWCHexPos>& out, int column, int row) const
{
    const KVWCGame& game = *g_game;
    if ((WeaponFlags() & WEAPON_FLAG_ENGINEERING) == 0 ||
        game.GetTroop(m_owner, m_index).GetEngineeringStock() <= 0) {
        return 0;
    }
    int count = 0;
    ForAround(column, row, [&](const KVWCHexPos& hex, bool) {
        bool open = false;
        if (const KVWCBuilding* building = game.GetCellBuilding(hex.column, hex.row)) {
            const KVWCTerrain* record = game.GetTerrain(building->kind);
            // Starts where repair ends: strength from valueA up to just below valueB. With 100 and
            // 150, a building at 90 is for repair, at 120 for reinforcement and at 150 for
            // neither. Unlike in a repair, the building must have an owner.
            open = record != nullptr && building->owner != 0 &&
                   game.IsFriendlyCamp(m_camp, building->owner - 1) &&
                   building->damage >= record->valueA && building->damage < record->valueB;
        } else {
            const KVWCTerrain* record =
                game.GetTerrain(game.GetTerrainCell(hex.column, hex.row).terrain);
            const int durability = ConstructionValue(game, hex.column, hex.row);
            open = record != nullptr && durability >= record->valueA && durability < record->valueB;
        }
        if (open) {
            out.push_back(hex);
            ++count;
        }
    });
    return count;
}

bool KVWCReinforceAction::Test(int column, int row, bool) const
{
    std::vector<KVWCHexPos> targets;
    return g_game->GetRuleOption(RULE_REINFORCE) != 0 &&
           !g_game->IsTargetBlocked(m_owner, m_index, column, row) &&
           CollectTargets(targets, column, row) > 0;
}

void KVWCReinforceAction::Execute(int target, int)
{
    KVWCGame& game = *g_game;
    const KVWCHexPos hex = Unpack(target);
    if (!game.IsOnMap(hex.column, hex.row)) {
        return;
    }
    KVWCTroop& troop = game.GetTroop(m_owner, m_index);
    RaiseStrength(
        game, m_owner, hex, WorkAmount(troop, 5), true,
        [](const KVWCTerrain& t) { return static_cast<int>(t.valueB); },
        [&](int old, int now, int maximum, int owner, int kind) {
            game.GetHistory().AddBuildingReinforce(m_owner, m_index, now, old, maximum, owner,
                                                   kind);
        });
    const int before = troop.experience;
    troop.GainExperience();
    game.ShowStrengthChange(m_owner, m_index, troop.column, troop.row, before, troop.experience,
                            false);
    // Matches the test in CollectTargets, which asks for a stock of at least 1.
    troop.UseEngineeringStock(1);
}

// ---- Bridge -------------------------------------------------------------------------------------

int BridgeRoadShape(int towardsTroop, int towardsBank)
{
    // Turns the two sides a bridge joins into the shape number with that side mask. Sides too
    // close together, or a missing bank, fall back to the straight bridge: 4 and 3 are one apart,
    // so b becomes 1 and the mask 0x12.
    const int a = towardsTroop;
    int b = towardsBank;
    // The two sides must be apart by two or three: the shapes of the side-mask table.
    const int apart = b < 0 ? 0 : (a - b + kHexSides) % kHexSides;
    if (apart < 2 || apart > 4) {
        b = (a + 3) % kHexSides;
    }
    const int mask = 1 << a | 1 << b;
    for (int shape = 0; shape < kSideMaskCount; ++shape) {
        if (SideMaskOf(shape) == mask) {
            return shape;
        }
    }
    return 0;
}

int KVWCBridgeAction::CollectSites(std::vector<KVWCHexPos>& out, int column, int row) const
{
    const KVWCGame& game = *g_game;
    int count = 0;
    for (int d = 0; d < kHexSides; ++d) {
        const KVWCHexPos n = game.GetNeighbour(column, row, d);
        // Only a visible troop in the ground slot is looked for here; IsLandingHexClear then
        // checks each troop collected from the hex's stack.
        if (n.column >= 0 &&
            !game.IsSlotOtherVisibleTroop(n.column, n.row, LAYER_GROUND, m_owner, m_index) &&
            IsLandingHexClear(n.column, n.row)) {
            out.push_back(n);
            ++count;
        }
    }
    return count;
}

bool KVWCBridgeAction::Test(int column, int row, bool) const
{
    const KVWCGame& game = *g_game;
    std::vector<KVWCHexPos> sites;
    // The stock must be more than 2, because Execute uses up 3.
    return (WeaponFlags() & WEAPON_FLAG_ENGINEERING) != 0 &&
           game.GetTroop(m_owner, m_index).GetEngineeringStock() > 2 &&
           !game.IsTargetBlocked(m_owner, m_index, column, row) &&
           CollectSites(sites, column, row) > 0;
}

void KVWCBridgeAction::Execute(int target, int param)
{
    KVWCGame& game = *g_game;
    const KVWCHexPos site = Unpack(target);
    const KVWCHexPos bank = Unpack(param);
    // Asking IsLandingHexClear again covers a hex that has changed since the site was collected.
    if (!game.IsOnMap(site.column, site.row) || !IsLandingHexClear(site.column, site.row)) {
        return;
    }
    KVWCTroop& troop = game.GetTroop(m_owner, m_index);
    int towardsTroop = -1;
    int towardsBank = -1;
    // Looks from the site back to the troop and across to the bank. A bank that is no neighbour of
    // the site leaves towardsBank at -1, and BridgeRoadShape then leads the road straight across.
    for (int d = 0; d < kHexSides; ++d) {
        const KVWCHexPos n = game.GetNeighbour(site.column, site.row, d);
        if (n.column == troop.column && n.row == troop.row) {
            towardsTroop = d;
        }
        if (n == bank && n.column >= 0) {
            towardsBank = d;
        }
    }
    if (towardsTroop < 0) {
        return; // the site lies beside the troop's hex
    }
    KVWCTerrainCell& cell = game.GetTerrainCell(site.column, site.row);
    const KVWCTerrain* bridge = game.GetTerrain(TERRAIN_TEMP_BRIDGE);
    // The marker must be filled before the cell is overwritten: former is what DamageConstruction
    // puts back when the bridge falls, in the order terrain, road shape, river.
    KVWCMarker12 marker{};
    marker.column = site.column;
    marker.row = site.row;
    marker.durability = bridge != nullptr ? bridge->valueA : 0;
    marker.former[0] = cell.terrain;
    marker.former[1] = static_cast<uint8_t>(cell.roadShape & 0xFF);
    marker.former[2] = static_cast<uint8_t>(cell.river & 0xFF);
    game.GetRoadMarkers().push_back(marker);
    cell.terrain = TERRAIN_TEMP_BRIDGE;
    cell.river = 0;
    cell.roadShape = static_cast<uint16_t>(BridgeRoadShape(towardsTroop, towardsBank));
    const int before = troop.experience;
    troop.GainExperience();
    game.ShowStrengthChange(m_owner, m_index, troop.column, troop.row, before, troop.experience,
                            false);
    troop.UseEngineeringStock(3);
    game.GetHistory().AddBridge(m_owner, m_index);
    game.SetMapChanged();
}

// ---- Civilians ----------------------------------------------------------------------------------

int KVWCCiviliansInAction::CollectTargets(std::vector<KVWCHexPos>& out, int column, int row) const
{
    const KVWCGame& game = *g_game;
    const KVWCTroop& troop = game.GetTroop(m_owner, m_index);
    int count = 0;
    for (int d = 0; d <= kHexSides; ++d) {
        const bool itself = d == kHexSides;
        const KVWCHexPos hex = itself ? KVWCHexPos{column, row} : game.GetNeighbour(column, row, d);
        KVWCStackSlot slot{};
        // The order counts: the map test precedes the slot lookup, and slot is filled before its
        // owner is read. The side checks are skipped for the hex itself, where no side is crossed
        // and d is not a valid side.
        if (!game.IsOnMap(hex.column, hex.row) ||
            !game.GetStackSlot(hex.column, hex.row, LAYER_GROUND, slot) ||
            slot.owner != OWNER_CIVILIAN ||
            (!itself && (!game.CanCrossSide(column, row, d) ||
                         !game.IsSideConnected(column, row, d, m_camp))) ||
            !troop.CanLoad(slot.owner, slot.index, m_camp, column, row, false)) {
            continue;
        }
        out.push_back(hex);
        ++count;
    }
    return count;
}

bool KVWCCiviliansInAction::Test(int column, int row, bool) const
{
    std::vector<KVWCHexPos> targets;
    return !g_game->IsTargetBlocked(m_owner, m_index, column, row) &&
           g_game->IsFriendlyCamp(m_camp, OWNER_CIVILIAN) &&
           CollectTargets(targets, column, row) > 0;
}

int KVWCCiviliansOutAction::CollectTargets(std::vector<KVWCHexPos>& out, int column, int row) const
{
    const KVWCGame& game = *g_game;
    const KVWCTroop& troop = game.GetTroop(m_owner, m_index);
    const bool ground = game.GetTroopLayer(m_owner, m_index) == LAYER_GROUND;
    if (!troop.CanEnterHex(column, row, m_camp)) {
        return 0;
    }
    int count = 0;
    for (int d = 0; d <= kHexSides; ++d) {
        const bool itself = d == kHexSides;
        // A ground troop cannot unload onto its own hex, where it needs the ground layer itself;
        // troops of other layers can. The hex itself comes last in the loop, so the break skips
        // nothing else.
        if (itself && ground) {
            break;
        }
        const KVWCHexPos hex = itself ? KVWCHexPos{column, row} : game.GetNeighbour(column, row, d);
        // The target must have no other visible troop in its ground slot and be ground that
        // infantry can enter. A neighbour must also be reachable across the shared side, as it
        // must be for loading.
        if (!game.IsOnMap(hex.column, hex.row) ||
            game.IsSlotOtherVisibleTroop(hex.column, hex.row, LAYER_GROUND, m_owner, m_index) ||
            game.GetMoveCost(hex.column, hex.row, MOVE_INFANTRY_A) <= 0 ||
            (!itself && (!game.CanCrossSide(column, row, d) ||
                         !game.IsSideConnected(column, row, d, m_camp)))) {
            continue;
        }
        out.push_back(hex);
        ++count;
    }
    return count;
}

bool KVWCCiviliansOutAction::Test(int column, int row, bool) const
{
    std::vector<KVWCHexPos> targets;
    // Without civilians aboard the action is refused, however many hexes around are free.
    return !g_game->IsTargetBlocked(m_owner, m_index, column, row) &&
           g_game->GetTroop(m_owner, m_index).HasCivilianCargo() &&
           CollectTargets(targets, column, row) > 0;
}
