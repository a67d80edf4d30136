// The game-state object loads the master data at set-up, in normal and in simple mode.
#include <gtest/gtest.h>

#include "framework/ini.h"
#include "game/game.h"

TEST(GameSetUp, LoadsEveryMasterTableInNormalMode)
{
    KVWCGame game;
    game.Initialize();
    EXPECT_FALSE(game.IsSimpleCatalogue());
    EXPECT_EQ(game.GetTerrainCount(), TERRAIN_RECORD_COUNT);
    EXPECT_EQ(game.GetTerrainCache().bigCity, TERRAIN_BIG_CITY);
    ASSERT_NE(game.GetArmament(1), nullptr);
    // Weapon 304 tells the two modes apart: it is found here and is null in the simple-mode test.
    // The assertion stops the test before the next line would dereference a null pointer.
    ASSERT_NE(game.GetWeapon(304), nullptr) << "a weapon of the normal mode only";
    EXPECT_EQ(game.GetWeapon(304)->slots[0].armamentId, 3) << "slots resolved against warm.dat";
    EXPECT_EQ(game.GetSystemProductTypes().size(), 6u);
    EXPECT_EQ(game.GetUserProductTypes().size(), 100u);
    EXPECT_EQ(game.rulePresets[2].name, "上級ルール");
    EXPECT_EQ(game.FindRatioPreset(2)->sea, 50);
    EXPECT_EQ(game.GetAnthemKeys().size(), 9u);
    // The game object is itself the catalogue that Current() returns, so code that asks for the
    // current catalogue sees the tables loaded here.
    EXPECT_EQ(KVWCCatalogue::Current(), &game) << "the weapon queries ask the game's catalogue";
    EXPECT_EQ(game.GetRuleOption(RULE_STACK), 0) << "no game: the rule block is zero";
}

TEST(GameSetUp, SimpleModeLoadsTheSimpleFilesOnly)
{
    // The setting must be written before Initialize, which picks the set of files by it. The
    // shorter product type list, 3 entries against 6 in normal mode, shows which set was read.
    zkCIniEntry(kEnvironmentSection, "SimpleMode").WriteBool(true);
    KVWCGame game;
    game.Initialize();
    EXPECT_TRUE(game.IsSimpleCatalogue());
    EXPECT_EQ(game.GetWeapon(304), nullptr);
    EXPECT_NE(game.GetWeapon(301), nullptr);
    EXPECT_FALSE(game.IsWeaponKindListed(WEAPON_KIND_HEADQUARTERS));
    EXPECT_EQ(game.GetSystemProductTypes().size(), 3u) << "sproducttype.dat";
    EXPECT_EQ(game.GetUserProductTypes().size(), 100u);
    EXPECT_EQ(game.rulePresets[0].name, "簡易ルール");
    EXPECT_EQ(game.rulePresets[1].name, "");
}
