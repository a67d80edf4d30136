/// @file
/// Not a test: the picture buttons, game widgets and cell pictures drawn from the program's own
/// pictures and a sample map, for screenshots that a person looks at. Run from the program
/// folder on the test display:
///     art_gallery.exe <page> [seconds]
/// Page 0 and 1: every sprite-button family (first and second half) in its four states (normal,
/// focus, pushed, disabled); page 2: the sheet buttons, the hex picture button, the map
/// thumbnail, the building count panel, the labels, hex pictures and unit icons of every camp;
/// page 3: the colour dialog with camp BLUE's hue moved to 130 (shown at once, not applied).
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "data/colour_dialog.h"
#include "data/data_path.h"
#include "framework/app.h"
#include "framework/error.h"
#include "framework/game_widgets.h"
#include "framework/ini.h"
#include "framework/message_box.h"
#include "framework/sprite_button.h"
#include "game/game.h"

namespace {

/// A program of the windows subsystem has no standard error under every host: messages go to
/// "art_gallery.log" beside it.
FILE* Log()
{
    // Opened once, at the first message, and emptied then, so the log holds the current run only.
    // If the file cannot be opened, messages go to stderr.
    static FILE* log = std::fopen("art_gallery.log", "w");
    return log != nullptr ? log : stderr;
}

// Takes the place of real message boxes and answers IDOK at once, so an unattended run does not
// stop at a box. Null texts are replaced because "%s" must not get a null pointer.
int PrintBox(HWND, const char* text, const char* caption, UINT)
{
    std::fprintf(Log(), "art_gallery: box \"%s\": %s\n", caption != nullptr ? caption : "",
                 text != nullptr ? text : "");
    return IDOK;
}

/// Makes the member of @p family with cell @p index.
std::unique_ptr<zkCControl> MakeMember(zkCWindow* parent, zkSpriteFamily family, int index,
                                       UINT_PTR id, const zkCBitmap* background)
{
    // The classes share one constructor shape, so the macro pairs each family with its class. A
    // family absent from this list yields null, which DrawFamilies skips.
    switch (family) {
#define MEMBER(Family, Class)                                                                      \
    case Family:                                                                                   \
        return std::make_unique<Class>(parent, index, id, 0, 0);
        MEMBER(SPRITE_CMARK, KVWCCmarkButton)
        MEMBER(SPRITE_BTN24X20, KVWCBtn24x20Button)
        MEMBER(SPRITE_COMBTN24X24, KVWCComBtn24x24Button)
        MEMBER(SPRITE_BTN28X20, KVWCBtn28x20Button)
        MEMBER(SPRITE_BTN32X20, KVWCBtn32x20Button)
        MEMBER(SPRITE_BTN48X16, KVWCBtn48x16Button)
        MEMBER(SPRITE_BTN48X20, KVWCBtn48x20Button)
        MEMBER(SPRITE_COMBTN72X24, KVWCComBtn72x24Button)
        MEMBER(SPRITE_BTN68X20, KVWCBtn68x20Button)
        MEMBER(SPRITE_ENVBTN80X24, KVWCEnvBtn80x24Button)
        MEMBER(SPRITE_BTN96X20, KVWCBtn96x20Button)
        MEMBER(SPRITE_EVENT80X32, KVWCEvent80x32Button)
        MEMBER(SPRITE_EVENT120X32, KVWCEvent120x32Button)
        MEMBER(SPRITE_EVENT128X32, KVWCEvent128x32Button)
        MEMBER(SPRITE_ENVBTN160X24, KVWCEnvBtn160x24Button)
        MEMBER(SPRITE_BTN228X20, KVWCBtn228x20Button)
        MEMBER(SPRITE_BTN272X20, KVWCBtn272x20Button)
        MEMBER(SPRITE_PANELBTN20X20, KVWCPanelBtn20x20Button)
        MEMBER(SPRITE_PANELBTN30X20, KVWCPanelBtn30x20Button)
        MEMBER(SPRITE_PANELBTN32X20, KVWCPanelBtn32x20Button)
        MEMBER(SPRITE_TOOLBTN40X22, KVWCToolBtn40x22Button)
        MEMBER(SPRITE_INFOBTN48X16, KVWCInfoBtn48x16Button)
        MEMBER(SPRITE_INFOBTN56X24, KVWCInfoBtn56x24Button)
        MEMBER(SPRITE_PANELBTN64X20, KVWCPanelBtn64x20Button)
        MEMBER(SPRITE_INFOBTN72X24, KVWCInfoBtn72x24Button)
        MEMBER(SPRITE_INFOBTN80X24, KVWCInfoBtn80x24Button)
        MEMBER(SPRITE_INFOBTN56X24B, KVWCInfoBtn56x24ButtonB)
        MEMBER(SPRITE_PANELBTN80X24, KVWCPanelBtn80x24Button)
        MEMBER(SPRITE_TOOLBTN80X22, KVWCToolBtn80x22Button)
        MEMBER(SPRITE_TOOLBTN160X22, KVWCToolBtn160x22Button)
        MEMBER(SPRITE_EDITBTN72X24, KVWCEditBtn72x24Button)
        MEMBER(SPRITE_EDITBTN72X24B, KVWCEditBtn72x24ButtonB)
        MEMBER(SPRITE_EDITBTN96X24, KVWCEditBtn96x24Button)
        MEMBER(SPRITE_LISTWEAP, KVWCListWeapButton)
        MEMBER(SPRITE_EDITBTN_INDEXED, KVWCEditBtnIndexedButton)
        MEMBER(SPRITE_INCOME, KVWCIncomeButton)
        MEMBER(SPRITE_FILLTROOP72X24, KVWCFillTroop72x24Button)
        MEMBER(SPRITE_SUPPLYTROOP72X24, KVWCSupplyTroop72x24Button)
        MEMBER(SPRITE_FILLTROOP96X24, KVWCFillTroop96x24Button)
        MEMBER(SPRITE_SUPPLYTROOP96X24, KVWCSupplyTroop96x24Button)
        MEMBER(SPRITE_FILLTROOP104X28, KVWCFillTroop104x28Button)
        MEMBER(SPRITE_SUPPLYTROOP104X28, KVWCSupplyTroop104x28Button)
        MEMBER(SPRITE_AUTOMOVESUB, KVWCAutoMoveSubButton)
        MEMBER(SPRITE_BTNMERGE, KVWCBtnMergeButton)
        MEMBER(SPRITE_EDITBTN_INDEXED_B, KVWCEditBtnIndexedButtonB)
        MEMBER(SPRITE_EDITBTN20X16, KVWCEditBtn20x16Button)
#undef MEMBER
    case SPRITE_EVENT88X24:
        // Stands apart from the macro because this class also takes the background picture.
        // DrawFamilies declares that bitmap ahead of its loop, so it outlives each button made
        // with it.
        return std::make_unique<KVWCEvent88x24Button>(parent, index, id, 0, 0, background);
    default:
        return nullptr;
    }
}

// Draws its page once, in Create, into the bitmap m_sheet; painting afterwards only copies that
// bitmap. The controls are real children of this window, but most are hidden and serve to draw
// their pictures. What is drawn onto the sheet therefore does not react to the mouse or to later
// changes of the game.
class Gallery : public zkCFrameWindow {
public:
    explicit Gallery(int page) : zkCFrameWindow("WG_ART_GALLERY"), m_page(page)
    {
        m_text = "ボタンとウィジェット";
        m_x = m_y = 0;
        // The outer size is 10 wider and 30 higher than the 1260 x 980 sheet, which leaves room
        // for the frame and the caption.
        m_width = 1270;
        m_height = 1010;
        // Windows takes a system colour index plus 1 in place of a brush handle here.
        m_windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    }

