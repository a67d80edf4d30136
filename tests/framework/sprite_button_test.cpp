// Picture buttons: where each family cuts its faces, which face a state shows, the release latch,
// the pressed-seen flag, the number overlay, the sheet buttons, the composited variant, the hex
// picture button, and a missing strip.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>

#include "framework/sprite_button.h"
#include "tests/framework/pixels.h"
#include "tests/framework/window_fixtures.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/test_files.h"
#include "tools/pictures/bmp.h"

namespace {

// Expected faces of one button. The edges are left, top, right, bottom with right and bottom
// exclusive, so {80, 256, 160, 288} is 80 wide and 32 high. The focus face is not part of the
// comparison.
struct CutCase {
    zkSpriteFamily family;
    int index;
    zkSpriteRect normal, pushed, disabled;
};

TEST(SpriteCuts, FamiliesCutTheirFacesWhereTheirStripsHoldThem)
{
    // In the first row, index 1 of an 80-wide family starts at 1 * 80 = 80, and pushed lies two
    // rows of 32 below normal, which leaves 288 for the focus face. An index is not always a plain
    // multiple of the width: index 1 of SPRITE_TOOLBTN160X22 starts at 1240. Where a row repeats
    // its normal or pushed rectangle as disabled, that repetition is the expected result. The two
    // indexed families give different cuts for the same index 7, so they need rows of their own.
    const CutCase cases[] = {
        {SPRITE_EVENT80X32, 1, {80, 256, 160, 288}, {80, 320, 160, 352}, {80, 352, 160, 384}},
        {SPRITE_EVENT120X32, 0, {160, 256, 280, 288}, {160, 320, 280, 352}, {160, 352, 280, 384}},
        {SPRITE_TOOLBTN160X22, 0, {0, 0, 160, 22}, {0, 22, 160, 44}, {0, 44, 160, 66}},
        {SPRITE_TOOLBTN160X22, 1, {1240, 0, 1400, 22}, {1240, 22, 1400, 44}, {1240, 44, 1400, 66}},
        {SPRITE_PANELBTN32X20, 3, {592, 36, 624, 56}, {656, 36, 688, 56}, {592, 36, 624, 56}},
        {SPRITE_EDITBTN_INDEXED, 2, {96, 0, 144, 24}, {96, 32, 144, 64}, {96, 32, 144, 64}},
        {SPRITE_EDITBTN_INDEXED, 7, {96, 180, 192, 212}, {96, 244, 192, 276}, {96, 480, 192, 512}},
        {SPRITE_EDITBTN_INDEXED,
         15,
         {318, 104, 362, 124},
         {318, 124, 362, 144},
         {318, 124, 362, 144}},
        {SPRITE_EDITBTN_INDEXED_B,
         7,
         {404, 340, 500, 372},
         {404, 404, 500, 436},
         {404, 436, 500, 468}},
        {SPRITE_EDITBTN_INDEXED_B,
         8,
         {192, 180, 288, 212},
         {192, 244, 288, 276},
         {192, 480, 288, 512}},
        {SPRITE_EDITBTN_INDEXED_B,
         15,
         {64, 388, 264, 408},
         {64, 408, 264, 428},
         {64, 408, 264, 428}},
        {SPRITE_LISTWEAP, 2, {320, 0, 360, 24}, {320, 24, 360, 48}, {320, 24, 360, 48}},
        {SPRITE_AUTOMOVESUB, 3, {192, 0, 280, 24}, {192, 24, 280, 48}, {192, 0, 280, 24}},
        {SPRITE_BTNMERGE, 1, {20, 0, 40, 20}, {20, 20, 40, 40}, {20, 0, 40, 20}},
        {SPRITE_BTNMERGE, 3, {128, 0, 216, 24}, {128, 24, 216, 48}, {128, 0, 216, 24}},
        {SPRITE_ENVBTN160X24, 0, {160, 0, 320, 24}, {160, 48, 320, 72}, {160, 0, 320, 24}},
        {SPRITE_COMBTN72X24, 1, {648, 0, 720, 24}, {648, 24, 720, 48}, {648, 48, 720, 72}},
        {SPRITE_FILLTROOP96X24,
         0,
         {288, 156, 384, 180},
         {288, 180, 384, 204},
         {288, 204, 384, 228}},
        {SPRITE_EDITBTN20X16, 0, {500, 340, 520, 356}, {500, 356, 520, 372}, {500, 372, 520, 388}},
    };
    auto same = [](const zkSpriteRect& a, const zkSpriteRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    for (const CutCase& c : cases) {
        // The checks below report only true or false, so this trace is what names the failing
        // family and index.
        SCOPED_TRACE(std::string(zkSpriteFamilyName(c.family)) + " " + std::to_string(c.index));
        const zkSpriteCut cut = zkSpriteCutOf(c.family, c.index);
        EXPECT_TRUE(same(cut.normal, c.normal));
        EXPECT_TRUE(same(cut.pushed, c.pushed));
        EXPECT_TRUE(same(cut.disabled, c.disabled));
    }
    // The table compares rectangles only, so the flags are sampled here. The false case matters
    // too: a cut that set hasFocus for every family would pass the other three lines.
    EXPECT_TRUE(zkSpriteCutOf(SPRITE_ENVBTN80X24, 1).hasFocus);
    EXPECT_TRUE(zkSpriteCutOf(SPRITE_ENVBTN80X24, 1).focusOnHover);
    EXPECT_TRUE(zkSpriteCutOf(SPRITE_TOOLBTN80X22, 0).releaseLatch);
    EXPECT_FALSE(zkSpriteCutOf(SPRITE_BTN24X20, 0).hasFocus);
}

TEST(SpriteCuts, TheNumberOfACommandButtonIsCentred)
{
    // Each digit takes 7 pixels, so 7 is 7 wide and 123 is 21 wide. The left edge leaves equal
    // margins: 8 + 7 + 8 and 1 + 21 + 1 both make 23.
    int left = 0, width = 0;
    zkNumberOverlayGeometry(7, left, width);
    EXPECT_EQ(width, 7);
    EXPECT_EQ(left, 8);
    zkNumberOverlayGeometry(123, left, width);
    EXPECT_EQ(width, 21);
    EXPECT_EQ(left, 1);
}

// Colours are written 0xRRGGBB. Focus and pushed mirror each other in red and blue, so a channel
// mix-up in loading or drawing would show one as the other and fail the tests.
constexpr uint32_t kNormal = 0x10A010, kFocus = 0x1010A0, kPushed = 0xA01010, kDisabled = 0x808080;

/// Strips in a folder of their own, each face a flat colour of its own.
class SpriteButtonTest : public testing::Test {
protected:
    // The strips have to be on disk and the services set before a test constructs a button,
    // because construction already looks for the strip, as the test of a missing strip shows.
    void SetUp() override
    {
        // The service lambdas capture nothing, so they reach the folder, the sheet and the counter
        // through static members. The path is joined without a separator and therefore relies on
        // Path() ending in one.
        s_folder = dir.Path();
        zkSpriteButtonServices services;
        services.picturePath = [](const char* file) { return s_folder + file; };
        services.acquireSheet = [](int) { return s_sheet; };
        services.releaseSheet = [](int) { ++s_released; };
        // The value is a COLORREF, whose low byte is red: 0x0080FF means red FF, green 80, blue
        // 00, which reads back from the canvas as 0xFF8000. The top byte 02 marks a
        // palette-relative colour and is not part of it.
        services.drawHexPicture = [](HDC dc, int x, int y, int, int) {
            zkCDC(dc).FillRectangle(x + 4, y + 4, x + 27, y + 27, 0x020080FF);
        };
        zkSetSpriteButtonServices(services);
        // event.bmp: the 80 × 32 faces at rows 256, 288, 320 and 352.
        wgpic::Image event(856, 384, 0x000000);
        event.Fill(0, 256, 856, 32, kNormal);
        event.Fill(0, 288, 856, 32, kFocus);
        event.Fill(0, 320, 856, 32, kPushed);
        event.Fill(0, 352, 856, 32, kDisabled);
        // The 88 × 24 faces used by the composited button start at x 768. The magenta patch covers
        // x 10 to 29 and y 5 to 14 of the normal face, and the pixels tested there must stay
        // inside or outside it.
        event.Fill(768, 0, 88, 24, kNormal);
        event.Fill(768 + 10, 5, 20, 10, wgpic::kMagenta);
        event.Fill(768, 48, 88, 24, kPushed);
        wgtest::WriteFileBytes(dir.File("event.bmp"), wgpic::Encode(event));
        wgpic::Image tool(1560, 66, kNormal);
        tool.Fill(0, 22, 1560, 22, kPushed);
        tool.Fill(0, 44, 1560, 22, kDisabled);
        wgtest::WriteFileBytes(dir.File("tool_btn.bmp"), wgpic::Encode(tool));
        // The buttons are children of this window. A fatal failure here makes googletest skip the
        // test body, so no button is built on a missing parent.
        ASSERT_TRUE(parent.Create());
    }
    void TearDown() override
    {
        // Buttons are locals of the test bodies, so they are already destroyed when the parent
        // goes and the services are reset for whatever test runs next.
        parent.Destroy();
        zkSetSpriteButtonServices({});
    }
    // Calls DrawItem directly with a hand-made item and returns one pixel, (40, 20) for the
    // default size. The canvas is new and white each time, so 0xFFFFFF means that nothing was
    // drawn there, and anything remembered between two calls is held by the button.
    static uint32_t Drawn(zkCControl& button, UINT state, int width = 80, int height = 32)
    {
        wgtest::Canvas canvas(width, height, 0xFFFFFF);
        DRAWITEMSTRUCT item = {};
        item.CtlType = ODT_BUTTON;
        item.hwndItem = button.GetHandle();
        item.hDC = canvas.Dc();
        item.rcItem = RECT{0, 0, width, height};
        item.itemState = state;
        button.DrawItem(&item);
        return canvas.At(width / 2, height / 2 + 4);
    }

    static std::string s_folder;
    static zkCBitmap* s_sheet;
    static int s_released;
    wgtest::TempDir dir;
    wgtest::RecordingWindow parent;
};
std::string SpriteButtonTest::s_folder;
zkCBitmap* SpriteButtonTest::s_sheet = nullptr;
int SpriteButtonTest::s_released = 0;

TEST_F(SpriteButtonTest, EachStateShowsItsFace)
{
    KVWCEvent80x32Button button(&parent, 0, 100, 0, 0);
    EXPECT_EQ(Drawn(button, 0), kNormal);
    EXPECT_EQ(Drawn(button, ODS_FOCUS), kFocus);
    // Several state bits can be set at once, and pushed has to win over focus.
    EXPECT_EQ(Drawn(button, ODS_SELECTED | ODS_FOCUS), kPushed);
    EXPECT_EQ(Drawn(button, ODS_DISABLED), kDisabled);
    button.SetLatched(true);
    EXPECT_EQ(Drawn(button, ODS_DISABLED), kPushed) << "a latched button shows pushed whatever";
    button.SetLatched(false);
    button.SetNoDisabledFace(true);
    // Without a disabled face the disabled bit is passed over and the remaining bits decide: focus
    // if it is set, otherwise normal.
    EXPECT_EQ(Drawn(button, ODS_DISABLED | ODS_FOCUS), kFocus);
    EXPECT_EQ(Drawn(button, ODS_DISABLED), kNormal);
}

TEST_F(SpriteButtonTest, TheReleaseLatchKeepsThePushedFaceForOneRedraw)
{
    KVWCToolBtn40x22Button button(&parent, 0, 100, 0, 0);
    EXPECT_EQ(Drawn(button, ODS_SELECTED, 40, 22), kPushed);
    // SendMessage returns after the button's handler has run, so the flag can be checked at once
    // without pumping messages.
    SendMessageA(button.GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    EXPECT_TRUE(button.IsReleasePending());
    // On a real window a skipped redraw leaves the old pixels, so the pushed face stays visible.
    // The skipped call also uses up the flag, and the next draw shows the normal face.
    EXPECT_EQ(Drawn(button, 0, 40, 22), 0xFFFFFFu) << "the redraw after the release is skipped";
    EXPECT_FALSE(button.IsReleasePending());
    EXPECT_EQ(Drawn(button, 0, 40, 22), kNormal);
}

TEST_F(SpriteButtonTest, AToolButtonKnowsWhetherItWasDrawnPushed)
{
    KVWCToolBtn80x22Button button(&parent, 3, 100, 0, 0);
    EXPECT_FALSE(button.pressedSeen);
    // Drawing the normal face must not set the flag; the pushed draw below does.
    Drawn(button, 0, 80, 22);
    EXPECT_FALSE(button.pressedSeen);
    Drawn(button, ODS_SELECTED, 80, 22);
    EXPECT_TRUE(button.pressedSeen);
}

TEST_F(SpriteButtonTest, TheCompositedButtonShowsItsBackgroundThroughMagenta)
{
    // Declared before the button that receives its address, so it is destroyed after it.
    zkCBitmap background;
    {
        wgpic::Image picture(200, 100, 0x2222CC);
        wgtest::WriteFileBytes(dir.File("back.bmp"), wgpic::Encode(picture));
        background.LoadFile(dir.File("back.bmp").c_str(), 0);
    }
    KVWCEvent88x24Button button(&parent, 0, 100, 20, 10, &background);
    wgtest::Canvas canvas(88, 24, 0xFFFFFF);
    // The item state stays 0, which selects the normal face, the one that holds the magenta patch.
    DRAWITEMSTRUCT item = {};
    item.hDC = canvas.Dc();
    item.rcItem = RECT{0, 0, 88, 24};
    button.DrawItem(&item);
    // The point (2, 2) lies outside the magenta patch and (15, 8) inside it. The background is one
    // flat colour, so this proves that it shows through, not which part of it is used.
    EXPECT_EQ(canvas.At(2, 2), kNormal);
    EXPECT_EQ(canvas.At(15, 8), 0x2222CCu) << "the background through the face's magenta";
}

TEST_F(SpriteButtonTest, SheetButtonsCutFromTheSharedSheetAndGiveItBack)
{
    // Four rows of 28 end exactly at the sheet's height: 762 + 28 = 790. Index 1 of the 112-wide
    // buttons starts at x 112, and face 3 is the disabled one.
    wgpic::Image sheet(816, 790, 0x000000);
    sheet.Fill(0, 678, 816, 28, kNormal);
    sheet.Fill(0, 706, 816, 28, kFocus);
    sheet.Fill(0, 734, 816, 28, kPushed);
    sheet.Fill(0, 762, 816, 28, kDisabled);
    wgtest::WriteFileBytes(dir.File("sheet.bmp"), wgpic::Encode(sheet));
    zkCBitmap bitmap;
    bitmap.LoadFile(dir.File("sheet.bmp").c_str(), 0);
    // Set before the button is built, because acquireSheet hands out whatever this pointer holds.
    s_sheet = &bitmap;
    s_released = 0;
    {
        // The inner scope ends the button's life before the counter is checked, since the sheet is
        // given back on destruction.
        zkCSheetButton112x28 button(&parent, 1, 100, 0, 0);
        EXPECT_EQ(button.GetFaceOffset(3).y, 762);
        EXPECT_EQ(button.GetFaceOffset(0).x, 112);
        EXPECT_EQ(Drawn(button, ODS_DISABLED, 112, 28), kDisabled);
        EXPECT_EQ(Drawn(button, ODS_FOCUS, 112, 28), kFocus);
        button.SetLatched(true);
        EXPECT_EQ(Drawn(button, 0, 112, 28), kPushed);
    }
    EXPECT_EQ(s_released, 1);
    // The pointer is static and the bitmap is local, so leaving it set would hand a dead sheet to
    // a later test.
    s_sheet = nullptr;
}

TEST_F(SpriteButtonTest, TheHexPictureButtonIsADisabledPicture)
{
    // This class takes its id directly after the parent and has no face index. The last two
    // arguments choose the picture.
    KVWCUnitIconButton button(&parent, 100, 0, 0, 3, 4);
    EXPECT_FALSE(IsWindowEnabled(button.GetHandle()));
    EXPECT_EQ(Drawn(button, ODS_DISABLED, 32, 32), 0xFF8000u);
}

TEST_F(SpriteButtonTest, HexPictureButtonsOfOneIdEachHaveTheirOwnWindow)
{
    KVWCUnitIconButton first(&parent, 100, 0, 0, 3, 4);
    KVWCUnitIconButton second(&parent, 100, 40, 0, 3, 4);
    ASSERT_NE(first.GetHandle(), second.GetHandle());
    // Both buttons share id 100, so a lookup by id could not tell them apart. The handle must lead
    // back to the object that owns it.
    EXPECT_EQ(zkCWindow::FromHandle(first.GetHandle()), &first);
    EXPECT_EQ(zkCWindow::FromHandle(second.GetHandle()), &second);
    EXPECT_EQ(Drawn(second, ODS_DISABLED, 32, 32), 0xFF8000u);
    UpdateWindow(parent.GetHandle());
}

TEST_F(SpriteButtonTest, AMissingStripIsReportedAndTheButtonStaysBlank)
{
    // Has to exist before the buttons, since a missing strip is reported while they are being
    // constructed. SetUp writes only event.bmp and tool_btn.bmp, which leaves both buttons here
    // without a strip.
    wgtest::MessageBoxRecorder boxes;
    KVWCEnvBtn80x24Button withFocus(&parent, 0, 100, 0, 0); // normal, pushed, disabled and focus
    KVWCBtn24x20Button plain(&parent, 0, 101, 0, 0);
    // This is the total for both buttons, so the reports are not simply one per button.
    EXPECT_EQ(boxes.Boxes().size(), 3u);
    EXPECT_EQ(Drawn(plain, 0, 24, 20), 0xFFFFFFu);
    EXPECT_TRUE(IsWindow(plain.GetHandle()));
}

} // namespace
