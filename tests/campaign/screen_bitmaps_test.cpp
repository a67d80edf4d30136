// The shared screen-bitmap cache: loaded once, freed with the last reference, a failed load
// reported and tried again.
#include <gtest/gtest.h>

#include "campaign/screen_bitmaps.h"
#include "framework/bitmap.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/test_files.h"

TEST(ScreenBitmaps, SharedUntilTheLastReleaseAndLoadedAgainAfterIt)
{
    // "category.bmp" is one of the program's pictures.
    zkCBitmap* first = AcquireScreenBitmap(SCREEN_BITMAP_CATEGORY);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AcquireScreenBitmap(SCREEN_BITMAP_CATEGORY), first) << "loaded once";
    EXPECT_EQ(GetScreenBitmap(SCREEN_BITMAP_CATEGORY), first);
    ReleaseScreenBitmap(SCREEN_BITMAP_CATEGORY);
    EXPECT_EQ(GetScreenBitmap(SCREEN_BITMAP_CATEGORY), first) << "one user is left";
    ReleaseScreenBitmap(SCREEN_BITMAP_CATEGORY);
    EXPECT_EQ(GetScreenBitmap(SCREEN_BITMAP_CATEGORY), nullptr);
    ReleaseScreenBitmap(SCREEN_BITMAP_CATEGORY); // no references: nothing happens
    EXPECT_EQ(GetScreenBitmap(SCREEN_BITMAP_CATEGORY), nullptr);
    EXPECT_NE(AcquireScreenBitmap(SCREEN_BITMAP_CATEGORY), nullptr);
    ReleaseScreenBitmap(SCREEN_BITMAP_CATEGORY);
    EXPECT_EQ(AcquireScreenBitmap(-1), nullptr);
    EXPECT_EQ(GetScreenBitmap(SCREEN_BITMAP_COUNT), nullptr);
}

TEST(ScreenBitmaps, AFailedLoadIsReportedAndTriedAgain)
{
    // A folder without the pictures.
    wgtest::TempDir empty;
    SetScreenBitmapBaseFolder(empty.Path());
    wgtest::MessageBoxRecorder boxes;
    EXPECT_EQ(AcquireScreenBitmap(SCREEN_BITMAP_CHANGE_BG), nullptr);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "ファイルのオープンに失敗しました");
    EXPECT_EQ(GetScreenBitmap(SCREEN_BITMAP_CHANGE_BG), nullptr);
    ReleaseScreenBitmap(SCREEN_BITMAP_CHANGE_BG); // the failed user's release changes nothing
    EXPECT_EQ(AcquireScreenBitmap(SCREEN_BITMAP_CHANGE_BG), nullptr);
    EXPECT_EQ(boxes.Boxes().size(), 2u) << "loaded again";
    SetScreenBitmapBaseFolder("");
}
