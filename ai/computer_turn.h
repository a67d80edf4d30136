/// @file
/// The computer player's turn: one camp's action phase (or the civilians' turn) played on the
/// game thread. It opens the windows' progress display, chooses the camp it treats as its main
/// enemy, gives three troops the standing order to keep near the capital, runs the think engine
/// and closes the display again.
#pragma once

#include <atomic>
#include <string>

class KVWCComputerTurn {
public:
    /// Prepares the turn of @p camp (0-7, 8 the civilians) and waits until the windows show its
    /// progress; @p stopFlag is the game thread's stop flag.
    KVWCComputerTurn(int camp, const std::atomic<bool>* stopFlag);

    /// Plays the turn: 0 when it was played out (or the camp left the game), else the abort code
    /// that ended it (2 the game was decided, 3 the game thread is stopping, 4 a person's camp left
    /// automatic mode, other values the windows' answer to a pause).
    int Run();

    /// Writes the camp's target-camp word: a drawn enemy whose capital is near, else the nearest
    /// by buildings, else by hex distance; -1 when there is none.
    void ChooseTargetCamp();
    /// Gives up to three troops (a tank, a gun and an anti-aircraft troop) the standing order to
    /// keep near the capital.
    void AssignStandingOrders();
    /// The developer's consistency report of the troops, stacks, carriers and buildings: shown
    /// in a message box when it is not empty (developer mode only).
    void CheckGhostTroops();

private:
    /// The turn's work: target camp, capital routes, supply, standing orders, the engine.
    void Play();

    int m_camp;
    int m_kind;
    const std::atomic<bool>* m_stopFlag;
    bool m_abandoned = false; ///< the game was abandoned while the turn waited for the windows
};

/// The lines of the consistency report of every camp taking part; empty when all is well.
std::string CollectGhostTroopReport();
