/// @file
/// The think action base: Execute and the move of a troop toward a target.
#include "ai/think_action.h"

#include <algorithm>

#include "ai/ai_maps.h"
#include "ai/hex_collectors.h"
#include "ai/home_building_planner.h"
#include "data/weapon.h"
#include "game/game.h"
#include "rules/command_codes.h"
#include "rules/route_search.h"

std::vector<KVWCThinkDeferredMove> g_thinkDeferred;

namespace {

/// Puts a troop on another hex for the length of a query of the game, and back.
class TroopPlacedAt {
public:
    TroopPlacedAt(KVWCTroop& troop, int column, int row)
        : m_troop(troop), m_column(troop.column), m_row(troop.row)
    {
        troop.column = static_cast<uint8_t>(column);
        troop.row = static_cast<uint8_t>(row);
    }
    ~TroopPlacedAt()
    {
        m_troop.column = m_column;
        m_troop.row = m_row;
    }
    TroopPlacedAt(const TroopPlacedAt&) = delete;
    TroopPlacedAt& operator=(const TroopPlacedAt&) = delete;

private:
    KVWCTroop& m_troop;
    uint8_t m_column;
    uint8_t m_row;
};

/// The modes whose goal may stop short of the target: the command reaches it from nearby.
bool StopsShortOfTarget(int mode)
{
    switch (mode) {
    case THINK_MOVE_CAPTURE:
    case THINK_MOVE_LOAD:
    case THINK_MOVE_BRIDGE:
    case THINK_MOVE_CLEAR_MINES:
    case THINK_MOVE_SUPPLY:
    case THINK_MOVE_NEAR:
        return true;
    default:
        return false;
    }
}

} // namespace

KVWCThinkAction::KVWCThinkAction(int camp, int troop, int kind)
    : m_camp(camp), m_troop(troop), m_kind(kind)
{
    const KVWCGame& game = *g_game;
    m_automatic =
        camp < kCampCount && game.IsHumanCampUnchecked(camp) && game.automaticMode == 1 ? 1 : 0;
}

KVWCThinkAction::~KVWCThinkAction() = default;

KVWCTroop& KVWCThinkAction::Troop() const
{
    return g_game->GetTroop(m_camp, m_troop);
}

const KVWCWeapon* KVWCThinkAction::Weapon() const
{
    return Troop().GetWeapon();
}

bool KVWCThinkAction::CanAct()
{
    return g_game->CanTroopAct(m_camp, m_troop, false);
}

void KVWCThinkAction::BeginOrder(int troop, const KVWCRouteSearch& search) const
{
    KVWCGame& game = *g_game;
    game.BeginMoveState(m_camp, troop, search);
    game.computerMove.mode = 1;
    game.computerMove.stopHex = KVWCHexPos{-1, -1};
}

bool ReturnFalse()
{
    return false;
}

void DoNothing()
{
}

bool KVWCThinkAction::Test1()
{
    return ReturnFalse();
}

bool KVWCThinkAction::Test2()
{
    return ReturnFalse();
}

void KVWCThinkAction::Perform()
{
    DoNothing();
}

bool KVWCThinkAction::Execute()
{
    if (CanAct() && (Test1() || Test2())) {
        // The tests only look; what is done here may change what the troop's searches see.
        KVWCRouteSearch::SettleWaiting();
        Perform();
    }
    const KVWCGame& game = *g_game;
    if (m_camp != OWNER_CIVILIAN && !game.GetCamp(m_camp).IsInPlay()) {
        return true;
    }
    const KVWCTroop& troop = Troop();
    return !troop.IsOnMap() ||
           troop.HasFlag(TROOP_FLAG_ACTED | TROOP_FLAG_MOVED | TROOP_FLAG_SET_ASIDE) ||
           m_finished == 1;
}

