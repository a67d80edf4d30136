/// @file
/// The victory condition dialog: each camp's conditions on eight tabs (holding target
/// buildings, destroying target troops, carrying a share of civilian-carrying troops, how the
/// conditions combine, and what passing the turn limit means), editable from the map settings
/// and read-only from the overview and from the menu, where it floats beside the map.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/control.h"
#include "framework/dialog.h"

class KVWCGame;
class KVWCRulePageWindow;

/// Bytes per camp: building goal, troop goal, transport percentage, flags, turn-over result.
inline constexpr int kVictoryBytes = 5;
/// Flag bits of byte 3.
inline constexpr uint8_t kVictoryCiviliansCount = 0x01;
inline constexpr uint8_t kVictoryAllNeeded = 0x02;
/// The floating window asks the main window to close it.
inline constexpr UINT WMU_CLOSE_VICTORY_WINDOW = WM_USER + 197;

/// The eight camps' five bytes (the four goal bytes and the turn-limit result of each record).
void GetCampVictoryConditions(const KVWCGame& game, uint8_t conditions[40]);
void SetCampVictoryConditions(KVWCGame& game, const uint8_t conditions[40]);

/// Whether camp @p camp has something to aim at: a victory-target building not its alliance's,
/// a target troop of an enemy still in the game, civilians to carry.
bool HasBuildingTarget(const KVWCGame& game, int camp);
bool HasTroopTarget(const KVWCGame& game, int camp);
bool HasTransportTarget(const KVWCGame& game, int camp);

class KVWCVictoryConditionDialog : public zkCSwitchDialog {
public:
    /// @p modeless 1: the floating read-only window of the menu.
    KVWCVictoryConditionDialog(zkCWindow* parent, int modeless, const uint8_t conditions[40],
                               int readOnly);
    ~KVWCVictoryConditionDialog() override;

    /// Modal: runs the dialog; 1 when confirmed (read GetConditions then).
    int Run();
    const uint8_t* GetConditions() const { return m_conditions; }
    int GetTab() const { return m_tab; }

    int OnInitDialog() override;
    int ExchangeData(int save) override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
    int OnNotify(zkCMessage* msg, WPARAM wParam, NMHDR* header) override;

private:
    HWND Page(int id) const;
    bool Checked(int id) const;
    void Check(int id, bool on);
    void Enable(int id, bool on);
    bool LoadPage(int tab, int old);
    bool StorePage(int tab);
    void DisablePage();
    void UpdateBuildingControls();
    void UpdateTroopControls();
    void UpdateTransportControls();
    void UpdateCombineControls();
    void EnableTurnOver();
    void Close();

    bool m_readOnly;
    int m_tab = 0;
    uint8_t m_conditions[40];
    std::unique_ptr<KVWCRulePageWindow> m_page;
    std::vector<std::unique_ptr<zkCWindow>> m_controls;
};
