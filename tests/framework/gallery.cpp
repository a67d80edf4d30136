// A window with the library's controls, the scroll bar and a DirectDraw view, drawn from the
// generated pictures, for screenshots that a person looks at. It closes itself after the
// number of seconds on its command line (default 5).
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "framework/app.h"
#include "framework/control.h"
#include "framework/direct_draw.h"
#include "framework/scroll.h"

namespace {

// Paths start from the program's own folder, so the current directory does not matter. Nothing is
// put between the two parts, so the folder has to end with its separator.
std::string Picture(const char* name)
{
    std::string folder;
    zkCApp::GetModuleFolder(folder);
    return folder + "qvbmp\\" + name;
}

// Create builds the controls and composes the DirectDraw picture once; from then on a timer
// presents that picture and counts down to closing.
class Gallery : public zkCFrameWindow {
public:
    Gallery() : zkCFrameWindow("WG_GALLERY")
    {
        m_text = "ギャラリー";
        m_x = m_y = 20;
        m_width = 760;
        m_height = 560;
        // Win32 takes a system colour index plus one in place of a brush handle; the plus one
        // keeps index 0 from looking like no brush.
        m_windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    }
    int Create() override
    {
        // The child controls need this window as their parent, so nothing is built when its
        // creation fails.
        if (!zkCFrameWindow::Create()) {
            return 0;
        }
        m_font.Create(14, FW_NORMAL, "ＭＳ ゴシック");
        // WM_SETFONT passes a handle without giving up ownership, so m_font must outlive the
        // controls that use it.
        auto font = [this](zkCWindow& w) {
            SendMessageA(w.GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetHandle()),
                         0);
        };
        m_button = std::make_unique<zkCButton>(this, 100);
        m_button->CreateWithText("ボタン", 10, 10, 90, 24);
        font(*m_button);
        m_edit = std::make_unique<zkCEdit>(this, 101, WS_BORDER);
        m_edit->CreateWithText("12345", 110, 10, 120, 24);
        m_edit->SetAllowedChars("0123456789");
        font(*m_edit);
        m_list = std::make_unique<zkCListView>(this, 102, LVS_REPORT | WS_BORDER);
        m_list->CreateAt(10, 44, 220, 120);
        m_list->InsertColumn(0, "兵器", 120);
        m_list->InsertColumn(1, "数", 60);
        const char* const names[4] = {"戦車", "歩兵", "戦闘機", "駆逐艦"};
        for (int i = 0; i < 4; ++i) {
            m_list->SetItem(i, 0, names[i], i);
            m_list->SetItem(i, 1, std::to_string(10 * (i + 1)).c_str(), 0);
        }
        m_list->SetHeaderFont(m_font.GetHandle());
        font(*m_list);
        m_track = std::make_unique<zkCTrackbar>(this, 103, TBS_AUTOTICKS);
        m_track->CreateAt(10, 174, 220, 30);
        m_tabs = std::make_unique<zkCTabControl>(this, 104);
        m_tabs->CreateAt(10, 210, 220, 60);
        font(*m_tabs);
        // One structure serves both insertions, as the control copies the text. The const_cast is
        // only there because pszText is also used for reading text back.
        TCITEMA tab = {};
        tab.mask = TCIF_TEXT;
        tab.pszText = const_cast<char*>("部隊");
        SendMessageA(m_tabs->GetHandle(), TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&tab));
        tab.pszText = const_cast<char*>("建物");
        SendMessageA(m_tabs->GetHandle(), TCM_INSERTITEMA, 1, reinterpret_cast<LPARAM>(&tab));

        // Owner-drawn buttons cut from the panel sheet: normal, latched and disabled.
        const std::string panel = Picture("panel_btn.bmp");
        // The buttons stand at x 10, 100 and 190, with gaps of 10. Their three pictures are 80 x
        // 24 cells, the size of the button, stacked in the sheet at y 72, 96 and 120.
        for (int i = 0; i < 3; ++i) {
            m_faces[i] = std::make_unique<zkCOwnerDrawButton>(this, 110 + i, BS_OWNERDRAW);
            m_faces[i]->CreateAt(10 + 90 * i, 280, 80, 24);
            m_faces[i]->LoadBitmaps(panel.c_str(), RECT{320, 72, 400, 96}, RECT{320, 96, 400, 120},
                                    RECT{320, 120, 400, 144});
        }
        m_faces[1]->SetLatched(true);
        EnableWindow(m_faces[2]->GetHandle(), FALSE);

        // The scroll bar on a background cut from the info sheet.
        m_scrollBack.LoadFilePart(Picture("info_btn.bmp").c_str(), RECT{0, 360, 300, 380}, 0);
        // The same 300 x 20 size as the background part. The control is given plain pointers to
        // the background and the thumb, which the window keeps as members.
        m_scroll = std::make_unique<zkCScrollControl>(this, 120, 10, 320, 300, 20, true);
        m_scroll->SetTrackRect(RECT{0, 0, 299, 19});
        m_scroll->SetBackground(&m_scrollBack);
        m_thumb = std::make_unique<zkCScrollThumb>(m_scroll.get(), 0, 0, 10, 19, true);
        m_scroll->SetThumb(m_thumb.get());
        m_scroll->SetRange(0, 99, 20);
        // The position comes after the range, and 40 lies within its 0 to 99.
        m_scroll->SetPos(40, false);
        ShowWindow(m_scroll->GetHandle(), SW_SHOW);

