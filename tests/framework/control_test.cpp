// Controls on real windows: binding to template controls, keyboard navigation and the library
// messages they post, the edit filter (typed, double-byte and pasted), the owner-drawn faces.
#include "framework/control.h"

#include <gtest/gtest.h>
#include <commctrl.h>

#include "framework/dialog.h"
#include "tests/framework/pixels.h"
#include "tests/framework/test_resources.h"
#include "tests/framework/window_fixtures.h"
#include "tests/support/message_box_recorder.h"
#include "tools/pictures/bmp.h"

using wgtest::PumpMessages;
using wgtest::RecordingWindow;

namespace {

/// A visible parent that records the library messages posted to it.
class Parent : public RecordingWindow {
public:
    Parent()
    {
        m_style = WS_POPUP | WS_VISIBLE;
        m_width = 300;
        m_height = 200;
    }
    struct Posted {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // Records the messages from WMC_ESCAPE to WMC_SCROLLPOS, both included, then hands every
    // message on, so the base class still does its own recording, such as the commands.
    int OnMessage(zkCMessage* msg) override
    {
        if (msg->message >= WMC_ESCAPE && msg->message <= WMC_SCROLLPOS) {
            posted.push_back({msg->message, msg->wParam, msg->lParam});
        }
        return RecordingWindow::OnMessage(msg);
    }
    // Counts since posted was last cleared. Posted messages arrive only while the queue is pumped,
    // so PumpMessages has to run first.
    int Count(UINT message) const
    {
        int n = 0;
        for (const Posted& p : posted) {
            n += p.message == message ? 1 : 0;
        }
        return n;
    }
    std::vector<Posted> posted;
};

/// Records the keys that reach the control's own procedure.
class KeyedButton : public zkCButton {
public:
    explicit KeyedButton(zkCWindow* parent, UINT_PTR id) : zkCButton(parent, id) { }
    // Lets the button handle the message first and notes a key only when the result is 0. A key
    // that moved the focus is therefore missing from passedKeys.
    int OnMessage(zkCMessage* msg) override
    {
        const int handled = zkCButton::OnMessage(msg);
        if (msg->message == WM_KEYDOWN && !handled) {
            passedKeys.push_back(static_cast<int>(msg->wParam));
        }
        return handled;
    }
    std::vector<int> passedKeys;
};

// Texts longer than 255 bytes are cut, and a window without text gives an empty string.
std::string TextOf(HWND hwnd)
{
    char text[256] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

// Sends one message per byte, so a double-byte character arrives as lead byte, then trail byte:
// "ソ" as 0x83, 0x5C. Without the unsigned cast a byte above 0x7F would be sign-extended into a
// huge wParam.
void Type(HWND edit, const char* text)
{
    for (const char* p = text; *p != '\0'; ++p) {
        SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*p), 1);
    }
}

// An ASSERT here leaves only this helper, not the test that called it.
void PutOnClipboard(HWND owner, const std::string& text)
{
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    // The clipboard needs a movable block, and CF_TEXT needs the closing zero, hence the extra
    // byte.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    // From here the block belongs to the system, so it is not freed.
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

// The parent lives from SetUp to TearDown. The controls are locals of the test body, so their
// objects are gone before the parent window is destroyed.
class Controls : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(parent.Create()); }
    void TearDown() override { parent.Destroy(); }
    Parent parent;
};

/// Cases that need the keyboard focus or the clipboard, which every program on the display shares:
/// they run while no other test runs (see wg_test_program).
class ControlsDesktop : public Controls {};

} // namespace

