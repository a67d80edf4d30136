/// @file
/// Save-as dialog with preview.
#include "ui/save_as_dialog.h"

#include <windows.h>

#include <commdlg.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "framework/window.h"
#include "game/game.h"
#include "resources/resource.h"
#include "ui/file_preview.h"
#include "ui/window_services.h"

namespace {

/// Timer of the pane: the selection is read again, so a name typed by hand previews too.
constexpr UINT_PTR kPreviewTimer = 1;

/// The pane of the running dialog, reached by its hook.
struct KVWCFilePreview {
    std::unique_ptr<zkCAttachedWindow> pane;
    std::unique_ptr<KVWCFilePreviewPane> controls;
    // Last path looked at, whether it was shown or cleared. It starts empty, so an empty selection
    // at first changes nothing.
    std::string shownPath;
    bool simpleMode = false;

    // The controls were built on the pane's pointer, so they go first. After WM_DESTROY they are
    // already null and the reset does nothing.
    ~KVWCFilePreview()
    {
        controls.reset();
        pane.reset();
    }

    // Runs on the timer and on selection changes. An unchanged path returns early, so the file is
    // not read again on each tick.
    void Refresh(HWND hook)
    {
        char path[MAX_PATH] = {};
        SendMessageA(GetParent(hook), CDM_GETFILEPATH, sizeof path, reinterpret_cast<LPARAM>(path));
        if (controls == nullptr || shownPath == path) {
            return;
        }
        // Stored before the read, so a file that cannot be summarised is not tried again until the
        // path changes.
        shownPath = path;
        KVWCFileSummary summary;
        if (IsPreviewExtension(shownPath, simpleMode) && ReadFileSummary(shownPath, summary)) {
            controls->Show(summary);
        } else {
            controls->Clear();
        }
    }
};

// Points to a local of SaveGameAsDialog and is set only around its GetSaveFileNameA call, so only
// one such dialog can run at a time.
KVWCFilePreview* s_preview = nullptr;

UINT_PTR CALLBACK PreviewHook(HWND hook, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (s_preview == nullptr) {
        return 0;
    }
    switch (message) {
    case WM_INITDIALOG:
        s_preview->pane = std::make_unique<zkCAttachedWindow>(hook);
        s_preview->controls = std::make_unique<KVWCFilePreviewPane>(s_preview->pane.get(), 0, 0);
        SetTimer(hook, kPreviewTimer, 100, nullptr);
        return 0;
    case WM_TIMER:
        if (wParam == kPreviewTimer) {
            s_preview->Refresh(hook);
        }
        return 0;
    case WM_DRAWITEM:
        if (s_preview->controls != nullptr &&
            s_preview->controls->DrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) {
            // A dialog procedure's return value only says that the message was handled; the result
            // itself goes through DWLP_MSGRESULT.
            SetWindowLongPtrA(hook, DWLP_MSGRESULT, TRUE);
            return TRUE;
        }
        return 0;
    case WM_COMMAND:
        if (s_preview->controls != nullptr) {
            s_preview->controls->OnCommand(LOWORD(wParam));
        }
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const OFNOTIFYA*>(lParam);
        // The dialog has arranged its controls by this notification, so the measured size includes
        // the preview template.
        if (header->hdr.code == CDN_INITDONE) {
            // The dialog proper is the hook's parent; centred on the window that opened it.
            HWND dialog = GetParent(hook);
            RECT r = {};
            GetWindowRect(dialog, &r);
            const POINT at = zkCentredOn(header->lpOFN->hwndOwner, r.right - r.left,
                                         r.bottom - r.top);
            SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (header->hdr.code == CDN_SELCHANGE || header->hdr.code == CDN_FOLDERCHANGE) {
            s_preview->Refresh(hook);
        }
        return 0;
    }
    case WM_DESTROY:
        KillTimer(hook, kPreviewTimer);
        // The controls go while the hook window still exists; the pane stays until the preview
        // struct is destroyed. Later messages find null controls and skip them.
        s_preview->controls.reset();
        return 0;
    default:
        return 0;
    }
}

} // namespace

// Builds the label and pattern pair with its embedded NULs: "abc" gives a label ending in
// "(*.abc)", NUL, "*.abc", NUL, NUL. Simple mode changes only the label.
std::string SaveDialogFilter(const char* extension, bool simpleMode)
{
    char text[128];
    const int n = std::snprintf(text, sizeof text, "%s%s(*.%s)%c*.%s%c%c", "ヴァルメリア2007",
                                simpleMode ? "ｼﾝﾌﾟﾙﾓｰﾄﾞ" : "", extension, '\0', extension, '\0',
                                '\0');
    // The length is passed explicitly, because construction from the bare pointer would stop at
    // the first NUL and lose the pattern.
    return std::string(text, static_cast<size_t>(n > 0 ? n : 0));
}

// Writes path and name only when it returns true; no game, a cancelled or failed dialog and a
// refused overwrite all leave them untouched.
bool SaveGameAsDialog(zkCWindow* owner, const std::string& folder, const std::string& proposed,
                      bool network, std::string& path, std::string& name)
{
    KVWCGame* game = g_game;
    if (game == nullptr) {
        return false;
    }
    // A campaign game takes precedence: it gives 1 even if scenario info is present.
    const int kind = game->IsCampaignGame() ? 1 : game->HasScenarioInfo() ? 2 : 0;
    const char* extension = game->GetSaveExtension(kind, 0, 0, 0);
    // Held in a local because the dialog structure keeps only a pointer to its characters.
    const std::string filter = SaveDialogFilter(extension, game->IsSimpleMode());
    char file[MAX_PATH] = {};
    std::snprintf(file, sizeof file, "%s", proposed.c_str());

    KVWCFilePreview preview;
    preview.simpleMode = game->IsSimpleMode();
    s_preview = &preview;
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner != nullptr ? owner->GetHandle() : nullptr;
    dialog.hInstance = GetModuleHandleA(nullptr);
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = file;
    dialog.nMaxFile = sizeof file;
    dialog.lpstrInitialDir = folder.c_str();
    dialog.lpstrTitle = network ? "ﾈｯﾄﾜｰｸｹﾞｰﾑを保存" : "名前を付けてｹﾞｰﾑを保存";
    dialog.lpstrDefExt = extension;
    dialog.Flags = OFN_EXPLORER | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_HIDEREADONLY |
                   OFN_PATHMUSTEXIST | OFN_NOTESTFILECREATE;
    dialog.lpTemplateName = MAKEINTRESOURCEA(IDD_SAVE_PREVIEW);
    dialog.lpfnHook = PreviewHook;
    const BOOL chosen = GetSaveFileNameA(&dialog);
    // Cleared before any return, as the preview it points to dies with this function.
    s_preview = nullptr;
    if (!chosen) {
        return false;
    }
    // The flags leave out OFN_OVERWRITEPROMPT, so the question is asked here. Any answer but yes
    // ends the save without reopening the dialog.
    if (GetFileAttributesA(file) != INVALID_FILE_ATTRIBUTES &&
        ShowMessageBox(owner, "同じ名前のファイルが存在しています。\n上書きしますか？", "確認",
                       MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return false;
    }
    path = file;
    // nFileOffset counts characters up to the file name: for "C:\save\a.abc" it is 8, giving
    // "a.abc".
    name = path.substr(dialog.nFileOffset);
    return true;
}