    int Create() override
    {
        // The base call comes first: the sheet needs the window's device context, and the controls
        // made while drawing need this window as their parent.
        if (!zkCFrameWindow::Create()) {
            return 0;
        }
        HDC screen = GetDC(m_hwnd);
        // Made compatible with the window's context and not with the memory context below, because
        // a new memory context holds a monochrome bitmap and would give a monochrome sheet.
        m_sheet.CreateCompatible(screen, 1260, 980);
        ReleaseDC(m_hwnd, screen);
        zkCMemoryDC dc(nullptr);
        dc.Select(m_sheet.GetHandle());
        dc.FillRectangle(0, 0, 1259, 979, 0x02303438);
        // Captions are drawn without a box behind the letters, so the sheet's ground shows
        // through.
        SetBkMode(dc.GetHandle(), TRANSPARENT);
        SelectObject(dc.GetHandle(), g_game->GetFont(FONT_12));
        SetTextColor(dc.GetHandle(), 0x02E0E0E0);
        // Page 3 draws nothing here; WinMain opens the colour dialog over the plain sheet. Text
        // that is not a number becomes page 0 through atoi.
        if (m_page <= 1) {
            DrawFamilies(dc);
        } else if (m_page == 2) {
            DrawWidgets(dc);
        }
        // No erase is asked for, since WM_PAINT covers this area with the sheet anyway.
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return 1;
    }

