/// @file
/// The map settings overview.
#include "windows/map_setting_list_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "data/camp_queries.h"
#include "data/rule_dialog.h"
#include "framework/game_widgets.h"
#include "game/game.h"
#include "game/shared_art.h"
#include "game/shared_queries.h"
#include "resources/resource.h"
#include "ui/window_services.h"
#include "windows/dialog_parts.h"
#include "windows/map_setting_dialog.h"
#include "windows/victory_condition_dialog.h"

namespace {

// Fills one read-only page with child controls from the game that g_game points to, and reports
// how it was closed. Run starts the modal loop, OnInitDialog reads the game once and creates the
// map's fields, and MakeCampGroup adds a box for each of the eight camps. After that only the
// thumbnail is drawn again, when a radio button switches its picture. OnCommand and OnMessage set
// the result before ending the loop. OK and "設定変更" both end with 1, so a caller needs
// m_changeRequested to tell them apart.
enum : int {
    ID_MAP_NAME = 1000,
    ID_MAP_SIZE = 1001,
    ID_THUMBNAIL = 1002,
    ID_SHOW_IMAGE = 1003,
    ID_SHOW_BUILDINGS = 1004,
    ID_TURNS = 1005,
    ID_DIFFICULTY = 1006,
    ID_COUNTS = 1007,
    ID_SWITCH_LABEL = 1008,
    ID_COUNTS_LABEL = 1009,
    // Ids 1010 to 1313 are taken by the camp groups, which compute theirs in MakeCampGroup. The
    // highest is 1250 + 8 * 7 + 7 = 1313, so a new fixed id must stay out of that range.
    ID_OK = 1314,
    ID_CANCEL = 1315,
    ID_COMMENT = 1317,
    ID_DAY_NIGHT = 1318,
    ID_CYCLE = 1319,
    ID_START = 1320,
    ID_INCOME = 1321,
    ID_CHANGE = 1322,
    ID_RULES = 1323,
    ID_VICTORY = 1324,
};

constexpr int kCustomPreset = 200;

} // namespace

// The table's order follows DayNightChoice, whose result is used as the index unchecked and so
// must stay within 0 to 2.
const char* DayNightText(int value, int startAtNight)
{
    static const char* const kTexts[3] = {"昼のみ", "夜のみ", "昼夜"};
    return kTexts[DayNightChoice(value, startAtNight)];
}

// Slots below 50 index the anthem keys and the rest index the user files from 50 on, so slot 52 is
// user entry 2. A slot past the end of its list gives an empty name. So does a negative one,
// because the cast to size_t makes it larger than any list.
std::string CampMusicName(int slot)
{
    KVWCGame& game = *g_game;
    if (slot < 50) {
        const std::vector<std::string>& names = game.GetAnthemKeys();
        return static_cast<size_t>(slot) < names.size() ? names[static_cast<size_t>(slot)]
                                                       : std::string();
    }
    const std::vector<std::string>& user = game.GetUserMusicNames();
    const size_t entry = static_cast<size_t>(slot - 50);
    return entry < user.size() ? user[entry] : std::string();
}

// The custom number is answered before the preset lookup. A number the lookup doesn't find gives
// an empty field.
std::string RatioPresetName(int number)
{
    if (number == kCustomPreset) {
        return "カスタム";
    }
    const KVWCRatioPreset* preset = g_game->FindRatioPreset(number);
    return preset != nullptr ? preset->name : std::string();
}

KVWCMapSettingListDialog::KVWCMapSettingListDialog(zkCWindow* owner, int cancelShown,
                                                   int changeShown)
    : zkCModalDialog(MAKEINTRESOURCEA(IDD_MAP_SETTING), owner), m_cancelShown(cancelShown != 0),
      m_changeShown(changeShown != 0)
{
}

KVWCMapSettingListDialog::~KVWCMapSettingListDialog() = default;

// The result starts at 0 so that only an explicit OK or change request can yield 1; any other
// value is also reported as 0.
int KVWCMapSettingListDialog::Run()
{
    SetResult(0);
    DoModal();
    return GetResult() == 1 ? 1 : 0;
}

HWND KVWCMapSettingListDialog::Make(const char* className, int id, DWORD style, const char* text,
                                    int x, int y, int w, int h, int font)
{
    return MakeDialogControl(this, m_controls, className, id, style, text, x, y, w, h, font);
}

