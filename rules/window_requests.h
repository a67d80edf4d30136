/// @file
/// What the game thread asks of the windows: messages posted to the main window and the map
/// window, the refreshes, the sounds and the modal windows it shows. This base answers as a
/// program without those windows would (posting to the main window only); the program's windows
/// install requests that answer with them, and headless tests install requests of their own that
/// answer at once (or later, from another thread, or never).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

class zkCEvent;
struct KVWCBattleSide;
struct KVWCBuilding;
struct KVWCEngagement;
struct KVWCFillRequest;
struct KVWCLevelChange;
struct KVWCSupplyCalc;

/// The refreshes the rules ask for; each reaches one window (or a few) when it exists and is
/// never waited for.
enum KVWCRefresh : int {
    REFRESH_PHASE_STATE,    ///< a phase or turn changed: tool window, info panel, history, troops
    REFRESH_PHASE_END,      ///< a production phase ended: four child windows
    REFRESH_VIEW_CAMP,      ///< value: the camp whose view is shown, -1 none
    REFRESH_TOOL_WINDOW,    ///< the tool window (a new map)
    REFRESH_COUNTRY_INFO,   ///< the camp information window
    REFRESH_CONDITION_INFO, ///< the situation window
    REFRESH_SENKA_INFO,     ///< the battle results window
    REFRESH_HISTORY,        ///< the history window
    REFRESH_TROOP_LIST,     ///< the troop list; value: the change code
    REFRESH_INFO_PANEL,     ///< the information panel; value: (index << 16) | owner to show
    REFRESH_INFO_PANEL_CELL,     ///< the information panel's hex
    REFRESH_INFO_PANEL_FACILITY, ///< the information panel's facility section
    REFRESH_MARKED_TROOPS,  ///< the troop command window: the marked troops changed
    REFRESH_UI_WAIT_NOTICE, ///< the tool window: an answer of the windows is awaited or has come
};

/// The map animations of fights and constructions.
enum KVWCMapAnimation : int {
    MAP_ANIMATION_FIRE,        ///< a shot from the first hex to the second
    MAP_ANIMATION_HIT,         ///< a hit on the hex
    MAP_ANIMATION_DESTRUCTION, ///< a troop or building destroyed on the hex (with sound 13)
};

/// The notices of the rules' effects on the map.
enum KVWCMapNotice : int {
    NOTICE_BUILDING,     ///< a building damaged, destroyed, repaired or reinforced
    NOTICE_CONSTRUCTION, ///< a pillbox or temporary bridge repaired or reinforced
    NOTICE_TROOP,        ///< a construction or road destroyed by a troop
    NOTICE_OCCUPATION,   ///< a building captured or damaged by a capture
};

/// What a map notice shows of the change at its hex.
struct KVWCMapNoticeChange {
    /// Building notices (NOTICE_BUILDING, NOTICE_OCCUPATION): the building as it was before; the
    /// live record at the hex is the state after.
    const KVWCBuilding* before = nullptr;
    /// Construction notices (NOTICE_TROOP, NOTICE_CONSTRUCTION): 10 a temporary bridge, 0 a
    /// pillbox, with its durability before and after.
    int objectKind = 0;
    int valueBefore = 0;
    int valueAfter = 0;
    bool repair = false;    ///< the change was a repair
    bool reinforce = false; ///< the change was a reinforcement (neither: a destruction)
};

class KVWCWindowRequests {
public:
    virtual ~KVWCWindowRequests() = default;

