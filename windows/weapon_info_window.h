/// @file
/// The weapon detail window ("兵器詳細情報"): one weapon of the catalogue in full, with its
/// summary, badges or movement costs, a chosen pack's figures, and the armament table or the
/// description. Modeless; the main window keeps at most two, each in a numbered slot, and the
/// window pages through the weapons in the weapon list's order.
#pragma once

#include "framework/dialog.h"
#include "windows/detail_window_parts.h"

/// To the main window: close the detail window of slot wParam.
inline constexpr UINT WMU_CLOSE_WEAPON_INFO = WM_USER + 152;

class KVWCWeaponInfoWindow : public zkCModelessDialog {
public:
    KVWCWeaponInfoWindow(zkCWindow* owner, int weaponId, int slot, int spare);

    int OnInitDialog() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

    int GetSlot() const { return m_slot; }
    int GetWeaponId() const { return m_weaponId; }
    int GetPack() const { return m_pack; }
    int GetPreviousId() const { return m_previous; }
    int GetNextId() const { return m_next; }

private:
    const KVWCWeapon* Weapon() const;
    void Render();
    void DrawTable();
    void UpdateButtons();
    void ShowWeapon(int id, bool listed);
    void SelectPack(int pack);
    void Latch(int first, int last, int id);
    void PostClose();

    KVWCDetailPicture m_picture;
    KVWCDescriptionArea m_description;
    int m_slot;
    int m_weaponId;
    int m_listedId;
    int m_spare;
    int m_pack = 0;
    int m_previous = -1;
    int m_next = -1;
    int m_page = 0; ///< 0 badges, 1 movement costs
};

/// Makes and creates the detail window of @p weaponId in @p slot for @p owner; null when it
/// cannot (the main window's factory of its detail windows).
zkCWindow* MakeWeaponInfoWindow(zkCWindow* owner, int weaponId, int slot);
