/// @file
/// The environment settings dialog.
#include "windows/environment_dialog.h"

#include <commctrl.h>

#include <cstdlib>
#include <string>

#include "data/colour_dialog.h"
#include "data/data_path.h"
#include "framework/bitmap.h"
#include "framework/dc.h"
#include "framework/error.h"
#include "framework/sprite_button.h"
#include "game/game.h"
#include "game/shared_art.h"
#include "ui/main_window.h"
#include "ui/window_services.h"
#include "windows/dialog_parts.h"
#include "windows/window_region.h"

namespace {

// Shows the game's settings over a picture and copies them between controls and game. The table of
// EnvironmentSettings drives everything: CreateControls makes a control for each id at its place
// from kPlaces, and ExchangeData loads the values into them or, on OK, writes them back.
// OnInitDialog therefore has to create the controls before it loads. Outside that table stand the
// three picture buttons and the colour dialog. While dragged, the two volume sliders also act on
// the main window at once.
constexpr int kClientWidth = 456;
constexpr int kClientHeight = 600;
// The body is 8 pixels smaller each way than the client area; CreateShadowedRegion shapes the
// window from these sizes.
constexpr int kBodyWidth = 448;
constexpr int kBodyHeight = 592;
constexpr int kShadowTop = 16;

// Names only the ids that the code refers to; the remaining controls appear as plain numbers in
// the tables.
enum : int {
    ID_OK = 1000,
    ID_CANCEL = 1001,
    ID_SHOW_FIGHT = 1002,
    ID_MAP_LABEL = 1009,
    ID_WIN_LABEL = 1019,
    ID_WAVE_VOLUME = 1025,
    ID_SE_VOLUME = 1026,
    ID_AUTO_SAVE = 1028,
    ID_MONEY_ALARM_ON = 1035,
    ID_MONEY_ALARM = 1036,
    ID_HEL = 1039,
    ID_COLOURS = 1043,
    ID_QUICK_DELAY = 1054,
};

/// A check box and the controls that it enables.
struct Dependents {
    int box;
    // Unused entries are 0 and are skipped by UpdateDependents.
    int ids[4];
};
// Clearing ID_MAP_LABEL, for instance, disables the size radios 1010 and 1011.
constexpr Dependents kDependents[] = {
    {ID_SHOW_FIGHT, {1003, 1004, 1005, 1006}},
    {ID_MAP_LABEL, {1010, 1011, 0, 0}},
    {ID_WIN_LABEL, {1020, 1021, 0, 0}},
    {ID_AUTO_SAVE, {1029, 0, 0, 0}},
    {ID_MONEY_ALARM_ON, {ID_MONEY_ALARM, 0, 0, 0}},
};

struct Place {
    int id, x, y, width, height;
};
// Every id in EnvironmentSettings needs an entry here, because CreateControls uses the result of
// PlaceOf without a test. The order is free, as PlaceOf searches by id.
constexpr Place kPlaces[] = {
    {1037, 52, 49, 59, 14},   {1038, 124, 49, 73, 14},  {1007, 24, 67, 109, 14},
    {1008, 24, 85, 146, 14},  {1009, 24, 103, 145, 14}, {1010, 124, 119, 29, 14},
    {1011, 172, 119, 27, 14}, {1019, 24, 137, 174, 14}, {1020, 124, 153, 29, 14},
    {1021, 172, 153, 27, 14}, {1045, 24, 171, 109, 14}, {1027, 24, 189, 109, 14},
    {1042, 24, 207, 167, 14}, {1046, 24, 225, 118, 14}, {1015, 24, 278, 138, 14},
    {1040, 24, 296, 138, 14}, {1041, 24, 314, 138, 14}, {1016, 24, 332, 138, 14},
    {1055, 24, 350, 110, 14}, {1002, 14, 382, 163, 14}, {1003, 52, 415, 92, 14},
    {1004, 52, 433, 74, 14},  {1005, 52, 469, 100, 14}, {1006, 52, 487, 97, 14},
    {1030, 14, 508, 184, 14}, {1044, 14, 532, 154, 14}, {1012, 232, 31, 125, 14},
    {1013, 232, 49, 125, 14}, {1014, 232, 67, 125, 14}, {1035, 232, 87, 166, 14},
    {1036, 312, 106, 72, 20}, {1025, 288, 152, 138, 14}, {1026, 288, 170, 138, 14},
    {1017, 248, 224, 40, 14}, {1018, 312, 224, 40, 14}, {1022, 248, 264, 53, 14},
    {1023, 312, 264, 52, 14}, {1024, 376, 264, 62, 14}, {1039, 222, 286, 128, 14},
    {1028, 232, 339, 90, 14}, {1029, 338, 339, 72, 14}, {1034, 232, 359, 110, 14},
    {1047, 320, 398, 44, 14}, {1048, 384, 398, 44, 14}, {1049, 320, 418, 44, 14},
    {1050, 384, 418, 44, 14}, {1051, 232, 440, 150, 14}, {1052, 232, 460, 150, 14},
    {1053, 232, 480, 150, 14}, {1054, 288, 500, 138, 14},
};

const Place* PlaceOf(int id)
{
    for (const Place& place : kPlaces) {
        if (place.id == id) {
            return &place;
        }
    }
    return nullptr;
}

// Expands to two lambdas with a comma between them, so that one use fills both the read and the
// write member of a table row. The write narrows the value to a byte.
#define ENV_BYTE(field)                                                                            \
    [](const KVWCSettings& s, const KVWCMapView&) -> int32_t { return s.field; },                  \
        [](KVWCSettings& s, KVWCMapView&, int32_t v) { s.field = static_cast<uint8_t>(v); }
// As ENV_BYTE but without narrowing, which the volumes need since they run below 0.
#define ENV_INT(field)                                                                             \
    [](const KVWCSettings& s, const KVWCMapView&) -> int32_t { return s.field; },                  \
        [](KVWCSettings& s, KVWCMapView&, int32_t v) { s.field = v; }

constexpr const char kRestartWarning[] =
    "「表示方法の変更」の設定を有効にするためには、【OK】ボタンをクリックした後、\n"
    "お客様の操作により【ファイル】＞【終了】メニューを実行して本ゲームを終了し、 \n"
    "再度、ゲームを起動し直す必要があります。";

} // namespace