    /// Posts to the main window; false when there is none.
    virtual bool PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam);
    /// Posts to the map window; false when there is none (the map view is not open).
    virtual bool PostToMapWindow(UINT message, WPARAM wParam, LPARAM lParam);
    /// Asks the map window to redraw its dirty hexes and set @p done afterwards; without a map
    /// window @p done is set at once.
    void PostMapUpdate(zkCEvent* done);
    /// Stops the music and asks the map window to reset its view for a new map (it then calls
    /// KVWCGame::SignalMapReset) and the tool window to refresh. False when there is no map
    /// window, so that nobody will answer.
    bool ResetForMap();
    /// Posts one refresh; nothing while its window does not exist.
    virtual void PostRefresh(KVWCRefresh what, int value = 0);

    /// Whether the main window is visible and not minimised (the reports, the battle display
    /// and the end-of-game dialogs are shown only then).
    virtual bool IsMainWindowShown();
    /// Music slot @p slot (camp + 1, 9 the civilians, 14 campaign), looped when @p loop.
    virtual void PostPlayMusic(int slot, bool loop);
    virtual void StopMusic();
    /// Sound slot 16 once.
    virtual void PlayChime();
    /// Whether sound slot @p slot still sounds.
    virtual bool IsSoundPlaying(int slot);

    /// The timed event popup of @p kind with its entries ((index << 16) | owner of the troops);
    /// modal: returns when it has closed. Nothing while the popup window does not exist.
    virtual void ShowEventPopup(int kind, const std::vector<int32_t>& entries);
    /// The scenario event dialog of event @p index; modal. Nothing while it does not exist.
    virtual void ShowScenarioEvent(int index);
    /// The modal end-of-game dialog of @p camp with picture @p kind (0 capitals lost, 1 troops
    /// lost, 2 victory, 3 surrender, 5 civilian goal failed). Nothing while it does not exist.
    virtual void ShowGameEndDialog(int camp, int kind);
    /// The modal notice naming the camps the player joins (change-field mode).
    virtual void ShowGameStartNotice();
    /// The briefing of the map just set up (the map settings overview when it has no briefing
    /// text); modal. Nothing while the main window does not exist.
    virtual void ShowMapBriefing();

    /// Runs @p work on the user-interface thread and returns when it is done: directly when
    /// called there (or when no main window exists), else by asking the main window and waiting.
    /// An abandoned game ends the wait; work that has not started by then never runs, so it may
    /// refer to the caller's stack.
    virtual void RunOnUiThread(const std::function<void()>& work);

    // Fights and the effects of commands (rules/combat.cpp, rules/troop_action.cpp).
    /// The weapon choice of the battle display for the engagement in @p mode (1 interception,
    /// 2 attack, 3 the defender's counter fire); the slots chosen are written into it. True when
    /// the fight goes ahead; true without the window.
    virtual bool SelectAttackArms(KVWCEngagement& engagement, int mode);
    /// The animated battle scene of @p sides, posted to the main window with the sound flag; its
    /// end (or its failure to start) calls KVWCGame::SignalRealFightDone. False when it was not
    /// posted, so that nobody will.
    virtual bool PostRealFight(const KVWCBattleSide* sides, int sound);
    /// The modal battle window of @p sides (the simplified one when @p animated is false).
    virtual void RunBattleWindow(const KVWCBattleSide* sides, bool animated);
    /// Plays a map animation at (@p column, @p row), towards (@p toColumn, @p toRow) for fire.
    virtual void AnimateOnMap(KVWCMapAnimation kind, int column, int row, int toColumn, int toRow);
    /// The notice of @p kind about the hex showing @p change; modal.
    virtual void ShowMapNotice(KVWCMapNotice kind, int column, int row,
                               const KVWCMapNoticeChange& change);

    // ---- Reports of the phase services (rules/phase_services.cpp) ---------------------------
    /// The supply report of @p calc for a person's camp, in which the person may clear chosen
    /// items; returns when it has closed. Until the report window exists everything is kept.
    virtual void AskSupply(KVWCSupplyCalc& calc);
    /// The fill report of @p request, whose accept bytes the person may clear; returns when it
    /// has closed. Until the report window exists both are accepted.
    virtual void AskFill(KVWCFillRequest& request);
    /// The map shows a troop's change of experience rank; with @p wait it returns when the
    /// effect has been drawn. Nothing while the map window cannot show it.
    virtual void ShowLevelChange(const KVWCLevelChange& change, bool wait);

    // ---- Moves (rules/order_execution.cpp) ---------------------------------------------------
    /// The map window draws the hex at once; false when there is no map window to draw it.
    virtual bool RedrawHexNow(int column, int row);
    /// Sound slot @p slot starts once (nothing while sound effects do not exist).
    virtual void PlaySound(int slot);
};

/// The program's own requests, used while the game has none installed: those set by
/// SetProgramWindowRequests, else the base above.
KVWCWindowRequests& ProgramWindowRequests();
/// Makes @p requests (which must live as long as the program) the program's own.
void SetProgramWindowRequests(KVWCWindowRequests& requests);

/// The main window's handler of WMU_RUN_ON_UI_THREAD: runs the request's work and sets its event.
void HandleRunOnUiThread(WPARAM wParam);
