/// @file
/// The game thread: turns from 1 to the map's turn limit, in each turn every active camp in the
/// turn order through its eight phases, then the civilians. It owns no game data; it changes the
/// game object directly and asks the windows for everything a person must see.
#pragma once

#include <atomic>
#include <cstdint>

#include "framework/thread.h"

/// The phases of a camp's turn, stored as 16 bits in the progress record and saved.
enum KVWCPhase : uint16_t {
    PHASE_START = 0,
    PHASE_MISSILE = 1,
    PHASE_INCOME = 2,
    PHASE_SUPPLY = 3,
    PHASE_FILL = 4,
    PHASE_ACTION = 5,
    PHASE_PRODUCTION = 6,
    PHASE_END = 7,
};

/// Current camp of the progress record before the first camp of a turn has started.
inline constexpr int kNoCampYet = 9;
/// The civilians' camp (owner code 8).
inline constexpr int kCivilianCamp = 8;

/// The market rate that the income phase works out under the market-price rule: from the camp's
/// spending since the last income phase, its income and its present rate, within 70-200.
int NextMarketRate(uint32_t spending, int income, int rate);

class KVWCGameThread : public zkCThread {
public:
    KVWCGameThread() = default;

    /// One pass of the phase loop: a new game's first turn is prepared (turn 0), else the handler
    /// of the stored phase runs.
    void RunStep();

    // The phase handlers; each sets the next phase unless it was broken off.
    void PhaseStart();
    void PhaseMissile();
    void PhaseIncome();
    void PhaseSupply();
    void PhaseFill();
    void PhaseAction();
    void PhaseProduction();
    void PhaseEnd();

    /// The first active camp in the turn order becomes the current camp, the first active
    /// person's camp (else the first active camp) the viewing camp; then a statistics record.
    void PickFirstCamp();
    /// The next turn, or the end of the game at the turn limit (true).
    bool NextTurn(int previousCamp);
    /// Prepares the next turn's order: 0-7, shuffled under the random camp order rule, and
    /// without the last camp of this turn first unless the rule allows it.
    void ShuffleTurnOrder();
    /// The civilians' turn; false when it was broken off.
    bool NeutralAction();
    /// Building service for troop @p index of @p camp and its cargo.
    void FillTroop(int camp, int index);
    /// Repair of a carried troop from its carrier.
    void ReloadCarried(int camp, int index);
    /// Appends a statistics record for the turn.
    void RecordTurnStats();
    /// The game is decided or over: chooses the next campaign map, shows the end-of-game screens
    /// and stops the loop.
    void EndGame();
    /// The notice of the current phase (simple mode, a person's camp), at most once per phase.
    void ShowPhaseNotice();
    /// No phase notice has been shown in this camp turn.
    void ClearState();

    /// Ends the loop for good: unlike the stop flag, nothing clears it, so a next campaign map
    /// that loads at that moment does not start again.
    void Abandon();
    bool IsAbandoned() const { return m_abandoned; }
    /// The stop flag the computer player watches.
    const std::atomic<bool>* GetStopFlag() const { return StopFlag(); }

protected:
    void Run() override;

private:
    /// The start of a map: the windows reset, a loaded game's music, the carry-over deployment.
    /// False when no phase is to run.
    bool StartMap();
    /// Turn 0: the first turn of a new game is prepared.
    void StartNewGame();
    /// Ends the phase loop.
    void Stop() { RequestStop(); }
    /// The game was decided: statistics and the end of the game.
    void FinishDecidedGame();
    /// Production counters of @p camp's troops count down; completed troops take their place.
    void CompleteProduction(int camp);

    uint8_t m_noticeShown[7] = {}; ///< per phase: its notice was shown in this camp turn
    std::atomic<bool> m_abandoned{false};
};
