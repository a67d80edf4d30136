/// @file
/// The rule windows: the rule settings dialog "ルール設定" / "ルール編集" / "ルール確認" with its
/// simple-mode variant, and the rule information window "ルール情報" that floats beside the map
/// with its simple-mode variant. Every option is a pair of radio buttons with its two choices.
#pragma once

#include <memory>
#include <string>

#include "data/rule_block.h"
#include "data/rule_options.h"
#include "framework/control.h"
#include "framework/dialog.h"

/// Dialog templates.
inline constexpr int kRuleDialogTemplate = 108;
inline constexpr int kRuleWindowTemplate = 125;
/// A page hands its commands to its dialog as this message (command id, notification code).
inline constexpr UINT WMU_RULE_PAGE_COMMAND = WM_USER + 205;
/// The rule information window asks the main window to close it.
inline constexpr UINT WMU_CLOSE_RULE_WINDOW = WM_USER + 115;
/// The main window asks the rule information window to show the game's rules again.
inline constexpr UINT WMU_REFRESH_INFO_WINDOW = WM_USER + 105;

/// Control ids of the rule windows.
enum KVWCRuleControl : int {
    RULE_LIST = 1000,
    RULE_NAME_LABEL = 1001,
    RULE_OK = 1155,
    RULE_CANCEL = 1156,
    RULE_NAME = 1157,
    RULE_TABS = 1158,
    RULE_FIRST_PAGE = 1159, ///< 1159-1162
};

/// OK (Enter or @p okId) ends @p dialog with 1 once its exchange has taken the controls; Cancel
/// (Escape or @p cancelId) ends it with 0. False for any other command.
bool EndOnOkOrCancel(zkCDialog& dialog, int id, int okId, int cancelId);

/// A page of option rows; the dialog gets its commands.
class KVWCRulePageWindow : public zkCWindow {
public:
    KVWCRulePageWindow(zkCWindow* dialog, int id, int x, int y, int width, int height);
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
};

/// The controls of the rule pages, which the dialogs and the information windows build alike.
class KVWCRulePages {
public:
    KVWCRulePages();
    ~KVWCRulePages();

    /// "ルール：" with the name field (@p nameField) or the rule list (entries "カスタム" and
    /// the presets 0 to @p lastPreset, enabled with @p listEnabled).
    void BuildHeader(zkCWindow* owner, bool nameField, bool listEnabled, int lastPreset);
    /// The tab control and the four pages with every option row.
    void BuildFull(zkCWindow* owner, bool worldMode);
    /// The simple mode's page: the header (the name field with @p nameField, else the rule
    /// list, enabled with @p listEnabled) and one page without tabs, with the rows of the five
    /// options of simple mode.
    void BuildSimpleRulePage(zkCWindow* owner, bool listEnabled, bool nameField);

    bool HasControls(int n) const { return m_radios[n][0] != nullptr; }
    /// Shows @p options; each option's radios are enabled as @p enabled says.
    void Show(const uint8_t options[RULE_OPTION_COUNT], const bool enabled[RULE_OPTION_COUNT]);
    /// The value the radios of option @p n show.
    uint8_t Read(int n) const;
    /// Hides page @p from (unless -1) and shows page @p to on top.
    void SwitchPage(int from, int to);
    bool IsRadioEnabled(int n) const;
    /// A selection change of the tabs shows the chosen page; @p tab is the page shown.
    void FollowTabs(const NMHDR* header, int& tab);

    /// Selects the list entry whose item data is @p data (or "カスタム" when none has it).
    void SelectListEntry(int data);
    /// The item data of the list's selected entry, -1 when none.
    int GetSelectedListEntry() const;
    void SetName(const std::string& name);
    std::string GetName() const;

private:
    void BuildRow(zkCWindow* page, const KVWCRuleRow& row, bool worldMode);

    std::unique_ptr<zkCStatic> m_nameLabel;
    std::unique_ptr<zkCEdit> m_name;
    std::unique_ptr<zkCComboBox> m_list;
    std::unique_ptr<zkCTabControl> m_tabs;
    std::unique_ptr<KVWCRulePageWindow> m_pageWindows[RULE_PAGE_COUNT];
    KVWCRulePageWindow* m_pages[RULE_PAGE_COUNT] = {};
    std::unique_ptr<zkCStatic> m_labels[RULE_OPTION_COUNT];
    std::unique_ptr<zkCButton> m_radios[RULE_OPTION_COUNT][2];
    std::unique_ptr<zkCStatic> m_texts[RULE_OPTION_COUNT][2];
};

