/// @file
/// Not a test: the master-data windows one at a time over sample data, for screenshots. Run on
/// the test display from the program folder:
///     editor_shots.exe <page> [seconds]
/// Pages: 0 rule settings (set, custom rules), 1 rule editing (troop page), 2 rule confirmation
/// (preset 0, attack page), 3 simple-mode rule dialog, 4 rule information window, 5 its simple
/// variant, 6 ratio preset list, 7 ratio preset dialog, 8 rule preset list, 9 production-type
/// list, 10 production-type edit dialog, 11 its copy dialog. The window stays up
/// for the given seconds (default 4); take the screenshot meanwhile, for example with
/// `import -window root shot.png`.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/preset_list_window.h"
#include "data/product_editor.h"
#include "data/rule_dialog.h"
#include "framework/app.h"
#include "framework/error.h"
#include "framework/ini.h"
#include "framework/message_box.h"
#include "game/game.h"
#include "tests/support/look_program.h"

namespace {

int g_seconds = 4;
int g_tab = 0;

/// Opens on the page's tab and ends itself after the given seconds.
template <class Window> class Timed : public Window {
public:
    using Window::Window;
    int OnInitDialog() override
    {
        Window::OnInitDialog();
        if (HWND tabs = GetDlgItem(this->GetHandle(), RULE_TABS); tabs != nullptr && g_tab != 0) {
            SendMessageA(tabs, TCM_SETCURSEL, g_tab, 0);
            NMHDR header = {tabs, RULE_TABS, static_cast<UINT>(TCN_SELCHANGE)};
            SendMessageA(this->GetHandle(), WM_NOTIFY, RULE_TABS,
                         reinterpret_cast<LPARAM>(&header));
        }
        SetTimer(this->GetHandle(), 77, static_cast<UINT>(g_seconds * 1000), nullptr);
        return 1;
    }
    int OnMessage(zkCMessage* msg) override
    {
        if (msg->message == WM_TIMER && msg->wParam == 77) {
            this->Destroy();
            PostQuitMessage(0);
            return 1;
        }
        return Window::OnMessage(msg);
    }
};

KVWCRuleBlock SampleBlock(int ruleClass)
{
    KVWCRuleBlock block = {};
    block.ruleClass = static_cast<uint8_t>(ruleClass);
    if (ruleClass < kRulePresetCount) {
        std::memcpy(block.options, g_game->rulePresets[ruleClass].options, sizeof block.options);
    } else {
        std::memcpy(block.options, g_game->rulePresets[0].options, sizeof block.options);
        block.options[RULE_RECON] = 0; // shows the greyed dependants
        block.options[RULE_RANDOM_CAMP_ORDER] = 1;
    }
    return block;
}

void RunModeless(KVWCRuleWindow* window)
{
    window->Create();
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    if (__argc < 2) {
        return 2;
    }
    const int page = std::atoi(__argv[1]);
    g_seconds = __argc > 2 ? std::atoi(__argv[2]) : 4;
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    if (!wgtest::StartLookProgram(instance, show, "editor_shots")) {
        return 1;
    }
    switch (page) {
    case 0:
        Timed<KVWCRuleDialog>(nullptr, RULE_MODE_SET, SampleBlock(RULE_CLASS_CUSTOM)).Run();
        break;
    case 1:
        g_tab = 1;
        Timed<KVWCRuleDialog>(nullptr, g_game->rulePresets[2], RULE_MODE_EDIT).Run();
        break;
    case 2:
        g_tab = 2;
        Timed<KVWCRuleDialog>(nullptr, RULE_MODE_CONFIRM, SampleBlock(0)).Run();
        break;
    case 3:
        Timed<KVWCSimpleRuleDialog>(nullptr, RULE_MODE_SET, SampleBlock(RULE_CLASS_CUSTOM)).Run();
        break;
    case 4:
        g_game->ruleBlock = SampleBlock(1);
        RunModeless(zkWindowNew<Timed<KVWCRuleWindow>>(nullptr));
        break;
    case 5:
        g_game->ruleBlock = SampleBlock(RULE_CLASS_CUSTOM);
        RunModeless(zkWindowNew<Timed<KVWCSimpleRuleWindow>>(nullptr));
        break;
    case 6:
    case 7:
    case 8: {
        // Two presets with names, so that the lists show filled and empty rows.
        for (int number : {100, 102}) {
            KVWCRatioPreset* preset = g_game->FindRatioPreset(number);
            preset->name = number == 100 ? "航空重視" : "沿岸防衛";
            preset->air = number == 100 ? 60 : 20;
            preset->land = number == 100 ? 30 : 30;
            preset->sea = number == 100 ? 10 : 50;
            StampPresetTexts(*preset);
        }
        g_game->rulePresets[3].name = "速攻戦";
        StampPresetTexts(g_game->rulePresets[3]);
        if (page == 6) {
            Timed<KVWCRatioPresetListWindow>(nullptr).Run();
        } else if (page == 7) {
            Timed<KVWCRatioPresetDialog>(nullptr, 100).Run();
        } else {
            Timed<KVWCRulePresetListWindow>(nullptr).Run();
        }
        break;
    }
    case 9:
    case 10:
    case 11: {
        KVWCProductType type = {};
        std::strcpy(type.name, "機甲師団");
        for (int id : {101, 102, 201, 301, 302, 303, 304, 305, 308, 310, 312, 319, 320, 323}) {
            type.SetWeapon(id, true);
        }
        g_game->SetUserProductType(0, type);
        std::strcpy(type.name, "沿岸警備隊");
        type.SetWeapon(403, true);
        type.SetWeapon(404, true);
        g_game->SetUserProductType(2, type);
        if (page == 9) {
            Timed<KVWCProductListWindow>(nullptr, PRODUCT_MODE_EDIT).Run();
        } else if (page == 10) {
            Timed<KVWCProductEditDialog>(nullptr, 0).Run();
        } else {
            Timed<KVWCProductCopyDialog>(nullptr).Run();
        }
        break;
    }
    default:
        return 2;
    }
    g_app.DeleteMainObject();
    return 0;
}
