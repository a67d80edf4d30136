/// @file
/// The commands an order carries out where the troop stands or has arrived: each hands over to
/// its effect or its troop action object.
#include <vector>

#include "data/hex.h"
#include "game/game.h"
#include "game/history.h"
#include "rules/command_codes.h"
#include "rules/order_params.h"
#include "rules/troop_action.h"
#include "rules/window_requests.h"

// Turns command codes into effects on the selected troop, in two stages. RunCommandInPlace is
// asked before a move begins, and true ends the order there; on false the order goes on to its
// move, and DispatchCommand carries the command out on arrival. Shooting and weapon exchange occur
// in both stages, and an empty path decides for the first. Road building works along the path
// instead, through LayRoadAlong and FinishRoadOrder, so DispatchCommand has no case for it.
bool KVWCGame::RunCommandInPlace(const std::vector<KVWCHexPos>& path, int code, int32_t param1,
                                 int32_t param2)
{
    const int owner = m_selection.owner;
    const int index = m_selection.index;
    switch (code) {
    case CMD_DISBAND:
        Disband();
        return true;
    case CMD_SUPPLY:
        if (param1 == 1) {
            const KVWCHexPos source = UnpackHex(param2);
            SupplyFromTroop(source.column, source.row);
        } else {
            SupplyFromCamp();
        }
        return true;
    case CMD_TRANSFORM:
        Transform();
        return true;
    case CMD_SHOOT:
        if (path.empty()) {
            const KVWCHexPos target = UnpackHex(param1);
            Shoot(target.column, target.row, UnpackHigh(param2), UnpackLow(param2));
            return true;
        }
        return false;
    case CMD_WEAPON_EXCHANGE:
        if (path.empty()) {
            ExchangeWeapons(param1, param2);
            const KVWCTroop& troop = GetTroop(owner, index);
            const int layer = GetTroopLayer(owner, index);
            // If the exchange leaves the troop off the map while the stack still names it, the
            // slot is emptied, or the hex would stay occupied.
            if ((troop.flags & TROOP_FLAGS_NOT_ON_MAP) != 0 &&
                IsSlotTroop(troop.column, troop.row, layer, owner, index)) {
                SetStackSlot(troop.column, troop.row, layer, 0, 0);
            }
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Joins each pair of neighbouring entries, so a path of one hex lays nothing. A changed segment
// sets roadChanged, which is never reset here.
void KVWCGame::LayRoadAlong(const std::vector<KVWCHexPos>& path)
{
    for (size_t i = 1; i < path.size(); ++i) {
        if (LayRoadSegment(path[i - 1].column, path[i - 1].row, path[i].column, path[i].row)) {
            m_order.roadChanged = 1;
        }
    }
}

void KVWCGame::FinishRoadOrder(const KVWCHexPos& start)
{
    FinishRoad();
    GetHistory().AddRoad(m_selection.owner, m_selection.index, start.column, start.row);
}

// Returns the index of a troop split off, which the caller must finish as well, or -1 for every
// other command.
int KVWCGame::DispatchCommand(int code, int32_t param1, int32_t param2, bool fuelDoubled,
                              int moveCost)
{
    const int owner = m_selection.owner;
    const int index = m_selection.index;
    // Unpacked for all codes, but only meaningful where param1 holds a hex; merge, attack and
    // self-destruct read it as a troop.
    const KVWCHexPos hex = UnpackHex(param1);
    switch (code) {
    case CMD_ATTACK: {
        // A ground point is always there; a troop may have gone since the order was given.
        if (!m_engagement.IsGroundTarget(1) &&
            (!m_engagement.IsSideValid(1) || !m_engagement.HasTroop(1) ||
             IsTroopGone(GetTroop(m_engagement.sides[1].owner, m_engagement.sides[1].index)))) {
            return -1;
        }
        const int camp = OwnerCamp(owner);
        if (settings.selArms != 0 && settings.showFight != 0 && IsCamp(camp) && IsHumanCamp(camp)) {
            // Declining the choice of arms drops the attack; the move already made stands.
            if (!GetWindowRequests().SelectAttackArms(m_engagement, 2)) {
                return -1;
            }
            m_order.attackResult = m_engagement.sides[0].slot;
        }
        ResolveCombat();
        return -1;
    }
    case CMD_SHOOT:
        Shoot(hex.column, hex.row, UnpackHigh(param2), UnpackLow(param2));
        return -1;
    case CMD_CAPTURE:
        Capture();
        return -1;
    case CMD_DESTROY:
        KVWCDestroyAction(owner, index).Execute(param1, param2);
        return -1;
    case CMD_JAMMING:
        KVWCJammingAction(owner, index).Execute(param1, param2);
        return -1;
    case CMD_REPAIR:
        KVWCRepairAction(owner, index).Execute(param1, param2);
        return -1;
    case CMD_REINFORCE:
        KVWCReinforceAction(owner, index).Execute(param1, param2);
        return -1;
    case CMD_BRIDGE:
        KVWCBridgeAction(owner, index).Execute(param1, param2);
        return -1;
    case CMD_MERGE:
        // The doubled-fuel flag and the cost go along because the fuel has already been taken from
        // the troop by now.
        Merge(UnpackLow(param1), UnpackHigh(param1), param2, fuelDoubled, moveCost);
        return -1;
    case CMD_SPLIT:
        return Split(hex.column, hex.row, param2, fuelDoubled, moveCost);
    case CMD_PILLBOX:
        BuildPillbox();
        return -1;
    case CMD_CIVILIANS_IN:
        TakeInCivilians(hex.column, hex.row);
        return -1;
    case CMD_CIVILIANS_OUT:
        ReleaseCivilians(hex.column, hex.row);
        return -1;
    case CMD_SELF_DESTRUCT: {
        const KVWCTroop& troop = GetTroop(owner, index);
        m_engagement.SetAttacker(owner, index, troop.column, troop.row, 0);
        m_engagement.SetDefender(UnpackLow(param1), UnpackHigh(param1));
        // The slot comes from the order rather than from ChooseWeapons, so it must be set before
        // the forecast.
        m_engagement.sides[0].slot = static_cast<int16_t>(param2);
        m_engagement.Predict();
        ResolveCombat();
        return -1;
    }
    case CMD_MINE_REMOVAL:
        // The last argument is all that separates mine removal, 1, from minesweeping, 2.
        ClearMines(hex.column, hex.row, 1);
        return -1;
    case CMD_MINESWEEP:
        ClearMines(hex.column, hex.row, 2);
        return -1;
    case CMD_STOW:
        Stow();
        return -1;
    case CMD_LOAD:
        Load(param1, param2);
        return -1;
    case CMD_WEAPON_EXCHANGE:
        ExchangeWeapons(param1, param2);
        return -1;
    default:
        return -1;
    }
}