// The top of the slider is volume 0 and each step down takes off 1. The bottom position does not
// follow that formula but goes straight to -10000.
int VolumeOfTrackbar(int position)
{
    if (position <= 0) {
        return -10000;
    }
    return (position > kVolumeTrackbarMax ? kVolumeTrackbarMax : position) - kVolumeTrackbarMax;
}

// The reverse of VolumeOfTrackbar for positions above 0. A volume below -kVolumeTrackbarMax lands
// on position 0, and one above 0 lands at the top.
int TrackbarOfVolume(int volume)
{
    const int position = volume + kVolumeTrackbarMax;
    return position < 0 ? 0 : position > kVolumeTrackbarMax ? kVolumeTrackbarMax : position;
}

// Each row gives the name, the kind, up to three control ids ended by 0, the value of each radio
// button, and how to read and write the setting. The rows are also the order of creation and so
// the tab order, and the radios of a choice must stay together in one row to form a group. Built
// once, on the first call.
const std::vector<KVWCEnvSetting>& EnvironmentSettings()
{
    static const std::vector<KVWCEnvSetting> settings = {
        {"ShowUnitIcon", ENV_CHOICE, {1037, 1038}, {1, 0}, ENV_BYTE(showUnitIcon)},
        {"MapOnTroopNum", ENV_CHECK, {1007}, {}, ENV_BYTE(mapOnTroopNum)},
        {"MapOnBombAnim", ENV_CHECK, {1008}, {}, ENV_BYTE(mapOnBombAnim)},
        {"MapOnLabel", ENV_CHECK, {1009}, {}, ENV_BYTE(mapOnLabel)},
        {"MapOnLabelSize", ENV_CHOICE, {1010, 1011}, {0, 1}, ENV_BYTE(mapOnLabelSize)},
        {"MapOnWinLabel", ENV_CHECK, {1019}, {}, ENV_BYTE(mapOnWinLabel)},
        {"MapOnWinLabelSize", ENV_CHOICE, {1020, 1021}, {0, 1}, ENV_BYTE(mapOnWinLabelSize)},
        {"SupplyLine",
         ENV_CHECK,
         {1045},
         {},
         [](const KVWCSettings&, const KVWCMapView& view) -> int32_t { return view.supplyLine; },
         [](KVWCSettings&, KVWCMapView& view, int32_t v) {
             // This flag lives in the map view instead of the settings, so the row spells out its
             // own pair of lambdas.
             view.supplyLine = static_cast<uint8_t>(v);
         }},
        {"StageNight", ENV_CHECK, {1027}, {}, ENV_BYTE(stageNight)},
        {"MovingFight", ENV_CHECK, {1042}, {}, ENV_BYTE(movingFight)},
        {"LevelEffect", ENV_CHECK, {1046}, {}, ENV_BYTE(levelEffect)},
        {"ShowIncome", ENV_CHECK, {1015}, {}, ENV_BYTE(showIncome)},
        {"ShowBuildDialog", ENV_CHECK, {1040}, {}, ENV_BYTE(showBuildDialog)},
        {"ShowSwerve", ENV_CHECK, {1041}, {}, ENV_BYTE(showSwerve)},
        {"ShowTurnEnd", ENV_CHECK, {1016}, {}, ENV_BYTE(showTurnEnd)},
        {"AskSupply", ENV_CHECK, {1055}, {}, ENV_BYTE(askSupply)},
        {"ShowFight", ENV_CHECK, {1002}, {}, ENV_BYTE(showFight)},
        {"FightOnReal", ENV_CHOICE, {1003, 1004}, {1, 0}, ENV_BYTE(fightOnReal)},
        {"FightOfAll", ENV_CHOICE, {1005, 1006}, {0, 1}, ENV_BYTE(fightOfAll)},
        {"SelArms", ENV_CHECK, {1030}, {}, ENV_BYTE(selArms)},
        {"AskIntercept", ENV_CHECK, {1044}, {}, ENV_BYTE(askIntercept)},
        {"PlayBGM", ENV_CHECK, {1012}, {}, ENV_BYTE(playBgm)},
        {"PlaySE", ENV_CHECK, {1013}, {}, ENV_BYTE(playSe)},
        {"PlayChime", ENV_CHECK, {1014}, {}, ENV_BYTE(playChime)},
        {"PlayMoneyAlarm", ENV_CHECK, {1035}, {}, ENV_BYTE(playMoneyAlarm)},
        {"MoneyAlarm", ENV_NUMBER, {1036}, {}, ENV_INT(moneyAlarm)},
        {"WaveVolume", ENV_VOLUME, {1025}, {}, ENV_INT(waveVolume)},
        {"SeVolume", ENV_VOLUME, {1026}, {}, ENV_INT(seVolume)},
        {"TroopCommandFix", ENV_CHOICE, {1017, 1018}, {0, 1}, ENV_BYTE(troopCommandFix)},
        {"TroopMoveAnim", ENV_CHOICE, {1022, 1023, 1024}, {0, 1, 2}, ENV_INT(troopMoveAnim)},
        {"HEL", ENV_CHECK, {1039}, {}, ENV_BYTE(hel)},
        {"AutoSave", ENV_CHECK, {1028}, {}, ENV_BYTE(autoSave)},
        {"AutoSaveCountry", ENV_CHECK, {1029}, {}, ENV_BYTE(autoSaveCountry)},
        {"WriteHistory", ENV_CHECK, {1034}, {}, ENV_BYTE(writeHistory)},
        {"FixedInfoPanel", ENV_CHOICE, {1047, 1048}, {1, 0}, ENV_BYTE(fixedInfoPanel)},
        {"LeftInfoPanel", ENV_CHOICE, {1049, 1050}, {1, 0}, ENV_BYTE(leftInfoPanel)},
        {"ShowQuickTroop", ENV_CHECK, {1051}, {}, ENV_BYTE(showQuickTroop)},
        {"ShowQuickLand", ENV_CHECK, {1052}, {}, ENV_BYTE(showQuickLand)},
        {"ShowQuickLabelBitmap", ENV_CHECK, {1053}, {}, ENV_BYTE(showQuickLabelBitmap)},
        {"ShowTimeQuickInfo", ENV_SLIDER, {1054}, {}, ENV_INT(showTimeQuickInfo)},
    };
    return settings;
}

