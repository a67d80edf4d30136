/// @file
/// The game thread and its phase loop.
#include "rules/game_thread.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "ai/ai_maps.h"
#include "ai/computer_turn.h"
#include "ai/production_planner.h"
#include "campaign/campaign_flow.h"
#include "framework/error.h"
#include "game/campaign_block.h"
#include "game/game.h"
#include "game/history.h"
#include "game/map_bit_grid.h"
#include "rules/requests.h"
#include "rules/window_requests.h"

// Plays a game on a thread of its own, one phase at a time. Run prepares a map with StartMap and
// then repeats RunStep, which picks the phase method from the turn and phase in the shared
// KVWCGameProgress. A phase method stores the phase that follows; if it returns without doing so,
// the same phase is entered again. PhaseEnd hands over to the next active camp, then to the
// civilians, and then to NextTurn. EndGame leaves a request for the next campaign map, if there is
// one, and stops the loop. Replies from the windows arrive through events that are prepared before
// the message is posted.
std::atomic<int32_t> g_incomeReportAmount{0};

namespace {

/// The longest the start phase waits for the chime to end: a sound status that never clears
/// must not hang the game.
constexpr DWORD kChimeWaitMs = 3000;

KVWCGame& Game()
{
    return *g_game;
}

KVWCWindowRequests& Windows()
{
    return g_game->GetWindowRequests();
}

bool IsActive(int camp)
{
    return IsCamp(camp) && Game().GetCamp(camp).IsInPlay();
}

/// Troops that take part in a phase: on the map (or carried, stored) and not under production.
bool IsPhaseTroop(const KVWCTroop& troop)
{
    // A set TROOP_FLAG_ACTED keeps a troop out of the phases; those are the troops whose
    // production CompleteProduction counts down.
    return troop.GetState() == TROOP_STATE_ON_MAP && !troop.HasFlag(TROOP_FLAG_ACTED);
}

/// Calls @p visit with every troop of @p camp that takes part in the phase.
template <typename Visit>
void ForEachPhaseTroop(int camp, Visit visit)
{
    KVWCGame& game = Game();
    // The count is read again on each pass, so a change made by a visit takes effect at once.
    for (int i = 0; i < game.GetTroopCount(camp); ++i) {
        KVWCTroop& troop = game.GetTroop(camp, i);
        if (IsPhaseTroop(troop)) {
            visit(troop, i);
        }
    }
}

/// The position of @p camp in @p order, 8 when it is not there.
int PositionIn(const uint8_t (&order)[8], int camp)
{
    for (int i = 0; i < 8; ++i) {
        if (order[i] == camp) {
            return i;
        }
    }
    // One past the last place, so PhaseEnd, which searches from the place after this one, finds no
    // further camp.
    return 8;
}

/// Places troop (@p camp, @p index), completed by its production counter, in the stack slot of
/// its layer when that is free; false when it must wait for the slot.
bool PlaceCompletedTroop(int camp, int index)
{
    KVWCGame& game = Game();
    KVWCTroop& troop = game.GetTroop(camp, index);
    // A troop with one of these flags takes no place in the hex's stack, so it is completed
    // without looking for a free slot.
    if ((troop.flags & TROOP_FLAGS_NOT_ON_MAP) == 0) {
        const int layer = game.GetTroopLayer(camp, index);
        // Nothing has been changed up to here, so the caller can simply try again later.
        if (layer < 0 || game.IsStackSlotUsed(troop.column, troop.row, layer)) {
            return false;
        }
        // It waited out its production in the hex's waiting slot; now it stands in the stack.
        KVWCStackSlot waiting{};
        // The waiting slot is emptied only if it still names this very troop; an entry of another
        // troop stays.
        if (game.GetWaitingSlot(troop.column, troop.row, layer, waiting) &&
            waiting.owner == camp && waiting.index == index) {
            game.PlaceInCell(troop.column, troop.row, layer, 0, 0);
        }
        game.SetStackSlot(troop.column, troop.row, layer, EncodeStoredOwner(camp), index);
    }
    // The mask clears bits 0, 6 and 7 and keeps the rest: 0x01C3 becomes 0x0102.
    troop.flags = static_cast<uint16_t>(troop.flags & 0xFF3E);
    troop.productionTurns = 0;
    game.GetHistory().AddProductionDone(camp, index);
    return true;
}

/// Under the stowage rule only a stored troop, or cargo whose chain of carriers reaches a stored
/// one, is served by the building it stands in.
bool TakesBuildingService(int camp, int index)
{
    KVWCGame& game = Game();
    const KVWCTroop* troop = &game.GetTroop(camp, index);
    // With the rule off, every troop standing in the building is served.
    if (game.GetRuleOption(RULE_STOWAGE) == 0 || troop->HasFlag(TROOP_FLAG_STORED)) {
        return true;
    }
    // Climbs from carrier to carrier until one is stored. The step limit ends the climb if damaged
    // data makes carriers carry each other; the troop then gets no service.
    for (int step = 0; step < kCargoTreeLimit && troop->HasFlag(TROOP_FLAG_CARRIED); ++step) {
        troop = troop->GetCarrier();
        if (troop == nullptr) {
            return false;
        }
        if (troop->HasFlag(TROOP_FLAG_STORED)) {
            return true;
        }
    }
    return false;
}

/// Building service for troop (@p camp, @p index) and, recursively, its cargo; @p seen holds the
/// troops of the tree served so far, so that a damaged, cyclic tree ends.
void FillTroopTree(int camp, int index, std::vector<int32_t>& seen)
{
    // Camp and index together, since cargo may belong to the civilians and have the same index as
    // a troop of the camp: index 5 of camp 2 gives 5 × 65536 + 2 = 327682.
    const int32_t key = (index << 16) | camp;
    if (std::find(seen.begin(), seen.end(), key) != seen.end() ||
        static_cast<int>(seen.size()) > kCargoTreeLimit) {
        return;
    }
    seen.push_back(key);
    KVWCGame& game = Game();
    KVWCTroop& troop = game.GetTroop(camp, index);
    const KVWCWeapon* weapon = troop.GetWeapon();
    // The return also leaves out the cargo of such a troop, not only the troop itself.
    if (!troop.IsUsed() || weapon == nullptr || weapon->kind == WEAPON_KIND_HEADQUARTERS) {
        return;
    }
    const KVWCBuilding* building = game.GetCellBuilding(troop.column, troop.row);
    if (building != nullptr && TakesBuildingService(camp, index)) {
        // Filling and repair are decided separately, each by three tests: the rule is on, the
        // building offers it to this camp and weapon, and the troop needs it.
        const bool fill = game.GetRuleOption(RULE_REPLENISH) != 0 &&
                          building->CanReplenish(camp, *weapon) && troop.GetFreeUnitPlaces() > 0;
        const bool repair = game.GetRuleOption(RULE_REPAIR) != 0 &&
                            building->AllowsRepair(camp, weapon->GetUnitClass()) &&
                            troop.HasDamagedMember();
        if (fill || repair) {
            game.RequestFill(camp, index, fill, repair, false);
        }
    }
    bool found = false;
    for (int slot = 0; slot < kCargoSlots; ++slot) {
        int cargoCamp = camp;
        // GetCargo gives the index plus 1, so an empty slot becomes -1. It also reports the
        // cargo's camp, which can differ from the carrier's.
        const int cargo = game.GetTroop(camp, index).GetCargo(slot, cargoCamp) - 1;
        if (cargo < 0 || (cargoCamp != camp && cargoCamp != OWNER_CIVILIAN)) {
            continue;
        }
        if (cargo < kTroopArraySize && game.GetTroop(cargoCamp, cargo).IsUsed()) {
            FillTroopTree(cargoCamp, cargo, seen);
            found = true;
        } else {
            // The slot names a troop that is not in use, so it is emptied to keep later walks
            // through the cargo from meeting it.
            game.GetTroop(camp, index).ClearCargo(slot);
        }
    }
    KVWCTroop& carrier = game.GetTroop(camp, index);
    // The flag must agree with the slots: if no troop in use was found aboard, the carrier no
    // longer counts as carrying.
    if (carrier.HasFlag(TROOP_FLAG_CARRYING) && !found) {
        carrier.flags = static_cast<uint16_t>(carrier.flags & ~TROOP_FLAG_CARRYING);
    }
}

} // namespace