    int OnMessage(zkCMessage* msg) override
    {
        if (msg->message == WM_PAINT) {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(m_hwnd, &paint);
            zkCDC holder(dc);
            holder.DrawBitmap(0, 0, m_sheet, RECT{0, 0, 1260, 980});
            EndPaint(m_hwnd, &paint);
            return 1;
        }
        // Everything but painting goes to the base class, which also has to pass draw requests on
        // to the children that stay visible.
        return zkCFrameWindow::OnMessage(msg);
    }

private:
    static void Text(zkCDC& dc, int x, int y, const char* text)
    {
        // TextOutA counts bytes and not characters, so strlen is the right length for the Japanese
        // captions too.
        TextOutA(dc.GetHandle(), x, y, text, static_cast<int>(strlen(text)));
    }
    /// One button drawn in a state onto the sheet.
    static void DrawState(zkCDC& dc, zkCControl& button, int x, int y, int width, int height,
                          UINT state)
    {
        // Calls DrawItem directly with a hand-made structure in place of waiting for WM_DRAWITEM.
        // That way a hidden button can be drawn in any state, without focus or a mouse press.
        HDC screen = GetDC(nullptr);
        zkCBitmap cell;
        cell.CreateCompatible(screen, width, height);
        ReleaseDC(nullptr, screen);
        {
            // The inner block ends the life of this context before cell is copied to the sheet.
            // Windows allows a bitmap in only one device context at a time, and the copy needs
            // cell as its source.
            zkCMemoryDC into(nullptr);
            into.Select(cell.GetHandle());
            // The same colour as the sheet's ground, so parts a button leaves undrawn blend in.
            into.FillRectangle(0, 0, width - 1, height - 1, 0x02303438);
            DRAWITEMSTRUCT item = {};
            item.CtlType = ODT_BUTTON;
            item.hwndItem = button.GetHandle();
            item.hDC = into.GetHandle();
            item.rcItem = RECT{0, 0, width, height};
            item.itemState = state;
            button.DrawItem(&item);
        }
        dc.DrawBitmap(x, y, cell, RECT{0, 0, width, height});
    }

