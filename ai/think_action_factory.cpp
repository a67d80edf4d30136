/// @file
/// The code → class table of the think script, and the actions without a code.
#include "ai/think_actions.h"

#include "ai/home_building_planner.h"

// Turns a script code into a newly built action that the caller owns through the base class
// pointer, whose virtual destructor makes deleting it that way correct. The camp, troop and kind
// go to the constructor unchanged, and the code only picks the class. The caller hands over the
// route searches with SetSearches before Execute, which reaches the Perform bodies below through
// the virtual slots. Those bodies only pass stored goals to MoveToward, while the home building
// planner is run for a camp and kind without any action object.
std::unique_ptr<KVWCThinkAction> CreateThinkAction(int code, int camp, int troop, int kind)
{
    // Each number is a key that script rows use, so renumbering a case changes what existing rows
    // do. A new class needs its own unused number here, since a duplicate case label doesn't
    // compile.
    switch (code) {
    case 1:
        return std::make_unique<KVWCThinkActionAdvance>(camp, troop, kind);
    case 2:
        return std::make_unique<KVWCThinkActionGoToBuilding>(camp, troop, kind);
    case 3:
        return std::make_unique<KVWCThinkActionHomeBuilding>(camp, troop, kind);
    case 4:
        return std::make_unique<KVWCThinkActionSeekInfantry>(camp, troop, kind);
    case 5:
        return std::make_unique<KVWCThinkActionHoldInfantry>(camp, troop, kind);
    case 6:
        return std::make_unique<KVWCThinkActionJoinInfantry>(camp, troop, kind);
    case 7:
        return std::make_unique<KVWCThinkActionHoldArea>(camp, troop, kind);
    case 8:
        return std::make_unique<KVWCThinkActionResupply>(camp, troop, kind);
    case 9:
        return std::make_unique<KVWCThinkActionEndTurn>(camp, troop, kind);
    case 10:
        return std::make_unique<KVWCThinkActionGuardOwnBuilding>(camp, troop, kind);
    case 11:
        return std::make_unique<KVWCThinkActionAttack>(camp, troop, kind);
    case 12:
        return std::make_unique<KVWCThinkActionCapture>(camp, troop, kind);
    case 13:
        return std::make_unique<KVWCThinkActionTimedBuilding>(camp, troop, kind);
    case 14:
        return std::make_unique<KVWCThinkActionSortie>(camp, troop, kind);
    case 15:
        return std::make_unique<KVWCThinkActionGoToHex>(camp, troop, kind);
    case 16:
        return std::make_unique<KVWCThinkActionFollowTroop>(camp, troop, kind);
    case 17:
        return std::make_unique<KVWCThinkActionFollowCarrier>(camp, troop, kind);
    case 18:
        return std::make_unique<KVWCThinkActionEscortFighters>(camp, troop, kind);
    case 19:
        return std::make_unique<KVWCThinkActionEscortTanks>(camp, troop, kind);
    case 20:
        return std::make_unique<KVWCThinkActionEscortShips>(camp, troop, kind);
    case 21:
        return std::make_unique<KVWCThinkActionGoToFriendlyBuilding>(camp, troop, kind);
    case 22:
        return std::make_unique<KVWCThinkActionReplenish>(camp, troop, kind);
    case 23:
        return std::make_unique<KVWCThinkActionHoldOwnBase>(camp, troop, kind);
    case 24:
        return std::make_unique<KVWCThinkActionUpgrade>(camp, troop, kind);
    case 25:
        return std::make_unique<KVWCThinkActionNearestBase>(camp, troop, kind);
    case 26:
        return std::make_unique<KVWCThinkActionLand>(camp, troop, kind);
    case 27:
        return std::make_unique<KVWCThinkActionGoToObject>(camp, troop, kind);
    case 28:
        return std::make_unique<KVWCThinkActionRideCarrier>(camp, troop, kind);
    case 29:
        return std::make_unique<KVWCThinkActionCarryToObject>(camp, troop, kind);
    case 30:
        return std::make_unique<KVWCThinkActionUnloadAtObject>(camp, troop, kind);
    case 31:
        return std::make_unique<KVWCThinkActionJam>(camp, troop, kind);
    case 32:
        return std::make_unique<KVWCThinkActionResupplyTroops>(camp, troop, kind);
    case 33:
        return std::make_unique<KVWCThinkActionDestroyBuilding>(camp, troop, kind);
    case 34:
        return std::make_unique<KVWCThinkActionRestoreBuilding>(camp, troop, kind);
    case 35:
        return std::make_unique<KVWCThinkActionWorkAtBuilding>(camp, troop, kind);
    // The labels are explicit, so the gap before this one shifts nothing: 35 gives
    // KVWCThinkActionWorkAtBuilding and 37 gives KVWCThinkActionMergeWide.
    case 37:
        return std::make_unique<KVWCThinkActionMergeWide>(camp, troop, kind);
    case 38:
        return std::make_unique<KVWCThinkActionMergeNear>(camp, troop, kind);
    case 39:
        return std::make_unique<KVWCThinkActionShoot>(camp, troop, kind);
    case 40:
        return std::make_unique<KVWCThinkActionMines>(camp, troop, kind);
    case 41:
        return std::make_unique<KVWCThinkActionClearMines>(camp, troop, kind);
    case 42:
        return std::make_unique<KVWCThinkActionPointFireNear>(camp, troop, kind);
    case 43:
        return std::make_unique<KVWCThinkActionGoToObjective>(camp, troop, kind);
    case 44:
        return std::make_unique<KVWCThinkActionStepAside>(camp, troop, kind);
    case 45:
        return std::make_unique<KVWCThinkActionPointFireAtEnemy>(camp, troop, kind);
    case 46:
        return std::make_unique<KVWCThinkActionDestroyTarget>(camp, troop, kind);
    case 47:
        return std::make_unique<KVWCThinkActionStrikeTarget>(camp, troop, kind);
    case 48:
        return std::make_unique<KVWCThinkActionGoToTerritory>(camp, troop, kind);
    case 49:
        return std::make_unique<KVWCThinkActionStandingOrder>(camp, troop, kind);
    case 50:
        return std::make_unique<KVWCThinkActionLeaveStorage>(camp, troop, kind);
    case 51:
        return std::make_unique<KVWCThinkActionObjectA>(camp, troop, kind);
    case 52:
        return std::make_unique<KVWCThinkActionObjectB>(camp, troop, kind);
    case 53:
        return std::make_unique<KVWCThinkActionObjectC>(camp, troop, kind);
    case 54:
        return std::make_unique<KVWCThinkActionAutoMove>(camp, troop, kind);
    default: // 36 never has a class

        // Codes outside the table end here too, for example 0 or 55, so a caller has to test the
        // pointer before it calls SetSearches or Execute.
        return nullptr;
    }
}

void RunHomeBuildingPlanner(int camp, int kind)
{
    // The planner is a temporary that is destroyed at the end of this statement, so nothing kept
    // in the object itself carries over to the next call.
    KVWCHomeBuildingPlanner(camp, kind).Run();
}

void KVWCThinkActionMoveToHex::Perform()
{
    // A negative column means there is no goal, matching the (-1, -1) that the hex searches of the
    // base class return. Only the column is tested, so a goal is cleared through its column.
    // Column 0 is a valid goal.
    if (m_column >= 0) {
        // The two zeros fill the partner or value arguments, so this action can't name a partner
        // for a mode that reads them. The result is dropped because Perform returns nothing.
        MoveToward(m_column, m_row, m_mode, 0, 0);
    }
}

// Replays a stored move with the mode and both extra values it was recorded with. The entry's
// owner and troop aren't read here: the troop that moves is the one the action was constructed
// for, so both have to agree when the action is created.
void KVWCThinkActionDeferredMove::Perform()
{
    // Whether a target that still can't be reached is put aside again depends on m_deferAllowed,
    // which this method leaves as it finds it.
    MoveToward(m_entry.column, m_entry.row, m_entry.mode, m_entry.a, m_entry.b);
}
