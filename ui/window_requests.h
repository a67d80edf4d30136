/// @file
/// The program's answers to the game thread's window requests: the main window, the map window
/// and the dialogs they open.
#pragma once

#include "rules/window_requests.h"

/// To the main window: refresh wParam (KVWCRefresh) with lParam as its value for the
/// information windows, carried out on the user-interface thread, which knows which exist.
inline constexpr UINT WMU_POST_REFRESH = WM_APP + 2;

class KVWCProgramWindowRequests final : public KVWCWindowRequests {
public:
    bool PostToMapWindow(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostRefresh(KVWCRefresh what, int value) override;
    void PostPlayMusic(int slot, bool loop) override;
    void StopMusic() override;
    void PlayChime() override;
    bool IsSoundPlaying(int slot) override;
    void ShowEventPopup(int kind, const std::vector<int32_t>& entries) override;
    void ShowScenarioEvent(int index) override;
    void ShowGameEndDialog(int camp, int kind) override;
    void ShowGameStartNotice() override;
    void ShowMapBriefing() override;
    bool SelectAttackArms(KVWCEngagement& engagement, int mode) override;
    void RunBattleWindow(const KVWCBattleSide* sides, bool animated) override;
    void AnimateOnMap(KVWCMapAnimation kind, int column, int row, int toColumn,
                      int toRow) override;
    void ShowMapNotice(KVWCMapNotice kind, int column, int row,
                       const KVWCMapNoticeChange& change) override;
    void AskSupply(KVWCSupplyCalc& calc) override;
    void AskFill(KVWCFillRequest& request) override;
    void ShowLevelChange(const KVWCLevelChange& change, bool wait) override;
    bool RedrawHexNow(int column, int row) override;
    void PlaySound(int slot) override;
};

/// Makes the program's answers the game's default requests (the main and map windows call it
/// when they are made; once is enough).
void UseProgramWindowRequests();
