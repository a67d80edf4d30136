/// @file
/// The camp information window.
#include "windows/country_info_window.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "data/data_path.h"
#include "data/rule_block.h"
#include "framework/control.h"
#include "framework/error.h"
#include "game/game.h"
#include "game/shared_art.h"
#include "ui/main_window.h"
#include "windows/rule_visibility.h"

namespace {

constexpr UINT kCloseRequest = WM_USER + 140;
constexpr int kAnthemCombo = 1009;
constexpr int kLabelLeft = 4, kLabelRight = 104;
constexpr int kColumnLeft = 107, kColumnPitch = 124, kColumnWidth = 122;
constexpr int kMarkWidth = 18, kMarkHeight = 14;

constexpr COLORREF kWhite = PALETTERGB(255, 255, 255);
constexpr COLORREF kBlack = PALETTERGB(0, 0, 0);
constexpr COLORREF kGrey = PALETTERGB(128, 128, 128);

/// The rows: label, label y, value y (relative to the block's top).
struct Row {
    const char* label;
    int labelY;
    int valueY;
};
const Row kRows[] = {
    {"国      色", 6, -1},  {"陣  営  名", 29, 27}, {"参  戦  者", 50, 49},
    {"状      態", 71, 70}, {"軍  資  金", 92, 91}, {"収      入", 113, 112},
    {"保有建物数", 134, 133}, {"保有部隊数", 155, 154}, {"生産タイプ", 176, 175},
    {"国　　　歌", 197, 196}, {"同      盟", 218, 217}, {"協      定", 239, 238},
};
enum RowIndex { ROW_NAME = 1, ROW_PLAYER, ROW_STATE, ROW_FUNDS, ROW_INCOME, ROW_BUILDINGS,
                ROW_TROOPS, ROW_TYPE, ROW_ANTHEM, ROW_ALLIES, ROW_PACTS, ROW_COUNT };

int ColumnX(int camp)
{
    return kColumnLeft + kColumnPitch * (camp % 4);
}

RECT ValueCell(int camp, int row, bool simple)
{
    const int top = (camp / 4) * KVWCCountryInfoWindow::BlockPitch(simple) + kRows[row].valueY;
    return RECT{ColumnX(camp), top, ColumnX(camp) + kColumnWidth, top + 14};
}

/// The anthem title of music slot @p slot, empty when the list has no such entry.
std::string AnthemTitle(const KVWCGame& game, int slot)
{
    if (slot >= 50) {
        const auto& names = game.GetUserMusicNames();
        return slot - 50 < static_cast<int>(names.size()) ? names[slot - 50] : std::string();
    }
    const auto& keys = game.GetAnthemKeys();
    return slot < static_cast<int>(keys.size()) ? keys[slot] : std::string();
}

} // namespace

KVWCCampStateText CampStateText(bool inGame, int status)
{
    if (inGame) {
        if (status == 0 || status == 100) {
            return {"健　　在", false};
        }
        if (status >= 1 && status <= 99) {
            return {"勝　　利", false};
        }
        return {"敗　　北", true};
    }
    return status <= 100 ? KVWCCampStateText{"滅　　亡", true} : KVWCCampStateText{"敗　　北", true};
}

int AnthemCellAt(int x, int y, bool simpleMode)
{
    const int pitch = KVWCCountryInfoWindow::BlockPitch(simpleMode);
    const int dx = x - kColumnLeft;
    const int dy = y - 193;
    if (dx < 0 || dy < 0 || dx / kColumnPitch > 3 || dy / pitch > 1 || dx % kColumnPitch > 121 ||
        dy % pitch > 18) {
        return -1;
    }
    return dx / kColumnPitch + 4 * (dy / pitch);
}

KVWCCampFigures FormatCampFigures(bool shown, long long funds, long long fundsLimit,
                                  long long income, long long buildings, long long troops,
                                  long long troopLimit)
{
    KVWCCampFigures f{};
    if (shown) {
        std::snprintf(f.funds, sizeof f.funds, "%8lld/%-8lld", funds, fundsLimit);
        std::snprintf(f.income, sizeof f.income, "%9lld", income);
        std::snprintf(f.buildings, sizeof f.buildings, "%9lld", buildings);
        std::snprintf(f.troops, sizeof f.troops, "%4lld/%-4lld", troops, troopLimit);
    } else {
        std::snprintf(f.funds, sizeof f.funds, "?????" "???/%-8lld", fundsLimit);
        std::snprintf(f.income, sizeof f.income, "?????????");
        std::snprintf(f.buildings, sizeof f.buildings, "?????????");
        std::snprintf(f.troops, sizeof f.troops, "????" "/%-4lld", troopLimit);
    }
    return f;
}

KVWCCountryInfoWindow::KVWCCountryInfoWindow(zkCWindow* owner)
    : zkCWindow(kClassName, owner, 0)
{
    m_style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;
    m_exStyle = WS_EX_TOOLWINDOW;
    m_windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    m_text = "陣営情報";
}

void KVWCCountryInfoWindow::LoadImage()
{
    const KVWCGame* game = g_game;
    m_image.Load(game != nullptr && game->IsSimpleMode() ? "jineis.bmp" : "jinei.bmp");
}

