/// @file
/// Game file selection dialog.
#include "ui/new_game_dialog.h"

#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "campaign/campaign_file.h"
#include "data/scenario_file.h"
#include "data/scenario_format.h"
#include "data/data_path.h"
#include "framework/game_widgets.h"
#include "framework/ini.h"
#include "game/game.h"
#include "game/map_info.h"
#include "game/save_preview.h"
#include "game/settings.h"
#include "game/shared_art.h"
#include "resources/resource.h"
#include "ui/file_preview.h"
#include "ui/window_services.h"

namespace {

// Lets the player pick a file from a paged list and hands back its full path without loading it.
// Changing the category or the folder leads to FillList, which rebuilds and sorts m_files and ends
// in ShowPage, which paints one page of rows. Rows, the hidden list box and m_selected all use the
// index into m_files, so whatever changes that vector has to reset the selection and page with it.
// SelectFile previews an entry, and Accept stores the path and ends the modal loop. Preselect must
// come before Run, because the window is built and first filled inside it.
constexpr int kClientWidth = 536;
constexpr int kClientHeight = 488;
constexpr int kRowTop = 36;
constexpr int kRowStep = 26;
constexpr int kClassicRowHeight = 32;

// The length test comes first, so the pointer arithmetic cannot start before the beginning of a
// short name. RowText passes "n7c" without a dot, so only the last three characters are compared.
bool EndsWithNoCase(const std::string& name, const char* extension)
{
    const size_t n = std::strlen(extension);
    return name.size() >= n && _stricmp(name.c_str() + name.size() - n, extension) == 0;
}

// An empty folder stays empty, which keeps a name joined to it relative instead of turning it into
// a path from the drive's root.
std::string WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') {
        folder += '\\';
    }
    return folder;
}

