/// @file
/// The map settings dialog and its camp pages.
#include "windows/map_setting_dialog.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/camp_queries.h"
#include "data/data_path.h"
#include "data/rule_dialog.h"
#include "data/text_file.h"
#include "framework/error.h"
#include "framework/game_widgets.h"
#include "framework/ini.h"
#include "framework/mci_device.h"
#include "framework/direct_music.h"
#include "framework/sound_player.h"
#include "game/game.h"
#include "game/settings.h"
#include "game/shared_art.h"
#include "game/shared_queries.h"
#include "resources/resource.h"
#include "ui/main_window.h"
#include "ui/window_services.h"
#include "windows/dialog_parts.h"
#include "windows/victory_condition_dialog.h"

namespace {

// Ids of the controls that exist once. They keep clear of the column blocks, which lie between
// 1011 and 1390. The three day and night buttons must stay consecutive and in this order, because
// OnInitDialog adds the result of DayNightChoice to ID_DAY_ONLY.
enum : int {
    ID_MAP_NAME = 1000,
    ID_MAP_SIZE = 1001,
    ID_THUMBNAIL = 1002,
    ID_SHOW_IMAGE = 1003,
    ID_SHOW_BUILDINGS = 1004,
    ID_TURN_LABEL = 1005,
    ID_TURN_LIMIT = 1006,
    ID_DIFFICULTY = 1007,
    ID_COUNTS = 1008,
    ID_SWITCH_LABEL = 1009,
    ID_COUNTS_LABEL = 1010,
    ID_OK = 1395,
    ID_CANCEL = 1396,
    ID_FILE_LABEL = 1397,
    ID_FILE_NAME = 1398,
    ID_HISTORY_LABEL = 1399,
    ID_HISTORY_ON = 1400,
    ID_HISTORY_OFF = 1401,
    ID_COMMENT_LABEL = 1402,
    ID_COMMENT = 1403,
    ID_RULES = 1404,
    ID_VICTORY = 1405,
    ID_DAY_ONLY = 1407,
    ID_NIGHT_ONLY = 1408,
    ID_DAY_NIGHT = 1409,
    ID_CYCLE_LABEL = 1410,
    ID_CYCLE = 1411,
    ID_START_DAY = 1412,
    ID_START_NIGHT = 1413,
    ID_START_LABEL = 1414,
    ID_INCOME_LABEL = 1415,
    ID_INCOME_ON = 1416,
    ID_INCOME_OFF = 1417,
    ID_TABS = 1418,
};

// Column controls: id = base + column (or the step given).
enum : int {
    COL_GROUP = 1011,
    COL_LABEL = 1019, ///< + 12 column + k
    COL_PREVIEW = 1387,
    COL_PARTICIPATION = 1115,
    COL_NAME = 1123,
    COL_TYPE = 1131,
    COL_FUNDS = 1139,
    COL_CAP = 1147,
    COL_TROOPS = 1155,
    COL_PRODUCTION = 1163,
    COL_MUSIC = 1171,
    COL_STRATEGY = 1179,
    COL_PRESET = 1371,
    COL_AIR_LABEL = 1323,
    COL_LAND_LABEL = 1331,
    COL_SEA_LABEL = 1339,
    // The three share blocks lie exactly 8 apart, and OnCommand relies on it: it takes the
    // remainder by 8 to find the column whichever of the three fields was edited.
    COL_AIR = 1347,
    COL_LAND = 1355,
    COL_SEA = 1363,
    COL_TOTAL = 1379,
    // Each column owns 8 consecutive ids, one for each camp, so four columns fill 1187 to 1218.
    // OnCommand divides by 8 to get the column and takes the remainder as the camp; the pact block
    // follows the same scheme.
    COL_ALLIANCE = 1187, ///< + 8 column + camp
    COL_CIVILIANS = 1251,
    COL_PACT = 1259, ///< + 8 column + camp
};

// Offsets inside a column's block of 12 label ids. Offsets 0 to 8 are the evenly spaced rows;
// these three labels have places of their own and are created one by one.
constexpr int kLabelAlliance = 9;
constexpr int kLabelPact = 10;
constexpr int kLabelProduction = 11;
// Item data of the free choice in the ratio list. It must be 100 or more, because
// UpdateRatioEnables locks the share fields below that, and it must fit the 8-bit field it is
// stored in.
constexpr int kCustomPreset = 200;
// Item data for a camp's own production type when the list holds no match. It lies outside the
// type numbers 0 to 249, and StoreCampColumns leaves the type alone when it finds this value.
constexpr int kOwnType = 0xFFFF;
constexpr const char* kDigits = "0123456789";

/// The participation choices and their codes.
struct Choice {
    const char* text;
    int code;
};
// The order counts: OnParticipation finds USER as the last entry but one and COMP as the last,
// which holds whether or not the first choice is offered.
constexpr Choice kChoices[] = {{"不参戦", 0x0000}, {"USER", 0x0100}, {"COMP", 0x0200}};
// The code 512 equals 0x200, the bit of COMP, so StoreCampColumns writes participation 2 for a
// camp that shows this entry.
constexpr Choice kRemoved = {"滅亡", 512};

int X0(int column)
{
    // Columns are 158 apart and their group boxes 150 wide, leaving a gap of 8. Column 3 starts at
    // 482 and ends at 632, inside the tab control that reaches to 644.
    return 158 * column + 8;
}

void Caution(zkCWindow* owner, const char* text)
{
    ShowMessageBox(owner, text, "注意", MB_OK | MB_ICONWARNING);
}

} // namespace

// The result is the offset of the radio button from ID_DAY_ONLY: 0 for day, 1 for night, 2 for a
// cycle. The start time decides only when there is no cycle.
int DayNightChoice(int value, int startAtNight)
{
    if (value == kNoDayNightCycle) {
        return startAtNight == 1 ? 1 : 0;
    }
    return 2;
}

int DayNightCycleShown(int value)
{
    // Without a cycle the length field shows 1, a length that Confirm accepts if the user then
    // switches the cycle on.
    return value < kNoDayNightCycle ? value : 1;
}

// The dialog edits the game's live records while it is open, so the constructor first copies what
// can change: camps, their production types, the camp flags and the rules. Cancel writes these
// copies back. The saved camps also serve later as the reference for which camps may be edited at
// all.
KVWCMapSettingDialog::KVWCMapSettingDialog(zkCWindow* parent, int mode)
    : zkCModalDialog(MAKEINTRESOURCEA(IDD_MAP_SETTING), parent), m_mode(mode)
{
    KVWCGame& game = *g_game;
    game.ListUserMusic();
    m_civilianTroops = game.CountCampTroops(8);
    for (int c = 0; c < kCampCount; ++c) {
        m_savedCamps[c] = game.GetCamp(c);
        m_savedTypes[c] = game.GetCampProductionType(c);
        if (game.GetCamp(c).participation != 0) {
            // The list is in camp order and is not changed afterwards, so a camp set to take no
            // part keeps its column. Four entries make a page: entry 5 is column 1 of the second
            // page.
            m_listed.push_back(c);
        }
    }
    std::memcpy(m_savedRelations, game.GetCampFlags(), sizeof m_savedRelations);
    m_savedRules = game.ruleBlock;
}

KVWCMapSettingDialog::~KVWCMapSettingDialog() = default;

bool KVWCMapSettingDialog::Simple() const
{
    return g_game->IsSimpleMode();
}

int KVWCMapSettingDialog::Run()
{
    // The result starts at 0 and becomes 1 through ExchangeData alone, after Confirm has accepted
    // the input.
    SetResult(0);
    DoModal();
    return GetResult() == 1 ? 1 : 0;
}

HWND KVWCMapSettingDialog::Item(int id) const
{
    return GetDlgItem(GetHandle(), id);
}

HWND KVWCMapSettingDialog::Make(const char* className, int id, DWORD style, const char* text,
                                int x, int y, int w, int h, int font)
{
    return MakeDialogControl(this, m_controls, className, id, style, text, x, y, w, h, font);
}

// Creates a field that accepts digits only and at most the given number of them. The control
// object is kept in m_controls; the returned handle is for the caller's use and is not to be
// destroyed by it.
HWND KVWCMapSettingDialog::MakeNumberEdit(int id, int digits, int x, int y, int w, int h,
                                          DWORD style)
{
    auto edit = std::make_unique<zkCEdit>(this, id, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | style);
    edit->SetAllowedChars(kDigits);
    edit->CreateWithText("", x, y, w, h);
    HWND hwnd = edit->GetHandle();
    SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(g_game->GetFont(FONT_12)), FALSE);
    SendMessageA(hwnd, EM_LIMITTEXT, static_cast<WPARAM>(digits), 0);
    m_controls.push_back(std::move(edit));
    return hwnd;
}