// The new rate is one quarter the ratio of 1.7 times the spending to the income, in percent, and
// three quarters the old rate, held within 70 to 200. Spending 2000 at income 1000 and rate 100
// gives q = 3400 / 1000 = 3, then (300 + 300) / 4 = 150. With no spending, 100 falls to 75, and
// then to 56, which is raised to 70.
int NextMarketRate(uint32_t spending, int income, int rate)
{
    // In 64 bits: a small income makes the quotient, and with it q × 100, large.
    uint64_t q = static_cast<uint64_t>(spending) * 17 / 10;
    // Without income there is no division, so even a spending of 100 gives q = 170 and the upper
    // limit of 200.
    if (income > 0) {
        q /= static_cast<uint64_t>(income);
    }
    const uint64_t r = (q * 100 + 3 * static_cast<uint64_t>(std::max(rate, 0))) / 4;
    return static_cast<int>(std::clamp<uint64_t>(r, 70, 200));
}

void KVWCGameThread::Abandon()
{
    // Set before the stop request, so that a thread which sees the stop also finds the game
    // abandoned. Unlike the stop, this mark is not taken back when Run goes on to another map.
    m_abandoned = true;
    RequestStop();
}

void KVWCGameThread::ClearState()
{
    // Lets ShowPhaseNotice show its notices again; PhaseStart calls this for every camp's turn.
    std::fill(std::begin(m_noticeShown), std::end(m_noticeShown), uint8_t{0});
}

// ---- The thread body -------------------------------------------------------------------------