    void DrawFamilies(zkCDC& dc)
    {
        // Both pages use the same halved count as their border, so no family is skipped or shown
        // twice. With an odd count the second page takes the extra one: 5 would split into 0-1 and
        // 2-4.
        const int first = m_page == 0 ? 0 : SPRITE_FAMILY_COUNT / 2;
        const int last = m_page == 0 ? SPRITE_FAMILY_COUNT / 2 : SPRITE_FAMILY_COUNT;
        // The order must match the four captions below, which stand at 230 + 250 * s, where the
        // loop over s draws.
        const UINT states[4] = {0, ODS_FOCUS, ODS_SELECTED, ODS_DISABLED};
        Text(dc, 230, 4, "通常");
        Text(dc, 480, 4, "フォーカス");
        Text(dc, 730, 4, "押下");
        Text(dc, 980, 4, "無効");
        zkCBitmap background;
        std::string path;
        BuildDataPath(path, "event.bmp", DATA_PATH_BMP);
        background.LoadFilePart(path.c_str(), RECT{0, 0, 400, 200}, 0);
        int y = 24;
        for (int f = first; f < last; ++f) {
            const auto family = static_cast<zkSpriteFamily>(f);
            Text(dc, 6, y + 4, zkSpriteFamilyName(family));
            // The tool bar's 80 x 22 cells 0 and 1 lie under the 160 x 22 turn-end face (Part
            // 1.120 cuts both at x 280): shown from cell 2.
            const int firstIndex =
                zkSpriteFamilyFirstIndex(family) + (family == SPRITE_TOOLBTN80X22 ? 2 : 0);
            // Three members are enough to show a family. The 24 x 24 command buttons get up to
            // eight, so that several numbers can be seen.
            const int count =
                std::min(zkSpriteFamilyIndexCount(family), family == SPRITE_COMBTN24X24 ? 8 : 3);
            int offset = 0;
            for (int k = 0; k < count; ++k) {
                const int index = firstIndex + k;
                const zkSpriteCut cut = zkSpriteCutOf(family, index);
                // With cuts 80 wide the second member ends at 84 + 80 = 164, but the third would
                // end at 168 + 80 = 248 and is dropped. The test for k > 0 lets the first member
                // through however wide it is.
                if (k > 0 && offset + cut.width > 246) {
                    break; // as many members as fit a state's column side by side
                }
                auto button = MakeMember(this, family, index, 2000 + f, &background);
                if (button == nullptr) {
                    continue;
                }
                // The members are created at 0, 0 and would cover that corner of the sheet; only
                // the copies made by DrawState are wanted.
                ShowWindow(button->GetHandle(), SW_HIDE);
                if (family == SPRITE_COMBTN24X24) {
                    auto* command = static_cast<KVWCComBtn24x24Button*>(button.get());
                    // Members alternate between without and with a number. The ones shown are 43,
                    // 123, 203 and 283 for k = 1, 3, 5 and 7.
                    command->showNumber = k % 2 == 1;
                    command->number = 3 + 40 * k;
                }
                for (int s = 0; s < 4; ++s) {
                    DrawState(dc, *button, 230 + 250 * s + offset, y, cut.width, cut.height,
                              states[s]);
                }
                offset += cut.width + 4;
            }
            // The row is as high as the family's first picture, but at least 14 so that the names
            // at the left do not run into each other, plus a gap of 6.
            y += std::max(zkSpriteCutOf(family, firstIndex).height, 14) + 6;
        }
    }