// A stored value that no radio stands for selects the radio of value 0, or the first one if there
// is none: 7 for "ShowUnitIcon", whose values are 1 and 0, gives 1038. So a choice always shows a
// selection.
int ChoiceRadioOf(const KVWCEnvSetting& setting, int32_t value)
{
    int fallback = setting.ids[0];
    for (int i = 0; i < 3 && setting.ids[i] != 0; ++i) {
        if (setting.values[i] == value) {
            return setting.ids[i];
        }
        if (setting.values[i] == 0) {
            fallback = setting.ids[i];
        }
    }
    return fallback;
}

// Switches the hover panel off for the lifetime of the object and remembers its state for the
// destructor.
KVWCEnvironmentDialog::KVWCEnvironmentDialog(zkCWindow* parent)
    : zkCModalDialog(MAKEINTRESOURCEA(kEnvironmentTemplate), parent)
{
    if (KVWCGame* game = g_game) {
        m_savedHover = game->hoverPanelAllowed;
        game->hoverPanelAllowed = 0;
    }
    std::string path;
    BuildDataPath(path, "env.bmp", DATA_PATH_BMP);
    // The picture reaches m_picture only when it loaded and is not empty. Otherwise the pointer
    // stays null, which OnInitDialog and OnMessage test, and the dialog works with default
    // painting.
    try {
        auto picture = std::make_unique<zkCBitmap>();
        picture->LoadFile(path.c_str(), 0);
        if (!picture->IsEmpty()) {
            m_picture = std::move(picture);
        }
    } catch (zkCError* error) {
        zkReportError(error, nullptr);
    }
}