void KVWCGameThread::Run()
{
    KVWCGame& game = Game();
    try {
        // One pass is one map, and a pass of the inner loop is one step of the game.
        while (true) {
            if (StartMap()) {
                while (!IsStopRequested() && !IsAbandoned()) {
                    RunStep();
                    if (IsStopRequested()) {
                        break;
                    }
                    Sleep(1);
                }
            }
            // EndGame has filled the request if the campaign goes on. This is also reached when
            // StartMap returned false, since a loaded game that was already decided may lead to a
            // next map.
            if (game.nextMapRequest.index < 0 || IsAbandoned()) {
                break;
            }
            if (game.NextCampaignMap() != 1) {
                Windows().PostToMainWindow(WMU_GAME_OVER, 0, 0);
                break;
            }
            Windows().PostToMainWindow(WMU_REFRESH_CHILD_WINDOWS, 0, 0);
            // EndGame ended the last map with a stop request; left standing, it would keep the
            // inner loop of the new map from running.
            ClearStopRequest();
            if (IsAbandoned()) {
                break; // cleared while the map was loading: the stop stands
            }
        }
    } catch (zkCError* error) {
        zkReportError(error, nullptr);
    }
    // Posted after the catch, so the main window learns of the end after a reported error too.
    Windows().PostToMainWindow(WMU_GAME_THREAD_ENDED, 0, 0);
    Windows().PostToMainWindow(WMU_UPDATE_CHILD_WINDOWS, 0, 0);
}

// Returns false when no phase may run: a wait was broken off, or the game is already decided and
// EndGame has been called.
bool KVWCGameThread::StartMap()
{
    KVWCGame& game = Game();
    KVWCWindowRequests& windows = Windows();
    ClearState();
    // The event is registered before the windows are asked to reset, so that an early answer is
    // not lost.
    zkCEvent& reset = game.PrepareReply();
    game.SetMapResetReplyEvent(&reset);
    windows.PostToMainWindow(WMU_OPEN_SAVED_WINDOWS, 0, 0);
    if (!windows.ResetForMap()) {
        game.SignalMapReset(); // no map window: nobody would answer
    }
    windows.PostToMainWindow(WMU_REFRESH_CHILD_WINDOWS, 0, 0);
    if (!game.WaitForReply(reset)) {
        // Withdrawn, so that a late answer does not signal an event nobody waits for any more.
        game.SetMapResetReplyEvent(nullptr);
        return false;
    }
    KVWCGameProgress& progress = game.GetProgress();
    // PhaseStart starts the camp's music. A game loaded in a later phase does not pass through it
    // again, so the music is started here.
    if (progress.turn > 0 && progress.phase != PHASE_START && progress.actingCamp <= kCivilianCamp) {
        windows.PostPlayMusic(progress.actingCamp + 1, true);
    }
    if (game.IsGameOver()) {
        EndGame();
        return false;
    }
    // Carried-over troops are deployed while the turn is still 0, that is before StartNewGame
    // counts the members of each camp.
    if (progress.turn == 0 && game.IsCampaignGame() && game.GetCarryOverCount() > 0) {
        game.BeginCarryOverDeployment();
        if (!game.WaitCarryOverDeployment()) {
            return false;
        }
        game.CompactCarryOverTroops();
    }
    return true;
}

void KVWCGameThread::RunStep()
{
    KVWCGameProgress& progress = Game().GetProgress();
    // Turn 0 means set up but not begun. StartNewGame sets turn 1, so it runs once for a game and
    // the next step enters the start phase.
    if (progress.turn == 0) {
        StartNewGame();
        return;
    }
    switch (progress.phase) {
    case PHASE_START:
        PhaseStart();
        break;
    case PHASE_MISSILE:
        PhaseMissile();
        break;
    case PHASE_INCOME:
        PhaseIncome();
        break;
    case PHASE_SUPPLY:
        PhaseSupply();
        break;
    case PHASE_FILL:
        PhaseFill();
        break;
    case PHASE_ACTION:
        PhaseAction();
        break;
    case PHASE_PRODUCTION:
        PhaseProduction();
        break;
    default: // the end phase, and a phase no game can be in: the camp's turn ends
        PhaseEnd();
        break;
    }
}

void KVWCGameThread::StartNewGame()
{
    KVWCGame& game = Game();
    KVWCGameProgress& progress = game.GetProgress();
    // Records the state as set up, before any camp has acted.
    RecordTurnStats();
    progress.turn = 1;
    progress.phase = PHASE_START;
    // A value above 7, which makes PhaseStart choose the first camp.
    progress.actingCamp = kNoCampYet;
    // The first turn is played in camp order even under the random order rule, since
    // ShuffleTurnOrder below fills only the order of the turn after it.
    for (int i = 0; i < 8; ++i) {
        progress.turnOrder[i] = static_cast<uint8_t>(i);
    }
    for (int camp = 0; camp < kCampCount; ++camp) {
        KVWCCamp& record = game.GetCamp(camp);
        const int64_t funds = record.funds;
        // The first eight bytes of the statistics hold a 64-bit running total, copied bytewise
        // because the field has another type. It starts at the initial funds, and PhaseIncome adds
        // to it.
        std::memcpy(record.statistics, &funds, sizeof funds);
        record.totalSpent = 0;
        record.membersLost = 0;
        record.troopsProduced = 0;
        record.unitsProduced = game.SumCampTroopMembers(camp);
    }
    ShuffleTurnOrder();
    if (game.IsWorldMode()) {
        KVWCWindowRequests& windows = Windows();
        windows.RunOnUiThread([&windows] { windows.ShowGameStartNotice(); });
    }
}

