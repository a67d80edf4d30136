/// @file
/// Map window: the troop commands picked in the command window, their confirmations and the
/// orders handed to the game.
#include "game/game.h"
#include "ui/map_window.h"

void KVWCMapWindow::CloseCommandWindow()
{
    m_commandWindow = nullptr;
}

void KVWCMapWindow::IssueMoveOrder()
{
}

void KVWCMapWindow::RunTroopCommand(int)
{
}
