// The settings of section "Environment": read once at set-up, written back at teardown.
#include "game/settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "framework/ini.h"
#include "game/game.h"

namespace {

// Reads the entry straight from the ini section, past the game object, so the tests see what was
// really stored. The fallback -999 marks an absent key: no test stores that number, so getting it
// back means nothing was written.
int ReadStored(const char* key, int missing = -999)
{
    return zkCIniEntry(kEnvironmentSection, key).ReadInt(missing);
}

void Store(const char* key, int value)
{
    zkCIniEntry(kEnvironmentSection, key).WriteInt(value);
}

/// A game object through set-up and teardown, as one run of the program.
void RunOnce(const std::function<void(KVWCGame&)>& during = {})
{
    // The game object dies at the end of this function, so its teardown has already written the
    // settings when the caller reads them back.
    auto game = std::make_unique<KVWCGame>();
    game->Initialize();
    // Calling an empty std::function throws, so a run without a callback goes straight from set-up
    // to teardown.
    if (during) {
        during(*game);
    }
}

} // namespace

TEST(Settings, TheTableHoldsEveryKeyOnce)
{
    // The set drops duplicates: if one key stood twice in the table, the count would still be 48
    // but the set would hold 47.
    std::set<std::string> keys;
    for (int i = 0; i < GetEnvironmentSettingCount(); ++i) {
        keys.insert(GetEnvironmentSettingKey(i));
    }
    EXPECT_EQ(GetEnvironmentSettingCount(), 48);
    EXPECT_EQ(keys.size(), 48u);
    EXPECT_STREQ(GetEnvironmentSettingKey(0), "ShowFight");
    EXPECT_STREQ(GetEnvironmentSettingKey(47), "AskSupply");
    // Valid indices run from 0 to 47; the first one past the end gives null, not a neighbouring
    // entry.
    EXPECT_EQ(GetEnvironmentSettingKey(48), nullptr);
}

TEST(Settings, FirstRunWritesEveryKeyWithItsDefault)
{
    // Nothing is stored beforehand. The checks below need a section without these keys, since a
    // leftover value would be read and written back in place of the default.
    RunOnce();
    struct Expected {
        const char* key;
        int value;
    };
    const Expected defaults[] = {
        {"ShowFight", 1},         {"MapOnLabelSize", 0},
        {"TroopMoveAnim", 0},     {"MailVsHistory", 1},
        {"NetworkCutSecond", 60}, {"HistoryOption", -1},
        {"TroopListOption", -1},  {"LandListOption", -1},
        {"ShowUnitIcon", 1},      {"SelArmsKind", 3},
        {"SupplyLine", 1},        {"ShowTimeQuickInfo", 50},
        {"AskSupply", 0},         {"HEL", 0},
        {"MoneyAlarm", 0},
    };
    for (const Expected& e : defaults) {
        EXPECT_EQ(ReadStored(e.key), e.value) << e.key;
    }
    // Goes through the whole table, so keys without an expected default above are at least shown
    // to be written.
    for (int i = 0; i < GetEnvironmentSettingCount(); ++i) {
        EXPECT_NE(ReadStored(GetEnvironmentSettingKey(i)), -999) << GetEnvironmentSettingKey(i);
    }
    EXPECT_EQ(ReadStored("SimpleMode"), -999) << "SimpleMode is written only for a restart";
}

