/// @file
/// The next troop and next building of the current camp (the search menu's F1 and F2).
#include "game/game.h"
#include "rules/game_thread.h"

// Searches the acting camp's troops, or the buildings it owns, for the next one to select, going
// forward from the last one found and wrapping round. Each search has its own cursor, which moves
// only on a hit, so a failed search returns -1 and the next one starts from the same place.
int KVWCGame::SelectNextTroop()
{
    const int camp = m_progress.actingCamp;
    if (camp < 0 || camp > 8) {
        return -1;
    }
    const int count = GetTroopCount(camp);
    for (int k = 1; k <= count; ++k) {
        // With 5 troops and the cursor at 4, k = 1 gives 0; k = count tries the cursor's own troop
        // last. The added count keeps the index non-negative for a negative cursor.
        const int i = ((m_nextTroopCursor + k) % count + count) % count;
        const KVWCTroop& troop = GetTroop(camp, i);
        if (troop.IsOnMap() && !troop.HasFlag(TROOP_FLAG_ACTED) && CanTroopAct(camp, i, false)) {
            m_nextTroopCursor = i;
            return i;
        }
    }
    return -1;
}

int KVWCGame::SelectNextBuilding()
{
    const int camp = m_progress.actingCamp;
    const int count = GetBuildingCount();
    if (camp < 0 || camp > 7) {
        return -1;
    }
    for (int k = 1; k <= count; ++k) {
        const int i = ((m_nextBuildingCursor + k) % count + count) % count;
        const KVWCBuilding& building = m_buildings[i];
        // Owners are stored as camp + 1.
        if (building.owner != camp + 1) {
            continue;
        }
        // Outside the production phase, being owned is enough.
        if (m_progress.phase == PHASE_PRODUCTION &&
            CanProduceAt(building.column, building.row, camp, false, false) == 0) {
            continue;
        }
        m_nextBuildingCursor = i;
        return i;
    }
    return -1;
}
