/// @file
/// The think engine: troop order, script rows, pacing and the aborts of a computer turn.
#include "ai/think_engine.h"

#include <windows.h>

#include <memory>

#include "ai/target_scanners.h"
#include "ai/think_action.h"
#include "ai/think_actions.h"
#include "ai/think_claim_index.h"
#include "ai/think_pacing.h"
#include "ai/think_script.h"
#include "ai/think_target.h"
#include "data/camp_queries.h"
#include "data/weapon.h"
#include "framework/ini.h"
#include "game/game.h"
#include "game/shared_queries.h"
#include "rules/route_search.h"

// Plays one camp's turn by running script rows over its troops, then the moves put aside, then
// launches from its buildings. Run fixes the troop order once and goes row by row; RunRow tries a
// row's codes on one troop until an action reports it finished. Pace slows the turn down between
// codes, and CheckAbort ends it early by throwing, which unwinds through Run and releases the
// searches and the claim index. The two building flags are set by the engine's constructor, before
// any row runs.
uint8_t g_thinkFarBuildingA = 0;
uint8_t g_thinkFarBuildingB = 0;
// Set by Pace on a left click. The constructor resets the two flags above but not this one.
uint8_t g_thinkClickSeen = 0;

namespace {

/// The three searches of one troop, freed however the row ends.
struct TroopSearches {
    std::unique_ptr<KVWCRouteSearch> a;
    std::unique_ptr<KVWCRouteSearch> b;
    std::unique_ptr<KVWCRouteSearch> c;
};

// The settings have to be in place before the first query, because the search is computed only
// then. Fuel, however, is read now, so the search keeps the movement points the troop had when the
// row began.
std::unique_ptr<KVWCRouteSearch> CarefulSearch(int camp, int troop, bool filter)
{
    auto search = std::make_unique<KVWCRouteSearch>(camp, troop);
    search->movementPoints = g_game->GetTroop(camp, troop).fuel;
    search->markTroops = 1;
    search->secondPass = 1;
    search->minesBlock = 1;
    search->computerFilter = filter ? 1 : 0;
    search->ComputeOnFirstUse(true);
    return search;
}

/// Most codes of a row decide without a search, or with one of the three: each is computed when
/// an action first asks it (as it stands at the start of the row, since nothing changes the game
/// before an action acts).
TroopSearches MakeSearches(int camp, int troop)
{
    // Searches a and b differ only in the computer filter; c has neither that nor the settings for
    // troops, mines and the second pass.
    TroopSearches searches;
    searches.a = CarefulSearch(camp, troop, true);
    searches.b = CarefulSearch(camp, troop, false);
    searches.c = std::make_unique<KVWCRouteSearch>(camp, troop);
    searches.c->movementPoints = g_game->GetTroop(camp, troop).fuel;
    searches.c->ComputeOnFirstUse(false);
    KVWCRouteSearch::ShareWork(*searches.a, *searches.b);
    KVWCRouteSearch::ShareWork(*searches.a, *searches.c);
    return searches;
}

[[noreturn]] void Abort(int code)
{
    // Thrown as a pointer to a heap object, so a handler must catch the pointer type and delete
    // the object.
    throw new KVWCThinkProcActionExp(code);
}

bool IsActiveTroop(const KVWCTroop& troop)
{
    return troop.IsOnMap() && !troop.HasFlag(TROOP_FLAG_ACTED | TROOP_FLAG_MOVED);
}

} // namespace

KVWCThinkEngine::KVWCThinkEngine(int camp, int kind, const std::atomic<bool>* stopFlag)
    : m_camp(camp), m_kind(kind), m_stopFlag(stopFlag)
{
    g_thinkFarBuildingA = 0;
    g_thinkFarBuildingB = 0;
    // Camps from kCampCount up get the neutral script with a single row and return before the
    // building scan, so both flags stay 0 for them.
    if (camp >= kCampCount) {
        m_script = g_thinkScriptNeutral;
        m_rows = 1;
    } else {
        m_script = g_thinkScript;
        m_rows = kThinkScriptRows;
    }
    m_sleepInterval = zkCIniEntry("Environment", "SleepInterval").ReadInt(50);
    m_sleepTime = zkCIniEntry("Environment", "SleepTime").ReadInt(100);
    if (camp >= kCampCount) {
        return;
    }
    KVWCGame& game = *g_game;
    for (int i = 0; i < game.GetBuildingCount(); ++i) {
        const KVWCBuilding& building = game.GetBuilding(i);
        const int distance =
            game.GetCampDistance(camp, MOVE_INFANTRY_A, building.column, building.row);
        // A distance of -1 counts as distant, like anything above 8: a building at 8 is near, one
        // at 9 is distant. One distant building where the unit class can rest is enough to set its
        // flag.
        const bool distant = distance == -1 || distance > 8;
        if (distant && CanUnitClassRestAt(UNIT_CLASS_NAVAL, building.column, building.row, camp)) {
            g_thinkFarBuildingA = 1;
        }
        if (distant &&
            CanUnitClassRestAt(UNIT_CLASS_FIXED_WING, building.column, building.row, camp)) {
            g_thinkFarBuildingB = 1;
        }
    }
}

