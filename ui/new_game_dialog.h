/// @file
/// The game file selection: in resume mode the saved games of one folder and category, in
/// new-game mode the map, scenario and campaign files, 14 to a page, with a preview of the file
/// selected. It returns the chosen path; the caller loads or starts it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/control.h"
#include "framework/dialog.h"

class KVWCTextLabel;
class KVWCFilePreviewPane;

/// Entries shown on one page.
inline constexpr int kFilesPerPage = 14;
/// Pages of @p files entries: at least 1.
int FilePageCount(int files);

class KVWCNewGameDialog : public zkCModalDialog {
public:
    /// Category 0 normal, 1 scenario, 2 campaign, 3 the classic selection (new-game mode only).
    KVWCNewGameDialog(zkCWindow* owner, bool network, bool resume, bool mail, int category);
    ~KVWCNewGameDialog() override;

    /// Only the saved games of catalogue entry (@p root, @p node) are listed.
    void Preselect(int root, int node);
    /// Runs the dialog; false when it could not run.
    bool Run();
    bool IsChosen() const { return m_chosen; }
    const std::string& GetChosenPath() const { return m_chosenPath; }

    /// The search pattern of the category in the mode (a file pattern under the folder).
    std::string Pattern() const;
    const std::vector<std::string>& GetFiles() const { return m_files; }
    int GetPage() const { return m_page; }
    const std::string& GetFolder() const { return m_folder; }
    void SetFolder(const std::string& folder);
    int GetCategory() const { return m_category; }

    int OnInitDialog() override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
    int OnMessage(zkCMessage* msg) override;

    enum : int {
        kAcceptId = 1000, kCancelId = 1001, kNormalId = 1002, kScenarioId = 1003,
        kCampaignId = 1004, kClassicId = 1005, kListId = 1021, kBrowseId = 1022,
        kFirstRowId = 1023, kPreviousId = 1037, kNextId = 1038, kPageLabelId = 1039,
        kFirstPaneId = 1100, ///< the preview's controls, 1100-1113
    };

private:
    void SetCategory(int category);
    void FillList();
    void ShowPage();
    /// Shows the file of the list's current entry in the pane.
    void SelectFile(int index);
    void Accept();
    /// The text of the row of @p file: a save's name, a map's or campaign's own name; a
    /// campaign sets @p colour and @p shade of its label to its list colour and shade.
    std::string RowText(const std::string& file, int& colour, int& shade) const;
    /// The save extensions of the category (resume mode).
    std::vector<std::string> SaveExtensions() const;
    std::string FolderKey() const;

    bool m_network;
    bool m_resume;
    bool m_mail;
    bool m_simple = false;
    int m_category;
    int m_categoryBeforeClassic = -1;
    int m_preselectRoot = -1;
    int m_preselectNode = -1;
    std::string m_folder;
    std::string m_chosenPath;
    bool m_chosen = false;
    int m_page = 0;
    int m_selected = -1; ///< index into m_files
    std::vector<std::string> m_files;

    std::vector<std::unique_ptr<zkCControl>> m_controls;
    zkCListBox* m_list = nullptr;
    zkCButton* m_previous = nullptr;
    zkCButton* m_next = nullptr;
    zkCButton* m_accept = nullptr;
    zkCStatic* m_pageLabel = nullptr;
    std::vector<std::unique_ptr<KVWCTextLabel>> m_rows;
    std::unique_ptr<KVWCFilePreviewPane> m_pane;
};
