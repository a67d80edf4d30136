/// @file
/// The computer turn: the hand-over with the windows' progress display, the target camp, the
/// standing orders and the think engine.
#include "ai/computer_turn.h"

#include <cstdint>

#include "ai/ai_maps.h"
#include "ai/think_action.h"
#include "ai/think_engine.h"
#include "ai/think_pacing.h"
#include "ai/think_target.h"
#include "data/weapon.h"
#include "framework/message_box.h"
#include "framework/thread.h"
#include "game/game.h"
#include "rules/requests.h"
#include "rules/window_requests.h"
#include "ui/run.h"

namespace {

/// The strategy of the civilians' turn: balanced.
constexpr int kCivilianStrategy = 2;

/// The weapon kinds of the three standing-order groups: tanks, guns, anti-aircraft troops.
constexpr int kStandingGroups[3][2] = {
    {WEAPON_KIND_MBT, WEAPON_KIND_TANK_DESTROYER},
    {WEAPON_KIND_SP_GUN, WEAPON_KIND_ROCKET_LAUNCHER},
    {WEAPON_KIND_AA_VEHICLE, WEAPON_KIND_SP_SAM},
};

// A troop without a weapon belongs to no group, so callers may use the weapon of a troop that
// passes.
bool IsInGroup(const KVWCTroop& troop, int group)
{
    const KVWCWeapon* weapon = troop.GetWeapon();
    return weapon != nullptr &&
           (weapon->kind == kStandingGroups[group][0] || weapon->kind == kStandingGroups[group][1]);
}

/// Waits for the windows' answer to a posted progress step; false when the game was abandoned
/// (clearing the game also sets the progress event).
bool ShowProgress(KVWCGame& game, int percent)
{
    zkCEvent& reply = game.PrepareReply();
    game.PostThinkProgress(percent, &reply);
    return game.WaitForReply(reply) && !game.IsAbandoned();
}

} // namespace

// Opens the think window and waits for its first progress step. If the game is abandoned during
// that wait, m_abandoned makes Run skip the turn. A number that is no camp keeps the civilian
// strategy.
KVWCComputerTurn::KVWCComputerTurn(int camp, const std::atomic<bool>* stopFlag)
    : m_camp(camp), m_kind(kCivilianStrategy), m_stopFlag(stopFlag)
{
    KVWCGame& game = *g_game;
    if (IsCamp(camp)) {
        m_kind = game.GetCamp(camp).kind;
    }
    game.SetUiWaitFlag(0);
    game.GetWindowRequests().PostToMainWindow(WMU_OPEN_THINK_WINDOW, 1, 0);
    if (!ShowProgress(game, 0)) {
        m_abandoned = true;
        return;
    }
    ThinkPacing().Pause(ThinkPacing().turnStart);
    game.StartProgress(camp);
}

// The order matters: the capital route plan reads the camp's enemy field, which ChooseTargetCamp
// writes, and the standing orders must be in place before the engine runs.
void KVWCComputerTurn::Play()
{
    KVWCGame& game = *g_game;
    if (IsCamp(m_camp)) {
        ChooseTargetCamp();
        if (KVWCAiMaps* maps = game.GetAiMaps()) {
            maps->UpdateCapitalRoutes(m_camp);
        }
    }
    // Without a separate supply phase the troops are supplied here, before they act.
    if (game.GetRuleOption(RULE_SUPPLY_PHASE) == 0) {
        game.SupplyCurrentCampTroops();
    }
    AssignStandingOrders();
    KVWCThinkEngine(m_camp, m_kind, m_stopFlag).Run();
}

