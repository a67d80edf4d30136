// The set-up's fonts and shared bitmaps, loaded from the program's bitmap folder.
#include "game/game.h"

#include <gtest/gtest.h>

#include "ui/hex_popup.h"

TEST(SharedArt, TheSetUpCreatesElevenFontsInItsOrder)
{
    KVWCGame game;
    game.Initialize();
    // The position in this table is the index given to GetFont. Size alone does not identify a
    // font: indices 4 and 5 are both 16 high and differ only in weight, 400 against 700.
    const struct {
        int height;
        int weight;
    } expected[FONT_COUNT] = {{24, 400}, {22, 400}, {20, 400}, {18, 400}, {16, 400}, {16, 700},
                              {14, 400}, {14, 700}, {12, 400}, {12, 700}, {10, 400}};
    for (int i = 0; i < FONT_COUNT; ++i) {
        // Stops the test on a missing font, as the attributes read below would mean nothing
        // without a handle.
        ASSERT_NE(game.GetFont(i), nullptr) << i;
        LOGFONTA info = {};
        GetObjectA(game.GetFont(i), sizeof info, &info);
        // The sign matters: Windows takes a positive height as the cell height and a negative one
        // as the character height, so 24 and -24 ask for different fonts.
        EXPECT_EQ(info.lfHeight, expected[i].height) << i;
        EXPECT_EQ(info.lfWeight, expected[i].weight) << i;
        EXPECT_STREQ(info.lfFaceName, "ＭＳ ゴシック") << i;
    }
}

TEST(SharedArt, TheSharedBitmapsAreLoadedAtTheSizesTheirUsersCutThem)
{
    KVWCGame game;
    game.Initialize();
    // The terrain strips have a column per terrain record; the others cover what their
    // users cut from them.
    const struct {
        int index;
        int minWidth;
        int minHeight;
    } sizes[] = {
        {SHARED_LAND32_BASE, 56 * 32, 32},
        {SHARED_LAND16_BASE, 56 * 16, 32},
        {SHARED_CATEGORY, 57 * 16, 144},
        {SHARED_HQ1, 56, 2},
        {SHARED_HQ2, 112, 4},
        {SHARED_HQC1, 9, 1},
        {SHARED_HQC2, 18, 2},
        {SHARED_MINKAN32, 32, 64},
        {SHARED_EXNUM, 140, 22},
        {SHARED_PANEL_BTN, 720, 502},
        {SHARED_INFO_BTN, 720, 668},
    };
    for (const auto& s : sizes) {
        zkCBitmap* bitmap = game.GetSharedBitmap(s.index);
        // An assertion, not an expectation, because the pointer is used just below.
        ASSERT_NE(bitmap, nullptr) << SharedBitmapFile(s.index);
        int width = 0;
        int height = 0;
        bitmap->GetSize(width, height);
        EXPECT_GE(width, s.minWidth) << SharedBitmapFile(s.index);
        EXPECT_GE(height, s.minHeight) << SharedBitmapFile(s.index);
    }
    // The two strips are drawn in camp colours at set-up (their sizes: cell drawing tests).
    EXPECT_NE(game.GetSharedBitmap(SHARED_BUILDING_STRIP), nullptr);
    EXPECT_NE(game.GetSharedBitmap(SHARED_UNIT_STRIP), nullptr);

    // The arrow is reached through the popup class, not the game object, though the game's set-up
    // loads it. Its size is checked exactly, unlike the minimums above.
    ASSERT_NE(KVWCHexPopup::GetArrowBitmap(), nullptr);
    int width = 0;
    int height = 0;
    KVWCHexPopup::GetArrowBitmap()->GetSize(width, height);
    EXPECT_EQ(width, 9);
    EXPECT_EQ(height, 18);
}

TEST(SharedArt, TheTeardownFreesTheArrowBitmap)
{
    {
        // The inner scope ends the game's life before the last check. Seeing the bitmap present
        // first proves that the null afterwards comes from the teardown and not from a bitmap that
        // was never loaded.
        KVWCGame game;
        game.Initialize();
        EXPECT_NE(KVWCHexPopup::GetArrowBitmap(), nullptr);
    }
    EXPECT_EQ(KVWCHexPopup::GetArrowBitmap(), nullptr);
}