// ---- The phases --------------------------------------------------------------------------------

void KVWCGameThread::PhaseStart()
{
    KVWCGame& game = Game();
    KVWCWindowRequests& windows = Windows();
    KVWCGameProgress& progress = game.GetProgress();
    // No camp has been chosen yet, as at the beginning of each turn. If PickFirstCamp leaves the
    // value above 7, no camp is active.
    if (progress.actingCamp > 7) {
        PickFirstCamp();
        if (progress.actingCamp > 7) {
            EndGame(); // no camp is left to play
            return;
        }
    }
    const int camp = progress.actingCamp;
    if (game.settings.playChime == 1 && game.IsHumanCamp(camp)) {
        windows.PlayChime();
    }
    ClearState();
    if (game.GetRuleOption(RULE_PRODUCTION_COUNT) != 0) {
        // Runs before sight, attack coverage and supply are worked out, so that these start from
        // the troops completed now.
        CompleteProduction(camp);
    }

    // What the camp knows of the map.
    game.ClearSightSuppression(camp);
    game.ClearDeployMarks();
    game.RebuildSight();
    game.UpdateAttackCoverage();
    game.UpdateSupplyConnections(camp);

    // For a computer's turn the map keeps showing the camp it showed before.
    if (game.IsHumanCamp(camp)) {
        progress.displayedCamp = static_cast<int8_t>(camp);
    }
    windows.PostRefresh(REFRESH_VIEW_CAMP, IsCamp(progress.displayedCamp) ? progress.displayedCamp
                                                                           : -1);
    game.ResetSelectionCursors();
    game.GetRepaintGrid().SetAll();
    game.UpdateCapital(camp);
    windows.PostMapUpdate(nullptr);
    for (KVWCRefresh refresh : {REFRESH_INFO_PANEL, REFRESH_TROOP_LIST, REFRESH_COUNTRY_INFO,
                                REFRESH_CONDITION_INFO, REFRESH_SENKA_INFO, REFRESH_HISTORY}) {
        windows.PostRefresh(refresh);
    }

    const KVWCHexPos capital = game.GetCampHQPosition(camp);
    // Waits until the map has shown the capital. A camp without a position on the map skips this,
    // as there is nothing to show.
    if (game.IsOnMap(capital.column, capital.row)) {
        zkCEvent& shown = game.PrepareReply();
        game.PostMapEvent(capital.column, capital.row, &shown);
        game.WaitForMapEvent(shown);
    }
    const DWORD start = GetTickCount();
    // The music waits for the chime. The unsigned difference stays right when the tick count
    // wraps: from 0xFFFFFF00 to 0x100 is 512 ms.
    while (windows.IsSoundPlaying(16) && !IsStopRequested() &&
           GetTickCount() - start < kChimeWaitMs) {
        Sleep(10);
    }
    windows.PostPlayMusic(camp + 1, true);
    progress.phase = PHASE_MISSILE;
}

// Counts down the production of the camp's own troops and places those that are done. A counter of
// 3 goes to 2 and then to 1 in two start phases, and the third one places the troop.
void KVWCGameThread::CompleteProduction(int camp)
{
    KVWCGame& game = Game();
    for (int i = 0; i < game.GetTroopCount(camp); ++i) {
        KVWCTroop& troop = game.GetTroop(camp, i);
        if (!troop.IsOnMap() || !troop.HasFlag(TROOP_FLAG_ACTED)) {
            continue;
        }
        if (troop.productionTurns != 1) {
            // A counter of 0 is left alone: the troop is neither counted down nor completed.
            if (troop.productionTurns > 1) {
                --troop.productionTurns;
            }
            continue;
        }
        // The counter stays at 1 when the slot is taken, so the placing is tried again in later
        // start phases.
        if (!PlaceCompletedTroop(camp, i)) {
            troop.flags = static_cast<uint16_t>(troop.flags | TROOP_FLAG_WAITING_SLOT);
        }
    }
    // Completed troops of other camps that wait for a slot take it once it is free.
    for (int other = 0; other < kCampCount; ++other) {
        if (other == camp || !IsActive(other)) {
            continue;
        }
        for (int i = 0; i < game.GetTroopCount(other); ++i) {
            const KVWCTroop& troop = game.GetTroop(other, i);
            // Only troops already marked as waiting qualify, so another camp's counters do not
            // move in this camp's turn. If the slot is still taken, the troop goes on waiting.
            if (troop.IsOnMap() && troop.HasFlag(TROOP_FLAG_ACTED) &&
                troop.HasFlag(TROOP_FLAG_WAITING_SLOT) && troop.productionTurns == 1 &&
                (troop.flags & TROOP_FLAGS_NOT_ON_MAP) == 0) {
                PlaceCompletedTroop(other, i);
            }
        }
    }
}

