/// @file
/// The troop detail window ("部隊詳細情報"): one troop's weapon panels filled with its own pack,
/// ammunition and fuel, its header (name, rank, experience, members, fatigue, jamming, place,
/// member icons, civilians' destination) and the troops it carries. Modal; previous and next
/// page through the camp's troops on the map or through a list the opener gives. It also shows a
/// my-troop entry (camp 9), a roster troop (camp 11) or a carry-over troop (source 1).
///
/// Every page is drawn from a copy of the records taken when it is drawn.
#pragma once

#include <vector>

#include "framework/dialog.h"
#include "game/troop.h"
#include "windows/detail_window_parts.h"

/// Whether the cargo of a troop of @p troopCamp is shown while @p turnCamp (8 none) plays:
/// unless another camp plays that is not friendly with the troop's.
bool IsCargoShown(int troopCamp, int turnCamp);

class KVWCTroopInfoWindow : public zkCModalDialog {
public:
    /// Camp 0-8 or 11 with @p source 0 a troop of the game's arrays, 9 a my-troop entry;
    /// @p source 1 a troop of the carry-over list.
    KVWCTroopInfoWindow(zkCWindow* owner, int camp, int index, int source = 0);

    /// Pages through these troop indices instead of the camp's troops.
    void SetNavigationList(const std::vector<int>& indices)
    {
        m_navigation = indices;
        m_hasNavigation = true;
    }

    int OnInitDialog() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

    int GetIndex() const { return m_index; }
    int GetPreviousIndex() const { return m_previous; }
    int GetNextIndex() const { return m_next; }
    int GetLowerPage() const { return m_lowerPage; }

private:
    /// A copy of the record shown (a my-troop entry made a troop); false when it is gone.
    bool TakeTroop(KVWCTroop& troop) const;
    const KVWCWeapon* Weapon() const;
    /// Draws every panel; false (after the warning) when the troop is gone.
    bool Render();
    void DrawHeader(zkCDC& dc, const KVWCTroop& troop, const KVWCWeapon& weapon);
    void DrawCargo(zkCDC& dc, const KVWCTroop& troop, const KVWCWeapon& weapon);
    void DrawTable();
    void UpdateButtons();
    void ShowPackButtons();
    void Latch(int first, int last, int id);
    void Page(int index);
    void Close() { EndDialog(m_hwnd, 0); }

    KVWCDetailPicture m_picture;
    zkCBitmap m_carryPanel;
    KVWCDescriptionArea m_description;
    int m_camp;
    int m_index;
    int m_source;
    int m_weaponId = 0;
    int m_pack = 0;
    int m_upperPage = 0; ///< 0 badges, 1 movement costs
    int m_lowerPage = 2; ///< 2 pack figures, 3 cargo
    std::vector<int> m_navigation;
    bool m_hasNavigation = false;
    int m_previous = -1;
    int m_next = -1;
};
