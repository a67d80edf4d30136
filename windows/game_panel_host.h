/// @file
/// The game as the host of the weapon data panels: its fonts, shared pictures, master records,
/// unit icons, picture folders and rule-dependent visibility.
#pragma once

#include "windows/weapon_panels.h"

class KVWCGamePanelHost final : public KVWCPanelHost {
public:
    HFONT GetPanelFont(int height) const override;
    const zkCBitmap* GetCategoryPicture() const override;
    const zkCBitmap* GetButtonPicture() const override;
    const KVWCTerrain* GetTerrain(int index) const override;
    const KVWCWeapon* GetWeapon(int id) const override;
    const KVWCArmament* GetArmament(int id) const override;
    void DrawUnitIcon(zkCDC& dc, int x, int y, int camp, int weaponId,
                      bool transparent) const override;
    std::string GetPicturePath(const char* fileName) const override;
    std::string GetBitmapPath(const char* fileName) const override;
    bool IsFigureShown(int ruleOption) const override;
};

/// The one host of the game's windows.
const KVWCGamePanelHost& GamePanelHost();

/// A memory context on @p picture for the panels: transparent text, white, in font @p font;
/// what it selected is put back when it goes.
class KVWCPanelPictureDC {
public:
    KVWCPanelPictureDC(const zkCBitmap& picture, HFONT font);
    ~KVWCPanelPictureDC();
    KVWCPanelPictureDC(const KVWCPanelPictureDC&) = delete;
    KVWCPanelPictureDC& operator=(const KVWCPanelPictureDC&) = delete;
    zkCDC& Get() { return m_dc; }

private:
    zkCMemoryDC m_dc;
    HGDIOBJ m_font;
};