void KVWCGameThread::PhaseMissile()
{
    KVWCGame& game = Game();
    Windows().PostRefresh(REFRESH_PHASE_STATE);
    const int camp = game.GetProgress().actingCamp;
    // The missiles in flight: the camp's second array.
    for (int i = 0; IsCamp(camp) && i < game.GetTroopCount(OWNER_SECOND + camp); ++i) {
        const KVWCTroop& missile = game.GetTroop(OWNER_SECOND + camp, i);
        if (missile.IsOnMap() && !missile.HasFlag(TROOP_FLAG_ACTED)) {
            game.RunMissileStep(camp, i);
        }
        // Tested after each missile, so that no further one moves once the game is decided.
        if (game.IsGameOver()) {
            break;
        }
    }
    if (game.IsGameOver()) {
        FinishDecidedGame();
        return;
    }
    game.GetProgress().phase = PHASE_INCOME;
}

void KVWCGameThread::PhaseIncome()
{
    KVWCGame& game = Game();
    KVWCWindowRequests& windows = Windows();
    KVWCGameProgress& progress = game.GetProgress();
    const int camp = progress.actingCamp;
    KVWCCamp& record = game.GetCamp(camp);
    int income = 0;
    // The first turn pays nothing, so the initial funds are what a camp begins with.
    if (progress.turn > 1) {
        windows.PostRefresh(REFRESH_PHASE_STATE);
        income = game.GetBuildingIncome(camp);
        const uint32_t before = record.funds;
        game.AddMoney(camp, income);
        int64_t total = 0;
        std::memcpy(&total, record.statistics, sizeof total);
        // Adds the real change of the funds, not the income, so the total stays right if AddMoney
        // credits a different amount. The 64-bit signed difference also allows a decrease.
        total += static_cast<int64_t>(record.funds) - static_cast<int64_t>(before);
        std::memcpy(record.statistics, &total, sizeof total);
        // From turn 4 on. The spending used is that of the camp's last turn, so the counter may be
        // reset only after this; the result is at most 200 and fits the byte.
        if (game.GetRuleOption(RULE_MARKET_PRICE) != 0 && progress.turn > 3) {
            record.marketLevel = static_cast<uint8_t>(NextMarketRate(
                static_cast<uint32_t>(record.productionSpent), income, record.marketLevel));
        }
    }
    record.productionSpent = 0;
    windows.PostRefresh(REFRESH_COUNTRY_INFO);
    if (windows.IsMainWindowShown() && game.settings.showIncome == 1 && game.IsHumanCamp(camp)) {
        // The message carries no amount, so the global must be set before the message is posted.
        g_incomeReportAmount = income;
        zkCEvent& closed = game.PrepareReply();
        game.SetPendingReplyEvent(&closed);
        // If the notice gets no reply, the event is withdrawn. The phase then goes on, except in
        // an abandoned game, which is left where it is.
        if (!game.PostAndWait(WMU_SHOW_INCOME, 0, 0, closed)) {
            game.SetPendingReplyEvent(nullptr);
            if (game.IsAbandoned()) {
                return;
            }
        }
    }
    progress.phase = PHASE_SUPPLY;
}

void KVWCGameThread::PhaseSupply()
{
    KVWCGame& game = Game();
    KVWCWindowRequests& windows = Windows();
    const int camp = game.GetProgress().actingCamp;
    windows.PostRefresh(REFRESH_PHASE_STATE);
    ShowPhaseNotice();
    ForEachPhaseTroop(camp, [](KVWCTroop& troop, int) {
        // A troop that fought gets no rest this time and only loses the mark. The others recover
        // 10 points: 25 falls to 15, 5 and then 0. The test keeps the unsigned value from wrapping
        // below 0.
        if (troop.HasFlag(TROOP_FLAG_FOUGHT)) {
            troop.flags = static_cast<uint16_t>(troop.flags & ~TROOP_FLAG_FOUGHT);
        } else {
            troop.fatigue = static_cast<uint16_t>(troop.fatigue > 10 ? troop.fatigue - 10 : 0);
        }
        troop.flags = static_cast<uint16_t>(troop.flags & ~TROOP_FLAG_0100);
    });
    if (game.GetRuleOption(RULE_SUPPLY_PHASE) != 0) {
        // Attack coverage is worked out again afterwards, since supply can change what troops are
        // able to attack.
        game.SupplyCurrentCampTroops();
        game.UpdateAttackCoverage();
        game.GetRepaintGrid().SetAll();
        windows.PostMapUpdate(nullptr);
    }
    game.GetProgress().phase = PHASE_FILL;
}