// Returns 0 for a completed turn, 3 when it was stopped or the game abandoned, and otherwise the
// code carried by the exception that broke off the thinking. Each of these paths asks for the
// think window to be closed.
int KVWCComputerTurn::Run()
{
    KVWCGame& game = *g_game;
    int result = 3;
    bool aborted = true;
    if (!m_abandoned && !(m_stopFlag != nullptr && m_stopFlag->load())) {
        try {
            Play();
            result = 0;
            aborted = false;
        } catch (KVWCThinkProcActionExp* e) {
            result = e->GetCode();
            // The exception is thrown as a pointer, so the handler owns it and has to delete it.
            delete e;
        }
    }
    if (aborted) {
        // A camp that left the game ends its turn like any break-off, but its phase goes on.
        game.GetWindowRequests().PostToMainWindow(WMU_CLOSE_THINK_WINDOW, 0, 0);
    } else if (ShowProgress(game, 100)) {
        ThinkPacing().Pause(ThinkPacing().turnEnd);
        CheckGhostTroops();
        zkCEvent& reply = game.PrepareReply();
        // The event's address travels in the message, so the wait keeps this turn from going on
        // before the window has answered. If posting fails nobody would answer, and the short
        // circuit skips the wait.
        if (game.GetWindowRequests().PostToMainWindow(WMU_CLOSE_THINK_WINDOW,
                                                      reinterpret_cast<WPARAM>(&reply), 0) &&
            !game.WaitForReply(reply)) {
            result = 3;
        }
    } else {
        result = 3;
    }
    if (game.IsUiWaitPending()) {
        game.SetUiWaitFlag(0);
    }
    return result;
}

// Narrows the choice in stages: a sole candidate wins at once, then a random one among the near
// capitals, then the best score from capital and building distances, then the smallest plain hex
// distance. Without a candidate the target is -1.
void KVWCComputerTurn::ChooseTargetCamp()
{
    KVWCGame& game = *g_game;
    const int own = m_camp;
    uint32_t cost[kCampCount];
    int candidates = 0;
    int single = -1;
    // The second pass, over neutral camps, runs only when the first found no enemy in play.
    for (int pass = 0; pass < 2 && candidates == 0; ++pass) {
        for (int c = 0; c < kCampCount; ++c) {
            cost[c] = 0xFFFFFFFFu;
            const KVWCCamp& camp = game.GetCamp(c);
            if (c == own || !camp.IsInPlay() ||
                !(pass == 0 ? game.IsEnemyCamp(own, c) : game.IsCampNeutralTo(own, c))) {
                continue;
            }
            const uint32_t d = static_cast<uint32_t>(
                game.GetCampDistance(own, MOVE_WHEELS_A, camp.capitalColumn, camp.capitalRow));
            // A negative distance becomes huge as unsigned and is cut to 65535: -1 turns into
            // 4294967295, then 65535. This keeps an unreachable candidate distinct from a camp
            // that is none, marked 0xFFFFFFFF.
            cost[c] = d > 65535u ? 65535u : d;
            ++candidates;
            single = c;
        }
    }
    int target = -1;
    if (candidates == 1) {
        target = single;
    } else if (candidates > 1) {
        // The threshold lies between 21 and 27 and the test is strict, so a capital at cost 20
        // always counts as near and one at 27 never does.
        const uint32_t threshold = static_cast<uint32_t>(game.Random(9, 15) + 12);
        std::vector<int> nearby;
        for (int c = 0; c < kCampCount; ++c) {
            if (cost[c] != 0xFFFFFFFFu && cost[c] < threshold) {
                nearby.push_back(c);
            }
        }
        if (!nearby.empty()) {
            target = nearby[game.Random(0, static_cast<int>(nearby.size()) - 1)];
        }
        if (target < 0) {
            int nearest[kCampCount] = {};
            bool seen[kCampCount] = {};
            for (int i = 0; i < game.GetBuildingCount(); ++i) {
                const KVWCBuilding& building = game.GetBuilding(i);
                const int owner = building.owner - 1;
                if (!IsCamp(owner)) {
                    continue;
                }
                const int d =
                    game.GetCampDistance(own, MOVE_WHEELS_A, building.column, building.row);
                // Keeps the smallest reachable distance per owner; seen tells the first find from
                // the initial 0.
                if (d >= 0 && (!seen[owner] || d < nearest[owner])) {
                    nearest[owner] = d;
                    seen[owner] = true;
                }
            }
            int64_t best = 1048575;
            for (int c = 0; c < kCampCount; ++c) {
                // Leaves out unreachable candidates as well as camps that are none.
                if (cost[c] >= 65535u) {
                    continue;
                }
                // The nearest building counts fully, and the capital's cost is capped at twice
                // that distance: cost 40 with a building at 12 gives min(40, 24) + 12 = 36, with
                // one at 30 it gives 40 + 30 = 70. The lowest score wins, and on a tie the lower
                // camp number.
                const int64_t score =
                    std::min<int64_t>(cost[c], 2 * static_cast<int64_t>(nearest[c])) + nearest[c];
                if (score < best) {
                    best = score;
                    target = c;
                }
            }
        }
        // Reached when no candidate could be scored, for instance when wheels reach none of the
        // capitals. The test below therefore lets 65535 through and measures hexes regardless of
        // terrain.
        if (target < 0) {
            const KVWCHexPos home = game.GetCampHQPosition(own);
            int best = 0x7FFFFFFF;
            for (int c = 0; c < kCampCount; ++c) {
                if (cost[c] > 65535u) {
                    continue;
                }
                const KVWCCamp& camp = game.GetCamp(c);
                const int d =
                    HexDistance(home.column, home.row, camp.capitalColumn, camp.capitalRow);
                if (d < best) {
                    best = d;
                    target = c;
                }
            }
        }
    }
    // The field is unsigned, so -1 is stored as 65535; readers cast it back to int16_t to
    // recognise "none".
    game.GetCamp(own).enemy = static_cast<uint16_t>(static_cast<int16_t>(target));
}