TEST_F(Controls, ATemplateControlIsBoundAtOnceAndKeepsItsText)
{
    zkCModelessDialog dialog(MAKEINTRESOURCEA(IDD_TEST_CONTROLS), nullptr);
    ASSERT_TRUE(dialog.Create());
    zkCButton button(&dialog, IDC_TEST_BUTTON);
    ASSERT_NE(button.GetHandle(), nullptr) << "bound by the constructor";
    EXPECT_EQ(button.GetHandle(), GetDlgItem(dialog.GetHandle(), IDC_TEST_BUTTON));
    // The control is already bound, so the call reports success without making a window: the new
    // text is not taken and the template's stays.
    EXPECT_EQ(button.CreateWithText("別", 0, 0, 10, 10), 1);
    EXPECT_EQ(TextOf(button.GetHandle()), "押す");
    EXPECT_TRUE(button.BindDialogItem());

    // No template control has this id, so the constructor binds nothing and the control has to be
    // created; it then becomes a child of the dialog.
    zkCButton absent(&dialog, IDC_TEST_ABSENT);
    EXPECT_EQ(absent.GetHandle(), nullptr);
    EXPECT_FALSE(absent.BindDialogItem());
    ASSERT_TRUE(absent.CreateWithText("新しい", 5, 5, 60, 20));
    EXPECT_EQ(TextOf(absent.GetHandle()), "新しい");
    EXPECT_EQ(GetParent(absent.GetHandle()), dialog.GetHandle());
    EXPECT_TRUE((GetWindowLongA(absent.GetHandle(), GWL_STYLE) & (WS_CHILD | WS_VISIBLE)) ==
                (WS_CHILD | WS_VISIBLE));
    dialog.Destroy();
}