bool KVWCThinkAction::IsBesideService(const KVWCHexPos& hex, bool noBase, bool noCargo) const
{
    if (!noBase && !noCargo) {
        return false;
    }
    const KVWCGame& game = *g_game;
    TroopPlacedAt there(Troop(), hex.column, hex.row);
    return (noBase && game.HasAdjacentHelper(m_camp, m_troop)) ||
           (noCargo && game.HasAdjacentServed(m_camp, m_troop));
}

KVWCHexPos KVWCThinkAction::StopNearGoal(int column, int row, int points, bool noBase,
                                         bool noCargo) const
{
    const KVWCGame& game = *g_game;
    const KVWCRouteSearch& searchA = *m_searchA;
    const KVWCTroop& troop = Troop();
    const int layer = troop.GetWeapon()->GetDomain();
    // A plain move ends on no hex another troop holds, also where the troop could be stowed.
    auto mayEnd = [&](const KVWCHexPos& hex) {
        return searchA.IsStoppable(hex.column, hex.row) &&
               !game.IsSlotOtherTroop(hex.column, hex.row, layer, m_camp, m_troop);
    };
    const KVWCHexPos here{troop.column, troop.row};
    if (mayEnd({column, row})) {
        return {column, row};
    }
    std::vector<KVWCHexPos> path;
    std::vector<int> costs;
    searchA.BuildPath(column, row, path, points, &costs);
    for (size_t i = 0; i < path.size(); ++i) {
        if (costs[i] <= points && mayEnd(path[i])) {
            return {column, row}; // the move ends at the last such hex of its path
        }
    }
    KVWCStoppableHexCollector stops(m_camp, points, searchA);
    stops.Scan(here.column, here.row, points);
    KVWCHexPos best = here;
    int bestDistance = HexDistance(here.column, here.row, column, row);
    for (int i = 0; i < stops.GetResults().GetCount(); ++i) {
        const KVWCHexPos hex{stops.GetResults()[i].GetColumn(), stops.GetResults()[i].GetRow()};
        const int distance = HexDistance(hex.column, hex.row, column, row);
        if (distance >= bestDistance || !mayEnd(hex) || IsBesideService(hex, noBase, noCargo)) {
            continue;
        }
        best = hex;
        bestDistance = distance;
    }
    return best;
}

