/// @file
/// Which commands a troop can carry out at a hex: the mask of the troop command window, the
/// dispatcher, and the test of every command. All of it only reads the game.
#include <vector>

#include "ai/hex_ring_scanner.h"
#include "ai/target_scanners.h"
#include "data/armament.h"
#include "game/game.h"
#include "rules/game_thread.h"
#include "rules/command_codes.h"
#include "rules/combat.h"
#include "rules/troop_action.h"

namespace {

/// The hex ring scan of a ground-point attack: an open hex within reach.
class KVWCOpenHexProbe : public KVWCHexRingScanner {
public:
    KVWCOpenHexProbe(int camp, int troop) : m_camp(camp), m_troop(troop) { }

protected:
    // The first open hex settles the question, so a hit records the find in m_found and raises
    // m_stop to end the ring scan early.
    void Visit(int column, int row) override
    {
        if (g_game->IsOpenTerrainHex(m_camp, column, row, 1, m_troop)) {
            m_found = 1;
            m_stop = 1;
        }
    }

private:
    int m_camp;
    int m_troop;
};

/// Special bits of a troop (civilians and special troops) that keep it out of merging.
constexpr uint8_t kSpecialBits = 0x07;

// The position in this table is the command code, so its order has to follow KVWCCommand exactly.
// Entry 0 is the empty caption of CMD_NONE and entry 25 belongs to CMD_END_ACTION. A new code
// needs its caption at the same place, or the later buttons show the wrong text.
const char* const kCommandLabels[kCommandCount] = {
    "",           "攻撃", "射撃",     "占領",     "変形",     "破壊", "妨害",
    "修復",       "補強", "合流",     "分散",     "収納",     "搭載", "空挺",
    "武装交換",   "架橋", "ﾄｰﾁｶ設営", "道路施設", "補給",     "解散", "民間人収容",
    "民間人解放", "自爆", "地雷除去", "機雷掃海", "行動終了",
};

} // namespace

const char* CommandLabel(int code)
{
    // CMD_SELECT_MOVE is 26, equal to kCommandCount, so it falls outside the table and gets ""
    // like a negative code.
    return code >= 0 && code < kCommandCount ? kCommandLabels[code] : "";
}

bool KVWCGame::IsTargetBlocked(int camp, int troop, int column, int row) const
{
    // The layer is the troop's own, but it is looked up at the hex passed in, which may be one the
    // troop has not reached yet. A negative layer counts as not blocked.
    const int layer = GetTroopLayer(camp, troop);
    return layer >= 0 && IsSlotOtherVisibleTroop(column, row, layer, camp, troop);
}

uint32_t KVWCGame::GetCommandMask(int camp, int troop, int column, int row, bool afterMove) const
{
    uint32_t mask = 0;
    // Code 0 reaches the default branch of CanDoCommand, so bit 0 stays clear.
    for (int code = 0; code < kCommandCount; ++code) {
        if (CanDoCommand(camp, troop, column, row, code, afterMove)) {
            mask |= CommandBit(code);
        }
    }
    // Airborne narrows the choice to three commands. With attack, stow and airborne available the
    // mask is 0x2802, and the bit of attack (0x2) is dropped, which leaves 0x2800.
    return (mask & CommandBit(CMD_AIRBORNE)) != 0 ? mask & kAirborneCommandMask : mask;
}

uint32_t KVWCGame::GetMoveCommandMask(int camp, int troop, int column, int row) const
{
    uint32_t mask = 0;
    for (int code = 0; code < kCommandCount; ++code) {
        // Airborne is left out of the loop, so the narrowing in GetCommandMask has no counterpart
        // here. Each other command is tested with afterMove true, which rules out transform,
        // supply and disband.
        if (code != CMD_AIRBORNE && CanDoCommand(camp, troop, column, row, code, true)) {
            mask |= CommandBit(code);
        }
    }
    // Load is removed even when its test passed, and end action is added whatever CanEndAction
    // said. The result is therefore never 0 and a moved troop can always finish.
    return (mask & ~CommandBit(CMD_LOAD)) | CommandBit(CMD_END_ACTION);
}