// Sees to it that each of the three groups has a troop with a standing order. A group where one
// already holds it is left alone, and a group without a suitable troop gets none.
void KVWCComputerTurn::AssignStandingOrders()
{
    KVWCGame& game = *g_game;
    if (!IsCamp(m_camp)) {
        return;
    }
    for (int group = 0; group < 3; ++group) {
        bool given = false;
        for (int i = 0; i < game.GetTroopCount(m_camp) && !given; ++i) {
            const KVWCTroop& troop = game.GetTroop(m_camp, i);
            given = troop.IsUsed() && GetThinkTargetKind(troop) == THINK_KIND_STANDING_ORDER &&
                    IsInGroup(troop, group);
        }
        if (given) {
            continue;
        }
        int best = -1;
        int bestDistance = 10000;
        for (int i = 0; i < game.GetTroopCount(m_camp); ++i) {
            const KVWCTroop& troop = game.GetTroop(m_camp, i);
            if (!troop.IsUsed() || troop.HasFlag(TROOP_FLAG_CARRIED | TROOP_FLAG_CARRYING) ||
                !IsInGroup(troop, group)) {
                continue;
            }
            // Measured with the troop's own move type, so the distance fits how it travels.
            // Negative distances are passed over, and on a tie the lower index stays.
            const int d =
                game.GetCampDistance(m_camp, troop.GetWeapon()->moveType, troop.column, troop.row);
            if (d >= 0 && d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        if (best >= 0) {
            // The whole record is written, so that no byte of an earlier target stays behind.
            KVWCTroop& troop = game.GetTroop(m_camp, best);
            SetThinkTarget(troop, THINK_KIND_STANDING_ORDER, 0, 0, 0, 0, 0);
        }
    }
}

// Runs after a completed turn, while the think window is still open, and shows a message only in
// developer mode and when the report has text.
void KVWCComputerTurn::CheckGhostTroops()
{
    if (!IsDeveloperMode()) {
        return;
    }
    const std::string report = CollectGhostTroopReport();
    if (!report.empty()) {
        zkMessageBox(nullptr, report.c_str(), "幽霊部隊発生！", MB_OK);
    }
}