TEST(Settings, StoredValuesAreReadAndWrittenBack)
{
    Store("ShowFight", 0);
    Store("WaveVolume", -30);
    Store("PlayBGM", 2); // anything but 1 is off
    Store("SelArmsKind", 259);
    RunOnce([](KVWCGame& game) {
        EXPECT_EQ(game.settings.showFight, 0);
        EXPECT_EQ(game.settings.waveVolume, -30);
        EXPECT_EQ(game.settings.playBgm, 0);
        EXPECT_EQ(game.settings.selArmsKind, 3) << "the low byte of 259";
        EXPECT_EQ(game.mapView.supplyLine, 1);
        // Changed only in memory while the game runs; the value read back after the run shows that
        // the teardown saves the current settings, not those read at set-up.
        game.settings.moneyAlarm = 5000;
    });
    EXPECT_EQ(ReadStored("ShowFight"), 0);
    EXPECT_EQ(ReadStored("WaveVolume"), -30);
    // The normalised value replaces the stored one: 2 was read as 0 and goes back as 0, just as
    // 259 = 256 + 3 goes back as 3.
    EXPECT_EQ(ReadStored("PlayBGM"), 0);
    EXPECT_EQ(ReadStored("SelArmsKind"), 3);
    EXPECT_EQ(ReadStored("MoneyAlarm"), 5000);
}

TEST(Settings, SimpleModeLeavesTheNormalModeIconAndSupplySettingsAlone)
{
    Store("SimpleMode", 1);
    Store("ShowUnitIcon", 1);
    Store("SupplyLine", 1);
    RunOnce([](KVWCGame& game) {
        EXPECT_TRUE(game.IsSimpleMode());
        EXPECT_EQ(game.settings.showUnitIcon, 0);
        EXPECT_EQ(game.mapView.supplyLine, 0);
    });
    // During the run both settings were 0 in memory. The stored 1 must survive the teardown, or
    // one run in simple mode would switch them off for normal mode too.
    EXPECT_EQ(ReadStored("ShowUnitIcon"), 1);
    EXPECT_EQ(ReadStored("SupplyLine"), 1);
    EXPECT_EQ(ReadStored("SimpleMode"), 1) << "no restart: the mode stays";
}

TEST(Settings, ARestartWritesTheOtherMode)
{
    struct Case {
        int stored;
        int written;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 0}}) {
        Store("SimpleMode", c.stored);
        // The request is static and outlives the game object: it is still set after the run. The
        // second case therefore starts with it set, and its set-up clears it before the callback
        // asks again.
        RunOnce([](KVWCGame&) { KVWCGame::RequestRestart(); });
        EXPECT_EQ(ReadStored("SimpleMode"), c.written) << "from " << c.stored;
        EXPECT_TRUE(KVWCGame::IsRestartRequested());
    }
    RunOnce();
    EXPECT_FALSE(KVWCGame::IsRestartRequested()) << "the set-up clears the request";
}

TEST(Settings, AGameObjectWhoseSetUpNeverReadThemWritesNothing)
{
    Store("ShowFight", 0);
    {
        // Destroyed at the closing brace without Initialize, so the teardown runs with settings
        // that were never read. Writing them would replace the stored 0 and create the absent key
        // checked below.
        KVWCGame neverInitialized;
    }
    EXPECT_EQ(ReadStored("ShowFight"), 0);
    EXPECT_EQ(ReadStored("ShowIncome"), -999);
}

TEST(Settings, PhaseNoticesAreReadWhenAsked)
{
    KVWCGame game;
    game.Initialize();
    EXPECT_TRUE(game.IsPhaseNoticeOn(NOTICE_INCOME));
    // Stored while the game object is alive and already set up; the next query must go to the ini
    // entry again and not to a value kept from set-up.
    Store("FaseIncome", 0);
    EXPECT_FALSE(game.IsPhaseNoticeOn(NOTICE_INCOME)) << "takes effect without a restart";
    EXPECT_TRUE(game.IsPhaseNoticeOn(NOTICE_PRODUCT));
    // Phases run from 0 to 6, so 7 has no key and counts as off, although a phase with nothing
    // stored counts as on.
    EXPECT_FALSE(game.IsPhaseNoticeOn(7));
    const char* keys[] = {"FaseStart", "FaseMissile", "FaseIncome", "FaseSupply",
                          "FaseFill",  "FaseAction",  "FaseProduct"};
    for (int phase = 0; phase < 7; ++phase) {
        EXPECT_STREQ(GetPhaseNoticeKey(phase), keys[phase]);
    }
}