// Restores the hover panel here, so that it comes back however the dialog was closed.
KVWCEnvironmentDialog::~KVWCEnvironmentDialog()
{
    DeleteGdiHandle(m_brush);
    if (KVWCGame* game = g_game) {
        game->hoverPanelAllowed = m_savedHover;
    }
}

int KVWCEnvironmentDialog::Run()
{
    SetResult(0);
    DoModal();
    return GetResult() == 1 ? 1 : 0;
}

// The brush is made before the controls because WM_CTLCOLORSTATIC hands it to the trackbars, and
// the values are loaded last, once there are controls to take them.
int KVWCEnvironmentDialog::OnInitDialog()
{
    HWND hwnd = GetHandle();
    CentreOverOwner(*this, kClientWidth, kClientHeight);
    COLORREF ground = RGB(0x20, 0x2A, 0x38);
    if (m_picture) {
        zkCMemoryDC memory(nullptr);
        memory.Select(m_picture->GetHandle());
        // The top left pixel of the picture gives the trackbars their ground; the colour set above
        // remains when there is no picture.
        ground = GetPixel(memory.GetHandle(), 0, 0);
    }
    m_brush = CreateSolidBrush(ground);
    CreateControls();
    // Windows owns the region after this call, so it must not be deleted here.
    SetWindowRgn(hwnd, CreateShadowedRegion(kBodyWidth, kBodyHeight, kShadowTop), FALSE);
    ExchangeData(0);
    return 1;
}

