/// @file
/// The preset editors: the list of the twenty user production-ratio presets with the dialog
/// "構成比率設定" for one of them, and the list of the twenty rule presets 3-22 that opens the rule
/// dialog in edit mode. A preset is stamped with the local date and time and written to its file
/// only after its dialog ends with OK.
#pragma once

#include <memory>
#include <string>

#include "data/preset_texts.h"
#include "framework/bitmap.h"
#include "framework/control.h"
#include "framework/dialog.h"
#include "framework/sprite_button.h"

/// Dialog templates: the lists sit on the empty popup frame.
inline constexpr int kPresetListTemplate = 101;
inline constexpr int kRatioPresetTemplate = 155;

/// Control ids of the preset windows.
enum KVWCPresetControl : int {
    PRESET_CLOSE = 1000,
    PRESET_EDIT = 1001,
    PRESET_FIRST_ROW = 1002, ///< 1002-1021
    RATIO_OK = 1022,
    RATIO_CANCEL = 1023,
    RATIO_LABEL = 1024,
    RATIO_NAME = 1025,
    RATIO_AIR_LABEL = 1026, ///< 1026-1028: 空, 陸, 海
    RATIO_AIR = 1029,       ///< 1029-1031: the air, land and sea shares
    RATIO_TOTAL = 1032,
};

inline constexpr int kPresetRows = 20;

/// The local date and time as a preset stores them: "%04d/%02d/%02d" and "%02d:%02d:%02d".
void StampPresetTexts(KVWCPresetTexts& texts);

class KVWCPresetListWindow;

/// The first preset each list shows: the user ratio presets 100-119, the rule presets 3-22.
inline constexpr int kFirstUserRatioPreset = 100;
inline constexpr int kFirstEditableRulePreset = 3;

/// One row of a preset list: the name, date and time of its preset on the list's background.
class KVWCPresetRowButton : public zkCControl {
public:
    KVWCPresetRowButton(KVWCPresetListWindow* list, int id, int x, int y, int row);
    void DrawItem(const DRAWITEMSTRUCT* item) override;
    void SetSelected(bool on) { m_selected = on; }
    bool IsSelected() const { return m_selected; }
    int GetRow() const { return m_row; }

private:
    KVWCPresetListWindow* m_list;
    int m_x, m_y;
    int m_row;
    bool m_selected = false;
};

/// A row of the ratio preset list, made for its preset number (100-119).
class KVWCRatioPresetRowButton : public KVWCPresetRowButton {
public:
    KVWCRatioPresetRowButton(KVWCPresetListWindow* list, int id, int x, int y, int presetNumber)
        : KVWCPresetRowButton(list, id, x, y, presetNumber - kFirstUserRatioPreset)
    {
    }
    int GetPresetNumber() const { return kFirstUserRatioPreset + GetRow(); }
};

/// A row of the rule preset list, made for its row index (0-19: rule presets 3-22).
class KVWCRulePresetRowButton : public KVWCPresetRowButton {
public:
    KVWCRulePresetRowButton(KVWCPresetListWindow* list, int id, int x, int y, int row)
        : KVWCPresetRowButton(list, id, x, y, row)
    {
    }
    int GetPresetNumber() const { return kFirstEditableRulePreset + GetRow(); }
};

/// The list window both preset editors share; a subclass names the presets and edits them.
class KVWCPresetListWindow : public zkCModalDialog {
public:
    KVWCPresetListWindow(zkCWindow* owner, const char* backgroundFile);
    ~KVWCPresetListWindow() override;

    /// Runs the list; 1 from the close button, 0 from the close command or a right click.
    int Run();
    /// Edits the preset of the selected row.
    virtual void EditSelected() = 0;
    /// The texts of the preset shown in @p row.
    virtual const KVWCPresetTexts* RowTexts(int row) const = 0;
    /// Makes the button of row @p row (0-19) with control @p id at (@p x, @p y).
    virtual std::unique_ptr<KVWCPresetRowButton> MakeRow(int id, int x, int y, int row) = 0;

    int GetSelectedRow() const { return m_selected; }
    const zkCBitmap* GetBackground() const { return m_background.get(); }
    const zkCBitmap* GetButtonSheet() const { return m_buttons.get(); }
    /// Both lists keep their place under this name.
    static const char* PlacementName() { return "RuleList"; }

    int OnInitDialog() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

protected:
    /// Repaints the selected row at once.
    void RedrawSelectedRow();

private:
    void Select(int row);
    void End(int result);

    std::unique_ptr<zkCBitmap> m_background;
    std::unique_ptr<zkCBitmap> m_buttons;
    int m_selected = 0;
    std::unique_ptr<KVWCPresetRowButton> m_rows[kPresetRows];
    std::unique_ptr<KVWCEditBtn72x24Button> m_edit;
    std::unique_ptr<KVWCEditBtn72x24Button> m_close;
};

/// The list of the user ratio presets 100-119.
class KVWCRatioPresetListWindow : public KVWCPresetListWindow {
public:
    explicit KVWCRatioPresetListWindow(zkCWindow* owner);
    void EditSelected() override;
    const KVWCPresetTexts* RowTexts(int row) const override;
    std::unique_ptr<KVWCPresetRowButton> MakeRow(int id, int x, int y, int row) override;
};

/// The list of the rule presets 3-22.
class KVWCRulePresetListWindow : public KVWCPresetListWindow {
public:
    explicit KVWCRulePresetListWindow(zkCWindow* owner);
    void EditSelected() override;
    const KVWCPresetTexts* RowTexts(int row) const override;
    std::unique_ptr<KVWCPresetRowButton> MakeRow(int id, int x, int y, int row) override;
};

/// The dialog "構成比率設定": one ratio preset's name and its air, land and sea shares, which
/// must add up to 100.
class KVWCRatioPresetDialog : public zkCModalDialog {
public:
    KVWCRatioPresetDialog(zkCWindow* list, int presetNumber);
    ~KVWCRatioPresetDialog() override;

    /// Runs the dialog; 1 after an OK that stored the preset, 0 otherwise.
    int Run();

    int OnInitDialog() override;
    int ExchangeData(int save) override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

private:
    void UpdateTotal();
    int Share(int i) const;

    int m_number;
    bool m_guard = false;
    std::unique_ptr<zkCButton> m_ok;
    std::unique_ptr<zkCButton> m_cancel;
    std::unique_ptr<zkCStatic> m_statics[5];
    std::unique_ptr<zkCEdit> m_name;
    std::unique_ptr<zkCEdit> m_shares[3];
};

/// Opens the ratio preset list over @p owner (the main window's command).
void OpenRatioPresetList(zkCWindow* owner);
/// Opens the rule preset list over @p owner (the main window's command).
void OpenRulePresetList(zkCWindow* owner);