void KVWCGameThread::PhaseFill()
{
    KVWCGame& game = Game();
    KVWCWindowRequests& windows = Windows();
    const int camp = game.GetProgress().actingCamp;
    windows.PostRefresh(REFRESH_PHASE_STATE);
    ShowPhaseNotice();
    // A carried troop is treated here by its carrier. Service by a building reaches it through the
    // carrier, because FillTroop goes down through the cargo.
    ForEachPhaseTroop(camp, [this, camp](KVWCTroop& troop, int i) {
        if (troop.HasFlag(TROOP_FLAG_CARRIED)) {
            ReloadCarried(camp, i);
        } else {
            FillTroop(camp, i);
        }
    });
    // A separate pass, so that the counters drop only after all troops of the camp have been
    // filled.
    ForEachPhaseTroop(camp, [](KVWCTroop& troop, int) {
        for (uint8_t& wait : troop.slotWait) {
            if (wait > 0) {
                --wait;
            }
        }
    });
    for (KVWCBuilding& building : game.GetBuildings()) {
        // Owners are stored as camp plus 1. Only an intact building with a built-in weapon counts
        // down, and it stops at 0.
        if (building.owner == camp + 1 && building.IsIntact() && building.builtInWeapon > 0 &&
            building.launchCountdown > 0) {
            --building.launchCountdown;
        }
    }
    game.GetRepaintGrid().SetAll();
    windows.PostMapUpdate(nullptr);
    for (KVWCRefresh refresh :
         {REFRESH_INFO_PANEL, REFRESH_TROOP_LIST, REFRESH_COUNTRY_INFO, REFRESH_SENKA_INFO}) {
        windows.PostRefresh(refresh);
    }
    game.ArriveReinforcements(camp);
    windows.PostRefresh(REFRESH_HISTORY);
    game.GetProgress().phase = PHASE_ACTION;
}

void KVWCGameThread::FillTroop(int camp, int index)
{
    // Every call starts with an empty list: it guards one cargo tree against cycles and does not
    // carry over to the next troop.
    std::vector<int32_t> seen;
    FillTroopTree(camp, index, seen);
}

void KVWCGameThread::ReloadCarried(int camp, int index)
{
    KVWCGame& game = Game();
    // What happens here is a repair, and only the repair rule governs it.
    if (game.GetRuleOption(RULE_REPAIR) != 0 && game.GetTroop(camp, index).CanBeServedAboard()) {
        game.RepairFromCarrier(camp, index);
    }
}

void KVWCGameThread::PhaseAction()
{
    KVWCGame& game = Game();
    KVWCGameProgress& progress = game.GetProgress();
    const int camp = progress.actingCamp;
    game.GetAiMaps()->Update(camp);
    bool played = true;
    if (IsActive(camp)) {
        // A person who has delegated the turn is played by the computer, like a computer camp.
        if (game.IsHumanCamp(camp) && !game.IsTurnDelegated()) {
            // The phase is not changed when the wait ends without the person finishing, so the
            // action phase is not skipped.
            if (!game.WaitActionPhaseDone()) {
                return;
            }
        } else {
            game.thinkInterrupt = 0;
            Windows().PostRefresh(REFRESH_PHASE_STATE);
            // A turn broken off leaves the phase as it is, unless the game was decided in it.
            played = KVWCComputerTurn(camp, GetStopFlag()).Run() == 0;
        }
        // Interceptions belong to the end of a completed phase; a turn that was broken off or has
        // decided the game does not get them.
        if (played && !game.IsGameOver()) {
            game.RunEndOfPhaseInterceptions(camp);
        }
    }
    if (game.IsGameOver()) {
        FinishDecidedGame();
        return;
    }
    // A camp that is not active also gets here, and PhaseProduction then passes it on to the end
    // phase.
    if (played) {
        progress.phase = PHASE_PRODUCTION;
    }
}

void KVWCGameThread::PhaseProduction()
{
    KVWCGame& game = Game();
    KVWCWindowRequests& windows = Windows();
    KVWCGameProgress& progress = game.GetProgress();
    const int camp = progress.actingCamp;
    if (!game.IsProductionAllowed() || !IsActive(camp)) {
        progress.phase = PHASE_END;
        return;
    }
    game.GetAiMaps()->Update(camp);
    const KVWCCamp& record = game.GetCamp(camp);
    // A camp that has reached its limit of produced troops skips production, whether a person or
    // the computer plays it.
    if (game.GetRuleOption(RULE_PRODUCTION_LIMIT) != 0 &&
        record.troopsProduced >= record.productionLimit) {
        windows.PostRefresh(REFRESH_PHASE_END);
        progress.phase = PHASE_END;
        return;
    }
    bool byHand = game.IsHumanCamp(camp) && !game.IsTurnDelegated();
    // The action phase was left to the computer, so the person is asked about production. "Yes"
    // ends the delegation and production is done by hand. Any other answer skips production in
    // world mode and otherwise leaves it to the planner below.
    if (game.IsHumanCamp(camp) && game.IsTurnDelegated()) {
        zkCEvent& answer = game.PrepareReply();
        if (!game.PostAndWait(WMU_ASK_PRODUCTION, reinterpret_cast<WPARAM>(&answer), 0, answer) &&
            game.IsAbandoned()) {
            return;
        }
        if (answer.GetId() == IDYES) {
            game.SetTurnDelegated(false);
            byHand = true;
        } else if (game.IsWorldMode()) {
            windows.PostRefresh(REFRESH_PHASE_STATE);
            progress.phase = PHASE_END;
            return;
        }
    }
    if (byHand) {
        ShowPhaseNotice();
        // Until the person is done the phase stays the same, and the next step waits again.
        if (game.WaitProductionPhaseDone()) {
            windows.PostRefresh(REFRESH_PHASE_END);
            progress.phase = PHASE_END;
        }
        return;
    }
    game.thinkInterrupt = 0;
    windows.PostRefresh(REFRESH_PHASE_STATE);
    const int result = KVWCProductionPlanner(camp).Run();
    // For these two results the phase stays, so the planner runs again in the next step unless the
    // thread has been stopped.
    if (result == 1 || result == 2) {
        return;
    }
    progress.phase = PHASE_END;
}