// Makes one control for each id of each table row, then the three picture buttons. The objects are
// kept in m_controls, and the kind of the setting decides class, style, font and range.
void KVWCEnvironmentDialog::CreateControls()
{
    KVWCGame* game = g_game;
    auto font = [game](int index) {
        return game != nullptr ? reinterpret_cast<WPARAM>(game->GetFont(index)) : 0;
    };
    m_tooltip = std::make_unique<zkCToolTip>(this);
    for (const KVWCEnvSetting& setting : EnvironmentSettings()) {
        for (int i = 0; i < 3 && setting.ids[i] != 0; ++i) {
            const int id = setting.ids[i];
            const Place& place = *PlaceOf(id);
            std::unique_ptr<zkCControl> control;
            switch (setting.kind) {
            case ENV_CHECK:
                // WS_GROUP on a check box also ends the radio group of the row before it.
                control = std::make_unique<zkCButton>(this, id,
                                                      BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP);
                break;
            case ENV_CHOICE:
                // Only the first radio opens a group, so Windows clears the others of the same row
                // on a click: 1022, 1023 and 1024 exclude each other.
                control = std::make_unique<zkCButton>(
                    this, id, BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0));
                break;
            case ENV_NUMBER: {
                auto edit = std::make_unique<zkCEdit>(this, id,
                                                      ES_RIGHT | WS_BORDER | WS_TABSTOP | WS_GROUP);
                edit->SetAllowedChars("0123456789");
                control = std::move(edit);
                break;
            }
            case ENV_VOLUME:
            case ENV_SLIDER:
                control = std::make_unique<zkCTrackbar>(this, id,
                                                        TBS_NOTICKS | WS_TABSTOP | WS_GROUP);
                break;
            }
            control->CreateAt(place.x, place.y, place.width, place.height);
            HWND handle = control->GetHandle();
            SendMessageA(handle, WM_SETFONT,
                         font(setting.kind == ENV_NUMBER ? FONT_16 : FONT_12), FALSE);
            if (setting.kind == ENV_NUMBER) {
                // Eight digits reach at most 99,999,999, which fits both the 32-bit setting and
                // the text buffer in ExchangeData.
                SendMessageA(handle, EM_LIMITTEXT, 8, 0);
            } else if (setting.kind == ENV_VOLUME || setting.kind == ENV_SLIDER) {
                const int top = setting.kind == ENV_VOLUME ? kVolumeTrackbarMax : 999;
                // The range travels as two 16-bit words, so the top must fit into one.
                SendMessageA(handle, TBM_SETRANGE, FALSE, MAKELPARAM(0, top));
                // A starting position only; ExchangeData replaces it as soon as there is a game to
                // read from.
                SendMessageA(handle, TBM_SETPOS, TRUE, setting.kind == ENV_VOLUME ? top : 0);
            }
            if (id == ID_HEL) {
                m_tooltip->AddTool(handle, "環境によって表示速度が速くなる");
            }
            m_controls.push_back(std::move(control));
        }
    }
    // These three have no table row, so ExchangeData passes them by and OnCommand handles their
    // ids.
    m_controls.push_back(std::make_unique<KVWCEnvBtn160x24Button>(this, 0, ID_COLOURS, 24, 560));
    m_controls.push_back(std::make_unique<KVWCEnvBtn80x24Button>(this, 0, ID_OK, 252, 560));
    m_controls.push_back(std::make_unique<KVWCEnvBtn80x24Button>(this, 1, ID_CANCEL, 344, 560));
}

bool KVWCEnvironmentDialog::IsChecked(int id) const
{
    return IsDlgButtonChecked(GetHandle(), id) == BST_CHECKED;
}

// Changes this one button only. Unlike a click, it does not clear the other radios of a group,
// which is why ExchangeData sets each of them.
void KVWCEnvironmentDialog::SetChecked(int id, bool on)
{
    CheckDlgButton(GetHandle(), id, on ? BST_CHECKED : BST_UNCHECKED);
}

// Can be called with any button id; one that heads no row of kDependents changes nothing. Disabled
// controls keep their values, and ExchangeData still saves them.
void KVWCEnvironmentDialog::UpdateDependents(int id)
{
    for (const Dependents& row : kDependents) {
        if (row.box != id) {
            continue;
        }
        const bool on = IsChecked(id);
        for (int dependent : row.ids) {
            if (dependent != 0) {
                EnableWindow(GetDlgItem(GetHandle(), dependent), on ? TRUE : FALSE);
            }
        }
    }
}

