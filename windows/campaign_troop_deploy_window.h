/// @file
/// The deployment of the troops a campaign carries over ("部隊配置"): before the next map starts
/// it lists them, places the chosen one by hand on the map (the map window takes the click) or
/// all of them automatically, takes placements back, turns a placed troop back into its base
/// weapon, shows a troop's details and starts the game. It cannot be closed otherwise.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/window.h"

class zkCControl;
class KVWCTroopListBox;

/// Messages of the deployment window: wParam 1 redraws the list and the buttons, and every
/// refresh shows the window again.
inline constexpr UINT WMU_CARRY_OVER_DEPLOY_REFRESH = WM_USER + 105;

/// The count line: records in use, records placed, the deployment limit.
std::string CarryOverCountLine(int held, int placed, int limit);

/// The deployment window's buttons by the selected record and the roster.
struct KVWCCarryOverButtons {
    bool details = false;    ///< 1011
    bool place = false;      ///< 1016
    bool cancel = false;     ///< 1018
    bool transform = false;  ///< 1020
    bool cancelAll = false;  ///< 1019
};
/// @p inUse, @p placeable and @p placed describe the selected record (none: all false);
/// @p transformable: its weapon has a base weapon; @p anyPlaced: some record is placed.
KVWCCarryOverButtons CarryOverButtonStates(bool inUse, bool placeable, bool placed,
                                           bool transformable, bool anyPlaced);

class KVWCCampaignTroopDeployWindow : public zkCWindow {
public:
    enum ControlId : int {
        ID_LIST = 1000,
        ID_DETAILS = 1011,
        ID_COUNT = 1015,
        ID_PLACE = 1016,
        ID_AUTO = 1017,
        ID_CANCEL = 1018,
        ID_CANCEL_ALL = 1019,
        ID_TRANSFORM = 1020,
        ID_START = 1021,
    };
    static constexpr int kListWidth = 742;

    /// Creates the window at once, owned by @p main, for the game's person camp.
    explicit KVWCCampaignTroopDeployWindow(zkCWindow* main);
    ~KVWCCampaignTroopDeployWindow() override;

    int Create() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

    /// Roster indexes in display order.
    const std::vector<int32_t>& GetOrder() const { return m_order; }
    /// Sorts by column @p key (0-9); the same key again reverses the order.
    void SortBy(int key);
    /// The roster index of the selected row, -1 when none.
    int GetSelected() const;
    void Select(int rosterIndex);

private:
    void Layout();
    void FillList();
    void UpdateButtons();
    void AfterChange(bool buttons);
    void PlaceByHand();
    void ShowDetails();

    int m_camp = 0;
    std::vector<int32_t> m_order;
    int m_sortKey = 0;
    bool m_descending = false;
    std::vector<std::unique_ptr<zkCControl>> m_controls;
    KVWCTroopListBox* m_list = nullptr;
    HFONT m_font = nullptr;
};