std::vector<int> KVWCThinkEngine::OrderTroops() const
{
    const KVWCGame& game = *g_game;
    std::vector<KVWCSixByteEntry> entries;
    for (int i = 0; i < game.GetTroopCount(m_camp); ++i) {
        const KVWCTroop& troop = game.GetTroop(m_camp, i);
        const KVWCWeapon* weapon = troop.GetWeapon();
        // Troops without a weapon are dropped here, since the sort key reads the weapon's kind.
        if (!IsActiveTroop(troop) || weapon == nullptr) {
            continue;
        }
        // The key groups troops by weapon kind and puts the stronger first within a kind: for kind
        // 3, a strength value of 10 gives 300 and a value of 4 gives 306.
        entries.push_back(KVWCSixByteEntry{
            static_cast<uint16_t>(i),
            static_cast<uint32_t>(weapon->kind * 100 + 10 - troop.GetStrengthPercentLike())});
    }
    SortSixByteEntries(entries, SortByKeyAscending6);
    std::vector<int> sorted;
    sorted.reserve(entries.size());
    for (const KVWCSixByteEntry& entry : entries) {
        sorted.push_back(entry.value);
    }
    return sorted;
}

bool KVWCThinkEngine::Matches(int selector, int troop) const
{
    const KVWCTroop& record = g_game->GetTroop(m_camp, troop);
    const KVWCWeapon* weapon = record.GetWeapon();
    if (weapon == nullptr) {
        return false;
    }
    // Selectors below WEAPON_KIND_COUNT are weapon kinds themselves; the named selectors must
    // therefore lie outside that range. An unknown selector matches no troop, so its row does
    // nothing.
    if (selector >= 0 && selector < WEAPON_KIND_COUNT) {
        return weapon->kind == selector;
    }
    switch (selector) {
    case THINK_SELECT_ALWAYS:
        return true;
    case THINK_SELECT_CAPTURE_FLAG:
        return (weapon->flags & 0x0080) != 0;
    case THINK_SELECT_FLAG_0100:
        return (weapon->flags & 0x0100) != 0;
    case THINK_SELECT_ENGINEERING:
        return (weapon->flags & 0x1000) != 0;
    case THINK_SELECT_UNFIRED_SLOT: {
        // Only the return value matters; the list is scratch space that the call requires.
        std::vector<int> slots;
        return record.CollectUsableSlots(true, slots, false);
    }
    case THINK_SELECT_MINE_CLEARING:
        return (weapon->flags & 0x0003) != 0;
    case THINK_SELECT_MINE_REMOVAL:
        return (weapon->flags & 0x0001) != 0;
    case THINK_SELECT_MINESWEEPING:
        return (weapon->flags & 0x0002) != 0;
    case THINK_SELECT_CARRIED_CLASS: {
        const int unitClass = weapon->GetUnitClass();
        // A range test, so it depends on the order of the unit class constants from VTOL to
        // GROUND.
        return unitClass >= UNIT_CLASS_VTOL && unitClass <= UNIT_CLASS_GROUND &&
               weapon->HasCarrierClass(2);
    }
    case THINK_SELECT_STANDING_ORDER:
        return GetThinkTargetKind(record) == THINK_KIND_STANDING_ORDER;
    default:
        return false;
    }
}