/// The names of the files of @p folder that match @p pattern.
void ListFiles(const std::string& folder, const std::string& pattern,
               std::vector<std::string>& out)
{
    // Matches are appended to what the caller already has, so several patterns can be collected
    // into one vector. No match, or a missing folder, leaves it unchanged. The names come without
    // their directory.
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((WithSlash(folder) + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            out.push_back(found.cFileName);
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

/// Whether the saved game at @p path was started from catalogue entry (@p root, @p node).
bool SaveBelongsTo(const std::string& path, int root, int node)
{
    // The progress record starts zeroed, so a reader that leaves it untouched gives clearRequested
    // 0 and the save does not match. A save that cannot be read does not match either.
    KVWCGameProgress progress{};
    KVWCSavePreview preview;
    preview.progress = &progress;
    return g_game->ReadSavePreview(path.c_str(), preview, 0) == 1 &&
           progress.clearRequested == 1 && progress.clearScenarioId == root &&
           progress.clearMapNumber == node;
}

// Without a game the window keeps the font it has. The final FALSE asks for no immediate redraw.
void UseFont(zkCWindow& window, int font)
{
    if (KVWCGame* game = g_game) {
        SendMessageA(window.GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(game->GetFont(font)),
                     FALSE);
    }
}

} // namespace

int FilePageCount(int files)
{
    // Adding one less than the page size rounds the division up: 14 files give 27 / 14 = 1 page
    // and 15 give 28 / 14 = 2. No files would give 0, which std::max raises to 1, so ShowPage has
    // a valid page to clamp to.
    return std::max(1, (files + kFilesPerPage - 1) / kFilesPerPage);
}

KVWCNewGameDialog::KVWCNewGameDialog(zkCWindow* owner, bool network, bool resume, bool mail,
                                     int category)
    : zkCModalDialog(MAKEINTRESOURCEA(IDD_CAPTION_FRAME), owner), m_network(network),
      m_resume(resume), m_mail(mail), m_category(category)
{
    KVWCGame* game = g_game;
    m_simple = game != nullptr && game->IsSimpleMode();
    // Simple mode overrides the category the caller asked for.
    if (m_simple) {
        m_category = 1;
    }
    std::string fallback;
    if (m_resume) {
        BuildDataPath(fallback, "save\\", DATA_PATH_BASE);
    } else {
        BuildDataPath(fallback, "", DATA_PATH_MAP);
    }
    char folder[MAX_PATH] = {};
    // The folder last accepted in this mode wins over the default one. FolderKey reads m_network
    // and m_resume, so both must be set by now.
    zkCIniEntry(kEnvironmentSection, FolderKey().c_str())
        .ReadString(fallback.c_str(), folder, sizeof folder);
    m_folder = folder;
}

// Defined here and not in the header, where KVWCTextLabel and KVWCFilePreviewPane are only
// declared: the unique_ptr members need the complete types to delete their objects.
KVWCNewGameDialog::~KVWCNewGameDialog() = default;

// New games share one folder whether networked or not, while saved games keep a folder for network
// play and another for local play.
std::string KVWCNewGameDialog::FolderKey() const
{
    if (!m_resume) {
        return "NewGamePath";
    }
    return m_network ? "NetworkSaveGamePath" : "SaveGamePath";
}

void KVWCNewGameDialog::Preselect(int root, int node)
{
    // A negative root means no filter. This stores the values without refilling the list;
    // OnInitDialog also uses the root to hide the category buttons.
    m_preselectRoot = root;
    m_preselectNode = node;
}

void KVWCNewGameDialog::SetFolder(const std::string& folder)
{
    m_folder = folder;
    // Before the window exists the folder is just remembered, and OnInitDialog fills the list from
    // it later.
    if (GetHandle() != nullptr) {
        FillList();
    }
}

bool KVWCNewGameDialog::Run()
{
    // Cleared here so that a second run that is cancelled does not report the choice of the first.
    m_chosen = false;
    return DoModal();
}

std::vector<std::string> KVWCNewGameDialog::SaveExtensions() const
{
    KVWCGame* game = g_game;
    if (game == nullptr) {
        return {};
    }
    // The game numbers its save kinds differently from the categories: campaign 2 becomes kind 1,
    // scenario 1 becomes kind 2, and the rest become kind 0.
    const int kind = m_category == 2 ? 1 : m_category == 1 ? 2 : 0;
    std::vector<std::string> extensions = {game->GetSaveExtension(kind, 0, 1, 0)};
    // Games started from the catalogue keep their clear request in a save of their own kind.
    if (!m_simple && !game->IsWorldMode()) {
        const std::string recorded = game->GetSaveExtension(kind, 1, 1, 0);
        // The second extension is added only when it differs from the first; otherwise FillList
        // would list the same files twice.
        if (m_category != 0 && recorded != extensions[0]) {
            extensions.push_back(recorded);
        }
    } else if (game->IsWorldMode()) {
        // World mode replaces the extension chosen above instead of adding to it.
        extensions = {game->GetSaveExtension(kind, 0, 1, 1)};
    }
    return extensions;
}

std::string KVWCNewGameDialog::Pattern() const
{
    // In resume mode this gives just the first extension. FillList goes through SaveExtensions
    // itself, and also lists the classic folder itself, so it uses this pattern for the other
    // new-game categories.
    if (m_resume) {
        return "*." + SaveExtensions().front();
    }
    if (m_simple) {
        return m_category == 2 ? "*.n7y" : "*.n7x";
    }
    switch (m_category) {
    case 0:
        return "*.n7m";
    case 2:
        return "*.n7c";
    case 3:
        return "Kmap\\*.n7s";
    default:
        return "*.n7s";
    }
}

int KVWCNewGameDialog::OnInitDialog()
{
    HWND hwnd = GetHandle();
    SetWindowTextA(hwnd, m_resume ? "ゲーム再開" : "新規ゲーム");
    // Creates a control, sets its font and gives ownership to m_controls. The raw pointer
    // returned, such as the one kept in m_list, stays valid as long as that vector holds the
    // control.
    auto add = [&](std::unique_ptr<zkCControl> control, const char* text, int x, int y, int w,
                   int h) {
        control->CreateWithText(text, x, y, w, h);
        UseFont(*control, FONT_12);
        zkCControl* raw = control.get();
        m_controls.push_back(std::move(control));
        return raw;
    };
    // The category buttons are hidden rather than left out when the category is fixed by simple
    // mode or by a preselected entry, so SetCategory can still address them by id.
    const bool radios = !m_simple && m_preselectRoot < 0;
    struct Radio {
        int id;
        const char* text;
        int x;
    };
    const Radio kRadios[3] = {{kScenarioId, m_simple ? "シンプル" : "シナリオ", 8},
                              {kCampaignId, "キャンペーン", 96},
                              {kNormalId, "ノーマル", 184}};
    for (const Radio& radio : kRadios) {
        // The categories are a group of their own: a click on one leaves the preview's
        // picture switch alone.
        const DWORD group = radio.id == kRadios[0].id ? WS_GROUP : 0;
        zkCControl* button =
            add(std::make_unique<zkCButton>(this, radio.id, BS_AUTORADIOBUTTON | group),
                radio.text, radio.x, 8, 88, 20); // "キャンペーン" whole
        ShowWindow(button->GetHandle(), radios ? SW_SHOW : SW_HIDE);
        // When a network game is resumed the category is shown but cannot be changed.
        EnableWindow(button->GetHandle(), !(m_network && m_resume));
    }
    const bool classicShown = radios && !m_resume;
    zkCControl* classic = add(std::make_unique<zkCButton>(this, kClassicId, BS_AUTORADIOBUTTON),
                              "ヴァルメリア名作セレクション", 8, 38, 256, 22);
    ShowWindow(classic->GetHandle(), classicShown ? SW_SHOW : SW_HIDE);
    // The classic button has a row of its own: everything below it moves down.
    const int shift = classicShown ? kClassicRowHeight : 0;
    const int rowTop = kRowTop + shift;
    m_list = static_cast<zkCListBox*>(add(std::make_unique<zkCListBox>(this, kListId, LBS_NOTIFY),
                                          "", 8, rowTop, 298, 364));
    ShowWindow(m_list->GetHandle(), SW_HIDE); // the rows show the page
    // Row ids run from 1023 to 1036, right below kPreviousId at 1037, and OnCommand turns an id
    // back into a row number. More than 14 rows would run into the ids of the page buttons.
    for (int i = 0; i < kFilesPerPage; ++i) {
        auto row = std::make_unique<KVWCTextLabel>(this, kFirstRowId + i, 8, rowTop + kRowStep * i,
                                                   BS_OWNERDRAW | BS_NOTIFY);
        m_rows.push_back(std::move(row));
    }
    m_previous = static_cast<zkCButton*>(
        add(std::make_unique<zkCButton>(this, kPreviousId), "<<", 8, 410 + shift, 40, 22));
    m_pageLabel = static_cast<zkCStatic*>(add(
        std::make_unique<zkCStatic>(this, kPageLabelId, SS_CENTER), "", 52, 414 + shift, 60, 16));
    m_next = static_cast<zkCButton*>(
        add(std::make_unique<zkCButton>(this, kNextId), ">>", 116, 410 + shift, 40, 22));
    add(std::make_unique<zkCButton>(this, kBrowseId), "参照", 226, 410 + shift, 80, 22);
    m_accept = static_cast<zkCButton*>(add(std::make_unique<zkCButton>(this, kAcceptId,
                                                                       BS_DEFPUSHBUTTON),
                                           m_resume ? "ｹﾞｰﾑ再開" : "ｹﾞｰﾑ開始", 336, 456 + shift,
                                           96, 24));
    add(std::make_unique<zkCButton>(this, kCancelId), "ｷｬﾝｾﾙ", 444, 457 + shift, 80, 22);
    m_pane = std::make_unique<KVWCFilePreviewPane>(this, 318, rowTop, true, kFirstPaneId);

    // New-game mode gets a client area 98 pixels wider, 634 instead of 536.
    const int client = m_resume ? kClientWidth : kClientWidth + 98;
    const SIZE outer = OuterSizeForClient(hwnd, client, kClientHeight + shift);
    // The window is placed from the top left corner of the owner's client area, or from the screen
    // origin when there is no owner.
    POINT origin = {0, 0};
    if (HWND owner = GetParentHandle()) {
        ClientToScreen(owner, &origin);
    }
    MoveIntoWorkArea(origin.x, origin.y, outer.cx, outer.cy);
    // This has to come last: it fills the list and reaches ShowPage, which uses the rows, page
    // buttons, label and accept button without null tests once the window exists.
    SetCategory(m_category);
    return 1;
}

void KVWCNewGameDialog::SetCategory(int category)
{
    // Saved games have no classic selection, so the request falls back to the current category.
    if (category == 3 && m_resume) {
        category = m_category;
    }
    // Remembered only on the way into the classic selection. A second click on the same button
    // would otherwise store 3 and lose the category that Accept goes back to.
    if (category == 3 && m_category != 3) {
        m_categoryBeforeClassic = m_category;
    }
    m_category = category;
    // The check marks are set by code because the first call comes from OnInitDialog, with no
    // click to set them.
    for (int id : {kNormalId, kScenarioId, kCampaignId, kClassicId}) {
        const int value = id == kNormalId ? 0 : id == kScenarioId ? 1 : id == kCampaignId ? 2 : 3;
        SendDlgItemMessageA(GetHandle(), id, BM_SETCHECK,
                            value == m_category ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    FillList();
}

// Rebuilds m_files for the current folder and category. The order matters: collect, filter, sort,
// copy to the list box, then drop the page and selection, whose indexes belonged to the old
// contents.
void KVWCNewGameDialog::FillList()
{
    m_files.clear();
    if (m_resume) {
        for (const std::string& extension : SaveExtensions()) {
            ListFiles(m_folder, "*." + extension, m_files);
        }
    } else if (m_category == 3) {
        for (const char* extension : {"n7s", "n7c", "n7m"}) {
            std::vector<std::string> found;
            ListFiles(WithSlash(m_folder) + "Kmap", std::string("*.") + extension, found);
            for (const std::string& name : found) {
                // The subfolder stays in the name, so joining the chosen folder and the entry
                // still gives the full path. m_folder itself remains the parent.
                m_files.push_back("Kmap\\" + name);
            }
        }
    } else {
        ListFiles(m_folder, Pattern(), m_files);
    }
    // Each listed save is opened to read its catalogue entry, so this filter costs one file read
    // per name.
    if (m_resume && m_preselectRoot >= 0) {
        std::vector<std::string> kept;
        for (const std::string& name : m_files) {
            if (SaveBelongsTo(WithSlash(m_folder) + name, m_preselectRoot, m_preselectNode)) {
                kept.push_back(name);
            }
        }
        m_files.swap(kept);
    }
    // Sorts by the rules of the user's locale rather than by byte value. It must come before the
    // list box is filled, since SelectFile uses one index for both.
    std::sort(m_files.begin(), m_files.end(), [](const std::string& a, const std::string& b) {
        return CompareStringA(LOCALE_USER_DEFAULT, 0, a.c_str(), -1, b.c_str(), -1) ==
               CSTR_LESS_THAN;
    });
    if (m_list != nullptr) {
        SendMessageA(m_list->GetHandle(), LB_RESETCONTENT, 0, 0);
        for (const std::string& name : m_files) {
            SendMessageA(m_list->GetHandle(), LB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(name.c_str()));
        }
    }
    m_page = 0;
    // No file is selected after a refill, so ShowPage disables the accept button.
    m_selected = -1;
    if (m_pane != nullptr) {
        m_pane->Clear();
    }
    ShowPage();
}

void KVWCNewGameDialog::ShowPage()
{
    // Without a window there are no rows to paint, so a call that comes too early does nothing.
    if (GetHandle() == nullptr) {
        return;
    }
    const int pages = FilePageCount(static_cast<int>(m_files.size()));
    // Callers may step m_page past either end and leave the correction to this line. With 30 files
    // there are 3 pages, so a page of 3 goes back to 2 and -1 becomes 0.
    m_page = std::clamp(m_page, 0, pages - 1);
    for (int i = 0; i < kFilesPerPage; ++i) {
        KVWCTextLabel& row = *m_rows[i];
        // On page 2 the row with i = 1 shows entry 2 * 14 + 1 = 29, the last of 30; the rows after
        // it are blank and disabled.
        const size_t index = static_cast<size_t>(m_page * kFilesPerPage + i);
        const bool used = index < m_files.size();
        std::string text;
        // These defaults hold when RowText finds no colours in the file. A selected row ignores
        // both and uses 0 and 0.
        int colour = 2;
        int shade = 3;
        if (used) {
            // In new-game mode this opens the file, so painting a page reads up to 14 files.
            text = RowText(m_files[index], colour, shade);
        }
        const bool selected = used && static_cast<int>(index) == m_selected;
        row.SetStyle(selected ? 0 : colour, selected ? 0 : shade);
        row.SetText(text.c_str());
        // The window text is the file name, while SetText above receives the display name.
        SetWindowTextA(row.GetHandle(), used ? m_files[index].c_str() : "");
        EnableWindow(row.GetHandle(), used);
        row.Render();
        InvalidateRect(row.GetHandle(), nullptr, FALSE);
    }
    char label[32];
    std::snprintf(label, sizeof label, "%d / %d", m_page + 1, pages);
    SetWindowTextA(m_pageLabel->GetHandle(), label);
    // Read before the buttons change state, because a page button that becomes disabled can no
    // longer hold the keyboard. On reaching the first or last page, the focus then moves to the
    // opposite button.
    const bool hadFocus = GetFocus() == m_previous->GetHandle() || GetFocus() == m_next->GetHandle();
    EnableWindow(m_previous->GetHandle(), m_page > 0);
    EnableWindow(m_next->GetHandle(), m_page < pages - 1);
    if (hadFocus && !IsWindowEnabled(GetFocus())) {
        SetFocus(IsWindowEnabled(m_previous->GetHandle()) ? m_previous->GetHandle()
                                                           : m_next->GetHandle());
    }
    EnableWindow(m_accept->GetHandle(), m_selected >= 0);
}

std::string KVWCNewGameDialog::RowText(const std::string& file, int& colour, int& shade) const
{
    // The name without its extension is the fallback text. With no dot, find_last_of returns npos
    // and substr keeps the whole name.
    std::string text = file.substr(0, file.find_last_of('.'));
    if (m_resume) {
        return text; // a save is known by the name it was given
    }
    const std::string path = WithSlash(m_folder) + file;
    if (EndsWithNoCase(file, "n7c")) {
        // The reader gets this zeroed buffer through set.info. The name at its start is taken with
        // a limit of 34 bytes, so it need not end in a zero.
        std::vector<uint8_t> info(kCampaignInfoSize, 0);
        KVWCCampaignMapSet set;
        set.info = info.data();
        if (KVWCCampaignFile(&set).Read(path.c_str()) == 1) {
            colour = info[offsetof(KVWCCampaignInfo, listColour)];
            shade = info[offsetof(KVWCCampaignInfo, listShade)];
            return std::string(reinterpret_cast<const char*>(info.data()),
                               strnlen(reinterpret_cast<const char*>(info.data()), 34));
        }
        return text;
    }
    std::vector<uint8_t> header;
    // The map's name takes up to 64 bytes at the start of the header, so a shorter section is
    // ignored and the file name is shown.
    if (KVWCScenarioFile::ReadSection(path.c_str(), SECTION_MAP_HEADER, header) &&
        header.size() >= 64) {
        // A header too short to reach listShade still gives its name, and the caller's default
        // colours stay.
        if (header.size() > offsetof(KVWCMapHeader, listShade)) {
            colour = header[offsetof(KVWCMapHeader, listColour)];
            shade = header[offsetof(KVWCMapHeader, listShade)];
        }
        const char* name = reinterpret_cast<const char*>(header.data());
        // A map with an empty name is listed under its file name.
        if (strnlen(name, 64) > 0) {
            return std::string(name, strnlen(name, 64));
        }
    }
    return text;
}

void KVWCNewGameDialog::SelectFile(int index)
{
    // This also catches the -1 that LB_GETCURSEL returns when nothing is selected; the earlier
    // selection then stays.
    if (index < 0 || index >= static_cast<int>(m_files.size())) {
        return;
    }
    m_selected = index;
    SendMessageA(m_list->GetHandle(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    KVWCFileSummary summary;
    const bool readable = ReadFileSummary(WithSlash(m_folder) + m_files[index], summary);
    // The pane is updated even when reading failed, and the selection is dropped afterwards. A
    // double-click on such a file therefore ends in Accept returning early, with the dialog still
    // open.
    m_pane->Show(summary);
    if (!readable) {
        m_selected = -1; // a file that cannot be read cannot be chosen either
    }
    ShowPage();
}

void KVWCNewGameDialog::Accept()
{
    // Enter and double-click reach this without passing the accept button, so its disabled state
    // is not enough to keep out a missing selection.
    if (m_selected < 0 || m_selected >= static_cast<int>(m_files.size())) {
        return;
    }
    m_chosenPath = WithSlash(m_folder) + m_files[m_selected];
    // The folder is remembered on acceptance, not while browsing, so a cancelled dialog leaves the
    // stored one alone. Mail mode does not store it at all.
    if (!m_mail) {
        zkCIniEntry(kEnvironmentSection, FolderKey().c_str()).WriteString(WithSlash(m_folder).c_str());
    }
    // The caller sees the category that was active before the classic selection; the chosen path
    // still points into the classic subfolder. A dialog opened directly in category 3 has none to
    // go back to and keeps 3.
    if (m_category == 3 && m_categoryBeforeClassic >= 0) {
        m_category = m_categoryBeforeClassic;
    }
    m_chosen = true;
    SetResult(IDOK);
    EndModal();
}

int KVWCNewGameDialog::OnCommand(zkCMessage* msg, uint16_t id, uint16_t code)
{
    // The preview pane sees each command first, and one it handles goes no further.
    if (m_pane != nullptr && m_pane->OnCommand(id)) {
        return 1;
    }
    if (id >= kFirstRowId && id < kFirstRowId + kFilesPerPage) {
        // For example, id 1025 on page 1 is row 2 and gives index 14 + 2 = 16.
        const int index = m_page * kFilesPerPage + (id - kFirstRowId);
        if (code == BN_CLICKED) {
            SelectFile(index);
        } else if (code == BN_DOUBLECLICKED) {
            SelectFile(index);
            Accept();
        }
        return 1;
    }
    switch (id) {
    case kNormalId:
    case kScenarioId:
    case kCampaignId:
    case kClassicId:
        if (code == BN_CLICKED) {
            SetCategory(id == kNormalId ? 0 : id == kScenarioId ? 1 : id == kCampaignId ? 2 : 3);
        }
        return 1;
    case kListId:
        if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
            SelectFile(static_cast<int>(SendMessageA(m_list->GetHandle(), LB_GETCURSEL, 0, 0)));
            if (code == LBN_DBLCLK) {
                Accept();
            }
        }
        return 1;
    case kPreviousId:
    case kNextId:
        // The step is not checked here; ShowPage clamps it.
        m_page += id == kNextId ? 1 : -1;
        ShowPage();
        return 1;
    case kBrowseId: {
        BROWSEINFOA browse = {};
        char display[MAX_PATH] = {};
        browse.hwndOwner = GetHandle();
        browse.pszDisplayName = display;
        browse.lpszTitle = "参照するフォルダーを選んでください。";
        browse.ulFlags = BIF_RETURNONLYFSDIRS;
        // A null result means the folder window was cancelled. The returned item list belongs to
        // the caller and has to be released with CoTaskMemFree even if it cannot be turned into a
        // path.
        if (LPITEMIDLIST item = SHBrowseForFolderA(&browse)) {
            char folder[MAX_PATH] = {};
            if (SHGetPathFromIDListA(item, folder)) {
                SetFolder(folder);
            }
            CoTaskMemFree(item);
        }
        return 1;
    }
    case kAcceptId:
    // IDOK and IDCANCEL are the ids the dialog manager sends for Enter and Esc, so the keys act
    // like the two buttons.
    case IDOK:
        Accept();
        return 1;
    case kCancelId:
    case IDCANCEL:
        m_chosen = false;
        SetResult(IDCANCEL);
        EndModal();
        return 1;
    default:
        return zkCModalDialog::OnCommand(msg, id, code);
    }
}

int KVWCNewGameDialog::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(msg->lParam);
        // Only items of the preview pane are drawn here; the others go on to the base class.
        if (m_pane != nullptr && m_pane->DrawItem(item)) {
            msg->result = TRUE;
            return 1;
        }
        break;
    }
    case WM_MOVING:
        // lParam points at the drag rectangle, and changing it in place limits where the window
        // can be moved.
        ClampRectToWorkArea(*reinterpret_cast<RECT*>(msg->lParam));
        return 1;
    case WM_CLOSE:
        // Closing the window counts as cancelling, with the same three steps as the cancel button.
        m_chosen = false;
        SetResult(IDCANCEL);
        EndModal();
        return 1;
    default:
        break;
    }
    return zkCModalDialog::OnMessage(msg);
}