    void DrawWidgets(zkCDC& dc)
    {
        KVWCGame& game = *g_game;
        Text(dc, 6, 4, "地図サムネイル（地形・建物の持ち主）");
        // Held in a member, as are the panel and the label, so the control lives as long as the
        // gallery and not just for this call.
        m_thumbnail =
            std::make_unique<KVWCMapThumbnail>(this, 3001, 10, 24, WS_VISIBLE | BS_OWNERDRAW);
        m_thumbnail->shown = true;
        m_thumbnail->fromGame = true;
        m_thumbnail->Render();
        dc.DrawBitmap(10, 24, m_thumbnail->GetPicture(), RECT{0, 0, 144, 144});
        // A changed field shows only after another Render. The first picture is already on the
        // sheet by then, so both versions can stand side by side.
        m_thumbnail->stripRow = 1;
        m_thumbnail->Render();
        dc.DrawBitmap(164, 24, m_thumbnail->GetPicture(), RECT{0, 0, 144, 144});
        // The control sits at 10, 24, exactly where its first copy was drawn, and would cover it
        // if left visible.
        ShowWindow(m_thumbnail->GetHandle(), SW_HIDE);

        Text(dc, 330, 4, "建物の数");
        m_panel = std::make_unique<KVWCBuildingCountPanel>(this, 3002, 330, 24,
                                                           WS_VISIBLE | BS_OWNERDRAW);
        m_panel->fromGame = true;
        m_panel->Render();
        dc.DrawBitmap(330, 24, m_panel->GetPicture(), RECT{0, 0, 209, 121});
        ShowWindow(m_panel->GetHandle(), SW_HIDE);

        Text(dc, 560, 4, "見出し（5つの様式・5つの濃さ）");
        m_label = std::make_unique<KVWCTextLabel>(this, 3003, 560, 24, WS_VISIBLE | BS_OWNERDRAW);
        ShowWindow(m_label->GetHandle(), SW_HIDE);
        const char* const texts[5] = {"四海戦線", "中央要塞の攻防", "北方山岳地帯", "南都奪還作戦",
                                      "内海の嵐"};
        for (int i = 0; i < 5; ++i) {
            // Style and strength advance together, so five of the possible pairs are shown. One
            // label serves for all, because each picture is copied before the next change.
            m_label->SetStyle(i, i);
            m_label->SetText(texts[i]);
            m_label->Render();
            // Fills columns of three: i = 4 lands in column 1, row 1, at x 870 and y 56.
            dc.DrawBitmap(560 + (i / 3) * 310, 24 + (i % 3) * 32, m_label->GetPicture(),
                          RECT{0, 0, 298, 26});
        }

        Text(dc, 6, 180, "シートボタン（通常・フォーカス・押下・無効）");
        const UINT states[4] = {0, ODS_FOCUS, ODS_SELECTED, ODS_DISABLED};
        std::vector<std::unique_ptr<zkCSheetButton>> sheets;
        sheets.push_back(std::make_unique<zkCSheetButton136x32>(this, 0, 4001, 0, 0));
        sheets.push_back(std::make_unique<zkCSheetButton112x28>(this, 1, 4002, 0, 0));
        sheets.push_back(std::make_unique<zkCSheetButton100x28>(this, 0, 4003, 0, 0));
        sheets.push_back(std::make_unique<zkCSheetButton72x24>(this, 0, 4004, 0, 0));
        // These sizes follow the order of the push_back calls above; a button added there needs
        // its entry here.
        const int widths[4] = {136, 112, 100, 72}, heights[4] = {32, 28, 28, 24};
        for (int b = 0; b < 4; ++b) {
            ShowWindow(sheets[b]->GetHandle(), SW_HIDE);
            for (int s = 0; s < 4; ++s) {
                // The last row starts at 200 + 38 * 3 = 314 and is 24 high, so it ends above the
                // unit icon caption at 360.
                DrawState(dc, *sheets[b], 10 + 150 * s, 200 + 38 * b, widths[b], heights[b],
                          states[s]);
            }
        }

        Text(dc, 640, 180, "ヘックスの絵（建物・所有・破壊）");
        int x = 640;
        // Both loops test x, since leaving the inner one would not end the outer one. At steps of
        // 36 the row holds 17 pictures, the last at 1216.
        for (int row = 0; row < game.GetMapHeight() && x < 1220; ++row) {
            for (int column = 0; column < game.GetMapWidth() && x < 1220; ++column) {
                if (game.GetCellBuilding(column, row) != nullptr) {
                    game.DrawCellBuilding(dc, x, 200, column, row);
                    x += 36;
                }
            }
        }
        // The hex picture button itself, live on the window.
        zkWindowNew<KVWCUnitIconButton>(this, 6000, 1180, 150, 18, 9);
        // Destroyed: every building again, as ruins.
        x = 640;
        // Taken by reference because DrawCellBuilding is given only the cell and reads the
        // building from the game; a changed copy would not show.
        for (KVWCBuilding& building : game.GetBuildings()) {
            if (x >= 1220) {
                break;
            }
            building.destroyed = 1;
            game.DrawCellBuilding(dc, x, 240, building.column, building.row);
            // Put back right after the drawing, so the ruin exists only for this one call.
            building.destroyed = 0;
            x += 36;
        }

        Text(dc, 6, 360, "部隊アイコン（陣営0-7・絵／記号）");
        const int weapons[12] = {101, 104, 201, 203, 301, 308, 310, 320, 401, 407, 501, 601};
        for (int pictures = 0; pictures < 2; ++pictures) {
            // The first pass, on the left, uses 1 for pictures and the second, 450 further right,
            // 0 for symbols. The setting is read at drawing time, so it has to change before the
            // rows are drawn.
            game.settings.showUnitIcon = static_cast<uint8_t>(pictures == 0 ? 1 : 0);
            for (int camp = 0; camp < 8; ++camp) {
                for (int w = 0; w < 12; ++w) {
                    game.DrawUnitIcon(dc, 10 + w * 36 + pictures * 450, 380 + camp * 36, camp,
                                      weapons[w], 1);
                }
            }
        }
        // The loop ends with the setting at 0, so pictures are switched on again for anything
        // drawn later.
        game.settings.showUnitIcon = 1;

        Text(dc, 6, 680, "地形アイコン（16）");
        for (int t = 0; t < 56; ++t) {
            // Two rows of 28: t = 30 goes to x 50, y 720. The argument after t runs through 1 to 8
            // and starts over, giving 7 for t = 30.
            game.DrawTerrainIcon(dc, 10 + (t % 28) * 20, 700 + (t / 28) * 20, t, 1 + t % 8, false,
                                 16);
        }
    }

