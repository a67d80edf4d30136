/// @file
/// The game's panel host.
#include "windows/game_panel_host.h"

#include "data/data_path.h"
#include "game/game.h"
#include "windows/rule_visibility.h"

// Answers the data panels' requests by forwarding them to the global game object, the data path
// builder and the rule visibility check. The host has no fields of its own, so one shared instance
// serves every caller, but g_game must be set before a font, picture, record or icon is asked for.
// KVWCPanelPictureDC prepares a picture for drawing with one of these fonts.
HFONT KVWCGamePanelHost::GetPanelFont(int height) const
{
    switch (height) {
    case 12:
        return g_game->GetFont(FONT_12);
    case 16:
        return g_game->GetFont(FONT_16);
    // Any height other than 12 or 16 gets the 14 font.
    default:
        return g_game->GetFont(FONT_14);
    }
}

const zkCBitmap* KVWCGamePanelHost::GetCategoryPicture() const
{
    return g_game->GetSharedBitmap(SHARED_CATEGORY);
}

const zkCBitmap* KVWCGamePanelHost::GetButtonPicture() const
{
    return g_game->GetSharedBitmap(SHARED_INFO_BTN);
}

const KVWCTerrain* KVWCGamePanelHost::GetTerrain(int index) const
{
    return g_game->GetTerrain(index);
}

const KVWCWeapon* KVWCGamePanelHost::GetWeapon(int id) const
{
    return g_game->GetWeapon(id);
}

const KVWCArmament* KVWCGamePanelHost::GetArmament(int id) const
{
    return g_game->GetArmament(id);
}

void KVWCGamePanelHost::DrawUnitIcon(zkCDC& dc, int x, int y, int camp, int weaponId,
                                     bool transparent) const
{
    g_game->DrawUnitIcon(dc, x, y, camp, weaponId, transparent ? 1 : 0);
}

std::string KVWCGamePanelHost::GetPicturePath(const char* fileName) const
{
    std::string path;
    BuildDataPath(path, fileName, DATA_PATH_UNIT);
    return path;
}

std::string KVWCGamePanelHost::GetBitmapPath(const char* fileName) const
{
    std::string path;
    BuildDataPath(path, fileName, DATA_PATH_BMP);
    return path;
}

bool KVWCGamePanelHost::IsFigureShown(int ruleOption) const
{
    return IsRuleFigureShown(ruleOption);
}

const KVWCGamePanelHost& GamePanelHost()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const KVWCGamePanelHost host;
    return host;
}

KVWCPanelPictureDC::KVWCPanelPictureDC(const zkCBitmap& picture, HFONT font) : m_dc(nullptr)
{
    m_dc.Select(picture.GetHandle());
    // The previous font is kept because the destructor must select it again.
    m_font = SelectObject(m_dc.GetHandle(), font);
    SetBkMode(m_dc.GetHandle(), TRANSPARENT);
    SetTextColor(m_dc.GetHandle(), kPanelWhite);
}

KVWCPanelPictureDC::~KVWCPanelPictureDC()
{
    // This body runs before m_dc is destroyed, so the context still exists here.
    SelectObject(m_dc.GetHandle(), m_font);
}