TEST_F(ControlsDesktop, TabAndArrowsWalkTheChainAndUnusedKeysAreForwarded)
{
    KeyedButton first(&parent, 11);
    KeyedButton second(&parent, 12);
    ASSERT_TRUE(first.CreateAt(0, 0, 50, 20));
    ASSERT_TRUE(second.CreateAt(0, 30, 50, 20));
    // The chain is linked one way at a time: first has only a next control and second only a
    // previous one, which makes second the end for Tab.
    first.SetNextControl(&second);
    second.SetPreviousControl(&first);

    SetFocus(first.GetHandle());
    SendMessageA(first.GetHandle(), WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(GetFocus(), second.GetHandle());
    SendMessageA(second.GetHandle(), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(GetFocus(), first.GetHandle());
    SendMessageA(first.GetHandle(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(GetFocus(), second.GetHandle());
    EXPECT_TRUE(second.passedKeys.empty()) << "navigation keys are taken";

    // Tab in the last control: forwarded when asked, else it passes to the control.
    SendMessageA(second.GetHandle(), WM_KEYDOWN, VK_TAB, 0x0F0001);
    PumpMessages();
    EXPECT_EQ(parent.Count(WMC_KEYDOWN), 0);
    EXPECT_EQ(second.passedKeys, std::vector<int>{VK_TAB});
    // With forwarding on, the parent gets one message with the same wParam and lParam, and the
    // control sees the key as well.
    second.SetForwardKeys(true);
    SendMessageA(second.GetHandle(), WM_KEYDOWN, VK_TAB, 0x0F0001);
    PumpMessages();
    ASSERT_EQ(parent.Count(WMC_KEYDOWN), 1);
    EXPECT_EQ(parent.posted.back().wParam, static_cast<WPARAM>(VK_TAB));
    EXPECT_EQ(parent.posted.back().lParam, 0x0F0001);
    EXPECT_EQ(second.passedKeys.size(), 2u) << "a forwarded key still reaches the control";
}

namespace {

// Reports Shift as held and other keys as up. The top bit of the result means down, as with
// GetKeyState.
SHORT WINAPI ShiftHeld(int key)
{
    return key == VK_SHIFT ? static_cast<SHORT>(0x8000) : 0;
}

} // namespace

TEST_F(ControlsDesktop, ShiftTabGoesBack)
{
    KeyedButton first(&parent, 11);
    KeyedButton second(&parent, 12);
    ASSERT_TRUE(first.CreateAt(0, 0, 50, 20));
    ASSERT_TRUE(second.CreateAt(0, 30, 50, 20));
    second.SetPreviousControl(&first);
    // Next leads back to second itself, so a Tab read without Shift would leave the focus there
    // and the check on first would fail.
    second.SetNextControl(&second);
    SetFocus(second.GetHandle());
    zkSetKeyStateReader(&ShiftHeld);
    SendMessageA(second.GetHandle(), WM_KEYDOWN, VK_TAB, 0);
    // The reader is shared by the whole program, so it is taken out right after the key and before
    // the checks.
    zkSetKeyStateReader(nullptr);
    EXPECT_EQ(GetFocus(), first.GetHandle());
    EXPECT_TRUE(second.passedKeys.empty());
}

TEST_F(Controls, EscapeGoesToTheParentUnlessKeysAreForwarded)
{
    struct Case {
        bool forward;
        bool escape;
        int keydowns;
        int escapes;
    };
    // Forwarding wins over the escape message: with both on, the parent gets one WMC_KEYDOWN and
    // no WMC_ESCAPE. With both off it gets neither.
    const Case cases[] = {
        {false, true, 0, 1},
        {true, true, 1, 0}, // both on: arrives as a forwarded key
        {true, false, 1, 0},
        {false, false, 0, 0},
    };
    for (const Case& c : cases) {
        // The parent is shared by the cases, so what the last one posted must go before counting
        // again.
        parent.posted.clear();
        zkCButton button(&parent, 21);
        ASSERT_TRUE(button.CreateAt(0, 0, 40, 20));
        button.SetForwardKeys(c.forward);
        button.SetEscapeToParent(c.escape);
        SendMessageA(button.GetHandle(), WM_KEYDOWN, VK_ESCAPE, 0x10001);
        PumpMessages();
        EXPECT_EQ(parent.Count(WMC_KEYDOWN), c.keydowns) << c.forward << c.escape;
        EXPECT_EQ(parent.Count(WMC_ESCAPE), c.escapes) << c.forward << c.escape;
        if (!parent.posted.empty()) {
            // Whichever of the two messages came, it carries the key in wParam.
            EXPECT_EQ(parent.posted[0].wParam, static_cast<WPARAM>(VK_ESCAPE));
        }
        button.Destroy();
    }
}

TEST_F(ControlsDesktop, EnterClicksAndFocusNotices)
{
    zkCButton button(&parent, 31);
    zkCButton other(&parent, 32);
    ASSERT_TRUE(button.CreateWithText("押す", 0, 0, 60, 20));
    ASSERT_TRUE(other.CreateAt(0, 30, 60, 20));
    button.SetEnterClicks(true);
    button.SetNotifyFocus(true);
    // Enter acts as a click, which reaches the parent as a command with the button's id, 31.
    SendMessageA(button.GetHandle(), WM_KEYDOWN, VK_RETURN, 0);
    PumpMessages();
    EXPECT_EQ(parent.commands, std::vector<uint16_t>{31}) << "the click reaches the parent";

    // Puts the focus on the other control first and discards what that posted, so that the counts
    // below cover one gain and one loss.
    SetFocus(other.GetHandle());
    PumpMessages();
    parent.posted.clear();
    SetFocus(button.GetHandle());
    SetFocus(other.GetHandle());
    PumpMessages();
    ASSERT_EQ(parent.Count(WMC_SETFOCUS), 1);
    ASSERT_EQ(parent.Count(WMC_KILLFOCUS), 1);
    for (const Parent::Posted& p : parent.posted) {
        // lParam is the address of the control object, not its window handle. wParam is the other
        // window involved: the one that lost the focus on a gain and the one that takes it on a
        // loss, here both times other.
        EXPECT_EQ(p.lParam, reinterpret_cast<LPARAM>(&button));
        EXPECT_EQ(p.wParam, reinterpret_cast<WPARAM>(other.GetHandle()));
    }

    // Hovering gives the focus when asked.
    button.SetFocusOnHover(true);
    // The focus was left on other, so finding it on button shows that the mouse move alone brought
    // it there.
    SendMessageA(button.GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(GetFocus(), button.GetHandle());
}

TEST(EditFilter, CharactersAreComparedWhole)
{
    struct Case {
        const char* set;
        const char* ch;
        bool found;
    };
    // "ソ" ends in the byte 0x5C, the same as the backslash, so a byte search would wrongly find
    // one in it. A lone lead byte such as 0x95 does not match the character it begins either.
    const Case cases[] = {
        {"0123456789", "5", true}, {"0123456789", "a", false}, {"ソ", "\\", false},
        {"ソ表", "表", true},      {"\\", "ソ", false},        {"a\\b", "\\", true},
        {"", "a", false},          {"表", "\x95", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zkContainsChar(c.set, c.ch, strlen(c.ch)), c.found)
            << wgtest::Utf8(c.set) << " / " << wgtest::Utf8(c.ch);
    }
}

TEST_F(ControlsDesktop, AllowedCharactersFilterTypingButNotEditingKeys)
{
    zkCEdit edit(&parent, 41);
    ASSERT_TRUE(edit.CreateAt(0, 0, 120, 20));
    edit.SetAllowedChars("0123456789");
    // The letters are dropped one by one as they arrive, leaving 123.
    Type(edit.GetHandle(), "1a2b3");
    EXPECT_EQ(TextOf(edit.GetHandle()), "123");
    // Backspace comes as a WM_CHAR too and is not in the allowed set, so the filter has to let
    // control characters through.
    SendMessageA(edit.GetHandle(), WM_CHAR, VK_BACK, 1);
    EXPECT_EQ(TextOf(edit.GetHandle()), "12") << "Backspace passes";

    // Pasting goes through the same filter, from the keyboard and from a paste message.
    PutOnClipboard(parent.GetHandle(), "34x5");
    // Of "34x5" the x is dropped and 345 is added at the caret, behind the 12.
    SendMessageA(edit.GetHandle(), WM_CHAR, 0x16, 1); // Ctrl+V
    EXPECT_EQ(TextOf(edit.GetHandle()), "12345");
    PutOnClipboard(parent.GetHandle(), "6-7");
    SendMessageA(edit.GetHandle(), WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(edit.GetHandle()), "1234567");
    // The space and the letter go; the line break stays although it is not in the set.
    EXPECT_EQ(edit.Filter("9 a8\r\n"), "98\r\n") << "control characters pass as they do typed";
}

TEST_F(ControlsDesktop, DoubleByteCharactersAreJudgedWithTheirTrailByte)
{
    zkCEdit edit(&parent, 42);
    ASSERT_TRUE(edit.CreateAt(0, 0, 200, 20));
    // 0x5C is the trail byte of "ソ" and "表": the filter must not take it for the backslash.
    edit.SetForbiddenChars("\\");
    // The bytes sent are 83 5C, 5C, 95 5C, 78. Only the middle 5C is a backslash, so the filter
    // must keep in mind that a lead byte came before.
    Type(edit.GetHandle(), "ソ\\表x");
    EXPECT_EQ(TextOf(edit.GetHandle()), "ソ表x");

    SetWindowTextA(edit.GetHandle(), "");
    // Both backslashes go, but the 5C within "ソ" stays; pasted text needs the same care as typed
    // text.
    PutOnClipboard(parent.GetHandle(), "a\\ソ\\");
    SendMessageA(edit.GetHandle(), WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(edit.GetHandle()), "aソ");

    // An allowed set of double-byte characters: a refused one leaves no stray lead byte.
    zkCEdit kana(&parent, 43);
    ASSERT_TRUE(kana.CreateAt(0, 30, 200, 20));
    // "ソ" shares its trail byte with the allowed "表" and must still be refused as a whole. Letting
    // the lead byte into the edit before the trail byte is judged would leave half a character.
    kana.SetAllowedChars("表示");
    Type(kana.GetHandle(), "ソ表a示");
    EXPECT_EQ(TextOf(kana.GetHandle()), "表示");
    // The whole character in one message, lead byte high.
    SendMessageA(kana.GetHandle(), WM_CHAR, 0x835C, 1); // "ソ"
    EXPECT_EQ(TextOf(kana.GetHandle()), "表示");

    // Without sets nothing is filtered.
    zkCEdit plain(&parent, 44);
    ASSERT_TRUE(plain.CreateAt(0, 60, 200, 20));
    Type(plain.GetHandle(), "a\\b");
    EXPECT_EQ(TextOf(plain.GetHandle()), "a\\b");
}

namespace {

/// A strip of four 8 × 8 faces: normal red, pushed green, disabled blue, focus yellow.
class FaceStrip {
public:
    // m_dir must stay declared before m_path, which is built from it.
    FaceStrip() : m_path(m_dir.File("faces.bmp"))
    {
        wgpic::Image strip(32, 8);
        strip.Fill(0, 0, 8, 8, 0xFF0000);
        strip.Fill(8, 0, 8, 8, 0x00FF00);
        strip.Fill(16, 0, 8, 8, 0x0000FF);
        strip.Fill(24, 0, 8, 8, 0xFFFF00);
        // One key-coloured pixel in the normal face, used to tell transparent from plain drawing.
        // The state cases read (4, 4) and (8, 8) and so do not touch it.
        strip.Set(2, 2, wgpic::kMagenta);
        wgtest::WriteFileBytes(m_path, wgpic::Encode(strip));
    }
    const char* Path() const { return m_path.c_str(); }

private:
    wgtest::TempDir m_dir;
    std::string m_path;
};

const uint32_t kNormalFace = 0xFF0000;
const uint32_t kPushedFace = 0x00FF00;
const uint32_t kDisabledFace = 0x0000FF;
const uint32_t kFocusFace = 0xFFFF00;
const uint32_t kBlank = 0xFFFFFF;

/// An owner-drawn button whose pushed face a case can take away.
class FaceButton : public zkCOwnerDrawButton {
public:
    // LoadBitmaps takes the normal, pushed and disabled faces together, so a button without a
    // pushed face is made by loading all three and then dropping this one.
    FaceButton(zkCWindow* parent, UINT_PTR id) : zkCOwnerDrawButton(parent, id, BS_OWNERDRAW) { }
    void DropPushedFace() { m_pushed.reset(); }
};

} // namespace

TEST_F(Controls, OwnerDrawnFacesFollowTheState)
{
    FaceStrip strip;
    struct Case {
        const char* name;
        bool pushedFace; ///< a pushed face is loaded (with normal and disabled)
        bool focusFace;
        UINT state;
        bool latched;
        bool noDisabledFace;
        uint32_t at4; ///< pixel (4, 4)
        uint32_t at8; ///< pixel (8, 8): the face shifted by one pixel reaches it
    };
    // A face drawn at the origin covers 0 to 7, so (8, 8) keeps the background. Pressed without a
    // pushed face, the normal one moves by one pixel, covers 1 to 8 and colours (8, 8).
    const Case cases[] = {
        {"normal", true, true, 0, false, false, kNormalFace, kBlank},
        {"selected", true, true, ODS_SELECTED, false, false, kPushedFace, kBlank},
        {"latched", true, true, 0, true, false, kPushedFace, kBlank},
        {"disabled", true, true, ODS_DISABLED, false, false, kDisabledFace, kBlank},
        {"disabled without its face", true, true, ODS_DISABLED, false, true, kNormalFace, kBlank},
        {"focused", true, true, ODS_FOCUS, false, false, kFocusFace, kBlank},
        {"selected wins over disabled", true, true, ODS_SELECTED | ODS_DISABLED, false, false,
         kPushedFace, kBlank},
        {"pressed without a pushed face", false, false, ODS_SELECTED, false, false, kNormalFace,
         kNormalFace},
        {"focused without a pushed face", false, true, ODS_FOCUS, false, false, kFocusFace, kBlank},
    };
    for (const Case& c : cases) {
        FaceButton button(&parent, 51);
        ASSERT_TRUE(button.CreateAt(0, 0, 10, 10));
        if (c.pushedFace) {
            button.LoadBitmaps(strip.Path(), RECT{0, 0, 8, 8}, RECT{8, 0, 16, 8},
                               RECT{16, 0, 24, 8});
        } else {
            // The rectangles are all the normal face, so no other colour can get in by way of the
            // pushed or disabled one.
            button.LoadBitmaps(strip.Path(), RECT{0, 0, 8, 8}, RECT{0, 0, 8, 8}, RECT{0, 0, 8, 8});
            button.DropPushedFace();
        }
        if (c.focusFace) {
            button.LoadBitmapPart(strip.Path(), RECT{24, 0, 32, 8});
        }
        button.SetLatched(c.latched);
        button.SetNoDisabledFace(c.noDisabledFace);
        EXPECT_EQ(button.GetFaceRect().right, 8);

        wgtest::Canvas canvas(12, 12);
        // The draw request is filled by hand and passed straight to DrawItem. The focus state is
        // just a flag in it, so the test needs no real keyboard focus.
        DRAWITEMSTRUCT item = {};
        item.CtlType = ODT_BUTTON;
        item.CtlID = 51;
        item.itemState = c.state;
        item.hwndItem = button.GetHandle();
        item.hDC = canvas.Dc();
        item.rcItem = {0, 0, 12, 12};
        button.DrawItem(&item);
        EXPECT_EQ(canvas.At(4, 4), c.at4) << c.name;
        EXPECT_EQ(canvas.At(8, 8), c.at8) << c.name;
        // This edge is expected only when a press has no face of its own to show it.
        if (!c.pushedFace && (c.state & ODS_SELECTED) != 0) {
            EXPECT_NE(canvas.At(0, 0), kBlank) << "a sunken edge around the item";
        }
        button.Destroy();
    }
}

TEST_F(Controls, OwnerDrawnExtras)
{
    FaceStrip strip;
    zkCOwnerDrawButton button(&parent, 52, BS_OWNERDRAW);
    ASSERT_TRUE(button.CreateAt(0, 0, 10, 10));
    button.LoadBitmaps(strip.Path(), RECT{0, 0, 8, 8}, RECT{8, 0, 16, 8}, RECT{16, 0, 24, 8});
    // The background is neither white nor a face colour, so it can be recognised through the
    // transparent pixel.
    wgtest::Canvas canvas(12, 12, 0x00FFFF);
    DRAWITEMSTRUCT item = {};
    item.hwndItem = button.GetHandle();
    item.hDC = canvas.Dc();
    item.rcItem = {0, 0, 10, 10};

    // Transparent faces show what is below at the key colour.
    button.SetTransparent(true);
    button.SetKeyColour(kKeyMagenta);
    button.DrawItem(&item);
    EXPECT_EQ(canvas.At(2, 2), 0x00FFFFu);
    EXPECT_EQ(canvas.At(3, 3), kNormalFace);

    // Focused without a focus face: the dark grey frame inset 3 pixels.
    item.itemState = ODS_FOCUS;
    button.DrawItem(&item);
    EXPECT_EQ(canvas.At(3, 3), 0x404040u);
    EXPECT_EQ(canvas.At(4, 4), kNormalFace);

    // A failed load is reported and keeps the faces held.
    wgtest::MessageBoxRecorder boxes;
    button.LoadBitmaps("Z:\\missing.bmp", RECT{0, 0, 8, 8}, RECT{0, 0, 8, 8}, RECT{0, 0, 8, 8});
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "ファイルのオープンに失敗しました");
    item.itemState = 0;
    // With transparency off, the magenta pixel itself is drawn where the background showed before.
    // That proves the earlier faces were kept and drawn again.
    button.SetTransparent(false);
    button.DrawItem(&item);
    EXPECT_EQ(canvas.At(2, 2), wgpic::kMagenta);

    // The window text on the face, white.
    zkCOwnerDrawButton labelled(&parent, 53, BS_OWNERDRAW);
    ASSERT_TRUE(labelled.CreateWithText("OK", 0, 20, 60, 24));
    labelled.SetShowText(true);
    wgtest::Canvas dark(60, 24, 0x000000);
    item.hwndItem = labelled.GetHandle();
    item.hDC = dark.Dc();
    item.rcItem = {0, 0, 60, 24};
    labelled.DrawItem(&item);
    int white = 0;
    for (int y = 0; y < 24; ++y) {
        // Leaves out four columns at either side, so that a light edge does not count as text. The
        // limit below is low because the number of white pixels depends on the font.
        for (int x = 4; x < 56; ++x) {
            white += dark.At(x, y) == 0xFFFFFF ? 1 : 0;
        }
    }
    EXPECT_GT(white, 5) << "the label is drawn";
}

TEST_F(Controls, ListViewColumnsItemsAndHeaderFont)
{
    zkCListView list(&parent, 61, LVS_REPORT);
    ASSERT_TRUE(list.CreateAt(0, 0, 280, 150));
    EXPECT_EQ(list.InsertColumn(0, "名前", 100), 0);
    // A column may have no title.
    EXPECT_EQ(list.InsertColumn(1, nullptr, 60), 1);
    EXPECT_EQ(list.SetItem(0, 0, "歩兵", 1234), 0);
    EXPECT_EQ(list.SetItem(1, 0, "戦車", 99), 1);
    // Row 1 gets a second column with the value 0, and the check below still expects 99: the value
    // belongs to the row and is not changed by a sub-item.
    list.SetItem(1, 1, "12", 0);
    EXPECT_EQ(list.GetItemData(0, 0), 1234);
    EXPECT_EQ(list.GetItemData(1, 0), 99);
    char text[32] = {};
    ListView_GetItemText(list.GetHandle(), 1, 1, text, sizeof text);
    EXPECT_STREQ(text, "12");

    zkCFont font;
    font.Create(12, FW_NORMAL, "ＭＳ ゴシック");
    list.SetHeaderFont(font.GetHandle());
    // In report view the column titles are a child window of their own, so the font is checked
    // there and not on the list.
    HWND header = list.FindChildByClass("SysHeader32");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(header, WM_GETFONT, 0, 0)), font.GetHandle());
    // The font is declared after the list and so is destroyed before it. Destroying the window
    // here keeps the header from holding a deleted font.
    list.Destroy();
}

TEST_F(Controls, TooltipsAndMenus)
{
    zkCButton button(&parent, 71);
    ASSERT_TRUE(button.CreateAt(0, 0, 40, 20));
    zkCToolTip tip(&parent);
    ASSERT_TRUE(tip.Create());
    EXPECT_TRUE((GetWindowLongA(tip.GetHandle(), GWL_STYLE) & TTS_ALWAYSTIP) != 0);
    // The tip window belongs to the parent but is no child of it, so the parent's area does not
    // clip it.
    EXPECT_FALSE((GetWindowLongA(tip.GetHandle(), GWL_STYLE) & WS_CHILD) != 0);
    EXPECT_TRUE(tip.AddTool(button.GetHandle(), "説明"));
    EXPECT_EQ(SendMessageA(tip.GetHandle(), TTM_GETTOOLCOUNT, 0, 0), 1);
    tip.Destroy();

    HMENU menu = CreateMenu();
    AppendMenuA(menu, MF_STRING, 100, "古い");
    zkCMenu holder(menu);
    EXPECT_TRUE(holder.SetItemText(100, "新しい"));
    char text[32] = {};
    GetMenuStringA(menu, 100, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "新しい");
    // An id that is not in the menu gives false.
    EXPECT_FALSE(holder.SetItemText(101, "無い"));
    // The menu was made here and is freed here, after the last use of holder.
    DestroyMenu(menu);
}