void KVWCGameThread::PhaseEnd()
{
    KVWCGame& game = Game();
    KVWCGameProgress& progress = game.GetProgress();
    const int camp = progress.actingCamp;
    // Delegation lasts for one camp's turn only and must not pass to the next person.
    game.SetTurnDelegated(false);
    game.EndCampTurn(camp);
    Windows().StopMusic();
    if (game.IsGameOver()) {
        FinishDecidedGame();
        return;
    }
    // Looks only at the places after this camp, so each camp acts at most once in a turn; camps no
    // longer in play are passed over.
    for (int i = PositionIn(progress.turnOrder, camp) + 1; i < 8; ++i) {
        const int next = progress.turnOrder[i];
        if (!IsActive(next)) {
            continue;
        }
        progress.actingCamp = static_cast<uint16_t>(next);
        progress.phase = PHASE_START;
        // The view follows computer camps only when no person is left in play; otherwise it stays
        // with the person.
        if (game.IsHumanCamp(next) || !game.AnyPersonCampActive()) {
            progress.displayedCamp = static_cast<int8_t>(next);
        }
        return;
    }
    // Reached after the last camp in the order: the civilians act once at the end of each turn, if
    // they have troops.
    if (game.CountCampTroops(kCivilianCamp) > 0) {
        // False means their turn was broken off. The thread stops without going to NextTurn, so
        // the turn count stays as it is.
        if (!NeutralAction()) {
            if (game.IsGameOver()) {
                EndGame();
            }
            Stop();
            return;
        }
        game.EndCampTurn(kCivilianCamp);
        if (game.IsGameOver()) {
            FinishDecidedGame();
            return;
        }
    }
    NextTurn(camp);
}

void KVWCGameThread::FinishDecidedGame()
{
    // A decided game does not get to NextTurn, which otherwise completes the statistics, so this
    // must be done before the end is announced.
    Game().FillTurnStats();
    EndGame();
}

bool KVWCGameThread::NeutralAction()
{
    KVWCGame& game = Game();
    KVWCWindowRequests& windows = Windows();
    KVWCGameProgress& progress = game.GetProgress();
    windows.PostPlayMusic(kCivilianCamp + 1, true);
    // The first camp of a person that is friendly to the civilians lends its view and supply
    // connections for their turn. Without one the view stays unchanged.
    for (int camp = 0; camp < kCampCount; ++camp) {
        if (game.GetCamp(camp).participation != PARTICIPATION_NONE &&
            game.IsFriendlyCamp(camp, kCivilianCamp) && game.IsHumanCamp(camp)) {
            progress.displayedCamp = static_cast<int8_t>(camp);
            game.UpdateSupplyConnections(camp);
            break;
        }
    }
    progress.phase = PHASE_ACTION;
    progress.actingCamp = kCivilianCamp;
    game.GetRepaintGrid().SetAll();
    windows.PostMapUpdate(nullptr);
    windows.PostRefresh(REFRESH_PHASE_STATE);
    game.GetAiMaps()->Update(kCivilianCamp);
    const int result = KVWCComputerTurn(kCivilianCamp, GetStopFlag()).Run();
    bool played = true;
    if (result == 0) {
        progress.phase = PHASE_END;
    } else if (result >= 1 && result <= 4) {
        played = false;
    }
    windows.StopMusic();
    return played;
}

// ---- Turns -------------------------------------------------------------------------------------

void KVWCGameThread::PickFirstCamp()
{
    KVWCGame& game = Game();
    KVWCGameProgress& progress = game.GetProgress();
    int viewing = -1;
    int first = -1;
    // The first active camp in the order acts, while the map shows the first active person. If the
    // order begins with computer camp 3 and then person 0, camp 3 acts and camp 0 is shown. With
    // no active camp, actingCamp stays above 7 and PhaseStart ends the game.
    for (int i = 0; i < 8; ++i) {
        const int camp = progress.turnOrder[i];
        if (!IsActive(camp)) {
            continue;
        }
        if (first < 0) {
            first = camp;
        }
        if (viewing < 0 && game.IsHumanCamp(camp)) {
            viewing = camp;
        }
    }
    if (first >= 0) {
        progress.actingCamp = static_cast<uint16_t>(first);
        progress.displayedCamp = static_cast<int8_t>(viewing >= 0 ? viewing : first);
    }
    RecordTurnStats();
}

// Returns true when the game has ended at the turn limit. The last turn is played in full: with a
// limit of 30, turn 29 is followed by turn 30, and the end comes after that.
bool KVWCGameThread::NextTurn(int)
{
    KVWCGame& game = Game();
    KVWCGameProgress& progress = game.GetProgress();
    game.FillTurnStats();
    if (progress.turn < game.GetMapInfo().turnLimit) {
        ++progress.turn;
        progress.actingCamp = kNoCampYet;
        progress.phase = PHASE_START;
        // Copied before the shuffle, because ShuffleTurnOrder overwrites nextTurnOrder and reads
        // turnOrder to find out who acts last.
        std::copy(std::begin(progress.nextTurnOrder), std::end(progress.nextTurnOrder),
                  progress.turnOrder);
        ShuffleTurnOrder();
        return false;
    }
    game.DecideAtTurnLimit();
    ++progress.turn;
    EndGame();
    return true;
}

