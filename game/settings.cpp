/// @file
/// Environment settings: one table drives reading and writing.
#include "game/settings.h"

#include <cstddef>

#include "framework/ini.h"

namespace {

// Moves the environment preferences between the ini file and two structs by walking one table, so
// a single row defines how a value is read, written and counted. Each row carries a function that
// returns the address of its field, and its Kind tells both loops how wide that field is and how
// to convert it. Simple mode bypasses the rows flagged for it. The phase notice keys stand apart:
// they are looked up by number, and neither loop touches them.
enum class Kind : uint8_t { Bool, Int, ByteInt };

/// One setting: its key, how it is stored, its default, and where it lives.
struct Setting {
    const char* key;
    Kind kind;
    int32_t defaultValue;
    // Returns an untyped address, so the compiler cannot check the kind against the member: Bool
    // and ByteInt need a one-byte field, Int a four-byte one. Int on a uint8_t member would
    // overwrite the bytes behind it.
    void* (*field)(KVWCSettings&, KVWCMapView&);
    bool skippedInSimpleMode;
};

// Covers the usual row: a member of KVWCSettings that simple mode treats like normal mode. The two
// rows flagged true are spelled out by hand. The lambda captures nothing, which lets it convert to
// the plain function pointer.
#define WG_SETTING(key, kind, def, member)                                                         \
    {                                                                                              \
        key, Kind::kind, def, [](KVWCSettings& s, KVWCMapView&) -> void* { return &s.member; },    \
            false                                                                                  \
    }

// Row order is also the index of GetEnvironmentSettingKey, so inserting a row renumbers the keys
// after it. The defaults here are the ones handed to the ini read, independent of the member
// initialisers in the struct; changing a default means changing both.
const Setting kSettings[] = {
    WG_SETTING("ShowFight", Bool, 1, showFight),
    WG_SETTING("FightOnReal", Bool, 1, fightOnReal),
    WG_SETTING("FightOfAll", Bool, 1, fightOfAll),
    WG_SETTING("MapOnTroopNum", Bool, 1, mapOnTroopNum),
    WG_SETTING("MapOnBombAnim", Bool, 1, mapOnBombAnim),
    WG_SETTING("MapOnLabel", Bool, 1, mapOnLabel),
    WG_SETTING("MapOnLabelSize", Bool, 0, mapOnLabelSize),
    WG_SETTING("PlayBGM", Bool, 1, playBgm),
    WG_SETTING("PlaySE", Bool, 1, playSe),
    WG_SETTING("PlayChime", Bool, 1, playChime),
    WG_SETTING("ShowIncome", Bool, 1, showIncome),
    WG_SETTING("ShowTurnEnd", Bool, 1, showTurnEnd),
    WG_SETTING("TroopCommandFix", Bool, 0, troopCommandFix),
    WG_SETTING("MapOnWinLabel", Bool, 1, mapOnWinLabel),
    WG_SETTING("MapOnWinLabelSize", Bool, 0, mapOnWinLabelSize),
    WG_SETTING("TroopMoveAnim", Int, 0, troopMoveAnim),
    WG_SETTING("WaveVolume", Int, 0, waveVolume),
    WG_SETTING("SeVolume", Int, 0, seVolume),
    WG_SETTING("AutoSave", Bool, 0, autoSave),
    WG_SETTING("AutoSaveCountry", Bool, 0, autoSaveCountry),
    WG_SETTING("MailVsHistory", Bool, 1, mailVsHistory),
    WG_SETTING("StageNight", Bool, 1, stageNight),
    WG_SETTING("NetworkLog", Bool, 0, networkLog),
    WG_SETTING("NetworkChatBepp", Bool, 1, networkChatBepp),
    WG_SETTING("HEL", Bool, 0, hel),
    WG_SETTING("NetworkCutSecond", Int, 60, networkCutSecond),
    WG_SETTING("HistoryOption", Int, -1, historyOption),
    WG_SETTING("TroopListOption", Int, -1, troopListOption),
    WG_SETTING("LandListOption", Int, -1, landListOption),
    WG_SETTING("WriteHistory", Bool, 0, writeHistory),
    {"ShowUnitIcon", Kind::Bool, 1,
     [](KVWCSettings& s, KVWCMapView&) -> void* { return &s.showUnitIcon; }, true},
    WG_SETTING("SelArms", Bool, 0, selArms),
    WG_SETTING("SelArmsKind", ByteInt, 3, selArmsKind),
    WG_SETTING("PlayMoneyAlarm", Bool, 0, playMoneyAlarm),
    WG_SETTING("MoneyAlarm", Int, 0, moneyAlarm),
    WG_SETTING("AskIntercept", Bool, 0, askIntercept),
    WG_SETTING("ShowBuildDialog", Bool, 1, showBuildDialog),
    WG_SETTING("ShowSwerve", Bool, 1, showSwerve),
    WG_SETTING("MovingFight", Bool, 1, movingFight),
    {"SupplyLine", Kind::Bool, 1,
     [](KVWCSettings&, KVWCMapView& v) -> void* { return &v.supplyLine; }, true},
    WG_SETTING("LevelEffect", Bool, 1, levelEffect),
    WG_SETTING("FixedInfoPanel", Bool, 1, fixedInfoPanel),
    WG_SETTING("LeftInfoPanel", Bool, 1, leftInfoPanel),
    WG_SETTING("ShowQuickTroop", Bool, 1, showQuickTroop),
    WG_SETTING("ShowQuickLand", Bool, 1, showQuickLand),
    WG_SETTING("ShowQuickLabelBitmap", Bool, 1, showQuickLabelBitmap),
    WG_SETTING("ShowTimeQuickInfo", Int, 50, showTimeQuickInfo),
    WG_SETTING("AskSupply", Bool, 0, askSupply),
};

#undef WG_SETTING

// Indexed directly by KVWCNoticePhase, so the order must match that enum, and the upper bound in
// GetPhaseNoticeKey must name the last entry.
const char* const kPhaseNoticeKeys[] = {
    "FaseStart", "FaseMissile", "FaseIncome", "FaseSupply", "FaseFill", "FaseAction", "FaseProduct",
};

} // namespace

