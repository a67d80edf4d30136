/// @file
/// The think engine: the scripted computer player of one camp for one action phase. It orders
/// the camp's troops, walks the think script row by row and runs each row's action codes for
/// every troop the row's selector picks, paces itself for the windows and ends by throwing a
/// KVWCThinkProcActionExp when it must stop.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

struct KVWCThinkScriptRow;

/// Far-building flags of the engine's camp: A, a building beyond 8 from the capital (or out of
/// reach) that takes naval units; B the same for fixed-wing units.
extern uint8_t g_thinkFarBuildingA;
extern uint8_t g_thinkFarBuildingB;
/// Set when the person clicked the left button during the turn; the think window reads it.
extern uint8_t g_thinkClickSeen;

class KVWCThinkEngine {
public:
    KVWCThinkEngine(int camp, int kind, const std::atomic<bool>* stopFlag);

    /// Plays the phase; leaves by returning or by a thrown KVWCThinkProcActionExp.
    void Run();
    /// Throws when the turn must end: the windows' answer to a pause, a person's camp out of
    /// automatic mode (4), a camp out of the game (0), the game thread stopping (3).
    void CheckAbort();
    /// The actions created so far.
    int GetActionCount() const { return m_actions; }
    /// The camp's troops that may act, in the order the rows take them: low weapon kinds first,
    /// within a kind the strongest first, the later troop first among equals.
    std::vector<int> OrderTroops() const;
    /// Whether troop @p troop of the camp is one the row selector @p selector picks.
    bool Matches(int selector, int troop) const;

private:
    /// Runs the row's codes for one troop with its three fresh searches.
    void RunRow(const KVWCThinkScriptRow& row, int troop);
    void WorkOffDeferred();
    /// After a non-empty slot that did not finish the troop.
    void Pace();

    int m_camp;
    int m_kind;
    const KVWCThinkScriptRow* m_script;
    int m_rows;
    const std::atomic<bool>* m_stopFlag;
    int m_sleepInterval;
    int m_sleepTime;
    int m_actionCounter = 0; ///< actions since the last pause
    int m_actions = 0;
};

/// Whether building @p buildingPlusOne - 1 may be taken as a target by @p camp: no building, an
/// unowned one (outside a pact partner's territory when @p strict), or an enemy's; a pact
/// partner's only when not @p strict.
bool IsBuildingTargetable(int buildingPlusOne, int camp, bool strict);