int KVWCCountryInfoWindow::Create()
{
    KVWCGame* game = g_game;
    if (game == nullptr) {
        return 0;
    }
    LoadImage();
    const bool simple = game->IsSimpleMode();
    const RECT defaults = InfoWindowRectForClient(InfoWindowDefaultOrigin(), kClientWidth,
                                                  ClientHeight(simple), m_style, m_exStyle);
    const RECT place = ReadInfoWindowRect(kClassName, defaults, false);
    m_x = place.left;
    m_y = place.top;
    m_width = place.right - place.left;
    m_height = place.bottom - place.top;
    if (zkCWindow::Create() == 0) {
        return 0;
    }
    MoveIntoWorkArea(m_x, m_y, m_width, m_height, 1, false);
    DrawLabels();
    DrawValues();
    m_anthems = zkWindowNew<zkCComboBox>(this, kAnthemCombo,
                                         CBS_DROPDOWNLIST | WS_VSCROLL | WS_BORDER);
    m_anthems->CreateAt(0, 0, kColumnWidth, 128);
    SetWindowLongA(m_anthems->GetHandle(), GWL_EXSTYLE,
                   GetWindowLongA(m_anthems->GetHandle(), GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    ShowWindow(m_anthems->GetHandle(), SW_HIDE);
    SendMessageA(m_anthems->GetHandle(), WM_SETFONT,
                 reinterpret_cast<WPARAM>(game->GetFont(FONT_12)), FALSE);
    HWND combo = m_anthems->GetHandle();
    auto add = [combo](const std::string& title, int data) {
        const LRESULT item = SendMessageA(combo, CB_ADDSTRING, 0,
                                          reinterpret_cast<LPARAM>(title.c_str()));
        SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(item), data);
    };
    for (size_t i = 0; i < game->GetAnthemKeys().size(); ++i) {
        add(game->GetAnthemKeys()[i], static_cast<int>(i));
    }
    for (size_t i = 0; i < game->GetUserMusicNames().size(); ++i) {
        add(game->GetUserMusicNames()[i], 50 + static_cast<int>(i));
    }
    SetWindowPos(m_hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ShowWindow(m_hwnd, SW_SHOW);
    return 1;
}

void KVWCCountryInfoWindow::DrawLabels()
{
    const KVWCGame* game = g_game;
    HDC dc = m_image.GetDC();
    if (dc == nullptr || game == nullptr) {
        return;
    }
    const bool simple = game->IsSimpleMode();
    const int rows = simple ? ROW_PACTS : ROW_COUNT;
    for (int block = 0; block < 2; ++block) {
        const int top = block * BlockPitch(simple);
        for (int row = 0; row < rows; ++row) {
            DrawWindowText(dc, kRows[row].label,
                           RECT{kLabelLeft, top + kRows[row].labelY, kLabelRight,
                                top + kRows[row].labelY + 14},
                           kBlack, game->GetFont(FONT_14), DT_CENTER | DT_SINGLELINE);
        }
    }
}

void KVWCCountryInfoWindow::DrawValues()
{
    KVWCGame* game = g_game;
    HDC dc = m_image.GetDC();
    if (dc == nullptr || game == nullptr) {
        return;
    }
    const bool simple = game->IsSimpleMode();
    const int viewing = game->GetProgress().displayedCamp;
    const bool open = IsRuleFigureShown(RULE_CAMP_INFO_OPEN);
    HFONT font = game->GetFont(FONT_14);
    const zkCBitmap* marks = nullptr;
    zkCBitmap markStrip;
    try {
        std::string path;
        BuildDataPath(path, "cmark18_14.bmp", DATA_PATH_BMP);
        markStrip.LoadFile(path.c_str(), 0);
        marks = &markStrip;
    } catch (zkCError* error) {
        delete error; // no marks drawn
    }
    for (int camp = 0; camp < kCampCount; ++camp) {
        const KVWCCamp& record = game->GetCamp(camp);
        if (record.participation == PARTICIPATION_NONE) {
            continue;
        }
        for (int row = ROW_NAME; row < (simple ? ROW_PACTS : ROW_COUNT); ++row) {
            m_image.Restore(ValueCell(camp, row, simple));
        }
        auto text = [&](int row, const char* value, COLORREF colour = kWhite) {
            DrawWindowText(dc, value, ValueCell(camp, row, simple), colour, font,
                           DT_CENTER | DT_SINGLELINE);
        };
        text(ROW_NAME, record.name);
        text(ROW_PLAYER, record.participation == PARTICIPATION_PERSON ? "ＵＳＥＲ" : "ＣＯＭＰ");
        const KVWCCampStateText state = CampStateText(record.inPlay == 1, record.status);
        text(ROW_STATE, state.text, state.grey ? kGrey : kWhite);
        const KVWCCampFigures figures = FormatCampFigures(
            open || camp == viewing, record.funds, record.fundsCeiling,
            game->GetBuildingIncome(camp), game->CountCampBuildings(camp),
            game->CountCampTroops(camp), record.troopLimit);
        text(ROW_FUNDS, figures.funds);
        text(ROW_INCOME, figures.income);
        text(ROW_BUILDINGS, figures.buildings);
        text(ROW_TROOPS, figures.troops);
        const bool transfer = game->IsWorldMode() && record.participation == PARTICIPATION_PERSON;
        char type[40];
        std::snprintf(type, sizeof type, "%.32s",
                      transfer ? "－－" : game->GetCampProductionType(camp).name);
        text(ROW_TYPE, type);
        text(ROW_ANTHEM, AnthemTitle(*game, record.music).c_str());
        if (marks == nullptr) {
            continue;
        }
        for (int row : {ROW_ALLIES, ROW_PACTS}) {
            if (row == ROW_PACTS && simple) {
                break;
            }
            int shown[kCampCount];
            int count = 0;
            int centred = 0;
            for (int other = 0; other < kCampCount; ++other) {
                if (other == camp || game->GetCamp(other).participation == PARTICIPATION_NONE) {
                    continue;
                }
                const bool friendly = game->IsFriendlyCamp(camp, other);
                if (row == ROW_ALLIES ? friendly : game->IsCampNeutralTo(camp, other)) {
                    shown[count++] = other;
                    centred += row == ROW_PACTS && friendly ? 0 : 1;
                }
            }
            const RECT cell = ValueCell(camp, row, simple);
            int x = cell.left + (kColumnWidth - kMarkWidth * (row == ROW_ALLIES ? count : centred)) / 2;
            zkCDC target(dc);
            for (int i = 0; i < count; ++i, x += kMarkWidth) {
                target.DrawBitmap(x, cell.top, *marks,
                                  RECT{kMarkWidth * shown[i], kMarkHeight, kMarkWidth * shown[i] + kMarkWidth,
                                       2 * kMarkHeight});
            }
        }
    }
}

void KVWCCountryInfoWindow::OpenAnthemChoice(int camp)
{
    const KVWCGame* game = g_game;
    if (game == nullptr || m_anthems == nullptr || !game->GetCamp(camp).IsInPlay()) {
        return;
    }
    m_choosing = camp;
    HWND combo = m_anthems->GetHandle();
    const int slot = game->GetCamp(camp).music;
    const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        if (SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == slot) {
            SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
        }
    }
    const bool simple = game->IsSimpleMode();
    MoveWindow(combo, ColumnX(camp), 193 + BlockPitch(simple) * (camp / 4), kColumnWidth, 128,
               FALSE);
    ShowWindow(combo, SW_SHOW);
    InvalidateRect(combo, nullptr, TRUE);
    SetFocus(combo);
}

void KVWCCountryInfoWindow::CloseAnthemChoice()
{
    KVWCGame* game = g_game;
    HWND combo = m_anthems->GetHandle();
    const LRESULT item = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (game != nullptr && m_choosing >= 0 && item != CB_ERR) {
        const int slot = static_cast<int>(SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(item), 0));
        KVWCCamp& record = game->GetCamp(m_choosing);
        if (slot != record.music) {
            record.music = static_cast<uint8_t>(slot);
            if (m_choosing == game->GetProgress().actingCamp) {
                if (KVWCMainWindow* main = g_mainWindow) {
                    main->PostPlayMusic(m_choosing + 1, true);
                }
            }
            const auto& paths = game->GetUserMusicPaths();
            if (slot >= 50 && slot - 50 < static_cast<int>(paths.size())) {
                char* name = game->GetProgress().musicNames[m_choosing];
                std::snprintf(name, sizeof game->GetProgress().musicNames[m_choosing], "%s",
                              paths[slot - 50].c_str());
            }
        }
    }
    m_choosing = -1;
    DrawValues();
    ShowWindow(combo, SW_HIDE);
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

int KVWCCountryInfoWindow::OnCommand(zkCMessage*, uint16_t id, uint16_t code)
{
    if (id == kAnthemCombo && code == CBN_CLOSEUP) {
        CloseAnthemChoice();
        return 1;
    }
    return 0;
}

int KVWCCountryInfoWindow::OnMessage(zkCMessage* msg)
{
    if (msg->message == WM_LBUTTONDOWN) {
        SetWindowPos(m_hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        const KVWCGame* game = g_game;
        const int camp = game != nullptr ? AnthemCellAt(static_cast<short>(LOWORD(msg->lParam)),
                                                        static_cast<short>(HIWORD(msg->lParam)),
                                                        game->IsSimpleMode())
                                         : -1;
        if (camp >= 0 && game->GetCamp(camp).participation != PARTICIPATION_NONE) {
            OpenAnthemChoice(camp);
        }
        return 1;
    }
    if (HandleInfoWindowMessage(*this, msg, kCloseRequest)) {
        return 1;
    }
    if (m_image.Answer(m_hwnd, msg)) {
        return 1;
    }
    switch (msg->message) {
    case WM_DESTROY:
        SavePlacement(kClassName);
        return 0;
    case WM_USER + 106: // the mode may have changed: the picture again
        LoadImage();
        DrawLabels();
        [[fallthrough]];
    case WM_USER + 105:
        DrawValues();
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return 1;
    default:
        return 0;
    }
}