// Draws the order of the turn after the one about to begin. Without the random order rule it stays
// 0 to 7.
void KVWCGameThread::ShuffleTurnOrder()
{
    KVWCGame& game = Game();
    KVWCGameProgress& progress = game.GetProgress();
    uint8_t (&next)[8] = progress.nextTurnOrder;
    for (int i = 0; i < 8; ++i) {
        next[i] = static_cast<uint8_t>(i);
    }
    if (game.GetRuleOption(RULE_RANDOM_CAMP_ORDER) == 0) {
        return;
    }
    for (int i = 0; i < 8; ++i) {
        const int k = game.Random(0, 7);
        std::swap(next[i], next[k]);
    }
    if (game.GetRuleOption(RULE_SAME_CAMP_CONSECUTIVE) != 0) {
        return;
    }
    // Finds the last active camp of the coming turn. It should not open the turn after that, as it
    // would then act twice in a row.
    int last = 0;
    for (int i = 0; i < 8; ++i) {
        if (IsActive(progress.turnOrder[i])) {
            last = progress.turnOrder[i];
        }
    }
    // Only the first active camp matters. If it is the one that acts last before it, it changes
    // places with the next active camp: after a turn ending with 4, the order 4, 1, 6 becomes 1,
    // 4, 6. A camp playing alone finds no partner and stays.
    for (int p = 0; p < 8; ++p) {
        if (!IsActive(next[p])) {
            continue;
        }
        if (next[p] == last) {
            for (int q = p + 1; q < 8; ++q) {
                if (IsActive(next[q])) {
                    std::swap(next[p], next[q]);
                    break;
                }
            }
        }
        break;
    }
}

void KVWCGameThread::RecordTurnStats()
{
    KVWCGame& game = Game();
    // Starts at zero, so camps that are not active have zeros in the record.
    KVWCTurnStats record{};
    for (int camp = 0; camp < kCampCount; ++camp) {
        if (!IsActive(camp)) {
            continue;
        }
        record.values[camp][TURN_STAT_BUILDINGS] = game.CountCampBuildings(camp);
        record.values[camp][TURN_STAT_INCOME] = game.GetBuildingIncome(camp);
        record.values[camp][TURN_STAT_TROOPS] = game.CountCampTroops(camp);
        record.values[camp][TURN_STAT_TROOP_VALUE] = game.SumCampTroopMembers(camp);
    }
    game.AppendTurnStats(record);
}

// ---- The end of the game -------------------------------------------------------------------------

void KVWCGameThread::EndGame()
{
    KVWCGame& game = Game();
    // Clears an older request first, so that Run leaves its loop unless the campaign names a next
    // map below.
    game.nextMapRequest = KVWCGame::NextMapRequest{};
    int kind = 1;
    if (game.IsCampaignGame()) {
        const KVWCCampaignStep step = CurrentCampaignStep(game);
        kind = step.action;
        if (step.nextIndex >= 0) {
            const KVWCGameProgress& progress = game.GetProgress();
            game.nextMapRequest.index = step.nextIndex;
            game.nextMapRequest.clearFlag = progress.clearRequested;
            game.nextMapRequest.scenarioId = progress.clearScenarioId;
            game.nextMapRequest.mapNumber = progress.clearMapNumber;
            // Must happen while this map's troops still exist, since Run loads the next map
            // afterwards.
            game.CollectCarryOverTroops();
        }
    }
    // Outside a campaign a person's victory is enough; in a campaign the step must also have
    // action 1.
    if (game.PersonCampWon() && (!game.IsCampaignGame() || kind == 1)) {
        game.StoreClearResult();
    }
    zkCEvent& done = game.PrepareReply();
    game.SetPendingReplyEvent(&done);
    // The thread waits here until the end of the game has been dealt with, so the next map is not
    // loaded before that.
    if (!game.PostAndWait(WMU_GAME_END, 0, 0, done)) {
        game.SetPendingReplyEvent(nullptr);
    }
    Stop();
}

void KVWCGameThread::ShowPhaseNotice()
{
    KVWCGame& game = Game();
    const KVWCGameProgress& progress = game.GetProgress();
    const int phase = progress.phase;
    // The phase is compared with PHASE_PRODUCTION before it is used as an index, which keeps later
    // phases out of the array.
    if (!game.IsSimpleMode() || phase > PHASE_PRODUCTION || m_noticeShown[phase] != 0 ||
        !game.IsHumanCamp(progress.actingCamp) || !game.IsPhaseNoticeOn(phase)) {
        return;
    }
    // Set before the wait, so that a phase entered again, as production by hand can be, does not
    // repeat its notice.
    m_noticeShown[phase] = 1;
    zkCEvent& closed = game.PrepareReply();
    game.PostAndWait(WMU_SHOW_PHASE_NOTICE, reinterpret_cast<WPARAM>(&closed), 0, closed);
}