void KVWCThinkEngine::Run()
{
    KVWCGame& game = *g_game;
    // An aborted turn leaves by exception and skips the clearing in WorkOffDeferred, so leftovers
    // are dropped here.
    g_thinkDeferred.clear();
    for (int i = 0; i < game.GetTroopCount(m_camp); ++i) {
        KVWCTroop& troop = game.GetTroop(m_camp, i);
        if (IsActiveTroop(troop)) {
            // Being set aside lasts for one turn; without this reset the loop below would keep
            // skipping the troop.
            troop.flags &= static_cast<uint16_t>(~TROOP_FLAG_SET_ASIDE);
        }
    }
    const std::vector<int> troops = OrderTroops();
    // Must exist before the first action runs and stays in force through the deferred moves and
    // the launches. Its destructor also runs when an abort unwinds the stack.
    const KVWCThinkClaimIndex claims(m_camp);
    for (int r = 0; r < m_rows; ++r) {
        const KVWCThinkScriptRow& row = m_script[r];
        // This row works for the camp as a whole, so it runs once instead of once per troop.
        if (row.selector == THINK_SELECT_HOME_PLANNER) {
            RunHomeBuildingPlanner(m_camp, m_kind);
            continue;
        }
        // Rows are the outer loop: all matching troops get their chance at one row before any
        // troop sees the next, so row order is priority across the camp.
        for (int index : troops) {
            const KVWCTroop& troop = game.GetTroop(m_camp, index);
            // Tested again for each row, because an earlier row may have used up the troop,
            // removed it or set it aside since the order was fixed.
            if (!IsActiveTroop(troop) || troop.HasFlag(TROOP_FLAG_SET_ASIDE) ||
                !Matches(row.selector, index) ||
                (m_camp == OWNER_CIVILIAN && troop.HasFlag(TROOP_FLAG_CARRIED))) {
                continue;
            }
            RunRow(row, index);
        }
    }
    WorkOffDeferred();
    if (m_camp < kCampCount) {
        for (int b = 0; b < game.GetBuildingCount(); ++b) {
            const KVWCBuilding& building = game.GetBuilding(b);
            // Owners are stored as camp plus one: camp 0 owns buildings marked 1, and 0 means
            // unowned.
            if (building.IsIntact() && building.owner == m_camp + 1) {
                DeployFromBuilding(b);
                CheckAbort();
            }
        }
    }
}

void KVWCThinkEngine::DeployFromBuilding(int building)
{
    KVWCGame& game = *g_game;
    if (m_camp < 0 || m_camp >= kCampCount || building < 0 ||
        building >= game.GetBuildingCount()) {
        return;
    }
    const KVWCBuilding& record = game.GetBuilding(building);
    // Ready: intact, a launchable unit, and no launch within its reload interval.
    if (!record.IsIntact() || record.GetBuiltInWeapon() == 0 || record.launchCountdown != 0) {
        return;
    }
    // Only a draw of 0 goes on; a draw of 1 or 2 ends this building's attempt for the turn.
    if (game.Random(0, 2) != 0) {
        return;
    }
    const int missile = game.GetBuildingMissile(building);
    if (missile == 0) {
        return;
    }
    {
        // The shoot scanner has first call. The cluster scanner below is tried when this one finds
        // nothing, when its picked cell is refused or when the launch fails.
        KVWCShootTargetScanner scanner(m_camp, missile, record.column, record.row, 1);
        scanner.SetMinimumRing(2);
        scanner.Run();
        if (TryDeploy(building, scanner)) {
            return;
        }
    }
    KVWCClusterTargetScanner scanner(m_camp, missile, record.column, record.row);
    scanner.SetMinimumRing(2);
    scanner.Run();
    TryDeploy(building, scanner);
}

// Draws one cell at random from the results and does not draw again if that cell is refused; the
// caller then moves on to its next scanner or gives up.
bool KVWCThinkEngine::TryDeploy(int building, const KVWCHexRingScanner& scanner)
{
    KVWCGame& game = *g_game;
    const int count = scanner.GetResults().GetCount();
    if (count == 0) {
        return false;
    }
    int column = 0;
    int row = 0;
    if (!scanner.GetResultAt(game.Random(0, count - 1), column, row)) {
        return false;
    }
    // True for a human camp that is being played automatically or has delegated its turn; such a
    // camp gets the narrower choice of targets.
    const bool strict = game.IsHumanCampUnchecked(m_camp) &&
                        (game.automaticMode != 0 || game.IsTurnDelegated());
    if (strict &&
        (game.IsTerritoryRelationA(m_camp, column, row) ||
         !IsBuildingTargetable(game.GetOccupancyCell(column, row).building, m_camp, true))) {
        return false;
    }
    // The launch call receives only the target cell, so the attacking building has to be set
    // beforehand. The refresh afterwards runs whether or not the launch succeeded.
    game.BeginAttackState(building);
    const bool launched = game.DeployFromBuilding(column, row);
    game.EndCommandRefresh();
    return launched;
}