// With save 0 it goes from game to controls, otherwise from controls to game. Returns 0 only when
// there is no game.
int KVWCEnvironmentDialog::ExchangeData(int save)
{
    KVWCGame* game = g_game;
    if (game == nullptr) {
        return 0;
    }
    HWND hwnd = GetHandle();
    // Taken before the loop overwrites the setting, for the comparison at the end.
    const uint8_t oldHel = game->settings.hel;
    for (const KVWCEnvSetting& setting : EnvironmentSettings()) {
        HWND control = GetDlgItem(hwnd, setting.ids[0]);
        if (save == 0) {
            const int32_t value = setting.read(game->settings, game->mapView);
            switch (setting.kind) {
            case ENV_CHECK:
                // Only the value 1 shows as checked.
                SetChecked(setting.ids[0], value == 1);
                break;
            case ENV_CHOICE:
                for (int i = 0; i < 3 && setting.ids[i] != 0; ++i) {
                    // Compares each radio with the one chosen for the value, so exactly one ends
                    // up set.
                    SetChecked(setting.ids[i], setting.ids[i] == ChoiceRadioOf(setting, value));
                }
                break;
            case ENV_NUMBER:
                SetDlgItemInt(hwnd, setting.ids[0], static_cast<UINT>(value), FALSE);
                break;
            case ENV_VOLUME:
                SendMessageA(control, TBM_SETPOS, TRUE, TrackbarOfVolume(value));
                break;
            case ENV_SLIDER:
                SendMessageA(control, TBM_SETPOS, TRUE, value);
                break;
            }
            continue;
        }
        int32_t value = 0;
        switch (setting.kind) {
        case ENV_CHECK:
            value = IsChecked(setting.ids[0]) ? 1 : 0;
            break;
        case ENV_CHOICE: {
            int last = 0;
            for (int i = 0; i < 3 && setting.ids[i] != 0; ++i) {
                last = i;
            }
            // The last radio's value is the default and only the earlier ones are tested. For
            // "FixedInfoPanel" a checked 1047 gives 1, anything else gives 0, the value of 1048.
            value = setting.values[last];
            for (int i = 0; i < last; ++i) {
                if (IsChecked(setting.ids[i])) {
                    value = setting.values[i];
                    break;
                }
            }
            break;
        }
        case ENV_NUMBER: {
            char text[16] = {};
            GetDlgItemTextA(hwnd, setting.ids[0], text, sizeof text);
            // An empty field reads as 0.
            value = static_cast<int32_t>(std::strtoul(text, nullptr, 10));
            break;
        }
        case ENV_VOLUME:
            value = VolumeOfTrackbar(static_cast<int>(SendMessageA(control, TBM_GETPOS, 0, 0)));
            break;
        case ENV_SLIDER:
            value = static_cast<int32_t>(SendMessageA(control, TBM_GETPOS, 0, 0));
            break;
        }
        // Takes effect in the game setting by setting; there is no later step that could take the
        // values back.
        setting.write(game->settings, game->mapView, value);
    }
    if (save == 0) {
        // Setting a check by code sends no BN_CLICKED, so the dependent controls are brought into
        // line here after loading.
        for (const Dependents& row : kDependents) {
            UpdateDependents(row.box);
        }
        return 1;
    }
    m_saved = 1;
    // Compares the final state only: a box switched on and off again brings no message.
    if (game->settings.hel != oldHel) {
        ShowMessageBox(this, kRestartWarning, "注意", MB_OK | MB_ICONWARNING);
    }
    return 1;
}

