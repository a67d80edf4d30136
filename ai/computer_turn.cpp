/// @file
/// The computer turn. For now the computer's troops stand where they are: the turn only watches
/// for the reasons to break it off.
#include "ai/computer_turn.h"

#include "game/game.h"

KVWCComputerTurn::KVWCComputerTurn(int camp, const std::atomic<bool>* stopFlag)
    : m_camp(camp), m_stopFlag(stopFlag)
{
}

int KVWCComputerTurn::Run()
{
    if (m_stopFlag != nullptr && *m_stopFlag) {
        return 3;
    }
    if (g_game->GetProgress().resultByte != 0) {
        return 2;
    }
    return 0;
}