bool KVWCThinkAction::MoveToward(int column, int row, int mode, int a, int b)
{
    KVWCRouteSearch::SettleWaiting();
    KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr || m_searchA == nullptr || !game.IsOnMap(column, row)) {
        return true;
    }
    const int domain = weapon->GetDomain();
    KVWCRouteSearch& searchA = *m_searchA;

    // A ship stored in a port leaves only by a free, mine-free hex beside it.
    if (troop.HasFlag(TROOP_FLAG_STORED) && domain == LAYER_SEA && (weapon->moveType & 0x02) == 0) {
        bool exit = false;
        for (int direction = 0; direction < kHexDirectionCount && !exit; ++direction) {
            const KVWCHexPos next = game.GetNeighbour(troop.column, troop.row, direction);
            exit = next.column >= 0 && searchA.IsStoppable(next.column, next.row) &&
                   !searchA.IsKnownMineField(next.column, next.row);
        }
        if (!exit) {
            return true;
        }
    }
    // The interface promises a non-zero answer whenever nothing was done.
    if (game.GetMoveCost(column, row, weapon->moveType) <= 0) {
        return true;
    }

    bool noCargo = false;
    bool noBase = false;
    if (mode != THINK_MOVE_PLAIN && mode != THINK_MOVE_CAPTURE && mode != THINK_MOVE_STOW &&
        mode != THINK_MOVE_SUPPLY) {
        if (troop.GetSupplyCargo() <= 0) {
            noCargo = true;
        } else if (game.GetCellBuilding(troop.column, troop.row) == nullptr) {
            noBase = true;
        }
    }
    const int movePoints = troop.GetMovePoints();
    const int halfMovePoints = troop.GetHalfMovePoints();
    int budget = movePoints;
    bool longMove = false;
    if (game.GetRuleOption(RULE_FAST_MOVE) != 0 &&
        (mode == THINK_MOVE_CAPTURE || mode == THINK_MOVE_STOW || mode == THINK_MOVE_ARMS) &&
        IsFastMoveWorth(column, row)) {
        budget = halfMovePoints;
        longMove = true;
    }

    int goalColumn = column;
    int goalRow = row;
    if (StopsShortOfTarget(mode)) {
        std::vector<KVWCHexPos> path;
        std::vector<int> costs;
        const KVWCRouteSearch* walked = &searchA;
        if (troop.HasFlag(TROOP_FLAG_STORED) && troop.column == column && troop.row == row) {
            path.push_back({column, row});
            costs.push_back(0);
        } else if (!searchA.BuildPath(column, row, path, -1, &costs) && m_searchC != nullptr) {
            walked = m_searchC;
            m_searchC->BuildPath(column, row, path, -1, &costs);
        }
        for (size_t i = path.size(); i-- > 0;) {
            const KVWCHexPos& hex = path[i];
            const int distance = costs[i];
            if (distance < 0 || distance > budget) {
                continue;
            }
            if (mode == THINK_MOVE_LOAD && hex.column == column && hex.row == row) {
                // The carrier's own hex: boarding ends the search there.
                break;
            }
            // Where the troop may stand is the careful search's to say, also on the plain
            // search's path (a known mine field ahead closes the careful one's way).
            if (!searchA.IsStoppable(hex.column, hex.row) ||
                (walked != &searchA &&
                 !(searchA.GetDistance(hex.column, hex.row, budget) >= 0 &&
                   searchA.GetDistance(hex.column, hex.row, budget) <= budget))) {
                continue;
            }
            if (IsBesideService(hex, noBase, noCargo)) {
                continue;
            }
            goalColumn = hex.column;
            goalRow = hex.row;
            break;
        }
    }

    const int reach = searchA.GetDistance(goalColumn, goalRow);
    if (reach < 0) {
        if (m_deferAllowed == 1) {
            g_thinkDeferred.push_back(KVWCThinkDeferredMove{static_cast<uint16_t>(m_camp),
                                                            static_cast<uint16_t>(m_troop), column,
                                                            row, mode, a, b});
            troop.flags |= TROOP_FLAG_SET_ASIDE;
            return true;
        }
        if (m_searchC == nullptr || m_searchC->GetDistance(goalColumn, goalRow) < 0) {
            return true;
        }
        TrimPathGoal(*m_searchC, movePoints, halfMovePoints, goalColumn, goalRow);
        if (goalColumn >= 0 && searchA.GetDistance(goalColumn, goalRow) < 0) {
            // The order goes by the careful search: as far along the plain path as it reaches,
            // or a troop whose target lies among enemies never sets out at all.
            std::vector<KVWCHexPos> path;
            KVWCHexPos last{-1, -1};
            if (m_searchC->BuildPath(goalColumn, goalRow, path, -1, nullptr)) {
                for (const KVWCHexPos& hex : path) {
                    const int d = searchA.GetDistance(hex.column, hex.row);
                    if (d > 0 && d <= movePoints && searchA.IsStoppable(hex.column, hex.row)) {
                        last = hex;
                    }
                }
            }
            goalColumn = last.column;
            goalRow = last.row;
        }
        if (goalColumn < 0 || searchA.GetDistance(goalColumn, goalRow) < 0) {
            return true;
        }
    } else if (reach > movePoints || !searchA.IsStoppable(goalColumn, goalRow)) {
        TrimPathGoal(searchA, movePoints, halfMovePoints, goalColumn, goalRow);
        if (goalColumn < 0) {
            return true;
        }
        // The rules take the way that gets there within the move points, when one does.
        if (searchA.GetDistance(goalColumn, goalRow, movePoints) > movePoints) {
            longMove = true;
        }
    }

    const bool atTarget = goalColumn == column && goalRow == row;
    int command = CMD_NONE;
    if (atTarget) {
        switch (mode) {
        case THINK_MOVE_CAPTURE:
            command = game.CanCapture(m_camp, m_troop, column, row, false) ? CMD_CAPTURE : CMD_NONE;
            break;
        case THINK_MOVE_LOAD:
            if (!(a == m_camp && b == m_troop) && IsValidOwnerCode(a) &&
                game.GetTroop(a, b).CanLoad(m_camp, m_troop, m_camp, column, row, true)) {
                command = CMD_LOAD;
            }
            break;
        case THINK_MOVE_STOW:
            command = game.CanStow(m_camp, m_troop, column, row) ? CMD_STOW : CMD_NONE;
            break;
        case THINK_MOVE_STRIKE:
        case THINK_MOVE_DESTROY:
            command = CMD_DESTROY;
            break;
        case THINK_MOVE_ARMS:
            command = CMD_WEAPON_EXCHANGE;
            break;
        case THINK_MOVE_TRANSFORM:
            command = CMD_TRANSFORM;
            break;
        case THINK_MOVE_BRIDGE:
            command = CMD_BRIDGE;
            break;
        case THINK_MOVE_JAM:
            command = CMD_JAMMING;
            break;
        case THINK_MOVE_REPAIR:
            command = CMD_REPAIR;
            break;
        case THINK_MOVE_ROAD:
            command = CMD_ROAD;
            break;
        case THINK_MOVE_MERGE:
            command = CMD_MERGE;
            break;
        case THINK_MOVE_MINE_REMOVAL:
            command = CMD_MINE_REMOVAL;
            break;
        case THINK_MOVE_MINESWEEP:
            command = CMD_MINESWEEP;
            break;
        case THINK_MOVE_CLEAR_MINES:
            command = (weapon->flags & WEAPON_FLAG_MINE_REMOVAL) != 0   ? CMD_MINE_REMOVAL
                      : (weapon->flags & WEAPON_FLAG_MINESWEEPING) != 0 ? CMD_MINESWEEP
                                                                        : CMD_NONE;
            break;
        default:
            break;
        }
    } else if (mode == THINK_MOVE_CAPTURE &&
               game.CanCapture(m_camp, m_troop, goalColumn, goalRow, false)) {
        command = CMD_CAPTURE;
    } else if (mode == THINK_MOVE_CLEAR_MINES &&
               HexDistance(goalColumn, goalRow, column, row) == 1) {
        // A field is cleared from beside it, the field named by the order's argument.
        std::vector<KVWCHexPos> cells;
        if ((weapon->flags & WEAPON_FLAG_MINE_REMOVAL) != 0 &&
            game.CollectLandMineCells(cells, m_camp, goalColumn, goalRow, 1) > 0 &&
            std::find(cells.begin(), cells.end(), KVWCHexPos{column, row}) != cells.end()) {
            command = CMD_MINE_REMOVAL;
        } else if ((weapon->flags & WEAPON_FLAG_MINESWEEPING) != 0 &&
                   game.CollectSeaMineCells(cells, m_camp, goalColumn, goalRow, 1) > 0 &&
                   std::find(cells.begin(), cells.end(), KVWCHexPos{column, row}) != cells.end()) {
            command = CMD_MINESWEEP;
        }
    }
    if (command == CMD_NONE && domain < LAYER_SEA && !troop.HasFlag(TROOP_FLAG_CARRIED) &&
        !(troop.column == goalColumn && troop.row == goalRow)) {
        // The move ends at the last hex of its path where the troop may stop. When other troops
        // hold every hex of it within the move (a column of them on the road ahead), that order
        // would move nothing, turn after turn: the troop goes round them instead.
        const KVWCHexPos stop =
            StopNearGoal(goalColumn, goalRow, longMove ? halfMovePoints : movePoints, noBase,
                         noCargo);
        goalColumn = stop.column;
        goalRow = stop.row;
    }
    if (command == CMD_NONE && (domain == LAYER_SEA || domain == LAYER_UNDERSEA) &&
        !searchA.IsStoppable(goalColumn, goalRow)) {
        // A ship that may not stop there goes to the farthest neighbour it may stop on; one
        // that already stands beside the goal stays (else it would go round the goal and back
        // again turn by turn).
        int farthest = -1;
        KVWCHexPos chosen{-1, -1};
        const bool beside = HexDistance(troop.column, troop.row, goalColumn, goalRow) == 1;
        if (beside) {
            chosen = {troop.column, troop.row};
        }
        for (int direction = 0; direction < kHexDirectionCount && !beside; ++direction) {
            const KVWCHexPos next = game.GetNeighbour(goalColumn, goalRow, direction);
            const int d = next.column >= 0 ? searchA.GetDistance(next.column, next.row) : -1;
            if (d >= 0 && d <= budget && d > farthest &&
                searchA.IsStoppable(next.column, next.row)) {
                farthest = d;
                chosen = next;
            }
        }
        if (chosen.column < 0) {
            return true;
        }
        goalColumn = chosen.column;
        goalRow = chosen.row;
    }
    const int distance = searchA.GetDistance(goalColumn, goalRow);
    if (domain <= LAYER_LOW && !CanReachService(goalColumn, goalRow, troop.fuel - distance)) {
        // A refused move leaves the row's next code to find another; the last of them goes as
        // far along its way as the aircraft still comes back from, or it would stand where it is
        // turn after turn.
        if (m_flyAsFarAsItComesBack == 0 || command != CMD_NONE ||
            !ShortenToTheWayBack(movePoints, goalColumn, goalRow)) {
            return true;
        }
        longMove = false;
    }

    // The troops that chose this one as their partner come along.
    if (m_camp < kCampCount && m_noTransport == 0 &&
        ((weapon->kind == WEAPON_KIND_INFANTRY && weapon->cargoClass != 0) ||
         troop.HasFlag(TROOP_FLAG_CARRIED) || IsFollowSuitable(m_troop))) {
        KVWCPartnerMoveRequest request(m_camp, m_troop, troop.column, troop.row, goalColumn,
                                       goalRow);
        request.Run();
        request.Release();
    }

    const int oldColumn = troop.column;
    const int oldRow = troop.row;
    const int oldStrength = troop.GetStrengthPercentLike();
    BeginOrder(m_troop, searchA);
    game.computerMove.mode = noBase ? 3 : noCargo ? 4 : 1;
    // An engineer closes the gaps of the road network on its way, where its strategy builds
    // (the rules' road test reads the route just selected).
    if (command == CMD_NONE && (weapon->flags & WEAPON_FLAG_ENGINEERING) != 0 &&
        troop.GetEngineeringStock() > 0 && NeedsRoadOnPath(goalColumn, goalRow) &&
        game.CanBuildRoad(m_camp, m_troop, goalColumn, goalRow)) {
        command = CMD_ROAD;
    }
    if (command == CMD_NONE && troop.column == goalColumn && troop.row == goalRow) {
        troop.SetMoved();
    } else {
        game.MoveAlongRoute(goalColumn, goalRow, command, a, b, longMove);
    }
    game.EndCommandRefreshAndWait();
    game.StepProgress();
    if (KVWCAiMaps* maps = game.GetAiMaps()) {
        if (command == CMD_DESTROY || command == CMD_BRIDGE) {
            maps->Update(m_camp);
        } else {
            maps->MoveTroopStrength(m_camp, m_troop, oldColumn, oldRow, oldStrength, domain,
                                    weapon->GetKindGroup());
        }
    }
    return false;
}