// OK must save before EndModal, while the controls still exist. Cancel leaves without calling
// ExchangeData.
int KVWCEnvironmentDialog::OnCommand(zkCMessage*, uint16_t id, uint16_t code)
{
    switch (id) {
    case ID_OK:
    case IDOK:
        ExchangeData(1);
        SetResult(1);
        EndModal();
        return 1;
    case ID_CANCEL:
    case IDCANCEL:
        SetResult(0);
        EndModal();
        return 1;
    case ID_COLOURS: {
        KVWCColourDialog colours(this);
        if (colours.Run() == 1) {
            // Kept apart from the result, so it still holds when this dialog is cancelled
            // afterwards.
            m_coloursChanged = true;
        }
        return 1;
    }
    default:
        // An automatic check box has already changed its state when this notification arrives, so
        // UpdateDependents reads the new one.
        if (code == BN_CLICKED) {
            UpdateDependents(id);
        }
        return 0;
    }
}

// HandleBodyDrag sees every message first, and what it takes does not reach the switch. Returning
// 0 leaves a message to the default handling.
int KVWCEnvironmentDialog::OnMessage(zkCMessage* msg)
{
    if (HandleBodyDrag(msg)) {
        return 1;
    }
    switch (msg->message) {
    case WM_PAINT:
        if (m_picture) {
            zkCPaintDC dc(GetHandle());
            dc.DrawBitmap(0, 0, *m_picture, RECT{0, 0, kClientWidth, kClientHeight});
            return 1;
        }
        return 0;
    case WM_ERASEBKGND:
        if (m_picture) {
            RECT update = {};
            // Only the part being erased is drawn, with the same rectangle as source and target so
            // that the picture stays aligned.
            GetClipBox(reinterpret_cast<HDC>(msg->wParam), &update);
            zkCDC dc(reinterpret_cast<HDC>(msg->wParam));
            dc.DrawBitmap(update.left, update.top, *m_picture, update);
            msg->result = 1;
            return 1;
        }
        return 0;
    case WM_CTLCOLORSTATIC: {
        HWND control = reinterpret_cast<HWND>(msg->lParam);
        const int id = GetDlgCtrlID(control);
        HDC dc = reinterpret_cast<HDC>(msg->wParam);
        // A disabled edit field asks for its colours through this message as well, which happens
        // here while its check box is off. It keeps the system's colours.
        if (id == ID_MONEY_ALARM) {
            return 0;
        }
        SetBkMode(dc, TRANSPARENT);
        // The null brush lets the picture show through behind the labels of check boxes and
        // radios. The three trackbars get the solid brush, which clears their ground when the
        // thumb moves.
        msg->result = reinterpret_cast<LRESULT>(
            id == ID_WAVE_VOLUME || id == ID_SE_VOLUME || id == ID_QUICK_DELAY
                ? m_brush
                : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
        return 1;
    }
    case WM_CTLCOLORBTN:
        SetBkMode(reinterpret_cast<HDC>(msg->wParam), TRANSPARENT);
        msg->result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        return 1;
    case WM_HSCROLL: {
        const int code = LOWORD(msg->wParam);
        // Acts on page steps and on dragging. The codes that end a drag are left out, as they
        // would start the chime once more.
        if (code != TB_PAGEUP && code != TB_PAGEDOWN && code != TB_THUMBTRACK) {
            return 0;
        }
        const int id = GetDlgCtrlID(reinterpret_cast<HWND>(msg->lParam));
        KVWCMainWindow* main = g_mainWindow;
        // The delay slider sends WM_HSCROLL too but has nothing to apply before OK.
        if (main == nullptr || (id != ID_WAVE_VOLUME && id != ID_SE_VOLUME)) {
            return 0;
        }
        // Asks the control for its position, because wParam carries one only for the thumb codes.
        const int volume = VolumeOfTrackbar(
            static_cast<int>(SendMessageA(reinterpret_cast<HWND>(msg->lParam), TBM_GETPOS, 0, 0)));
        if (id == ID_WAVE_VOLUME) {
            main->SetMusicVolume(volume);
        } else {
            // The chime plays at the new level, so that the player hears it.
            main->StopChime();
            main->SetEffectVolume(volume);
            main->PlayChime();
        }
        return 1;
    }
    case WM_CLOSE:
    // A right click cancels the dialog just as closing it does.
    case WM_RBUTTONDOWN:
        SetResult(0);
        EndModal();
        return 1;
    default:
        return 0;
    }
}
