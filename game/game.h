/// @file
/// The game-state object: everything about the running game program's world, from the master
/// tables to the hand-over state between the game thread and the windows. One instance, owned by
/// the application object and reached as g_game.
#pragma once

#include <cstdint>
#include <memory>

#include "data/master_data.h"
#include "framework/app.h"
#include "game/settings.h"
#include "game/shared_art.h"

class zkCEvent;
class zkCThread;
class KVWCAiMaps;

/// The master data (terrain, armaments, weapons, production types, rule and ratio presets,
/// anthems) and the current rule block come from KVWCMasterData; set-up step 13 loads them.
class KVWCGame : public zkCMainObject, public KVWCMasterData {
public:
    /// Builds the embedded tables; allocates nothing else.
    KVWCGame();
    /// Releases everything and writes the settings back to section "Environment".
    ~KVWCGame() override;
    KVWCGame(const KVWCGame&) = delete;
    KVWCGame& operator=(const KVWCGame&) = delete;

    /// The set-up, in its fixed order. Throws the loaders' zkCError objects; the caller reports
    /// the error and ends the start.
    void Initialize();

    /// Asks for the program to start again after the message loop (the switch between normal and
    /// simple mode); the teardown then writes SimpleMode as the other mode.
    static void RequestRestart();
    /// Whether a restart was asked for; the run routine reads it after the game object is gone.
    static bool IsRestartRequested();

    /// Ends every wait between the game thread and the windows. Returns the thread's finished
    /// flag, or 1 without a thread.
    uint8_t AbortWaits();
    /// True when there is no game thread or it has finished.
    bool IsGameThreadFinished() const;
    /// Pixel width of the docked information panel.
    static int GetInfoPanelWidth() { return 216; }
    /// Whether the person may give input now.
    bool IsInputAllowed() const;
    /// Whether it is the person's turn to act.
    bool IsUserTurn() const;
    /// Reads the notice key of @p phase (0-6) now, default on.
    bool IsPhaseNoticeOn(int phase) const;

    bool IsSimpleMode() const { return m_simpleMode == 1; }
    bool IsWorldMode() const { return m_worldMode == 1; }
    bool IsGameInProgress() const { return m_running == 1; }
    KVWCAiMaps* GetAiMaps() const { return m_aiMaps.get(); }

    /// The preferences of section "Environment", read at set-up; the environment dialog edits them.
    KVWCSettings settings;
    /// The five map view switches.
    KVWCMapView mapView;
    /// Hex size of the map view: 0, 1 or 2 for 16, 32 or 48 pixels.
    int32_t zoomLevel = 1;
    /// Height-layer masks of the map display; the first selects the layers whose sight counts for
    /// the fog.
    uint8_t layerMasks[2] = {0xff, 0xff};
    /// The two 3-bit masks of the map display.
    uint8_t displayMasks[2] = {7, 7};
    /// 1 while no dialog holds the environment; the arms-change and environment dialogs take it
    /// over while they are open.
    uint8_t dialogByte = 1;

    // Fonts and shared bitmaps (set-up steps 12 and 16).
    /// Font @p index (KVWCFontIndex) of the face "ＭＳ ゴシック".
    HFONT GetFont(int index) const { return m_art.GetFont(index); }
    /// Shared bitmap @p index (KVWCSharedBitmap), or null when it is not loaded.
    zkCBitmap* GetSharedBitmap(int index) const { return m_art.GetBitmap(index); }

private:
    // Set-up steps, in the order Initialize runs them.
    void ReadModeSetting();
    void CreateWindowLink();
    void ClearPerGameState();
    /// Step 13: the master data loaders in their order.
    void LoadMasterData();
    void ReadSettings();
    void ResetDisplay();
    /// Clears the game-in-progress flag and the phase and user-interface waits.
    void ClearHandOverState();

    uint8_t m_simpleMode = 0; ///< 1 = simple mode
    uint8_t m_worldMode = 0;  ///< 1 = change-field (world) mode

    /// Three 32-bit values; a window stores its handle in the first.
    std::unique_ptr<uint32_t[]> m_windowLink;
    std::unique_ptr<KVWCAiMaps> m_aiMaps;

    // Hand-over state between the game thread and the windows.
    zkCEvent* m_actionPhaseEvent = nullptr;     ///< the person's action phase
    zkCEvent* m_productionPhaseEvent = nullptr; ///< the person's production phase
    zkCEvent* m_uiWaitEvent = nullptr;          ///< a computer player's request to the windows
    zkCEvent* m_carryOverEvent = nullptr;       ///< carry-over troop deployment
    zkCThread* m_gameThread = nullptr;          ///< the running game thread, or null
    uint8_t m_running = 0;                      ///< 1 from game start to game clear
    uint8_t m_phaseWaits[4] = {};               ///< [0] the game thread waits for a person's phase
    int32_t m_phaseWaitValue = 0;               ///< value of the phase hand-over
    uint8_t m_uiWaits[3] = {};                  ///< [0] a request to the windows is outstanding
    uint8_t m_commandRunning = 0;               ///< an order is being carried out
    uint8_t m_targetMarks = 0;                  ///< targets are being marked for a command
    uint8_t m_dialogPause = 0;                  ///< input paused while a dialog runs

    /// The 11 fonts and the shared bitmaps.
    KVWCSharedArt m_art;

    /// Set once the settings were read, so that a set-up that failed earlier never overwrites
    /// the stored settings with values that were not read.
    bool m_settingsLoaded = false;
};

/// The running game program's game-state object, held by g_app: g_game->Initialize().
struct KVWCGameRef {
    KVWCGame* get() const { return static_cast<KVWCGame*>(g_app.GetMainObject()); }
    KVWCGame* operator->() const { return get(); }
    KVWCGame& operator*() const { return *get(); }
    operator KVWCGame*() const { return get(); }
};
inline constexpr KVWCGameRef g_game{};