void ReadEnvironmentSettings(KVWCSettings& settings, KVWCMapView& mapView, bool simpleMode)
{
    for (const Setting& setting : kSettings) {
        void* field = setting.field(settings, mapView);
        // Clearing a single byte is enough because both flagged rows are Bool.
        if (simpleMode && setting.skippedInSimpleMode) {
            *static_cast<uint8_t*>(field) = 0;
            continue;
        }
        const zkCIniEntry entry(kEnvironmentSection, setting.key);
        switch (setting.kind) {
        // A table default of exactly 1 means on. The result is stored as 0 or 1, and 1 is the
        // value the write loop tests for.
        case Kind::Bool:
            *static_cast<uint8_t*>(field) = entry.ReadBool(setting.defaultValue == 1) ? 1 : 0;
            break;
        case Kind::Int:
            *static_cast<int32_t*>(field) = entry.ReadInt(setting.defaultValue);
            break;
        // Keeps the low eight bits: a stored 259 becomes 3, and -1 becomes 255.
        case Kind::ByteInt:
            *static_cast<uint8_t*>(field) =
                static_cast<uint8_t>(entry.ReadInt(setting.defaultValue));
            break;
        }
    }
}

void WriteEnvironmentSettings(const KVWCSettings& settings, const KVWCMapView& mapView,
                              bool simpleMode)
{
    // The table hands out writable fields; work on copies so that writing only reads.
    KVWCSettings s = settings;
    KVWCMapView v = mapView;
    for (const Setting& setting : kSettings) {
        // In this mode the read put 0 into these fields; writing them would replace the stored
        // choice with that 0.
        if (simpleMode && setting.skippedInSimpleMode) {
            continue;
        }
        const void* field = setting.field(s, v);
        const zkCIniEntry entry(kEnvironmentSection, setting.key);
        switch (setting.kind) {
        case Kind::Bool:
            // Only exactly 1 is stored as on; a byte of 2 would be written as off.
            entry.WriteBool(*static_cast<const uint8_t*>(field) == 1);
            break;
        case Kind::Int:
            entry.WriteInt(*static_cast<const int32_t*>(field));
            break;
        case Kind::ByteInt:
            // Widened from an unsigned byte, so 255 is written as 255 and not as -1.
            entry.WriteInt(*static_cast<const uint8_t*>(field));
            break;
        }
    }
}

int GetEnvironmentSettingCount()
{
    return static_cast<int>(sizeof kSettings / sizeof kSettings[0]);
}

const char* GetEnvironmentSettingKey(int index)
{
    // A caller can list the keys by counting up from 0 until null comes back.
    return index >= 0 && index < GetEnvironmentSettingCount() ? kSettings[index].key : nullptr;
}

const char* GetPhaseNoticeKey(int phase)
{
    return phase >= 0 && phase <= NOTICE_PRODUCT ? kPhaseNoticeKeys[phase] : nullptr;
}
