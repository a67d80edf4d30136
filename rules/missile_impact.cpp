/// @file
/// A missile striking its target hex.
#include <cstring>

#include "game/game.h"
#include "game/map_bit_grid.h"
#include "rules/effect_steps.h"
#include "rules/event_popups.h"
#include "rules/troop_action.h"
#include "rules/window_requests.h"

// Fights the missile against its target hex as a ground point, adds a bombing strike on a building
// if the rule allows it, then erases the missile's record whatever the combat did. Its record sits
// in the second owner range, and a target off the map leaves it untouched.
void KVWCGame::MissileImpact(int camp, int index)
{
    const int owner = OWNER_SECOND + camp;
    if (!IsCamp(camp) || index < 0 || index >= kTroopArraySize ||
        !GetTroop(owner, index).IsUsed()) {
        return;
    }
    KVWCTroop& missile = GetTroop(owner, index);
    const int column = missile.GetMissileTargetColumn();
    const int row = missile.GetMissileTargetRow();
    if (!IsOnMap(column, row)) {
        return;
    }
    KVWCEngagement& e = m_engagement;
    e.SetAttacker(owner, index, missile.column, missile.row, 0);
    // Row and column share one number: row 3, column 5 gives 773. The strike below packs its hex
    // with the row shifted by 16 instead.
    e.SetDefender(kEngagementGroundTarget, (row << 8) | (column & 0xFF));
    e.ChooseWeapons();
    e.Predict();
    ResolveCombatAgain();
    if (GetRuleOption(RULE_BOMBING) != 0 && GetCellBuilding(column, row) != nullptr &&
        GetTroop(owner, index).IsUsed()) {
        KVWCDestroyAction strike(owner, index);
        if (strike.IsDestroyTarget(column, row)) {
            strike.Execute((row << 16) | column, e.sides[0].slot);
        }
    }
    LeaveLayerSlot(*this, owner, index);
    std::memset(&GetTroop(owner, index), 0, sizeof(KVWCTroop));
    TrimTroopCount(owner);
    GetRepaintGrid().Set(column, row);
    const int territory = GetTerrainCell(column, row).territory - 1;
    if (IsCamp(territory) && territory != camp && IsCampNeutralTo(camp, territory)) {
        BreakPact(camp, territory);
        GetWindowRequests().ShowEventPopup(POPUP_PACT_BROKEN, {camp, territory});
    }
}
