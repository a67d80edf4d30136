/// @file
/// The computer player's turn: one camp's action phase (or the civilians' turn) played on the
/// game thread.
#pragma once

#include <atomic>

class KVWCComputerTurn {
public:
    /// The turn of @p camp (0-7, 8 the civilians); @p stopFlag is the game thread's stop flag.
    KVWCComputerTurn(int camp, const std::atomic<bool>* stopFlag);

    /// Plays the turn: 0 when it was played out, else why it was broken off (2 the game was
    /// decided, 3 the game thread is stopping).
    int Run();

private:
    int m_camp;
    const std::atomic<bool>* m_stopFlag;
};
