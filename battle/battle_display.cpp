/// @file
/// The battle windows.
#include "battle/battle_display.h"

#include "battle/battle_side.h"

bool RealFightStart(const KVWCBattleSide*, int)
{
    return false;
}

void RunBattlePanelDialog(HWND, const KVWCBattleSide*)
{
}

void RunRealFightEasyDialog(HWND)
{
}