bool KVWCGame::CanDoCommand(int camp, int troop, int column, int row, int code,
                            bool afterMove) const
{
    switch (code) {
    case CMD_ATTACK:
        return CanAttack(camp, troop, column, row, afterMove);
    case CMD_SHOOT:
        return CanShoot(camp, troop, column, row, afterMove);
    case CMD_CAPTURE:
        return CanCapture(camp, troop, column, row, false);
    case CMD_TRANSFORM:
        return !afterMove && CanTransform(camp, troop, afterMove);
    case CMD_DESTROY:
        return KVWCDestroyAction(camp, troop).Test(column, row, afterMove);
    case CMD_JAMMING:
        return KVWCJammingAction(camp, troop).Test(column, row, afterMove);
    case CMD_REPAIR:
        return KVWCRepairAction(camp, troop).Test(column, row, afterMove);
    case CMD_REINFORCE:
        return KVWCReinforceAction(camp, troop).Test(column, row, afterMove);
    case CMD_MERGE:
        return CanMerge(camp, troop, column, row);
    case CMD_SPLIT:
        return CanSplit(camp, troop, column, row);
    case CMD_STOW:
        return CanStow(camp, troop, column, row);
    case CMD_LOAD:
        return CanLoad(camp, troop, column, row);
    case CMD_AIRBORNE:
        return CanAirborne(camp, troop);
    case CMD_WEAPON_EXCHANGE:
        return CanExchangeWeapons(camp, troop, column, row, afterMove);
    case CMD_BRIDGE:
        return KVWCBridgeAction(camp, troop).Test(column, row, afterMove);
    case CMD_PILLBOX:
        return CanBuildPillbox(camp, troop, column, row);
    case CMD_ROAD:
        // A road is laid along the path of an order, so this command exists only after a move, the
        // reverse of transform, supply and disband.
        return afterMove && CanBuildRoad(camp, troop, column, row);
    case CMD_SUPPLY:
        // CanSupply takes no hex because it works from the troop's own position, which is the
        // right one only while the troop has not moved.
        return !afterMove && CanSupply(camp, troop);
    case CMD_DISBAND:
        return !afterMove && CanDisband(camp, troop, afterMove);
    case CMD_CIVILIANS_IN:
        return KVWCCiviliansInAction(camp, troop).Test(column, row, afterMove);
    case CMD_CIVILIANS_OUT:
        return KVWCCiviliansOutAction(camp, troop).Test(column, row, afterMove);
    case CMD_SELF_DESTRUCT:
        return CanSelfDestruct(camp, troop, column, row);
    case CMD_MINE_REMOVAL:
        return CanRemoveMines(camp, troop, column, row);
    case CMD_MINESWEEP:
        return CanSweepMines(camp, troop, column, row);
    case CMD_END_ACTION:
        return CanEndAction(camp, troop, column, row);
    default:
        return false;
    }
}

// ---- The command tests, in code order ---------------------------------------------------------

bool KVWCGame::CanAttack(int camp, int troop, int column, int row, bool afterMove) const
{
    const KVWCTroop& t = GetTroop(camp, troop);
    // Fatigue counts only while its rule is on: 49 may still attack, 50 may not.
    if ((GetRuleOption(RULE_FATIGUE) != 0 && t.fatigue >= 50) ||
        IsTargetBlocked(camp, troop, column, row)) {
        return false;
    }
    // Real targets come first. The search for an open hex further down matters only when this scan
    // finds none.
    KVWCAttackTargetScanner scanner(camp, troop, column, row, afterMove);
    scanner.Run();
    if (!scanner.GetTargets().empty()) {
        return true;
    }
    if (GetRuleOption(RULE_GROUND_TARGET_ATTACK) == 0) {
        return false;
    }
    // An attack on a bare hex needs a reach of at least 2, measured against armoured targets and
    // with afterMove taken into account. A troop that reaches just the neighbouring hexes cannot
    // do it.
    const int reach = t.GetMaxRangeAgainst(TARGET_ARMOURED, afterMove, 0, 0);
    if (reach < 2) {
        return false;
    }
    KVWCOpenHexProbe probe(camp, troop);
    probe.Scan(column, row, reach);
    return probe.IsFound();
}