bool KVWCMapSettingDialog::IsChecked(int id) const
{
    return IsDlgButtonChecked(GetHandle(), id) == BST_CHECKED;
}

void KVWCMapSettingDialog::SetChecked(int id, bool on)
{
    CheckDlgButton(GetHandle(), id, on ? BST_CHECKED : BST_UNCHECKED);
}

// Returns the item's data and not its position, because the lists differ in length and content
// from camp to camp. Without a selection the result is -1, which callers have to tell apart from
// data 0.
int KVWCMapSettingDialog::SelectedData(int id) const
{
    HWND list = Item(id);
    const LRESULT selection = SendMessageA(list, CB_GETCURSEL, 0, 0);
    if (selection == CB_ERR) {
        return -1;
    }
    return static_cast<int>(SendMessageA(list, CB_GETITEMDATA, static_cast<WPARAM>(selection), 0));
}

// An empty field reads as 0, and the checks in Confirm and ValidateCampColumns count on that to
// reject missing limits. The longest number field holds 8 digits, so both the buffer and an int
// have room.
int KVWCMapSettingDialog::Number(int id) const
{
    char text[16] = {};
    GetDlgItemTextA(GetHandle(), id, text, sizeof text);
    return static_cast<int>(std::strtoul(text, nullptr, 10));
}

