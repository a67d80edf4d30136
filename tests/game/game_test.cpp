/*
 * Checks a game object without a running game: Initialize creates the parts that the constructor
 * leaves out and sets the defaults, and the state queries then have to answer sensibly although no
 * game and no thread exist. The last test reaches the object through g_app and g_game.
 */
#include "game/game.h"

#include <gtest/gtest.h>

#include "ai/ai_maps.h"

TEST(GameObject, SetUpCreatesItsParts)
{
    KVWCGame game;
    EXPECT_EQ(game.GetAiMaps(), nullptr) << "the constructor allocates nothing";
    game.Initialize();
    ASSERT_NE(game.GetAiMaps(), nullptr);
    EXPECT_FALSE(game.GetAiMaps()->IsInMovementSet(0, 0));
    EXPECT_EQ(game.zoomLevel, 1);
    EXPECT_EQ(game.layerMasks[0], 0xff);
    EXPECT_EQ(game.displayMasks[1], 7);
    EXPECT_EQ(game.mapView.sideMarks, 1);
    EXPECT_EQ(game.mapView.background, 0);
    EXPECT_EQ(game.dialogByte, 1);
    EXPECT_FALSE(game.IsWorldMode());
}

TEST(GameObject, WithoutAGameInputIsAllowedAndNoTurnIsTheUsers)
{
    KVWCGame game;
    game.Initialize();
    EXPECT_FALSE(game.IsGameInProgress());
    EXPECT_TRUE(game.IsInputAllowed());
    EXPECT_FALSE(game.IsUserTurn());
    EXPECT_TRUE(game.IsGameThreadFinished());
    EXPECT_EQ(game.AbortWaits(), 1) << "no thread: finished";
    EXPECT_EQ(KVWCGame::GetInfoPanelWidth(), 216);
}

TEST(GameObject, IsReachedThroughTheApplication)
{
    // The application takes over the new object: DeleteMainObject ends its life, and g_game reads
    // null from then on.
    g_app.SetMainObject(new KVWCGame);
    EXPECT_EQ(g_game.get(), g_app.GetMainObject());
    g_game->Initialize();
    EXPECT_EQ(g_game->zoomLevel, 1);
    g_app.DeleteMainObject();
    EXPECT_EQ(g_game.get(), nullptr);
}
