/// @file
/// The user's preferences of ini section "Environment" that the game-state object reads once at
/// set-up and writes back at teardown.
#pragma once

#include <cstdint>

/// The map view switches of the game-state object; SupplyLine is one of the settings.
struct KVWCMapView {
    uint8_t background = 0; ///< background picture shown
    uint8_t overlay = 0;    ///< cell overlay shown
    uint8_t supplyLine = 0; ///< supply lines drawn (setting "SupplyLine")
    uint8_t sideMarks = 0;  ///< side marks shown
    uint8_t fifth = 0;      ///< the further display switch
};

/// Settings held in the game-state object. Flags are bytes (1 = on).
struct KVWCSettings {
    uint8_t showFight = 1;            ///< battle display for fights
    uint8_t fightOnReal = 1;          ///< animated battle scene rather than the simple window
    uint8_t fightOfAll = 1;           ///< battle display also between computer camps
    uint8_t mapOnTroopNum = 1;        ///< unit counts drawn on the map's troops
    uint8_t mapOnBombAnim = 1;        ///< bombing and explosion animations on the map
    uint8_t mapOnLabel = 1;           ///< map labels drawn
    uint8_t mapOnLabelSize = 0;       ///< map labels in the large size
    uint8_t playBgm = 1;              ///< background music
    uint8_t playSe = 1;               ///< sound effects
    uint8_t playChime = 1;            ///< chime at the start of a camp's phase
    uint8_t showIncome = 1;           ///< income notice in the income phase
    uint8_t showTurnEnd = 1;          ///< notice at the end of a turn
    uint8_t troopCommandFix = 0;      ///< switch of the troop command window
    uint8_t mapOnWinLabel = 1;        ///< victory-condition labels drawn
    uint8_t mapOnWinLabelSize = 0;    ///< victory-condition labels in the large size
    int32_t troopMoveAnim = 0;        ///< movement animation setting
    int32_t waveVolume = 0;           ///< music volume
    int32_t seVolume = 0;             ///< sound-effect volume
    uint8_t autoSave = 0;             ///< automatic saving (environment dialog only)
    uint8_t autoSaveCountry = 0;      ///< automatic saving per camp (environment dialog only)
    uint8_t mailVsHistory = 1;        ///< switch of the map settings dialog
    uint8_t stageNight = 1;           ///< darken the map in night turns
    uint8_t networkLog = 0;           ///< kept and written back
    uint8_t networkChatBepp = 1;      ///< kept and written back
    uint8_t hel = 0;                  ///< display switch handed to the map window's panel
    int32_t networkCutSecond = 60;    ///< kept and written back
    int32_t historyOption = -1;       ///< option value of the history window
    int32_t troopListOption = -1;     ///< option value of the troop list window
    int32_t landListOption = -1;      ///< option value of the terrain list window
    uint8_t writeHistory = 0;         ///< write the companion history file when saving
    uint8_t showUnitIcon = 1;         ///< units drawn with picture icons; off in simple mode
    uint8_t selArms = 0;              ///< ask for the weapon choice before an attack
    uint8_t selArmsKind = 3;          ///< kept and written back (the low byte of the value)
    uint8_t playMoneyAlarm = 0;       ///< sound the money alarm
    int32_t moneyAlarm = 0;           ///< funds threshold of the money alarm
    uint8_t askIntercept = 0;         ///< ask the person before an interception
    uint8_t showBuildDialog = 1;      ///< construction dialog for building commands
    uint8_t showSwerve = 1;           ///< evasion display in combat
    uint8_t movingFight = 1;          ///< show fights during movement
    uint8_t levelEffect = 1;          ///< strength-change effect on level changes
    uint8_t fixedInfoPanel = 1;       ///< information panel docked beside the map
    uint8_t leftInfoPanel = 1;        ///< docked on the left side
    uint8_t showQuickTroop = 1;       ///< quick information shows troops
    uint8_t showQuickLand = 1;        ///< quick information shows terrain
    uint8_t showQuickLabelBitmap = 1; ///< quick information shows label pictures
    int32_t showTimeQuickInfo = 50;   ///< delay before the quick information shows
    uint8_t askSupply = 0;            ///< show the supply report to the person
};

/// Reads every setting in table order; in simple mode ShowUnitIcon and SupplyLine are not read
/// and are set to 0.
void ReadEnvironmentSettings(KVWCSettings& settings, KVWCMapView& mapView, bool simpleMode);
/// Writes every setting back in the same order; in simple mode ShowUnitIcon and SupplyLine are
/// skipped so that the values stored for normal mode survive.
void WriteEnvironmentSettings(const KVWCSettings& settings, const KVWCMapView& mapView,
                              bool simpleMode);
/// The number of keys the two operations read and write.
int GetEnvironmentSettingCount();
/// The key of setting @p index in table order.
const char* GetEnvironmentSettingKey(int index);

/// Phases whose start notice can be switched off, in the order of their keys.
enum KVWCNoticePhase : int {
    NOTICE_START = 0,
    NOTICE_MISSILE = 1,
    NOTICE_INCOME = 2,
    NOTICE_SUPPLY = 3,
    NOTICE_FILL = 4,
    NOTICE_ACTION = 5,
    NOTICE_PRODUCT = 6,
};

/// The notice key of @p phase ("FaseStart" ... "FaseProduct"), or null outside 0-6.
const char* GetPhaseNoticeKey(int phase);

/// Ini section of the settings.
inline constexpr const char kEnvironmentSection[] = "Environment";