    int m_page;
    // Filled once in Create and only read by WM_PAINT. No drawing context may still hold it then,
    // as it is the source of the copy.
    zkCBitmap m_sheet;
    std::unique_ptr<KVWCMapThumbnail> m_thumbnail;
    std::unique_ptr<KVWCBuildingCountPanel> m_panel;
    std::unique_ptr<KVWCTextLabel> m_label;
};

/// The colour dialog with a hue moved but not applied.
class ShownColourDialog : public KVWCColourDialog {
public:
    using KVWCColourDialog::KVWCColourDialog;
    int OnInitDialog() override
    {
        KVWCColourDialog::OnInitDialog();
        // Posted and not sent, so the hue moves only when the dialog's message loop runs, after
        // the initialisation has finished.
        PostMessageA(GetHandle(), WM_APP + 1, 0, 0);
        return 1;
    }
    int OnMessage(zkCMessage* msg) override
    {
        if (msg->message == WM_APP + 1) {
            HWND trackbar = GetDlgItem(GetHandle(), COLOUR_TRACKBAR);
            SendMessageA(trackbar, TBM_SETPOS, TRUE, 130);
            // TBM_SETPOS moves the thumb without telling the parent. The scroll message a user's
            // drag would cause is therefore sent by hand, with 130 in the high word and the
            // trackbar as lParam.
            SendMessageA(GetHandle(), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 130),
                         reinterpret_cast<LPARAM>(trackbar));
            return 1;
        }
        return KVWCColourDialog::OnMessage(msg);
    }
};

// Ends the run when the time is up. The quit message stops the main loop; on page 3 a modal dialog
// is running its own loop, so the thread's active window is also asked to close.
VOID CALLBACK CloseAll(HWND, UINT, UINT_PTR, DWORD)
{
    PostQuitMessage(0);
    if (HWND dialog = GetActiveWindow()) {
        PostMessageA(dialog, WM_CLOSE, 0, 0);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    // Without arguments page 0 is shown for 6 seconds.
    const int page = __argc > 1 ? std::atoi(__argv[1]) : 0;
    const int seconds = __argc > 2 ? std::atoi(__argv[2]) : 6;
    g_app.Init(instance, nullptr, GetCommandLineA(), show);
    // Installed before the game is created and set up, so messages raised during loading already
    // go to the log.
    zkSetMessageBoxHandler(&PrintBox);
    // Registers the common control classes, among them the trackbar that the colour dialog looks
    // up by id.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    // Set before the game is created, so that entries read and written from here on use a file in
    // the temporary folder and not the program's own settings. GetTempPathA ends its result with a
    // backslash, so the name can be appended directly.
    zkCIniEntry::SetPathOverride(std::string(temp) + "art_gallery.ini");
    g_app.SetMainObject(new KVWCGame);
    try {
        g_game->Initialize();
        std::string path;
        BuildDataPath(path, "fourseas.n7m", DATA_PATH_MAP);
        // Anything but 1 is a failure and ends the run with exit code 1. The map has to be loaded
        // before the gallery is created, because Create already draws its cells and buildings.
        if (g_game->SetUpFromFile(path.c_str()) != 1) {
            std::fprintf(Log(), "art_gallery: %s cannot be set up\n", path.c_str());
            return 1;
        }
        // Some buildings ruined, so that their pictures show too.
        auto* gallery = zkWindowNew<Gallery>(page);
        g_app.SetMainWindow(gallery);
        gallery->Create();
        ShowWindow(gallery->GetHandle(), SW_SHOW);
        UpdateWindow(gallery->GetHandle());
        // A timer without a window calls CloseAll through whichever loop dispatches messages, so
        // it also fires inside the modal dialog.
        SetTimer(nullptr, 0, static_cast<UINT>(seconds * 1000), &CloseAll);
        if (page == 3) {
            // Run returns once the dialog has closed, so page 3 ends here and never enters the
            // main loop.
            ShownColourDialog dialog(gallery);
            dialog.Run();
            return 0;
        }
        g_app.RunMessageLoop();
    } catch (zkCError* error) {
        std::fprintf(Log(), "art_gallery: error %d\n", error->GetCode());
        zkReportError(error, nullptr);
        return 1;
    }
    return 0;
}