int KVWCMapSettingListDialog::OnInitDialog()
{
    KVWCGame& game = *g_game;
    // Comes before the camp groups are made, since CampMusicName reads the user music names for
    // them.
    game.ListUserMusic();
    HWND hwnd = GetHandle();
    SetWindowTextA(hwnd, "マップ設定一覧");
    const bool simple = game.IsSimpleMode();
    // Two rows of groups start at 166 and end where the button row begins: 166 + 2 * 212 = 590 =
    // 618 - 28 in simple mode, 166 + 2 * 248 = 662 = 690 - 28 otherwise. A change of the pitch in
    // MakeCampGroup needs the same change here.
    const int h = simple ? 618 : 690;
    CentreOverOwner(*this, 648, h);

    const KVWCMapInfo& map = game.GetMapInfo();
    const DWORD push = BS_PUSHBUTTON | WS_TABSTOP;
    // OK takes the right-hand place at 544 unless the cancel button needs it, and then moves left
    // to 440.
    HWND ok = Make("Button", ID_OK, push | BS_DEFPUSHBUTTON, "OK", m_cancelShown ? 440 : 544, h - 28,
                   96, 24, FONT_14);
    if (m_cancelShown) {
        Make("Button", ID_CANCEL, push, "ｷｬﾝｾﾙ", 544, h - 28, 96, 24, FONT_14);
    }
    // The change button and the rules button share the place at x = 8, so the campaign buttons
    // appear only when no change is offered.
    if (m_changeShown) {
        Make("Button", ID_CHANGE, push, "設定変更", 8, h - 28, 96, 24, FONT_14);
    } else if (game.IsCampaignGame()) {
        Make("Button", ID_RULES, push, "ルール設定", 8, h - 28, 96, 24, FONT_14);
        Make("Button", ID_VICTORY, push, "勝利条件設定", 112, h - 28, 96, 24, FONT_14);
    }
    char text[160];
    std::snprintf(text, sizeof text, "マップ名：%s", map.name);
    Make("Static", ID_MAP_NAME, SS_LEFT | SS_NOPREFIX, text, 8, 4, 300, 12, FONT_12);
    std::snprintf(text, sizeof text, "サイズ：%dx%d", map.width, map.height);
    Make("Static", ID_MAP_SIZE, SS_LEFT, text, 340, 4, 96, 12, FONT_12);
    auto thumbnail = std::make_unique<KVWCMapThumbnail>(this, ID_THUMBNAIL, 8, 20, BS_OWNERDRAW);
    // m_controls owns the thumbnail. This plain pointer is kept for OnCommand and stays valid
    // after the move, which transfers ownership but leaves the object where it is.
    m_thumbnail = thumbnail.get();
    m_thumbnail->fromGame = true;
    m_thumbnail->shown = true;
    m_thumbnail->Render();
    m_controls.push_back(std::move(thumbnail));
    Make("Static", ID_SWITCH_LABEL, SS_LEFT, "表示切替：", 160, 20, 60, 12, FONT_12);
    // WS_GROUP opens the radio group here and the difficulty text below closes it with its own
    // WS_GROUP, so that these two buttons clear just each other.
    Make("Button", ID_SHOW_IMAGE, BS_AUTORADIOBUTTON | WS_GROUP, "イメージ", 220, 20, 72, 12,
         FONT_12);
    Make("Button", ID_SHOW_BUILDINGS, BS_AUTORADIOBUTTON, "建物", 220, 35, 72, 12, FONT_12);
    CheckDlgButton(hwnd, ID_SHOW_IMAGE, BST_CHECKED);
    std::snprintf(text, sizeof text, "  難易度：%s", GetRatingStars(map.difficulty));
    Make("Static", ID_DIFFICULTY, SS_LEFT | WS_GROUP, text, 160, 50, 120, 12, FONT_12);
    std::snprintf(text, sizeof text, " ﾀｰﾝ制限：%d", map.turnLimit);
    Make("Static", ID_TURNS, SS_LEFT, text, 160, 68, 90, 12, FONT_12);
    std::snprintf(text, sizeof text, "建物収入：%s", map.buildingIncome == 1 ? "あり" : "なし");
    Make("Static", ID_INCOME, SS_LEFT, text, 160, 86, 90, 12, FONT_12);
    const int period = map.GetDayNightPeriod();
    Make("Static", ID_DAY_NIGHT, SS_LEFT, DayNightText(period, map.startAtNight), 296, 50, 36, 12,
         FONT_12);
    // The cycle length and the starting time are made only for a map that alternates between day
    // and night.
    if (DayNightChoice(period, map.startAtNight) == 2) {
        std::snprintf(text, sizeof text, " 昼夜ﾀｰﾝ：%d", DayNightCycleShown(period));
        Make("Static", ID_CYCLE, SS_LEFT, text, 330, 50, 78, 12, FONT_12);
        std::snprintf(text, sizeof text, "開始時間：%s", map.startAtNight != 0 ? "夜" : "昼");
        Make("Static", ID_START, SS_LEFT, text, 296, 65, 72, 12, FONT_12);
    }
    const std::string comment = MapCommentText(map);
    HWND commentBox = Make("Edit", ID_COMMENT,
                           ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER | ES_AUTOVSCROLL,
                           comment.c_str(), 160, 102, 256, 62, FONT_12);
    Make("Static", ID_COUNTS_LABEL, SS_LEFT, "建物数：", 423, 20, 48, 12, FONT_12);
    auto counts = std::make_unique<KVWCBuildingCountPanel>(this, ID_COUNTS, 423, 34, BS_OWNERDRAW);
    counts->fromGame = true;
    counts->Render();
    m_controls.push_back(std::move(counts));
    for (int camp = 0; camp < 8; ++camp) {
        MakeCampGroup(camp);
    }
    // Focus is set by hand, and 0 is the Windows convention for an init handler that has done so;
    // otherwise the system would move it to the default control.
    SetFocus(commentBox);
    (void)ok;
    return 0;
}

