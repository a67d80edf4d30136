/// @file
/// The map's display of a troop rising or falling in rank.
#include "data/troop_queries.h"
#include "game/game.h"
#include "ui/window_requests.h"

// Compares ranks, not raw experience, so a gain within one rank shows nothing. The displayed camp
// must be able to see the troop, and the troop must still have members. The index is range-checked
// before GetTroop uses it.
void KVWCGame::ShowStrengthChange(int owner, int index, int column, int row, int experienceBefore,
                                  int experienceAfter, bool wait)
{
    const int before = ExperienceRank(experienceBefore);
    const int after = ExperienceRank(experienceAfter);
    const int viewing = m_progress.displayedCamp;
    if (settings.levelEffect == 0 || before == after || !IsCamp(viewing) ||
        !IsValidOwnerCode(owner) || index < 0 || index >= kTroopArraySize ||
        GetTroop(owner, index).CountMembers() == 0 || !CanCampSeeTroop(viewing, owner, index)) {
        return;
    }
    GetWindowRequests().ShowLevelChange(before < after, owner, index, column, row, wait);
}