void KVWCThinkEngine::RunRow(const KVWCThinkScriptRow& row, int troop)
{
    KVWCGame& game = *g_game;
    TroopSearches searches = MakeSearches(m_camp, troop);
    UpdateServiceStage(m_camp, troop, *searches.c);
    for (int16_t code : row.codes) {
        // A zero is an empty slot, not the end of the row: later codes are still tried.
        if (code == 0) {
            continue;
        }
        bool finished = false;
        // A code that yields no action is not counted, but still passes through the game-over test
        // and Pace.
        if (std::unique_ptr<KVWCThinkAction> action =
                CreateThinkAction(code, m_camp, troop, m_kind)) {
            action->SetSearches(searches.a.get(), searches.b.get(), searches.c.get());
            finished = action->Execute();
            ++m_actions;
            ++m_actionCounter;
        }
        // Tested after every code, since an action may end the game and the next one must not run
        // on it.
        if (game.IsGameOver()) {
            Abort(2);
        }
        if (finished) {
            // The troop is done with this row, so its remaining codes are skipped and the
            // troopDone pause replaces Pace.
            ThinkPacing().Pause(ThinkPacing().troopDone);
            break;
        }
        Pace();
    }
    CheckAbort();
}

void KVWCThinkEngine::WorkOffDeferred()
{
    KVWCGame& game = *g_game;
    // Each entry is tried once: a deferred move that cannot be reached again is not put aside
    // again, so the list does not grow while it is worked off.
    const std::vector<KVWCThinkDeferredMove> entries = g_thinkDeferred;
    for (const KVWCThinkDeferredMove& entry : entries) {
        // An entry may be stale by now: the troop can have acted, moved or left the map in a later
        // row.
        if (!IsActiveTroop(game.GetTroop(entry.owner, entry.troop))) {
            continue;
        }
        TroopSearches searches = MakeSearches(entry.owner, entry.troop);
        {
            KVWCThinkActionDeferredMove action(entry.owner, entry.troop, m_kind, entry);
            action.SetSearches(searches.a.get(), searches.b.get(), searches.c.get());
            action.Execute();
            // Only the total goes up; m_actionCounter does not, so deferred moves never bring on a
            // Pace pause.
            ++m_actions;
        }
        CheckAbort();
    }
    g_thinkDeferred.clear();
}

void KVWCThinkEngine::Pace()
{
    // The low bit reports a press since the last query, the high bit a button held down now.
    // Either adds a whole interval, which forces the pause below at once: with an interval of 50,
    // a counter of 7 becomes 57. Without the mouse, the pause comes after 50 actions.
    if ((GetAsyncKeyState(VK_LBUTTON) & 1) != 0) {
        m_actionCounter += m_sleepInterval;
        g_thinkClickSeen = 1;
    } else if ((GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0) {
        m_actionCounter += m_sleepInterval;
    }
    if (m_actionCounter >= m_sleepInterval) {
        ThinkPacing().Pause(m_sleepTime);
        m_actionCounter = 0;
    }
}

// Called between troops and buildings, not inside an action. The order of the tests decides which
// code is thrown when several apply: the answer from the UI wins over the camp's state, and the
// stop flag comes last.
void KVWCThinkEngine::CheckAbort()
{
    KVWCGame& game = *g_game;
    if (game.IsUiWaitPending()) {
        const int answer = game.WaitUiAnswer();
        // An answer of 0 lets the turn go on; any other answer becomes the abort code.
        if (answer != 0) {
            Abort(answer);
        }
    }
    if (m_camp < kCampCount) {
        // A human camp may be played here only while automatic mode or delegation lasts; once both
        // are off, the turn breaks off with code 4.
        if (game.IsHumanCampUnchecked(m_camp) && game.automaticMode == 0 &&
            !game.IsTurnDelegated()) {
            Abort(4);
        }
        if (!game.GetCamp(m_camp).IsInPlay()) {
            Abort(0);
        }
    }
    // The flag is optional: with a null pointer the turn cannot be stopped this way.
    if (m_stopFlag != nullptr && m_stopFlag->load()) {
        Abort(3);
    }
}

bool IsBuildingTargetable(int buildingPlusOne, int camp, bool strict)
{
    const KVWCGame& game = *g_game;
    // A cell without a building passes 0 and is not refused on that account, and neither is a
    // number beyond the last building.
    if (buildingPlusOne <= 0 || buildingPlusOne > game.GetBuildingCount()) {
        return true;
    }
    const KVWCBuilding& building = game.GetBuilding(buildingPlusOne - 1);
    if (building.owner == 0) {
        return !(strict && game.IsTerritoryRelationA(camp, building.column, building.row));
    }
    const int owner = building.owner - 1;
    // Strict mode spares the buildings of neutral camps; otherwise they may be hit. For the
    // remaining owners, only enemy camps are targets in either mode.
    if (game.IsCampNeutralTo(owner, camp)) {
        return !strict;
    }
    return game.IsEnemyCamp(owner, camp);
}