// Places camp n in column n % 4 and row n / 4. Camp 5 gets column 1 and row 1, so x0 = 166 and y0
// = 166 + 248 = 414, or 378 in simple mode. A camp that is not in play keeps its group and values,
// with the fields greyed.
void KVWCMapSettingListDialog::MakeCampGroup(int n)
{
    KVWCGame& game = *g_game;
    const bool simple = game.IsSimpleMode();
    const int c = n % 4;
    const int r = n / 4;
    const int x0 = 158 * c + 8;
    const int pitch = simple ? 212 : 248;
    const int y0 = 166 + pitch * r;
    const KVWCCamp& camp = game.GetCamp(n);
    const bool shown = camp.IsInPlay();
    std::vector<HWND> fields;
    Make("Button", 1010 + n, BS_GROUPBOX | WS_GROUP, CampColourName(n), x0, y0, 150, pitch - 3,
         FONT_12);
    static const char* const kLabels[8] = {"参戦", "陣営", "ﾀｲﾌﾟ", "資金",
                                           "部隊", "BGM",  "行動", "比率"};
    // Simple mode drops the ratio row by stopping one label early, so "比率" must remain last. Each
    // camp owns 11 label ids: offsets 0 to 7 here, then 8, 9 and 10 for the three labels below.
    for (int k = 0; k < (simple ? 7 : 8); ++k) {
        Make("Static", 1018 + 11 * n + k, SS_LEFT, kLabels[k], x0 + 4, y0 + 17 + 20 * k, 24, 12,
             FONT_12);
    }
    if (!simple) {
        // Shares the line of "部隊", whose label is k = 4 at y0 + 17 + 80 = y0 + 97.
        Make("Static", 1028 + 11 * n, SS_LEFT, "生産", x0 + 78, y0 + 97, 24, 12, FONT_12);
    }
    Make("Static", 1026 + 11 * n, SS_LEFT, "同盟", x0 + 4, y0 + 178, 24, 12, FONT_12);
    if (!simple) {
        Make("Static", 1027 + 11 * n, SS_LEFT, "協定", x0 + 4, y0 + 216, 24, 12, FONT_12);
    }
    const DWORD field = ES_READONLY | ES_AUTOHSCROLL;
    auto edit = [&](int id, DWORD align, const std::string& value, int x, int y, int w) {
        HWND hwnd = Make("Edit", id, field | align, value.c_str(), x, y, w, 20, FONT_12);
        // Make takes no extended style, so the sunken edge is added afterwards. Windows applies a
        // changed frame only after SetWindowPos with SWP_FRAMECHANGED.
        SetWindowLongA(hwnd, GWL_EXSTYLE, GetWindowLongA(hwnd, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        fields.push_back(hwnd);
    };
    const char* participation = !shown ? "不参戦" : camp.participation == 1 ? "USER" : "COMP";
    edit(1106 + n, ES_CENTER, participation, x0 + 30, y0 + 13, 114);
    // strnlen bounds the read, because a name that fills its array has no terminating zero.
    edit(1114 + n, ES_CENTER, std::string(camp.name, strnlen(camp.name, sizeof camp.name)),
         x0 + 30, y0 + 33, 114);
    const KVWCProductType& type = game.GetCampProductionType(n);
    edit(1122 + n, ES_CENTER, std::string(type.name, strnlen(type.name, sizeof type.name)),
         x0 + 30, y0 + 53, 114);
    char text[48];
    std::snprintf(text, sizeof text, "%8u/%u", camp.funds, camp.fundsCeiling);
    edit(1130 + n, ES_RIGHT, text, x0 + 30, y0 + 73, 114);
    // Without the production limit beside it, the troop limit takes the whole width.
    edit(1138 + n, ES_RIGHT, std::to_string(camp.troopLimit), x0 + 30, y0 + 93, simple ? 114 : 40);
    if (!simple) {
        edit(1146 + n, ES_RIGHT, std::to_string(camp.productionLimit), x0 + 104, y0 + 93, 40);
    }
    edit(1154 + n, ES_CENTER, CampMusicName(camp.music), x0 + 30, y0 + 113, 114);
    edit(1162 + n, ES_CENTER, KVWCMasterData::GetStrategyName(camp.kind), x0 + 30, y0 + 133, 114);
    if (!simple) {
        // reserved_0x9E is used as the number of the ratio preset, with 200 for the custom one.
        edit(1170 + n, ES_CENTER, RatioPresetName(camp.reserved_0x9E), x0 + 30, y0 + 153, 114);
    }
    for (int i = 0; i < 8; ++i) {
        const char letter[2] = {CampColourName(i)[0], '\0'};
        HWND box = Make("Button", 1178 + 8 * n + i, BS_CHECKBOX, letter, x0 + 30 + 29 * (i % 4),
                        y0 + 175 + 12 * (i / 4), 29, 12, FONT_12);
        // The camp's own box is ticked whatever its own bit says: for camp 1 with mask 0x05, boxes
        // 0, 1 and 2 are ticked.
        CheckDlgButton(GetHandle(), 1178 + 8 * n + i,
                       ((camp.allianceMask >> i) & 1) != 0 || i == n ? BST_CHECKED : BST_UNCHECKED);
        EnableWindow(box, FALSE);
    }
    if (!simple) {
        HWND civilians = Make("Button", 1242 + n, BS_CHECKBOX, "民間人", x0 + 30, y0 + 199, 54, 12,
                              FONT_12);
        // Index 8 stands for the civilians, after camps 0 to 7. The box is ticked only if they
        // have troops and are friendly to this camp.
        CheckDlgButton(GetHandle(), 1242 + n,
                       game.CountCampTroops(8) > 0 && game.IsFriendlyCamp(n, 8) ? BST_CHECKED
                                                                                : BST_UNCHECKED);
        EnableWindow(civilians, FALSE);
        for (int i = 0; i < 8; ++i) {
            const char letter[2] = {CampColourName(i)[0], '\0'};
            HWND box = Make("Button", 1250 + 8 * n + i, BS_CHECKBOX, letter,
                            x0 + 30 + 29 * (i % 4), y0 + 213 + 12 * (i / 4), 29, 12, FONT_12);
            CheckDlgButton(GetHandle(), 1250 + 8 * n + i,
                           ((camp.pactMask >> i) & 1) != 0 ? BST_CHECKED : BST_UNCHECKED);
            EnableWindow(box, FALSE);
        }
    }
    // Only the edit fields need greying here, since the check boxes are disabled for every camp.
    if (!shown) {
        for (HWND hwnd : fields) {
            EnableWindow(hwnd, FALSE);
        }
    }
}

int KVWCMapSettingListDialog::OnCommand(zkCMessage*, uint16_t id, uint16_t)
{
    KVWCGame& game = *g_game;
    switch (id) {
    case ID_SHOW_IMAGE:
    case ID_SHOW_BUILDINGS:
        // An automatic radio button changes its check before it sends the click, so the state read
        // here is already the new one.
        m_thumbnail->stripRow = IsDlgButtonChecked(GetHandle(), ID_SHOW_IMAGE) == BST_CHECKED ? 0 : 1;
        m_thumbnail->Render();
        InvalidateRect(m_thumbnail->GetHandle(), nullptr, FALSE);
        return 1;
    case ID_OK:
    case IDOK:
        SetResult(1);
        EndModal();
        return 1;
    case ID_CANCEL:
    case IDCANCEL:
        // Escape arrives as IDCANCEL. Without a cancel button it is reported as handled and the
        // dialog stays open.
        if (id == IDCANCEL && !m_cancelShown) {
            return 1;
        }
        SetResult(0);
        EndModal();
        return 1;
    case ID_CHANGE:
        m_changeRequested = true;
        SetResult(1);
        EndModal();
        return 1;
    case ID_RULES: {
        // The rule dialog gets a copy, so nothing it does to its argument reaches the game's own
        // rules.
        KVWCRuleBlock block = game.ruleBlock;
        RunRuleDialog(this, RULE_MODE_CONFIRM, block);
        return 1;
    }
    case ID_VICTORY: {
        // Declared before the dialog that is given it, so the buffer outlives that dialog.
        uint8_t conditions[40];
        GetCampVictoryConditions(game, conditions);
        KVWCVictoryConditionDialog dialog(this, 0, conditions, 1);
        dialog.Run();
        return 1;
    }
    default:
        return 0;
    }
}

int KVWCMapSettingListDialog::OnMessage(zkCMessage* msg)
{
    // WM_CLOSE counts as cancel even when no cancel button is shown.
    if (msg->message == WM_CLOSE) {
        SetResult(0);
        EndModal();
        return 1;
    }
    return 0;
}
