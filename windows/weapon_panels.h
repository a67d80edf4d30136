/// @file
/// The weapon data panels: routines that paint one weapon record's figures into the 720 × 660
/// picture of a detail window (summary, picture, ability badges, movement costs, pack figures,
/// armament table). They keep no state and reach their fonts, pictures and records through a
/// panel host: the game-state object in the game, the book data in the viewer.
///
/// The caller selects its picture into @p dc, sets a transparent background, the 14-pixel font
/// and white text, and clears what it redraws.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "framework/bitmap.h"
#include "framework/dc.h"

struct KVWCWeapon;
struct KVWCArmament;
struct KVWCTerrain;

class KVWCPanelHost {
public:
    virtual ~KVWCPanelHost() = default;
    /// The 12-, 14- or 16-pixel font of the host's set.
    virtual HFONT GetPanelFont(int height) const = 0;
    /// "category.bmp": 16 × 16 weapon icons, column = icon kind, row = camp colour.
    virtual const zkCBitmap* GetCategoryPicture() const = 0;
    /// "info_btn.bmp": labels, badges, highlight strips.
    virtual const zkCBitmap* GetButtonPicture() const = 0;
    virtual const KVWCTerrain* GetTerrain(int index) const = 0;
    virtual const KVWCWeapon* GetWeapon(int id) const = 0;
    virtual const KVWCArmament* GetArmament(int id) const = 0;
    /// The map unit icon of a weapon for a camp (-1: none) at (@p x, @p y).
    virtual void DrawUnitIcon(zkCDC& dc, int x, int y, int camp, int weaponId,
                              bool transparent) const = 0;
    /// The path of a picture of the unit folder (qvunit).
    virtual std::string GetPicturePath(const char* fileName) const = 0;
    /// The path of a picture of the bitmap folder (qvbmp).
    virtual std::string GetBitmapPath(const char* fileName) const = 0;
    /// Whether the figures that rule option @p ruleOption gives meaning to are shown.
    virtual bool IsFigureShown(int ruleOption) const = 0;
};

/// Current values of a troop for the pack figures.
struct KVWCCurrentValues {
    int ammo[5];
    int32_t fuel;
};

/// Palette-relative colours of the panels.
inline constexpr COLORREF kPanelWhite = 0x2FFFFFF;
inline constexpr COLORREF kPanelGrey = 0x2A0A0A0;
inline constexpr COLORREF kPanelRed = 0x20000FF;
inline constexpr COLORREF kPanelOrange = 0x240A0FF;
inline constexpr COLORREF kPanelCyan = 0x2FFFF00;

/// The colour of a current value against its maximum: red at a quarter or less, orange at a half
/// or less (integer divisions), else @p normal.
COLORREF CurrentValueColour(int current, int maximum, COLORREF normal);
/// The source cell (left, top) of a badge of "info_btn.bmp" for the night percentage.
POINT NightBadgeCell(int percent);
/// The terrain records of the 53 movement-cost cells, in cell order.
extern const uint8_t kMoveCostTerrains[53];
/// The text box of movement-cost cell @p n (0-52).
RECT MoveCostCellRect(int n);

void DrawWeaponSummary(const KVWCPanelHost& host, zkCDC& dc, const KVWCWeapon& weapon, int camp,
                       int unused, bool highlight);
void DrawWeaponPicture(const KVWCPanelHost& host, zkCDC& dc, const KVWCWeapon& weapon);
void DrawWeaponBadges(const KVWCPanelHost& host, zkCDC& dc, const KVWCWeapon& weapon);
void DrawWeaponMoveCosts(const KVWCPanelHost& host, zkCDC& dc, int pack, const KVWCWeapon& weapon);
void DrawWeaponStatusFigures(const KVWCPanelHost& host, zkCDC& dc, int pack,
                             const KVWCWeapon& weapon, const KVWCCurrentValues* current);
void DrawWeaponArmsTable(const KVWCPanelHost& host, zkCDC& dc, int pack, const KVWCWeapon& weapon);
