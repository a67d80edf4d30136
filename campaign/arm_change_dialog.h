/// @file
/// The choice of a weapon's armament pack: for a troop on the map in the action phase ("武装交換")
/// or for a troop or weapon about to be produced or deployed ("初期武装選択"). The four packs
/// side by side with their ammunition and values, and the armament table of the chosen pack.
#pragma once

#include <memory>

#include "ui/picture_dialog.h"

struct KVWCWeapon;

/// The pack a choice starts from: @p initial when it is one of the weapon's packs, else (-1)
/// the troop's own pack @p troopPack, or for a bare weapon (@p troopPack -1) its default pack.
int InitialArmsPack(const KVWCWeapon& weapon, int troopPack, int initial);

class KVWCArmChangeDialog : public KVWCPictureDialog {
public:
    /// For troop @p index of owner @p owner, or with @p owner -1 for weapon id @p index; starting
    /// at pack @p initial (-1: the troop's or the weapon's own).
    KVWCArmChangeDialog(zkCWindow* parent, int owner, int index, int initial);
    ~KVWCArmChangeDialog() override;

    int GetSelectedPack() const { return m_selected; }
    int GetInitialPack() const { return m_initial; }

    int OnInitDialog() override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
    int OnMessage(zkCMessage* msg) override;

private:
    void Draw();
    void DrawPacks(HDC dc);
    void DrawTable(HDC dc);
    void UpdatePackButtons();
    void Close(int result);

    int m_owner;
    int m_index;
    const KVWCWeapon* m_weapon = nullptr;
    int m_initial = 0;
    int m_selected = 0;
    bool m_production = false;
    uint8_t m_savedHover = 1; ///< the map's hover panel stays shut over the dialog
    zkCBitmap* m_sheet = nullptr; ///< shared bitmap 4, held for the dialog's life
};