// Works in a fixed order: create the controls, put in the map's values, set the enabled states,
// then fill the columns. The later steps read back what the earlier ones put into the controls, so
// they cannot be swapped freely.
int KVWCMapSettingDialog::OnInitDialog()
{
    KVWCGame& game = *g_game;
    HWND hwnd = GetHandle();
    SetWindowTextA(hwnd, "マップ設定変更");
    // Simple mode is 36 lower, the same amount by which the group boxes shrink in
    // CreateCampColumns (325 to 289). The bottom buttons and the tab control are placed from this
    // height.
    const int h = Simple() ? 522 : 558;
    CentreOverOwner(*this, 648, h);

    const KVWCMapInfo& map = game.GetMapInfo();
    char text[128];
    Make("Button", ID_OK, BS_PUSHBUTTON | WS_TABSTOP, "OK", 440, h - 28, 96, 24, FONT_14);
    HWND cancel =
        Make("Button", ID_CANCEL, BS_PUSHBUTTON | WS_TABSTOP, "ｷｬﾝｾﾙ", 544, h - 28, 96, 24, FONT_14);
    EnableWindow(cancel, m_mode != MAP_SETTING_LOCKED_NO_CANCEL);
    std::snprintf(text, sizeof text, "マップ名：%s", map.name);
    Make("Static", ID_MAP_NAME, SS_LEFT | SS_NOPREFIX, text, 8, 4, 300, 12, FONT_12);
    std::snprintf(text, sizeof text, "サイズ：%dx%d", map.width, map.height);
    Make("Static", ID_MAP_SIZE, SS_LEFT, text, 340, 4, 96, 12, FONT_12);
    if (Mail()) {
        Make("Static", ID_FILE_LABEL, SS_LEFT, "ファイル名：", 484, 7, 72, 12, FONT_12);
        auto file = std::make_unique<zkCEdit>(this, ID_FILE_NAME, WS_BORDER | WS_TABSTOP);
        // These characters cannot be used in a Windows file name, apart from the dot, which is
        // barred so that no extension can be typed.
        file->SetForbiddenChars(".\\/:;*?\"<>|");
        file->CreateWithText("", 556, 4, 84, 20);
        SendMessageA(file->GetHandle(), EM_LIMITTEXT, 12, 0);
        SendMessageA(file->GetHandle(), WM_SETFONT,
                     reinterpret_cast<WPARAM>(game.GetFont(FONT_12)), FALSE);
        m_controls.push_back(std::move(file));
        Make("Static", ID_HISTORY_LABEL, SS_LEFT, "　　　履歴：", 484, 25, 78, 12, FONT_12);
        Make("Button", ID_HISTORY_ON, BS_AUTORADIOBUTTON | WS_GROUP, "あり", 556, 25, 42, 12,
             FONT_12);
        Make("Button", ID_HISTORY_OFF, BS_AUTORADIOBUTTON, "なし", 604, 25, 42, 12, FONT_12);
    }
    auto thumbnail = std::make_unique<KVWCMapThumbnail>(this, ID_THUMBNAIL, 8, 20, BS_OWNERDRAW);
    // The plain pointer is for later redraws; ownership goes to m_controls below, so it is valid
    // as long as that list keeps the object.
    m_thumbnail = thumbnail.get();
    m_thumbnail->fromGame = true;
    m_thumbnail->shown = true;
    m_thumbnail->Render();
    m_controls.push_back(std::move(thumbnail));
    Make("Static", ID_SWITCH_LABEL, SS_LEFT, "表示切替：", 160, 20, 60, 12, FONT_12);
    Make("Button", ID_SHOW_IMAGE, BS_AUTORADIOBUTTON | WS_GROUP, "イメージ", 220, 20, 72, 12,
         FONT_12);
    Make("Button", ID_SHOW_BUILDINGS, BS_AUTORADIOBUTTON, "建物", 220, 35, 72, 12, FONT_12);
    std::snprintf(text, sizeof text, "  難易度：%s", GetRatingStars(map.difficulty));
    Make("Static", ID_DIFFICULTY, SS_LEFT, text, 160, 50, 120, 12, FONT_12);
    Make("Static", ID_TURN_LABEL, SS_LEFT, " ﾀｰﾝ制限：", 160, 68, 72, 12, FONT_12);
    MakeNumberEdit(ID_TURN_LIMIT, 3, 224, 64, 30, 20, ES_RIGHT | WS_GROUP);
    Make("Button", ID_DAY_ONLY, BS_AUTORADIOBUTTON | WS_GROUP, "昼のみ", 290, 20, 60, 12, FONT_12);
    Make("Button", ID_NIGHT_ONLY, BS_AUTORADIOBUTTON, "夜のみ", 290, 35, 60, 12, FONT_12);
    Make("Button", ID_DAY_NIGHT, BS_AUTORADIOBUTTON, "昼夜", 290, 50, 40, 12, FONT_12);
    Make("Static", ID_CYCLE_LABEL, SS_LEFT | WS_GROUP, " 昼夜ﾀｰﾝ：", 330, 50, 60, 12, FONT_12);
    MakeNumberEdit(ID_CYCLE, 3, 390, 47, 26, 18, ES_RIGHT | WS_GROUP);
    Make("Static", ID_START_LABEL, SS_LEFT, "開始時間：", 296, 65, 60, 12, FONT_12);
    Make("Button", ID_START_DAY, BS_AUTORADIOBUTTON | WS_GROUP, "昼", 356, 65, 30, 12, FONT_12);
    Make("Button", ID_START_NIGHT, BS_AUTORADIOBUTTON, "夜", 386, 65, 30, 12, FONT_12);
    Make("Static", ID_INCOME_LABEL, SS_LEFT | WS_GROUP, "建物収入：", 260, 86, 60, 12, FONT_12);
    Make("Button", ID_INCOME_ON, BS_AUTORADIOBUTTON | WS_GROUP, "あり", 320, 86, 48, 12, FONT_12);
    Make("Button", ID_INCOME_OFF, BS_AUTORADIOBUTTON, "なし", 368, 86, 48, 12, FONT_12);
    Make("Static", ID_COMMENT_LABEL, SS_LEFT | WS_GROUP, "コメント：", 164, 86, 72, 12, FONT_12);
    HWND comment = Make("Edit", ID_COMMENT,
                        ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER | ES_AUTOVSCROLL, "",
                        160, 102, 256, 62, FONT_12);
    SetWindowTextA(comment, MapCommentText(map).c_str());
    // With Mail() the file name and history rows take the top right corner, so the building counts
    // start 20 lower.
    const int countsY = Mail() ? 40 : 20;
    Make("Static", ID_COUNTS_LABEL, SS_LEFT, "建物数：", 423, countsY, 48, 12, FONT_12);
    auto counts = std::make_unique<KVWCBuildingCountPanel>(this, ID_COUNTS, 423, countsY + 14, BS_OWNERDRAW);
    m_counts = counts.get();
    m_counts->fromGame = true;
    m_counts->Render();
    m_controls.push_back(std::move(counts));

    // The tab control is only a selector. The columns are children of the dialog and there is just
    // one set of four, which OnNotify refills when the page changes.
    HWND tabs = Make(WC_TABCONTROLA, ID_TABS, WS_TABSTOP | WS_CLIPSIBLINGS, "", 4, 166, 640,
                     h - 202, FONT_14);
    // One tab is made for each four listed camps or part of four, titled with the first letters of
    // their colour names. Five listed camps give a tab with four letters and one with a single
    // letter.
    for (int tab = 0; tab * 4 < static_cast<int>(m_listed.size()); ++tab) {
        std::string letters;
        for (int i = tab * 4; i < tab * 4 + 4 && i < static_cast<int>(m_listed.size()); ++i) {
            letters += CampColourName(m_listed[i])[0];
        }
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(letters.c_str());
        SendMessageA(tabs, TCM_INSERTITEMA, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
    }
    CreateCampColumns();
    Make("Button", ID_RULES, BS_PUSHBUTTON | WS_TABSTOP, "ルール設定", 8, h - 28, 96, 24, FONT_14);
    if (!Simple()) {
        Make("Button", ID_VICTORY, BS_PUSHBUTTON | WS_TABSTOP, "勝利条件設定", 112, h - 28, 96,
             24, FONT_14);
    }

    SetDlgItemInt(hwnd, ID_TURN_LIMIT, map.turnLimit, FALSE);
    const int period = map.GetDayNightPeriod();
    const int choice = DayNightChoice(period, map.startAtNight);
    SetChecked(ID_DAY_ONLY + choice, true);
    // A cycle length is put in even when none is in use, so the field has a value before it is
    // enabled.
    SetDlgItemInt(hwnd, ID_CYCLE, static_cast<UINT>(DayNightCycleShown(period)), FALSE);
    SetChecked(map.startAtNight == 1 ? ID_START_NIGHT : ID_START_DAY, true);
    SetChecked(map.buildingIncome == 1 ? ID_INCOME_ON : ID_INCOME_OFF, true);
    SetChecked(ID_SHOW_IMAGE, true);
    if (Mail()) {
        SetChecked(game.settings.mailVsHistory == 1 ? ID_HISTORY_ON : ID_HISTORY_OFF, true);
    }
    const bool mapLocked = InGame() || Locked();
    EnableWindow(Item(ID_TURN_LIMIT), !mapLocked);
    for (int id : {ID_DAY_ONLY, ID_NIGHT_ONLY, ID_DAY_NIGHT}) {
        EnableWindow(Item(id), !mapLocked);
    }
    // Must come after the radio buttons are set, because it reads ID_DAY_NIGHT.
    UpdateDayNightEnables();
    FillCampColumns();
    // Has to follow FillCampColumns: it takes the alliances from the check boxes, which are unset
    // until then.
    UpdateAllianceEnables();
    SetFocus(comment);
    return 0;
}

// Cycle length and start time have a meaning only with the day and night choice, so they follow
// that button. A locked or running game keeps them shut whatever is checked.
void KVWCMapSettingDialog::UpdateDayNightEnables()
{
    const bool on = IsChecked(ID_DAY_NIGHT) && !InGame() && !Locked();
    for (int id : {ID_CYCLE, ID_CYCLE_LABEL, ID_START_LABEL, ID_START_DAY, ID_START_NIGHT}) {
        EnableWindow(Item(id), on);
    }
}

// Builds all four columns once, whether or not there are camps for them. FillCampColumn later
// hides a column without a camp, so no control is created or destroyed when the page changes.
void KVWCMapSettingDialog::CreateCampColumns()
{
    KVWCGame& game = *g_game;
    const bool simple = Simple();
    // Simple mode has no preset row and no three share rows, each 20 high, so what follows them
    // moves up by 80: the alliance label goes from 448 to 368.
    const int s = simple ? -80 : 0;
    // The empty slot 6 is the music row, where the BGM button at 323 stands in place of a label.
    // The loop below uses slots 0 to 8 only.
    static const char* const kLabels[12] = {"参戦", "陣営", "ﾀｲﾌﾟ", "資金", "上限", "部隊",
                                            nullptr, "行動", "比率", "同盟", "協定", "生産"};
    for (int c = 0; c < 4; ++c) {
        const int x0 = X0(c);
        Make("Button", COL_GROUP + c, BS_GROUPBOX | WS_GROUP, "", x0, 190, 150, simple ? 289 : 325,
             FONT_12);
        for (int k = 0; k < 9; ++k) {
            if (kLabels[k] != nullptr) {
                Make("Static", COL_LABEL + 12 * c + k, SS_LEFT, kLabels[k], x0 + 4, 207 + 20 * k,
                     24, 12, FONT_12);
            }
        }
        Make("Button", COL_PREVIEW + c, BS_PUSHBUTTON | WS_TABSTOP, "BGM", x0 + 2, 323, 28, 20,
             FONT_12);
        Make("ComboBox", COL_PARTICIPATION + c, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, "",
             x0 + 30, 203, 114, 96, FONT_12);
        HWND name = Make("Edit", COL_NAME + c, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, "", x0 + 30,
                         223, 114, 20, FONT_12);
        SendMessageA(name, EM_LIMITTEXT, 16, 0);
        Make("ComboBox", COL_TYPE + c, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, "", x0 + 30,
             243, 114, 128, FONT_12);
        MakeNumberEdit(COL_FUNDS + c, 8, x0 + 30, 263, 114, 20, ES_RIGHT);
        MakeNumberEdit(COL_CAP + c, 8, x0 + 30, 283, 114, 20, ES_RIGHT);
        // In simple mode the troop field is 114 wide and ends at the same right edge as the
        // production field, which is hidden further down.
        MakeNumberEdit(COL_TROOPS + c, 3, x0 + 30, 303, simple ? 114 : 40, 20, ES_RIGHT);
        Make("Static", COL_LABEL + 12 * c + kLabelProduction, SS_LEFT, "生産", x0 + 78, 307, 24, 12,
             FONT_12);
        MakeNumberEdit(COL_PRODUCTION + c, 3, x0 + 104, 303, 40, 20, ES_RIGHT);
        Make("ComboBox", COL_MUSIC + c, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, "", x0 + 30,
             323, 114, 128, FONT_12);
        HWND strategy = Make("ComboBox", COL_STRATEGY + c,
                             CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, "", x0 + 30, 343, 114, 128,
                             FONT_12);
        (void)strategy;
        if (!simple) {
            HWND presets = Make("ComboBox", COL_PRESET + c,
                                CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, "", x0 + 30, 363, 114,
                                128, FONT_12);
            auto add = [presets](const char* text, int data) {
                const LRESULT at =
                    SendMessageA(presets, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
                SendMessageA(presets, CB_SETITEMDATA, static_cast<WPARAM>(at), data);
            };
            add("カスタム", kCustomPreset);
            for (int number = 0; number < 120; ++number) {
                // Skips the unused numbers between the standard and the user presets. Setting the
                // number one too low is intended, as the loop's increment still follows: with 20
                // standard presets and user numbers from 100, 20 becomes 99 and then 100.
                if (number == kDefaultRatioPresetCount) {
                    number = kFirstUserRatioNumber - 1;
                    continue;
                }
                const KVWCRatioPreset* preset = game.FindRatioPreset(number);
                // Unused preset slots are left out, so list position and preset number differ; the
                // number travels as item data.
                if (preset != nullptr && !preset->name.empty()) {
                    add(preset->name.c_str(), number);
                }
            }
            const char* shares[3] = {"空", "陸", "海"};
            const int labelIds[3] = {COL_AIR_LABEL, COL_LAND_LABEL, COL_SEA_LABEL};
            const int editIds[3] = {COL_AIR, COL_LAND, COL_SEA};
            for (int k = 0; k < 3; ++k) {
                Make("Static", labelIds[k] + c, SS_LEFT, shares[k], x0 + 30, 387 + 20 * k, 12, 12,
                     FONT_12);
                MakeNumberEdit(editIds[k] + c, 3, x0 + 50, 383 + 20 * k, 40, 20, ES_RIGHT);
            }
            Make("Static", COL_TOTAL + c, SS_LEFT, "合計", x0 + 96, 427, 48, 12, FONT_12);
        }
        Make("Static", COL_LABEL + 12 * c + kLabelAlliance, SS_LEFT, "同盟", x0 + 4, 448 + s, 24,
             12, FONT_12);
        // Eight boxes in two rows of four: camp 5 lands in the second box of the second row, 29 to
        // the right and 12 down.
        for (int n = 0; n < 8; ++n) {
            const char letter[2] = {CampColourName(n)[0], '\0'};
            Make("Button", COL_ALLIANCE + 8 * c + n, BS_AUTOCHECKBOX | WS_TABSTOP, letter,
                 x0 + 30 + 29 * (n % 4), 445 + s + 12 * (n / 4), 29, 12, FONT_12);
        }
        if (!simple) {
            Make("Button", COL_CIVILIANS + c, BS_AUTOCHECKBOX | WS_TABSTOP, "民間人", x0 + 30, 469,
                 54, 12, FONT_12);
            Make("Static", COL_LABEL + 12 * c + kLabelPact, SS_LEFT, "協定", x0 + 4, 483, 24, 12,
                 FONT_12);
            for (int n = 0; n < 8; ++n) {
                const char letter[2] = {CampColourName(n)[0], '\0'};
                Make("Button", COL_PACT + 8 * c + n, BS_AUTOCHECKBOX | WS_TABSTOP, letter,
                     x0 + 30 + 29 * (n % 4), 483 + 12 * (n / 4), 29, 12, FONT_12);
            }
        }
        // These controls were created above for every mode. ShowCampColumn skips the same ones in
        // simple mode, so they stay hidden when the column is shown again; the two lists have to
        // agree.
        if (simple) {
            ShowWindow(Item(COL_LABEL + 12 * c + 8), SW_HIDE);
            ShowWindow(Item(COL_LABEL + 12 * c + kLabelProduction), SW_HIDE);
            ShowWindow(Item(COL_PRODUCTION + c), SW_HIDE);
        }
    }
}

int KVWCMapSettingDialog::GetCurrentTab() const
{
    const LRESULT tab = SendMessageA(Item(ID_TABS), TCM_GETCURSEL, 0, 0);
    // The control answers -1 without a selected tab, which is treated as the first page.
    return tab < 0 ? 0 : static_cast<int>(tab);
}

// Turns a column into a camp for the page shown or for the other one. Writing the other page as 1
// minus the shown page assumes two pages at most. With page 0 shown and five listed camps, column
// 0 of the other page is entry 4, and column 1 would be entry 5 and gives -1.
int KVWCMapSettingDialog::GetCampOfColumn(int column, bool otherTab) const
{
    const int tab = otherTab ? 1 - m_shownTab : m_shownTab;
    const size_t entry = static_cast<size_t>(4 * tab + column);
    return column >= 0 && column < 4 && entry < m_listed.size() ? m_listed[entry] : -1;
}

int KVWCMapSettingDialog::GetColumnOfCamp(int camp, bool otherTab) const
{
    for (int c = 0; c < 4; ++c) {
        // Empty columns also answer -1, so the second test keeps a camp of -1 from matching one of
        // them.
        if (GetCampOfColumn(c, otherTab) == camp && camp >= 0) {
            return c;
        }
    }
    return -1;
}

void KVWCMapSettingDialog::ShowCampColumn(int column, bool show)
{
    const bool simple = Simple();
    const int c = column;
    std::vector<int> ids = {COL_GROUP + c,  COL_PREVIEW + c, COL_PARTICIPATION + c, COL_NAME + c,
                            COL_TYPE + c,   COL_FUNDS + c,   COL_CAP + c,           COL_TROOPS + c,
                            COL_MUSIC + c, COL_STRATEGY + c};
    for (int k = 0; k < 12; ++k) {
        // Slot 6 never has a label. The other three belong to rows that simple mode does not show
        // and would reappear here if they were not skipped.
        if (k == 6 || (simple && (k == 8 || k == kLabelPact || k == kLabelProduction))) {
            continue;
        }
        ids.push_back(COL_LABEL + 12 * c + k);
    }
    if (!simple) {
        for (int id : {COL_PRESET, COL_AIR_LABEL, COL_LAND_LABEL, COL_SEA_LABEL, COL_AIR, COL_LAND,
                       COL_SEA, COL_TOTAL, COL_PRODUCTION, COL_CIVILIANS}) {
            ids.push_back(id + c);
        }
    }
    for (int n = 0; n < 8; ++n) {
        ids.push_back(COL_ALLIANCE + 8 * c + n);
        if (!simple) {
            ids.push_back(COL_PACT + 8 * c + n);
        }
    }
    for (int id : ids) {
        if (HWND item = Item(id)) {
            ShowWindow(item, show ? SW_SHOW : SW_HIDE);
        }
    }
}

void KVWCMapSettingDialog::FillCampColumns()
{
    for (int c = 0; c < 4; ++c) {
        FillCampColumn(c, true);
    }
}

// Loads one column from the camp's live record, so edits made before a page change come back. It
// refills the lists each time because the same controls serve different camps, and it narrows the
// enabled state on the way down: music first, then the fields that a running game locks.
void KVWCMapSettingDialog::FillCampColumn(int column, bool enableAsked)
{
    KVWCGame& game = *g_game;
    HWND hwnd = GetHandle();
    const int c = column;
    const int camp = GetCampOfColumn(c, false);
    if (camp < 0) {
        ShowCampColumn(c, false);
        return;
    }
    ShowCampColumn(c, true);
    KVWCCamp& record = game.GetCamp(camp);
    const KVWCCamp& saved = m_savedCamps[camp];
    // Judged by the copy made at opening and not by the live record. Otherwise a camp just set to
    // take no part could never be brought back.
    const bool editable = saved.participation != 0 && saved.inPlay == 1;
    bool enable = enableAsked && editable && !Locked();
    SetDlgItemTextA(hwnd, COL_GROUP + c, CampColourName(camp));

    HWND participation = Item(COL_PARTICIPATION + c);
    SendMessageA(participation, CB_RESETCONTENT, 0, 0);
    auto addChoice = [participation](const Choice& choice) {
        const LRESULT at =
            SendMessageA(participation, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.text));
        SendMessageA(participation, CB_SETITEMDATA, static_cast<WPARAM>(at), choice.code);
    };
    if (editable) {
        for (const Choice& choice : kChoices) {
            // With only two camps listed, leaving is not offered, as a single camp would remain.
            if (choice.code != 0 || m_listed.size() != 2) {
                addChoice(choice);
            }
        }
        const int code = record.participation == 1 ? 0x100 : record.participation == 2 ? 0x200 : 0;
        const LRESULT count = SendMessageA(participation, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            if (SendMessageA(participation, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == code) {
                SendMessageA(participation, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            }
        }
    } else {
        // A camp that took part at opening but is out of play appears as fallen in a running game.
        // In the other cases the single entry says that it takes no part.
        addChoice(InGame() && saved.participation != 0 ? kRemoved : kChoices[0]);
        SendMessageA(participation, CB_SETCURSEL, 0, 0);
    }
    EnableWindow(participation, editable && enable);

    // Music: the anthems, then the user's own music.
    HWND music = Item(COL_MUSIC + c);
    SendMessageA(music, CB_RESETCONTENT, 0, 0);
    const std::vector<std::string>& anthems = game.GetAnthemKeys();
    for (size_t i = 0; i < anthems.size(); ++i) {
        const LRESULT at =
            SendMessageA(music, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(anthems[i].c_str()));
        SendMessageA(music, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
    }
    const std::vector<std::string>& user = game.GetUserMusicNames();
    for (size_t i = 0; i < user.size() && i < 200; ++i) {
        const LRESULT at =
            SendMessageA(music, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(user[i].c_str()));
        // Item data below 50 is an anthem, from 50 on the user's own music: user entry 3 becomes
        // 53. The limit of 200 entries makes 249 the highest number, which fits the 8-bit field in
        // the camp record. PreviewMusic splits the number the same way.
        SendMessageA(music, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(50 + i));
    }
    // Music that is no longer in the list falls back to the first entry.
    LRESULT musicSelection = 0;
    const LRESULT musicCount = SendMessageA(music, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < musicCount; ++i) {
        if (SendMessageA(music, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == record.music) {
            musicSelection = i;
        }
    }
    SendMessageA(music, CB_SETCURSEL, static_cast<WPARAM>(musicSelection), 0);
    const bool musicOn = enable && record.participation != 0;
    EnableWindow(music, musicOn);
    EnableWindow(Item(COL_PREVIEW + c), musicOn);

    // From here on a running game locks everything. The test stands after the music part because
    // music may still be changed during a game.
    if (InGame()) {
        enable = false;
    }
    // The record's name may fill its array without a closing zero, so it is copied into a buffer
    // one byte longer.
    char name[sizeof record.name + 1] = {};
    std::memcpy(name, record.name, sizeof record.name);
    SetDlgItemTextA(hwnd, COL_NAME + c, name);

    HWND types = Item(COL_TYPE + c);
    SendMessageA(types, CB_RESETCONTENT, 0, 0);
    const KVWCProductType& own = game.GetCampProductionType(camp);
    LRESULT typeSelection = CB_ERR;
    auto addType = [&](int index) {
        const KVWCProductType* type = game.GetProductionType(index);
        if (type == nullptr || type->name[0] == '\0') {
            return;
        }
        char text[sizeof type->name + 1] = {};
        std::memcpy(text, type->name, sizeof type->name);
        const LRESULT at = SendMessageA(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        SendMessageA(types, CB_SETITEMDATA, static_cast<WPARAM>(at), index);
        // Numbers from 150 on are user types, which can be replaced under the same number. Such a
        // type counts as the camp's own only if the name also matches the camp's copy.
        if (index == record.productTypeNumber &&
            (index < 150 || std::strncmp(type->name, own.name, sizeof own.name) == 0)) {
            typeSelection = at;
        }
    };
    for (int i = 0; i < 150; ++i) {
        addType(i);
    }
    if (!Simple()) {
        for (int i = 150; i < 250; ++i) {
            addType(i);
        }
    }
    // No entry matched, so the camp's own copy is put on top under kOwnType. Confirming without
    // touching the list then keeps the copy as it is.
    if (typeSelection == CB_ERR) {
        char text[sizeof own.name + 1] = {};
        std::memcpy(text, own.name, sizeof own.name);
        SendMessageA(types, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(text));
        SendMessageA(types, CB_SETITEMDATA, 0, kOwnType);
        typeSelection = 0;
    }
    SendMessageA(types, CB_SETCURSEL, static_cast<WPARAM>(typeSelection), 0);
    EnableWindow(types, enable);
    EnableWindow(Item(COL_NAME + c), enable);

    if (!Simple()) {
        // Setting the text of the share fields sends EN_UPDATE, which OnCommand would take for
        // typing. The flag holds that back, and the total is worked out once after all three are
        // set.
        m_filling = true;
        SetDlgItemInt(hwnd, COL_AIR + c, record.airShare, FALSE);
        SetDlgItemInt(hwnd, COL_LAND + c, record.groundShare, FALSE);
        SetDlgItemInt(hwnd, COL_SEA + c, record.seaShare, FALSE);
        HWND presets = Item(COL_PRESET + c);
        // The free choice was added first, so a preset number that is not in the list selects it.
        LRESULT presetSelection = 0;
        const LRESULT presetCount = SendMessageA(presets, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < presetCount; ++i) {
            if (SendMessageA(presets, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) ==
                record.reserved_0x9E) {
                presetSelection = i;
            }
        }
        SendMessageA(presets, CB_SETCURSEL, static_cast<WPARAM>(presetSelection), 0);
        EnableWindow(presets, enable);
        m_filling = false;
        // Reads the selected preset, so it must come after the selection is set.
        UpdateRatioEnables(c, enable);
        UpdateRatioTotal(c);
    }
    SetDlgItemInt(hwnd, COL_FUNDS + c, record.funds, FALSE);
    SetDlgItemInt(hwnd, COL_CAP + c, record.fundsCeiling, FALSE);
    SetDlgItemInt(hwnd, COL_TROOPS + c, record.troopLimit, FALSE);
    SetDlgItemInt(hwnd, COL_PRODUCTION + c, record.productionLimit, FALSE);
    for (int id : {COL_FUNDS, COL_CAP, COL_TROOPS}) {
        EnableWindow(Item(id + c), enable);
    }
    // The production limit can be edited only while rule option 50 is on; ValidateCampColumns
    // checks the field under the same condition.
    EnableWindow(Item(COL_PRODUCTION + c), enable && game.GetRuleOption(50) != 0);

    HWND strategy = Item(COL_STRATEGY + c);
    SendMessageA(strategy, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < KVWCMasterData::GetStrategyCount(); ++i) {
        SendMessageA(strategy, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(KVWCMasterData::GetStrategyName(i)));
    }
    // This list has no item data: the position itself is the strategy number, and StoreCampColumns
    // reads it back that way. A stored value of 3 or more shows the first strategy.
    SendMessageA(strategy, CB_SETCURSEL, record.kind < 3 ? record.kind : 0, 0);
    EnableWindow(strategy, enable);

    for (int n = 0; n < 8; ++n) {
        // A camp's own box is shown checked whatever its mask says. Bit n of the mask stands for
        // camp n.
        SetChecked(COL_ALLIANCE + 8 * c + n, n == camp || ((record.allianceMask >> n) & 1) != 0);
    }
    if (!Simple()) {
        SetChecked(COL_CIVILIANS + c, m_civilianTroops > 0 && game.IsFriendlyCamp(camp, 8));
        for (int n = 0; n < 8; ++n) {
            SetChecked(COL_PACT + 8 * c + n, ((record.pactMask >> n) & 1) != 0);
        }
    }
}

// Builds one picture of all relations from two sources. Camps on the shown page are read from
// their check boxes, which may be ahead of the records; the others are read from the records.
// Participation comes from the record for all, because OnParticipation writes it at once.
KVWCCampRelations KVWCMapSettingDialog::Gather() const
{
    KVWCGame& game = *g_game;
    KVWCCampRelations r;
    r.listCount = static_cast<int>(m_listed.size());
    r.civilianTroops = m_civilianTroops > 0;
    r.civilians = game.GetCivilianRelations();
    for (int camp = 0; camp < 8; ++camp) {
        const KVWCCamp& record = game.GetCamp(camp);
        r.participation[camp] = record.participation;
        r.alliance[camp] = record.allianceMask;
        r.pacts[camp] = record.pactMask;
        const int c = GetColumnOfCamp(camp, false);
        if (c < 0) {
            continue;
        }
        r.shown = static_cast<uint8_t>(r.shown | (1u << camp));
        uint8_t alliance = 0;
        uint8_t pacts = 0;
        for (int n = 0; n < 8; ++n) {
            // Each box adds the bit of its camp: boxes 0 and 2 checked give 1 + 4 = 5.
            alliance = static_cast<uint8_t>(alliance | (IsChecked(COL_ALLIANCE + 8 * c + n) << n));
            pacts = static_cast<uint8_t>(pacts | ((!Simple() && IsChecked(COL_PACT + 8 * c + n)) << n));
        }
        r.alliance[camp] = alliance;
        r.pacts[camp] = pacts;
        if (!Simple()) {
            const uint8_t bit = static_cast<uint8_t>(1u << camp);
            // Only the bits of shown camps are replaced; the rest keep the value taken from the
            // game above.
            r.civilians = static_cast<uint8_t>(IsChecked(COL_CIVILIANS + c) ? r.civilians | bit
                                                                            : r.civilians & ~bit);
        }
    }
    return r;
}

// The reverse of Gather: a camp on the page gets its relations in the check boxes, a camp without
// a column gets them in its record. Both are needed, because a change on one side of an alliance
// can touch camps on the other page. Without pactAllowed the enabled state of the pact boxes is
// left alone.
void KVWCMapSettingDialog::Scatter(const KVWCCampRelations& r, const bool (*pactAllowed)[8])
{
    KVWCGame& game = *g_game;
    for (int camp = 0; camp < 8; ++camp) {
        const int c = GetColumnOfCamp(camp, false);
        if (c < 0) {
            game.GetCamp(camp).allianceMask = r.alliance[camp];
            game.GetCamp(camp).pactMask = r.pacts[camp];
            continue;
        }
        for (int n = 0; n < 8; ++n) {
            SetChecked(COL_ALLIANCE + 8 * c + n, ((r.alliance[camp] >> n) & 1) != 0);
            if (!Simple()) {
                SetChecked(COL_PACT + 8 * c + n, ((r.pacts[camp] >> n) & 1) != 0);
                if (pactAllowed != nullptr && !Locked()) {
                    EnableWindow(Item(COL_PACT + 8 * c + n), pactAllowed[camp][n]);
                }
            }
        }
        if (!Simple()) {
            SetChecked(COL_CIVILIANS + c, ((r.civilians >> camp) & 1) != 0);
        }
    }
    uint8_t& civilians = game.GetCampFlags()[0];
    for (int camp = 0; camp < 8; ++camp) {
        // Shown camps are left out: their bit waits in the check box until StoreCampColumns writes
        // it.
        if (GetColumnOfCamp(camp, false) < 0) {
            const uint8_t bit = static_cast<uint8_t>(1u << camp);
            civilians = static_cast<uint8_t>((r.civilians & bit) != 0 ? civilians | bit
                                                                      : civilians & ~bit);
        }
    }
}

void KVWCMapSettingDialog::UpdateAllianceEnables()
{
    // The relations are gathered once before the loop, so boxes unchecked inside it do not alter
    // the answers for later columns.
    const KVWCCampRelations r = Gather();
    for (int c = 0; c < 4; ++c) {
        const int a = GetCampOfColumn(c, false);
        if (a < 0) {
            continue;
        }
        for (int k = 0; k < 8; ++k) {
            EnableWindow(Item(COL_ALLIANCE + 8 * c + k),
                         !Locked() && IsAllianceBoxEnabled(r, a, k));
            if (Simple()) {
                continue;
            }
            const bool pact = CanHavePact(r, a, k);
            EnableWindow(Item(COL_PACT + 8 * c + k), !Locked() && pact);
            // A pact that is no longer possible is also unchecked, or StoreCampColumns would still
            // write it from the disabled box. A locked dialog keeps its marks, as it only displays
            // them.
            if (!pact && !Locked()) {
                SetChecked(COL_PACT + 8 * c + k, false);
            }
        }
        if (!Simple()) {
            EnableWindow(Item(COL_CIVILIANS + c), !Locked() && r.TakesPart(a) && m_civilianTroops > 0);
        }
    }
}

// Follows a change of participation or of rule option 50 and repeats the split of FillCampColumn:
// music depends on participation alone, the other fields also need a game that is not running.
void KVWCMapSettingDialog::UpdateColumnEnables(int column)
{
    const int camp = GetCampOfColumn(column, false);
    if (camp < 0) {
        return;
    }
    const bool takesPart = g_game->GetCamp(camp).participation != 0;
    EnableWindow(Item(COL_MUSIC + column), takesPart);
    EnableWindow(Item(COL_PREVIEW + column), takesPart);
    const bool enable = takesPart && !InGame();
    for (int id : {COL_NAME, COL_TYPE, COL_FUNDS, COL_CAP, COL_TROOPS, COL_STRATEGY}) {
        EnableWindow(Item(id + column), enable);
    }
    EnableWindow(Item(COL_PRODUCTION + column), enable && g_game->GetRuleOption(50) != 0);
    if (!Simple()) {
        UpdateRatioEnables(column, enable);
        EnableWindow(Item(COL_PRESET + column), enable);
        EnableWindow(Item(COL_TOTAL + column), enable);
    }
}

void KVWCMapSettingDialog::UpdateRatioEnables(int column, bool enable)
{
    // An empty selection gives -1 and so locks the fields as well. Numbers from 100 up, including
    // the free choice 200, leave them open.
    if (enable && SelectedData(COL_PRESET + column) < 100) {
        enable = false; // a standard preset's shares are fixed
    }
    for (int id : {COL_AIR, COL_LAND, COL_SEA}) {
        EnableWindow(Item(id + column), enable);
    }
}

void KVWCMapSettingDialog::UpdateRatioTotal(int column)
{
    char text[32];
    std::snprintf(text, sizeof text, "合計%4d",
                  Number(COL_AIR + column) + Number(COL_LAND + column) + Number(COL_SEA + column));
    SetDlgItemTextA(GetHandle(), COL_TOTAL + column, text);
}

// Writes the choice to the live record at once, because Gather and the enabling of fields read it
// from there. Leaving is the one choice that can be refused, and then the list is set back to what
// the record says.
void KVWCMapSettingDialog::OnParticipation(int column)
{
    KVWCGame& game = *g_game;
    const int camp = GetCampOfColumn(column, false);
    if (camp < 0) {
        return;
    }
    KVWCCamp& record = game.GetCamp(camp);
    const int code = SelectedData(COL_PARTICIPATION + column);
    if ((code & 0x100) != 0) {
        record.participation = 1;
    } else if ((code & 0x200) != 0) {
        record.participation = 2;
    } else if (code == 0) {
        // In a running game the choice to leave does not remove the camp: the record gets 2, the
        // same value that COMP gives.
        if (InGame()) {
            record.participation = 2;
        } else {
            KVWCCampRelations r = Gather();
            if (MayLeave(r, camp)) {
                record.participation = 0;
                // The relations were gathered before the record changed, so the copy is brought up
                // to date before SplitGrandAlliance works on it.
                r.participation[camp] = 0;
                SplitGrandAlliance(r);
                Scatter(r, nullptr);
            } else {
                Caution(this, "同盟を結んでいる陣営は不参戦に設定できません。");
                HWND list = Item(COL_PARTICIPATION + column);
                const LRESULT count = SendMessageA(list, CB_GETCOUNT, 0, 0);
                // The list has two or three entries, so the old choice is counted from the end.
                // With three entries USER is at 1 and COMP at 2, with two they are at 0 and 1.
                SendMessageA(list, CB_SETCURSEL,
                             static_cast<WPARAM>(record.participation == 1 ? count - 2 : count - 1),
                             0);
            }
        }
    }
    UpdateColumnEnables(column);
    UpdateAllianceEnables();
}

// A pact is kept on both sides. The clicked box has already changed, so only the partner's side is
// set here: its box if it is on this page, else its record. If camp 1 ticks camp 6 of the other
// page, bit 1 (value 2) is set in camp 6's mask.
void KVWCMapSettingDialog::OnPactBox(int column, int camp)
{
    const int self = GetCampOfColumn(column, false);
    const bool on = IsChecked(COL_PACT + 8 * column + camp);
    const int other = GetColumnOfCamp(camp, false);
    if (other < 0) {
        uint8_t& mask = g_game->GetCamp(camp).pactMask;
        mask = static_cast<uint8_t>(on ? mask | (1u << self) : mask & ~(1u << self));
    } else {
        SetChecked(COL_PACT + 8 * other + self, on);
    }
}

void KVWCMapSettingDialog::OnRatioPreset(int column)
{
    UpdateRatioEnables(column, true);
    const int number = SelectedData(COL_PRESET + column);
    const KVWCRatioPreset* preset =
        number != kCustomPreset && number >= 0 ? g_game->FindRatioPreset(number) : nullptr;
    // The free choice keeps the shares that stand in the fields and only opens them for editing.
    if (preset == nullptr) {
        return;
    }
    m_filling = true;
    SetDlgItemInt(GetHandle(), COL_AIR + column, preset->air, FALSE);
    SetDlgItemInt(GetHandle(), COL_LAND + column, preset->land, FALSE);
    SetDlgItemInt(GetHandle(), COL_SEA + column, preset->sea, FALSE);
    m_filling = false;
    UpdateRatioTotal(column);
}

// Writes the columns into the live records without checking anything; ValidateCampColumns looks at
// the records afterwards, so the callers run this first. The fields are those of the page in view,
// which is why the shown page number may change only after this call.
void KVWCMapSettingDialog::StoreCampColumns(bool otherTab)
{
    KVWCGame& game = *g_game;
    HWND hwnd = GetHandle();
    for (int c = 0; c < 4; ++c) {
        const int camp = GetCampOfColumn(c, otherTab);
        if (camp < 0) {
            continue;
        }
        const KVWCCamp& saved = m_savedCamps[camp];
        // Camps that could not be edited keep their records. In a running game fallen camps go on
        // to the code below, where their entry counts as COMP.
        if (saved.participation == 0 || (!InGame() && saved.inPlay != 1)) {
            continue;
        }
        KVWCCamp& record = game.GetCamp(camp);
        const int code = SelectedData(COL_PARTICIPATION + c);
        // No selection or the choice to take no part: the record stays as it is, and
        // OnParticipation has already dealt with leaving.
        if (code <= 0) {
            continue;
        }
        record.participation = (code & 0x100) != 0 ? 1 : 2;
        // Clearing first leaves zeros behind a name shorter than the old one, since the call below
        // writes only the text and its closing zero.
        std::memset(record.name, 0, sizeof record.name);
        GetDlgItemTextA(hwnd, COL_NAME + c, record.name, sizeof record.name);
        const int type = SelectedData(COL_TYPE + c);
        if (type >= 0 && type != kOwnType) {
            // The camp holds its own copy of the type, so both the copy and the number are set;
            // FillCampColumn compares the two later.
            if (const KVWCProductType* chosen = game.GetProductionType(type)) {
                game.SetCampProductionType(camp, *chosen);
            }
            record.productTypeNumber = static_cast<uint8_t>(type);
        }
        if (!Simple()) {
            const int preset = SelectedData(COL_PRESET + c);
            record.reserved_0x9E = static_cast<uint8_t>(preset < 0 ? 0 : preset);
            record.airShare = static_cast<uint8_t>(Number(COL_AIR + c));
            record.groundShare = static_cast<uint8_t>(Number(COL_LAND + c));
            record.seaShare = static_cast<uint8_t>(Number(COL_SEA + c));
        }
        record.funds = static_cast<uint32_t>(Number(COL_FUNDS + c));
        // The starting funds follow the field only before the game runs. Later edits of the record
        // leave the original sum in place.
        if (!InGame()) {
            record.startFunds = static_cast<int32_t>(record.funds);
        }
        record.fundsCeiling = static_cast<uint32_t>(Number(COL_CAP + c));
        record.troopLimit = static_cast<uint16_t>(Number(COL_TROOPS + c));
        record.productionLimit = static_cast<uint16_t>(Number(COL_PRODUCTION + c));
        const int music = SelectedData(COL_MUSIC + c);
        record.music = static_cast<uint8_t>(music < 0 ? 0 : music);
        const LRESULT strategy = SendMessageA(Item(COL_STRATEGY + c), CB_GETCURSEL, 0, 0);
        record.kind = static_cast<uint8_t>(strategy < 0 ? 0 : strategy);
        uint8_t alliance = 0;
        uint8_t pacts = 0;
        for (int n = 0; n < 8; ++n) {
            alliance = static_cast<uint8_t>(alliance | (IsChecked(COL_ALLIANCE + 8 * c + n) << n));
            if (!Simple() && IsChecked(COL_PACT + 8 * c + n) && record.participation != 0) {
                pacts = static_cast<uint8_t>(pacts | (1u << n));
            }
        }
        record.allianceMask = alliance;
        record.pactMask = pacts;
        if (!Simple()) {
            uint8_t& civilians = game.GetCampFlags()[0];
            const uint8_t bit = static_cast<uint8_t>(1u << camp);
            civilians = static_cast<uint8_t>(IsChecked(COL_CIVILIANS + c) ? civilians | bit
                                                                          : civilians & ~bit);
        }
    }
}

// Checks the stored records, so StoreCampColumns must have run. For a page change OnNotify has
// already moved m_shownTab, and the page just left is then the other tab; that is why false looks
// at the other page and true at the shown one. The first fault found is reported in a message box
// and ends the check.
bool KVWCMapSettingDialog::ValidateCampColumns(bool final)
{
    KVWCGame& game = *g_game;
    // The starting values pass every limit test below, so a page without a camp in play raises no
    // fault.
    int highest = 0;
    int lowest = 1000;
    int lowestProduction = 999;
    int crowded = -1;
    const bool productionLimit = game.GetRuleOption(50) != 0;
    for (int c = 0; c < 4; ++c) {
        const int camp = GetCampOfColumn(c, !final);
        if (camp < 0) {
            continue;
        }
        const KVWCCamp& record = game.GetCamp(camp);
        if (record.participation == 0 || !record.IsInPlay()) {
            continue;
        }
        highest = std::max<int>(highest, record.troopLimit);
        lowest = std::min<int>(lowest, record.troopLimit);
        // Only the first camp with more troops than its limit is kept, as the message names one.
        // Its report waits until the share, alliance and range checks have passed.
        if (crowded < 0 && record.troopLimit < game.CountCampTroops(camp)) {
            crowded = camp;
        }
        if (productionLimit) {
            lowestProduction = std::min<int>(lowestProduction, record.productionLimit);
        }
        // The three shares are percentages of one whole: 40, 40 and 20 pass, 40, 40 and 30 give
        // 110 and are refused.
        if (!Simple() && record.airShare + record.groundShare + record.seaShare != 100) {
            Caution(this, "生産割合の設定で空陸海の合計が100になるよう設定してください。");
            return false;
        }
    }
    // Runs over all eight camps and not just one page, since an alliance can join camps of both.
    for (int camp = 0; camp < 8; ++camp) {
        const KVWCCamp& record = game.GetCamp(camp);
        if (record.participation == 0) {
            continue;
        }
        for (int other = 0; other < 8; ++other) {
            if (((record.allianceMask >> other) & 1) != 0 &&
                game.GetCamp(other).participation == 0) {
                Caution(this, "不参戦の陣営と同盟を結んでいます。");
                return false;
            }
        }
    }
    if (highest > 999 || lowest == 0) {
        Caution(this, "部隊数制限には1～999までを指定してください。");
        return false;
    }
    if (crowded >= 0) {
        const int troops = game.CountCampTroops(crowded);
        char text[256];
        std::snprintf(text, sizeof text,
                      "%sは初期部隊、増援部隊で%d部隊保有しています。%d以上の部隊数を設定してください。",
                      CampColourName(crowded), troops, troops);
        Caution(this, text);
        return false;
    }
    if (productionLimit && lowestProduction == 0) {
        Caution(this, "生産数制限には1～999までを指定してください。");
        return false;
    }
    for (int camp = 0; camp < 8; ++camp) {
        const KVWCCamp& record = game.GetCamp(camp);
        // Funds equal to the ceiling are accepted; only a larger sum is refused.
        if (record.IsInPlay() && record.funds > record.fundsCeiling) {
            Caution(this, "軍資金上限には資金より大きい金額を設定してください。");
            return false;
        }
    }
    return true;
}

// Ends the dialog with result 1 only if Confirm accepts. After a refusal the dialog stays open
// with its input for correction.
int KVWCMapSettingDialog::ExchangeData(int save)
{
    if (save == 1 && Confirm()) {
        SetResult(1);
        EndModal();
    }
    return 1;
}

// Stores the shown page, runs all checks and writes the map settings only when nothing can be
// refused any more. After a failed attempt the map record is therefore unchanged, while the camp
// records already hold the new input; Cancel can still put those back.
bool KVWCMapSettingDialog::Confirm()
{
    KVWCGame& game = *g_game;
    StoreCampColumns(false);
    if (!ValidateCampColumns(true)) {
        return false;
    }
    int last = -1;
    uint8_t taking = 0;
    for (int camp = 0; camp < 8; ++camp) {
        if (game.GetCamp(camp).participation != 0) {
            last = camp;
            taking = static_cast<uint8_t>(taking | (1u << camp));
        }
    }
    // If the last camp taking part is allied with all the others, nobody is left to fight. With
    // camps 0, 1 and 2 the set is 7; a mask of 3 for camp 2 plus its own bit 4 also gives 7 and is
    // refused.
    if (last >= 0 && (game.GetCamp(last).allianceMask | (1u << last)) == taking) {
        Caution(this, "敵対国が存在していません。");
        return false;
    }
    const int turns = Number(ID_TURN_LIMIT);
    if (turns == 0) {
        Caution(this, "ターン制限には1～999までを指定してください。");
        return false;
    }
    const bool cycle = IsChecked(ID_DAY_NIGHT);
    const int length = Number(ID_CYCLE);
    if (cycle && length < 1) {
        Caution(this, "昼夜ターンは1～999までを設定してください。");
        return false;
    }
    // A cycle as long as the game is allowed: with 30 turns a length of 30 passes and 31 does not.
    if (cycle && length > turns) {
        Caution(this, "昼夜ターン数に最大ターン数以上の値が設定されています。");
        return false;
    }
    KVWCMapInfo& map = game.GetMapInfo();
    map.turnLimit = static_cast<uint16_t>(turns);
    if (IsChecked(ID_DAY_ONLY) || IsChecked(ID_NIGHT_ONLY)) {
        // The special period value marks a map without a cycle, and the start time then says
        // whether it is day or night throughout.
        map.SetDayNightPeriod(kNoDayNightCycle);
        map.startAtNight = IsChecked(ID_NIGHT_ONLY) ? 1 : 0;
    } else {
        map.SetDayNightPeriod(length);
        map.startAtNight = IsChecked(ID_START_DAY) ? 0 : 1;
    }
    map.buildingIncome = IsChecked(ID_INCOME_ON) ? 1 : 0;
    // Camps of the other page keep a user type of the same name up to date.
    for (int c = 0; c < 4; ++c) {
        const int camp = GetCampOfColumn(c, true);
        if (camp < 0) {
            continue;
        }
        const KVWCCamp& record = game.GetCamp(camp);
        const KVWCProductType* type = game.GetProductionType(record.productTypeNumber);
        // Only user types qualify, and only if the name still matches; a type renamed or replaced
        // since leaves the camp's copy untouched.
        if (record.participation != 0 && record.inPlay == 1 && record.productTypeNumber >= 150 &&
            type != nullptr && type->name[0] != '\0' &&
            std::strncmp(type->name, game.GetCampProductionType(camp).name, sizeof type->name) ==
                0) {
            game.SetCampProductionType(camp, *type);
        }
    }
    if (Mail()) {
        game.settings.mailVsHistory = IsChecked(ID_HISTORY_ON) ? 1 : 0;
        zkCIniEntry(kEnvironmentSection, "MailVsHistory").WriteBool(game.settings.mailVsHistory);
    }
    return true;
}

// Undoes everything by writing back the copies made in the constructor. The map record needs no
// copy, because Confirm changes it only when the dialog is about to close with success.
void KVWCMapSettingDialog::Cancel()
{
    KVWCGame& game = *g_game;
    // The preview ends before the main window's music resumes, so the two do not sound together.
    StopPreview();
    if (m_musicStopped) {
        if (KVWCMainWindow* main = g_mainWindow) {
            main->ResumeMusic();
        }
    }
    for (int c = 0; c < kCampCount; ++c) {
        game.GetCamp(c) = m_savedCamps[c];
        game.SetCampProductionType(c, m_savedTypes[c]);
    }
    std::memcpy(game.GetCampFlags(), m_savedRelations, sizeof m_savedRelations);
    game.ruleBlock = m_savedRules;
    SetResult(0);
    EndModal();
}

// Can be called at any time, also with nothing playing. It clears both ways a preview may sound,
// the sound loaded under number 1 and the MCI device, as it does not know which was used.
void KVWCMapSettingDialog::StopPreview()
{
    if (KVWCMainWindow* main = g_mainWindow) {
        main->UnloadSound(1);
    }
    if (m_preview) {
        m_preview->Send(MCI_STOP, 0, 0);
        m_preview->Close();
        m_preview.reset();
    }
}

void KVWCMapSettingDialog::PreviewMusic(int column)
{
    KVWCMainWindow* main = g_mainWindow;
    if (main == nullptr) {
        return;
    }
    // The main window's music is stopped once, at the first preview. The flag tells Cancel that
    // there is something to resume.
    if (!m_musicStopped) {
        m_musicStopped = true;
        main->StopMusic();
    }
    // Each preview reuses number 1, so the previous one is unloaded before the next is loaded.
    StopPreview();
    const int data = SelectedData(COL_MUSIC + column);
    if (data < 0) {
        return;
    }
    std::string name;
    if (data < 50) {
        g_game->GetAnthemFile(data, name);
    } else {
        const std::vector<std::string>& names = g_game->GetUserMusicNames();
        // Number 53 means user entry 3; a number past the end of the list plays nothing.
        if (static_cast<size_t>(data - 50) >= names.size()) {
            return;
        }
        name = "qvbgm\\" + names[static_cast<size_t>(data - 50)];
    }
    std::string path;
    BuildDataPath(path, name.c_str(), DATA_PATH_BASE);
    KVWCMainSound& sound = main->GetSound();
    // The player is chosen in order: DirectMusic if the main sound has it, then the MCI sequencer
    // for MIDI files, then the sound player for the rest.
    if (zkCDirectMusic* music = sound.GetDirectMusic()) {
        if (music->LoadSegment(1, path.c_str())) {
            music->PlayLoop(0, 1);
        }
    } else if (IsMidiFileName(name.c_str())) {
        // No sequencer (a machine without MIDI) leaves the preview silent.
        try {
            auto device = std::make_unique<zkCMCIDevice>("sequencer", path.c_str());
            device->Set(MCI_FORMAT_MILLISECONDS, nullptr);
            device->Play(GetHandle());
            // The device is handed to the member only once it plays. If a step above throws, the
            // local pointer destroys it and m_preview stays empty.
            m_preview = std::move(device);
        } catch (zkCError* error) {
            delete error;
        }
    } else if (zkCSoundPlayer* player = sound.GetSoundPlayer()) {
        player->AddSound(path.c_str(), 1);
        player->SetVolume(1, g_game->settings.waveVolume);
        player->Play(1, 2);
    }
}

// Controls that exist once are handled by the switch, column controls by id range after it, where
// the offset from the block's base gives the column. The result is 1 for a command dealt with here
// and 0 for the others.
int KVWCMapSettingDialog::OnCommand(zkCMessage*, uint16_t id, uint16_t code)
{
    KVWCGame& game = *g_game;
    switch (id) {
    case ID_SHOW_IMAGE:
    case ID_SHOW_BUILDINGS:
        m_thumbnail->stripRow = IsChecked(ID_SHOW_IMAGE) ? 0 : 1;
        m_thumbnail->Render();
        InvalidateRect(m_thumbnail->GetHandle(), nullptr, FALSE);
        return 1;
    case ID_OK:
    case IDOK:
        ExchangeData(1);
        return 1;
    case ID_CANCEL:
    case IDCANCEL:
        // The Escape key sends IDCANCEL even though the cancel button is disabled, so this mode
        // has to ignore it separately.
        if (id == IDCANCEL && m_mode == MAP_SETTING_LOCKED_NO_CANCEL) {
            return 1;
        }
        Cancel();
        return 1;
    case ID_RULES: {
        // The rule dialog works on a copy, which replaces the game's rules only after an OK and
        // never when it was opened just to look.
        KVWCRuleBlock block = game.ruleBlock;
        const bool confirm = Locked() || InGame();
        const uint8_t limitBefore = block.options[50];
        if (RunRuleDialog(this, confirm ? RULE_MODE_CONFIRM : RULE_MODE_SET, block) == 1 &&
            !confirm) {
            game.ruleBlock = block;
            // Option 50 governs the production limit fields, so all four columns are updated at
            // once when it changes.
            if (block.options[50] != limitBefore) {
                for (int c = 0; c < 4; ++c) {
                    UpdateColumnEnables(c);
                }
            }
        }
        return 1;
    }
    case ID_VICTORY: {
        uint8_t conditions[40];
        GetCampVictoryConditions(game, conditions);
        KVWCVictoryConditionDialog dialog(this, 0, conditions, Locked() || InGame() ? 1 : 0);
        if (dialog.Run() == 1) {
            SetCampVictoryConditions(game, dialog.GetConditions());
        }
        return 1;
    }
    case ID_DAY_ONLY:
    case ID_NIGHT_ONLY:
    case ID_DAY_NIGHT:
        UpdateDayNightEnables();
        return 1;
    default:
        break;
    }
    if (id >= COL_PREVIEW && id < COL_PREVIEW + 4) {
        PreviewMusic(id - COL_PREVIEW);
        return 1;
    }
    // CBN_SELCHANGE comes from the user's choice only; the selections made while filling a column
    // do not send it and so do not end up here.
    if (id >= COL_PARTICIPATION && id < COL_PARTICIPATION + 4 && code == CBN_SELCHANGE) {
        OnParticipation(id - COL_PARTICIPATION);
        return 1;
    }
    if (id >= COL_PRESET && id < COL_PRESET + 4 && code == CBN_SELCHANGE) {
        OnRatioPreset(id - COL_PRESET);
        return 1;
    }
    if (id >= COL_AIR && id < COL_SEA + 4 && code == EN_UPDATE && !m_filling) {
        // Id 1364 is 17 above COL_AIR, and the remainder by 8 is column 1, here of the sea field.
        UpdateRatioTotal((id - COL_AIR) % 8);
        return 1;
    }
    if (id >= COL_ALLIANCE && id < COL_ALLIANCE + 32 && code == BN_CLICKED) {
        // Id 1208 is 21 above the base: column 2, camp 5.
        const int column = (id - COL_ALLIANCE) / 8;
        const int camp = (id - COL_ALLIANCE) % 8;
        KVWCCampRelations r = Gather();
        bool allowed[8][8] = {};
        // An automatic check box has already changed when its click arrives, so IsChecked gives
        // the new state while Gather also contains it. ClickAlliance works out the result in r and
        // in allowed, and Scatter then brings boxes and records into line.
        ClickAlliance(r, GetCampOfColumn(column, false), camp, IsChecked(id), allowed);
        Scatter(r, allowed);
        return 1;
    }
    if (id >= COL_CIVILIANS && id < COL_CIVILIANS + 4 && code == BN_CLICKED) {
        const int column = id - COL_CIVILIANS;
        KVWCCampRelations r = Gather();
        ClickCivilians(r, GetCampOfColumn(column, false), IsChecked(id));
        Scatter(r, nullptr);
        return 1;
    }
    if (id >= COL_PACT && id < COL_PACT + 32 && code == BN_CLICKED) {
        OnPactBox((id - COL_PACT) / 8, (id - COL_PACT) % 8);
        return 1;
    }
    return 0;
}

// The tab control has already switched when this arrives, so a page with a fault can only be kept
// by switching back. A change goes in four steps: store the old page, move m_shownTab, check, and
// then fill the columns with the new camps.
int KVWCMapSettingDialog::OnNotify(zkCMessage* msg, WPARAM, NMHDR* header)
{
    if (header->idFrom != ID_TABS || header->code != TCN_SELCHANGE) {
        return 0;
    }
    const int tab = GetCurrentTab();
    if (tab == m_shownTab) {
        return 1;
    }
    // The page left is stored and checked first; a fault keeps it shown.
    StoreCampColumns(false);
    // Set before the check, because ValidateCampColumns with false looks at the page that is not
    // shown, which is now the one just left.
    m_shownTab = tab;
    if (!ValidateCampColumns(false)) {
        m_shownTab = 1 - tab;
        // Setting the tab by message sends no new TCN_SELCHANGE, so this does not call the handler
        // again.
        SendMessageA(Item(ID_TABS), TCM_SETCURSEL, static_cast<WPARAM>(m_shownTab), 0);
        msg->result = 0;
        return 1;
    }
    // The enabled states are worked out from the new boxes, so filling comes first.
    FillCampColumns();
    UpdateAllianceEnables();
    return 1;
}

int KVWCMapSettingDialog::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
        Cancel();
        return 1;
    // Stops a preview whichever way the dialog ends, including OK, which does not stop it itself.
    // The 0 lets the message go on to its normal handling.
    case WM_DESTROY:
        StopPreview();
        return 0;
    default:
        return 0;
    }
}
