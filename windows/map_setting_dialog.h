/// @file
/// The map settings dialog "マップ設定": the turn limit, day and night, building income and, on
/// two pages of four camp columns, every taking-part camp's participation, name, production
/// type, funds and limits, music (with a preview), computer strategy, production ratio,
/// alliances, pacts and alliance with the civilians. Camp records change while it is open and
/// come back as they were on cancel; the map-wide values are written on OK.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/product_type.h"
#include "data/rule_block.h"
#include "framework/control.h"
#include "framework/dialog.h"
#include "game/camp.h"
#include "windows/camp_alliances.h"

class KVWCMapThumbnail;
class KVWCBuildingCountPanel;
class zkCMCIDevice;

/// Modes of the dialog.
enum KVWCMapSettingMode : int {
    MAP_SETTING_SETUP = 0,       ///< before a map starts: everything editable
    MAP_SETTING_SETUP_MAIL = 1,  ///< the same with the mail-game fields
    MAP_SETTING_IN_GAME = 2,     ///< participation, music, alliances and pacts editable
    MAP_SETTING_IN_GAME_MAIL = 3,
    MAP_SETTING_LOCKED = 4,      ///< only building income editable
    MAP_SETTING_LOCKED_NO_CANCEL = 5,
};

/// The day/night radio (0 day only, 1 night only, 2 cycle) and the cycle edit's number of the
/// map's day/night value and start byte.
int DayNightChoice(int value, int startAtNight);
int DayNightCycleShown(int value);

class KVWCMapSettingDialog : public zkCModalDialog {
public:
    KVWCMapSettingDialog(zkCWindow* parent, int mode);
    ~KVWCMapSettingDialog() override;

    /// Runs the dialog: 1 when the person confirmed and the game was changed.
    int Run();

    int OnInitDialog() override;
    int ExchangeData(int save) override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
    int OnNotify(zkCMessage* msg, WPARAM wParam, NMHDR* header) override;

    /// The camp in column @p column of the page shown (or of the other page), -1 for none.
    int GetCampOfColumn(int column, bool otherTab) const;
    int GetColumnOfCamp(int camp, bool otherTab) const;
    int GetCurrentTab() const;
    const std::vector<int>& GetListedCamps() const { return m_listed; }

private:
    bool InGame() const { return m_mode == MAP_SETTING_IN_GAME || m_mode == MAP_SETTING_IN_GAME_MAIL; }
    bool Locked() const { return m_mode >= MAP_SETTING_LOCKED; }
    bool Mail() const { return m_mode == MAP_SETTING_SETUP_MAIL || m_mode == MAP_SETTING_IN_GAME_MAIL; }
    bool Simple() const;

    HWND Item(int id) const;
    /// Makes a control and keeps it; @p font is a shared font index.
    HWND Make(const char* className, int id, DWORD style, const char* text, int x, int y, int w,
              int h, int font);
    HWND MakeNumberEdit(int id, int digits, int x, int y, int w, int h, DWORD style);
    void CreateCampColumns();
    void UpdateDayNightEnables();

    // The camp pages.
    void ShowCampColumn(int column, bool show);
    void FillCampColumn(int column, bool enable);
    void FillCampColumns();
    void UpdateColumnEnables(int column);
    void UpdateAllianceEnables();
    void UpdateRatioEnables(int column, bool enable);
    void UpdateRatioTotal(int column);
    void StoreCampColumns(bool otherTab);
    bool ValidateCampColumns(bool final);
    /// The relations as the boxes of the shown camps and the records of the others say.
    KVWCCampRelations Gather() const;
    /// Writes the relations back to the boxes and records; with @p pactAllowed also the pact
    /// boxes' enabling.
    void Scatter(const KVWCCampRelations& relations, const bool (*pactAllowed)[8]);
    void OnParticipation(int column);
    void OnPactBox(int column, int camp);
    void OnRatioPreset(int column);
    void PreviewMusic(int column);
    void StopPreview();
    void Cancel();
    bool Confirm();
    bool IsChecked(int id) const;
    void SetChecked(int id, bool on);
    int SelectedData(int id) const;
    int Number(int id) const;

    int m_mode;
    bool m_musicStopped = false;
    std::unique_ptr<zkCMCIDevice> m_preview;
    KVWCCamp m_savedCamps[8];
    uint8_t m_savedRelations[10];
    KVWCProductType m_savedTypes[8];
    KVWCRuleBlock m_savedRules;
    int m_civilianTroops = 0;
    std::vector<int> m_listed; ///< the camps that took part when the dialog opened
    bool m_filling = false;
    int m_shownTab = 0;
    std::vector<std::unique_ptr<zkCWindow>> m_controls;
    KVWCMapThumbnail* m_thumbnail = nullptr;
    KVWCBuildingCountPanel* m_counts = nullptr;
};