bool KVWCGame::CanShoot(int camp, int troop, int column, int row, bool afterMove) const
{
    const KVWCTroop& t = GetTroop(camp, troop);
    std::vector<int> slots;
    // CollectUsableSlots both answers and fills the list that the loop below walks, so it has to
    // run before the loop.
    if (!t.CollectUsableSlots(true, slots, afterMove) ||
        IsTargetBlocked(camp, troop, column, row)) {
        return false;
    }
    const KVWCWeapon* weapon = t.GetWeapon();
    // Each usable slot may hold a different missile, so each gets its own scan from the given hex.
    // One accepted target for one slot is enough, and a slot whose missile id names no weapon is
    // skipped.
    for (int slot : slots) {
        const int missile = weapon->GetSlotArmamentWord46(slot);
        if (GetWeapon(missile) == nullptr) {
            continue;
        }
        KVWCShootTargetScanner scanner(OwnerCamp(camp), missile, column, row, 0);
        scanner.Run();
        if (scanner.GetAcceptedCount() > 0) {
            return true;
        }
    }
    return false;
}

bool KVWCGame::CanCapture(int camp, int troop, int column, int row, bool alliedFlag) const
{
    const KVWCWeapon* weapon = GetTroop(camp, troop).GetWeapon();
    if (IsTargetBlocked(camp, troop, column, row) || weapon == nullptr ||
        (weapon->flags & WEAPON_FLAG_CAPTURE) == 0) {
        return false;
    }
    const KVWCBuilding* building = GetCellBuilding(column, row);
    if (building == nullptr) {
        return false;
    }
    const int own = OwnerCamp(camp);
    // The owner field is 0 for a building nobody holds and camp + 1 otherwise, so 3 means camp 2.
    // Zero must be handled before the subtraction below, which would turn it into -1.
    if (building->owner == 0) {
        return true;
    }
    const int owner = building->owner - 1;
    // Capturing one's own building makes sense only to restore it: the durability rule must be on
    // and captureDurability must be below the valueC of the building's kind. At exactly valueC
    // there is nothing left to do.
    if (owner == own) {
        const KVWCTerrain* kind = GetTerrain(building->kind);
        return GetRuleOption(RULE_CAPTURE_DURABILITY) != 0 && kind != nullptr &&
               building->captureDurability < kind->valueC;
    }
    if (!IsFriendlyCamp(own, owner)) {
        return true;
    }
    // Only a friendly camp's building gets this far. The dispatcher passes false for alliedFlag,
    // so for the command window the ally rule alone decides.
    return !alliedFlag && GetRuleOption(RULE_ATTACK_ALLY) != 0;
}

bool KVWCGame::CanTransform(int camp, int troop, bool afterMove) const
{
    const KVWCTroop& t = GetTroop(camp, troop);
    const KVWCWeapon* weapon = t.GetWeapon();
    // The hex tested is the one the troop stands on. A baseWeapon of 0 means there is no other
    // form, since Transform reads the field as weapon id + 1.
    return !afterMove && !IsTargetBlocked(camp, troop, t.column, t.row) && weapon != nullptr &&
           weapon->baseWeapon != 0;
}

namespace {

/// The merge and split tests' common conditions on the troop itself.
bool MayChangeSize(const KVWCTroop& troop)
{
    // A carrier with troops aboard, a troop with one of the three special bits and a troop with a
    // uniqueId keep their size.
    return !troop.HasFlag(TROOP_FLAG_CARRYING) && (troop.civilianBits & kSpecialBits) == 0 &&
           troop.uniqueId == 0;
}

} // namespace

bool KVWCGame::CanMerge(int camp, int troop, int column, int row) const
{
    std::vector<KVWCHexPos> cells;
    // The cells are collected last, after the cheaper conditions have passed, and only their
    // number counts here.
    return MayChangeSize(GetTroop(camp, troop)) && !IsTargetBlocked(camp, troop, column, row) &&
           GetRuleOption(RULE_MERGE) != 0 && CollectMergeCells(camp, troop, column, row, cells) > 0;
}