/// The rule settings dialog.
class KVWCRuleDialog : public zkCModalDialog {
public:
    /// A dialog over @p block in @p mode (KVWCRuleDialogMode); @p name is the preset's name in
    /// edit mode.
    KVWCRuleDialog(zkCWindow* owner, int mode, const KVWCRuleBlock& block,
                   const std::string& name = std::string());
    /// A dialog over a preset record (its class number and options, its name), for editing.
    KVWCRuleDialog(zkCWindow* owner, const KVWCRulePreset& preset, int mode);
    ~KVWCRuleDialog() override;

    /// Runs the dialog; 1 after OK, 0 otherwise.
    int Run();
    const KVWCRuleBlock& GetBlock() const { return m_block; }
    const std::string& GetName() const { return m_name; }
    int GetMode() const { return m_mode; }
    int GetTab() const { return m_tab; }
    const KVWCRulePages& GetPages() const { return m_pages; }

    int OnInitDialog() override;
    int ExchangeData(int save) override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
    int OnNotify(zkCMessage* msg, WPARAM wParam, NMHDR* header) override;

protected:
    /// The client size, then the controls of the variant.
    virtual void BuildControls();
    /// Shows the block; applies the ties when it may be changed.
    void LoadBlock();
    /// The item data of the list entry that shows the block's class.
    virtual int ListEntryOfClass() const;
    void CreateButtons(int y);

    int m_mode;
    KVWCRuleBlock m_block;
    std::string m_name;
    int m_tab = 0;
    bool m_anyStowed = false;
    bool m_anyPlaced = false;
    KVWCRulePages m_pages;
    std::unique_ptr<zkCButton> m_ok;
    std::unique_ptr<zkCButton> m_cancel;

private:
    void ChooseListEntry();
    void ClickRadio(int id);
};

/// The rule settings dialog of simple mode: the five options of simple mode on one page.
class KVWCSimpleRuleDialog : public KVWCRuleDialog {
public:
    using KVWCRuleDialog::KVWCRuleDialog;

protected:
    void BuildControls() override;
    int ListEntryOfClass() const override;
};

/// The rule information window: the game's rules, read only.
class KVWCRuleWindow : public zkCModelessDialog {
public:
    explicit KVWCRuleWindow(zkCWindow* owner);
    ~KVWCRuleWindow() override;

    int OnInitDialog() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
    int OnNotify(zkCMessage* msg, WPARAM wParam, NMHDR* header) override;

    const KVWCRuleBlock& GetBlock() const { return m_block; }
    int GetTab() const { return m_tab; }
    const KVWCRulePages& GetPages() const { return m_pages; }
    /// The placement name: the prefix of the window's keys in section "WindowInfo".
    static const char* PlacementName() { return "KVWC_RULEWINDOW_CNAME"; }

protected:
    /// Sizes and places the window, then builds its controls.
    virtual void BuildControls();
    /// The name field's text when the window opens.
    virtual std::string OpeningName() const;
    void PlaceWindow(int clientHeight);
    void Refresh(bool opening);
    void RequestClose() const;

    KVWCRuleBlock m_block = {};
    int m_tab = 0;
    KVWCRulePages m_pages;
    std::unique_ptr<zkCButton> m_ok;
};

/// The rule information window of simple mode.
class KVWCSimpleRuleWindow : public KVWCRuleWindow {
public:
    using KVWCRuleWindow::KVWCRuleWindow;

protected:
    void BuildControls() override;
    std::string OpeningName() const override;
};

/// The name a rule information window shows for @p block: "カスタム" for class 23 and above,
/// else the preset's name.
std::string RuleBlockName(const KVWCRuleBlock& block);

/// Opens the rule settings dialog of the game's mode over the game's rules in @p mode and returns
/// its result; after 1, @p block holds what the person chose.
int RunRuleDialog(zkCWindow* owner, int mode, KVWCRuleBlock& block);
/// Opens the rule information window of the game's mode; the caller keeps it and closes it with
/// Destroy. The window deletes itself when it is destroyed. Null when it cannot be created.
KVWCRuleWindow* OpenRuleWindow(zkCWindow* owner);
