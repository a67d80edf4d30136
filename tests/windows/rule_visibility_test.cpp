// Figures hidden by the rules in force.
#include <gtest/gtest.h>

#include "data/rule_block.h"
#include "game/game.h"
#include "tests/support/game_fixture.h"
#include "windows/rule_visibility.h"

namespace {

using wgtest::GameTest;

TEST_F(GameTest, FiguresHideWithTheirRuleOnlyWhileAGameRuns)
{
    // Pairs each function with the option it reads. RULE_BOMBING stands twice, since the bombing
    // figures and the durability against destruction both hang on it.
    const struct {
        bool (*shown)();
        int option;
    } cases[] = {
        {IsSearchInfoShown, RULE_RECON},
        {IsLayeredSearchInfoShown, RULE_RECON_LAYERED},
        {IsFastMoveInfoShown, RULE_FAST_MOVE},
        {IsBombingInfoShown, RULE_BOMBING},
        {IsSupplyCostInfoShown, RULE_SUPPLY_COSTS_FUNDS},
        {IsInterceptInfoShown, RULE_INTERCEPT},
        {IsProductionInfoShown, RULE_PRODUCTION},
        {IsProductionCountInfoShown, RULE_PRODUCTION_COUNT},
        {IsCaptureDurabilityShown, RULE_CAPTURE_DURABILITY},
        {IsDestroyDurabilityShown, RULE_BOMBING},
        {IsStowageInfoShown, RULE_STOWAGE},
        {IsReplenishInfoShown, RULE_REPLENISH},
        {IsRepairInfoShown, RULE_REPAIR},
        {IsConcealmentInfoShown, RULE_CONCEALMENT},
    };
    KVWCGame& game = *g_game;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        // With the option off the figure shows outside a game and hides inside one; with the
        // option on it shows again while the game runs.
        game.ruleBlock.options[c.option] = 0;
        game.SetGameInProgress(false);
        EXPECT_TRUE(c.shown());
        game.SetGameInProgress(true);
        EXPECT_FALSE(c.shown());
        game.ruleBlock.options[c.option] = 1;
        EXPECT_TRUE(c.shown());
    }
    // Building income is ruled by the map and not by an option, so it has no row in the table. The
    // game is still in progress from the last pass, which the next check needs.
    game.GetMapInfo().buildingIncome = 0;
    EXPECT_FALSE(IsBuildingIncomeShown());
    game.SetGameInProgress(false);
    EXPECT_TRUE(IsBuildingIncomeShown());
}

} // namespace