bool KVWCGame::CanSplit(int camp, int troop, int column, int row) const
{
    const KVWCTroop& t = GetTroop(camp, troop);
    std::vector<KVWCHexPos> cells;
    // Splitting creates a further troop, so the camp must have fewer troops than slots. The troop
    // also needs two members by both measures, GetSize and CountMembers, so that neither part
    // would be empty.
    return !IsTargetBlocked(camp, troop, column, row) && GetRuleOption(RULE_SPLIT) != 0 &&
           CountCampTroops(OwnerCamp(camp)) < GetCampTroopSlotCount(OwnerCamp(camp)) &&
           MayChangeSize(t) && t.GetSize() >= 2 && t.CountMembers() >= 2 &&
           CollectSplitCells(camp, troop, column, row, cells) > 0;
}

bool KVWCGame::CanExchangeWeapons(int camp, int troop, int column, int row, bool afterMove) const
{
    const KVWCWeapon* weapon = GetTroop(camp, troop).GetWeapon();
    std::vector<KVWCHexPos> cells;
    return weapon != nullptr && weapon->HasSeveralPacks() &&
           CollectExchangeCells(cells, camp, troop, column, row, afterMove) > 0;
}

bool KVWCGame::CanBuildPillbox(int camp, int troop, int column, int row) const
{
    const KVWCTroop& t = GetTroop(camp, troop);
    const KVWCWeapon* weapon = t.GetWeapon();
    // A pillbox needs an engineering stock of 2, while a road is content with 1. IsOnMap stands
    // last here so that the terrain lookup below gets a valid hex.
    if (weapon == nullptr || (weapon->flags & WEAPON_FLAG_ENGINEERING) == 0 ||
        t.GetEngineeringStock() < 2 || IsTargetBlocked(camp, troop, column, row) ||
        !IsOnMap(column, row)) {
        return false;
    }
    const KVWCTerrain* terrain = GetTerrain(GetEffectiveTerrain(column, row));
    return terrain != nullptr && (terrain->flags1 & TERRAIN_FLAG_PILLBOX) != 0;
}

bool KVWCGame::CanBuildRoad(int camp, int troop, int column, int row) const
{
    const KVWCTroop& t = GetTroop(camp, troop);
    const KVWCWeapon* weapon = t.GetWeapon();
    std::vector<KVWCHexPos> path;
    if (weapon == nullptr || (weapon->flags & WEAPON_FLAG_ENGINEERING) == 0 ||
        t.GetEngineeringStock() <= 0 || IsTargetBlocked(camp, troop, column, row) ||
        !GetOrderPath(path, column, row)) {
        return false;
    }
    // The walk starts at the troop's own hex and looks at neighbouring pairs. For a troop at (4,5)
    // with the path (4,5), (5,5), (6,5), the first entry is skipped as equal to the start, then
    // (4,5)-(5,5) and (5,5)-(6,5) are tested. One pair that can take a road is enough.
    KVWCHexPos from{t.column, t.row};
    for (const KVWCHexPos& hex : path) {
        if (!(hex == from) && CanLayRoadBetween(from.column, from.row, hex.column, hex.row)) {
            return true;
        }
        // The start of the next pair advances even when this pair could not take a road, so a
        // stretch further along still counts.
        from = hex;
    }
    return false;
}

