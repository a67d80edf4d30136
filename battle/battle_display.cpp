/// @file
/// The battle windows.
#include "battle/battle_display.h"

#include "battle/battle_side.h"
#include "battle/battle_wait_dialog.h"
#include "battle/real_fight_easy_dialog.h"
#include "game/game.h"
#include "framework/window.h"

void RunBattlePanelDialog(HWND parent, const KVWCBattleSide sides[2], int sound)
{
    KVWCBattleWaitDialog wait(zkCWindow::FromHandle(parent), sides, sound);
    wait.DoModal();
    // HasStarted is asked only after the modal loop has ended; a scene that did start is not
    // followed by the simplified window.
    if (!wait.HasStarted()) {
        RunRealFightEasyDialog(parent, sides);
    }
}

void RunRealFightEasyDialog(HWND parent, const KVWCBattleSide sides[2])
{
    KVWCGame* game = g_game;
    if (game == nullptr) {
        return;
    }
    // Only the critical flags come from the records; the dialog takes everything else from the
    // game's engagement.
    const bool critical[2] = {sides[0].critical != 0, sides[1].critical != 0};
    KVWCRealFightEasyDialog dialog(zkCWindow::FromHandle(parent), game->GetEngagement(), critical);
    dialog.DoModal();
}