        // A DirectDraw view: terrain tiles with keyed unit sprites over them.
        m_view = std::make_unique<ViewWindow>(this);
        // The view window is created before DirectDraw is set up on it.
        m_view->Create();
        m_draw = std::make_unique<zkCDirectDraw>(m_view.get(), 0, 0);
        // 384 x 256 is the client size given to the view and holds 12 x 8 tiles of 32 pixels.
        m_draw->CreateScreen(m_view.get(), 384, 256, -1, -1, 0);
        m_draw->LoadSurface(1, Picture("land32_base.bmp").c_str());
        m_draw->LoadSurface(2, Picture("category.bmp").c_str(), -1, 0, kKeyMagenta);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 12; ++x) {
                // Each row starts three tiles further on, so rows differ; the remainder keeps the
                // column within 0 to 30. For x 11, y 7 it is 32 % 31 = 1.
                const int column = (x + 3 * y) % 31;
                m_draw->BltToScreen(POINT{32 * x, 32 * y}, 1,
                                    RECT{32 * column, 0, 32 * column + 32, 32}, 0);
            }
        }
        for (int i = 0; i < 24; ++i) {
            // Nine sprites to a row, 40 pixels apart. Sprite 10 lands at (56, 100) with kind 70 %
            // 57 = 13 and camp 2, cut from x 208 and y 48; the sheet's top row of 16 pixels is
            // never used.
            const int kind = (i * 7) % 57;
            const int camp = i % 8;
            m_draw->BltToScreen2(0, POINT{16 + 40 * (i % 9), 20 + 80 * (i / 9)}, 2,
                                 RECT{16 * kind, 16 * (camp + 1), 16 * kind + 16, 16 * camp + 32});
        }
        // Started last, because the timer handler uses m_draw.
        SetTimer(m_hwnd, 1, 200, nullptr);
        return 1;
    }
    int OnMessage(zkCMessage* msg) override
    {
        if (msg->message == WM_TIMER) {
            m_draw->Present(RECT{0, 0, 384, 256});
            // Ticks are 200 ms apart, so the default 5000 ms ends on the 25th.
            if (++m_ticks * 200 >= s_lifetime) {
                // DestroyWindow sends WM_DESTROY before it returns, so this method is entered
                // again and m_draw is already gone afterwards; nothing below may use it.
                DestroyWindow(m_hwnd);
            }
            return 1;
        }
        if (msg->message == WM_DESTROY) {
            KillTimer(m_hwnd, 1);
            // Released here while the child view still exists, since Windows destroys child
            // windows after the parent has received this message.
            m_draw.reset();
        }
        return 0;
    }
    // In milliseconds. Static so that WinMain can set it before the window object exists.
    static int s_lifetime;

private:
    class ViewWindow : public zkCWindow {
    public:
        explicit ViewWindow(zkCWindow* parent) : zkCWindow("WG_GALLERY_VIEW", parent, 130)
        {
            m_x = 350;
            m_y = 10;
            m_width = 384;
            m_height = 256;
        }
    };

    // Members are destroyed in reverse order, and this order matters: m_draw goes before its view,
    // the thumb before the scroll bar, the scroll bar before its background, and the font last.
    zkCFont m_font;
    std::unique_ptr<zkCButton> m_button;
    std::unique_ptr<zkCEdit> m_edit;
    std::unique_ptr<zkCListView> m_list;
    std::unique_ptr<zkCTrackbar> m_track;
    std::unique_ptr<zkCTabControl> m_tabs;
    std::unique_ptr<zkCOwnerDrawButton> m_faces[3];
    zkCBitmap m_scrollBack;
    std::unique_ptr<zkCScrollControl> m_scroll;
    std::unique_ptr<zkCScrollThumb> m_thumb;
    std::unique_ptr<ViewWindow> m_view;
    std::unique_ptr<zkCDirectDraw> m_draw;
    int m_ticks = 0;
};

int Gallery::s_lifetime = 5000;

void Run(zkCApp& app)
{
    // The list view, trackbar and tab classes must be registered before Gallery::Create makes such
    // controls.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    auto* gallery = zkWindowNew<Gallery>();
    app.SetMainWindow(gallery);
    gallery->Create();
    ShowWindow(gallery->GetHandle(), SW_SHOW);
    app.RunMessageLoop();
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show)
{
    // atoi gives 0 for an empty or non-numeric command line, so the default stays in force, as it
    // does for negative numbers; "12" gives 12000 ms.
    const int seconds = std::atoi(commandLine);
    if (seconds > 0) {
        Gallery::s_lifetime = 1000 * seconds;
    }
    return zkRunProgram(instance, previous, commandLine, show, &Run);
}