bool KVWCGame::CanSupply(int camp, int troop) const
{
    // With a supply phase in the rules, the command is not offered at all.
    if (GetRuleOption(RULE_SUPPLY_PHASE) != 0) {
        return false;
    }
    const KVWCTroop& t = GetTroop(camp, troop);
    const bool needsFuel = t.NeedsFuel();
    if (!needsFuel && !t.NeedsAmmo()) {
        return false;
    }
    const KVWCWeapon* weapon = t.GetWeapon();
    if (weapon == nullptr) {
        return false;
    }
    const bool needsWeaponAmmo = t.NeedsWeaponAmmo();
    const int own = OwnerCamp(camp);
    const KVWCBuilding* building = GetCellBuilding(t.column, t.row);
    const int unitClass = weapon->GetUnitClass();
    // Fuel and ammunition are judged apart: fuel asks CanProduce and ammunition asks CanSupply. A
    // building that can serve either need is enough.
    auto buildingServes = [&] {
        return building != nullptr && ((needsFuel && building->CanProduce(own, unitClass)) ||
                                       (t.NeedsAmmo() && building->CanSupply(own, unitClass)));
    };
    const bool carried = t.HasFlag(TROOP_FLAG_CARRIED);
    // A carried troop is served by its carrier or by the building on the hex and never gets to the
    // search for a neighbouring troop.
    if (carried) {
        if ((needsFuel || needsWeaponAmmo) && t.CarrierHasSupplyCargo()) {
            return true;
        }
        return buildingServes();
    }
    // A building helps a troop stored in it, or any troop on its hex when the stowage rule is off.
    // If it cannot serve, the search goes on to serving troops.
    if (t.HasFlag(TROOP_FLAG_STORED) || GetRuleOption(RULE_STOWAGE) == 0) {
        if (buildingServes()) {
            return true;
        }
    }
    // A troop on the map: a serving troop next to it (or on the hex with stacking).
    if (!needsFuel && (weapon->GetDomain() == LAYER_HIGH || !needsWeaponAmmo)) {
        return false;
    }
    return t.FindServingTroop(own, troop, t.column, t.row) >= 0;
}

bool KVWCGame::CanDisband(int camp, int troop, bool afterMove) const
{
    const KVWCTroop& t = GetTroop(camp, troop);
    // A carried troop must also pass CanTroopAct, while one that is not carried needs just the
    // action phase and no move made yet.
    return !afterMove && !t.HasFlag(TROOP_FLAG_MOVED) && m_progress.phase == PHASE_ACTION &&
           (!t.HasFlag(TROOP_FLAG_CARRIED) || CanTroopAct(camp, troop, false));
}

bool KVWCGame::CanSelfDestruct(int camp, int troop, int column, int row) const
{
    std::vector<KVWCStackSlot> targets;
    return GetTroop(camp, troop).CanGainExperience() &&
           CollectSelfDestructTargets(targets, camp, troop, column, row, true) > 0;
}

bool KVWCGame::CanRemoveMines(int camp, int troop, int column, int row) const
{
    const KVWCTroop& t = GetTroop(camp, troop);
    const KVWCWeapon* weapon = t.GetWeapon();
    std::vector<KVWCHexPos> cells;
    // The fatigue limit holds whether or not the fatigue rule is on, unlike in CanAttack: 45 may
    // still clear mines, 46 may not.
    return !IsTargetBlocked(camp, troop, column, row) && t.fatigue <= 45 && weapon != nullptr &&
           (weapon->flags & WEAPON_FLAG_MINE_REMOVAL) != 0 &&
           CollectLandMineCells(cells, camp, column, row, 0) > 0;
}

bool KVWCGame::CanSweepMines(int camp, int troop, int column, int row) const
{
    const KVWCTroop& t = GetTroop(camp, troop);
    const KVWCWeapon* weapon = t.GetWeapon();
    std::vector<KVWCHexPos> cells;
    // The conditions match those for land mines, but with the minesweeping flag and the cells of
    // sea mines.
    return !IsTargetBlocked(camp, troop, column, row) && t.fatigue <= 45 && weapon != nullptr &&
           (weapon->flags & WEAPON_FLAG_MINESWEEPING) != 0 &&
           CollectSeaMineCells(cells, camp, column, row, 0) > 0;
}

bool KVWCGame::CanEndAction(int camp, int troop, int column, int row) const
{
    // A troop that can make an airborne landing is not offered end action, which agrees with the
    // three commands GetCommandMask keeps in that case.
    return !IsTargetBlocked(camp, troop, column, row) && !CanAirborne(camp, troop);
}
