// The arithmetic of the map view that needs no window: the hover panel's place, the caption
// font of a label, the popup entries and which rows of the hex popup may be picked.
#include <gtest/gtest.h>

#include "game/shared_art.h"
#include "ui/hex_popup.h"
#include "ui/hover_panel.h"

namespace {

TEST(HoverPanel, Placement)
{
    const struct {
        int hexX, hexY, d, width, height;
        bool shown;
        int x, y;
    } cases[] = {
        {100, 100, 48, 1000, 800, true, 152, 100},   // right of the hex
        {-10, 50, 32, 1000, 800, true, 36, 50},      // negative hex pixels count as 0
        {800, 100, 48, 1000, 800, true, 500, 100},   // near the right edge: left of the hex
        {100, 100, 48, 380, 800, true, 0, 148},      // no room either side: below the hex
        {100, 750, 32, 1000, 800, true, 136, 682},   // near the bottom: raised to fit 118
        {100, 700, 48, 380, 800, true, 0, 582},      // below the hex but too low: above it
        {100, 90, 48, 380, 150, false, 0, 0},        // no room above either: no panel
    };
    for (const auto& c : cases) {
        int x = 0;
        int y = 0;
        const bool shown = PlaceHoverPanel(c.hexX, c.hexY, c.d, c.width, c.height, x, y);
        EXPECT_EQ(shown, c.shown) << c.hexX << ", " << c.hexY;
        if (shown) {
            EXPECT_EQ(x, c.x) << c.hexX << ", " << c.hexY;
            EXPECT_EQ(y, c.y) << c.hexX << ", " << c.hexY;
        }
    }
}

TEST(HoverPanel, BasePictureAndCaptionFont)
{
    EXPECT_STREQ(HoverBaseFor(true, true).file, "quicktroopland.bmp");
    EXPECT_EQ(HoverBaseFor(true, true).landY, 145);
    EXPECT_STREQ(HoverBaseFor(true, false).file, "quicktroop.bmp");
    EXPECT_STREQ(HoverBaseFor(false, true).file, "quickland.bmp");
    EXPECT_EQ(HoverBaseFor(false, true).landY, 9);
    // 22 bytes keep the large font; 23 switch to the small one.
    EXPECT_EQ(LabelCaptionFont("1234567890123456789012"), FONT_24);
    EXPECT_EQ(LabelCaptionFont("12345678901234567890123"), FONT_16);
    EXPECT_EQ(LabelCaptionFont("東西南北東西南北東西南"), FONT_24); // 11 characters, 22 bytes
    EXPECT_EQ(TroopNameColour(true, true, true), RGB(255, 255, 0));
    EXPECT_EQ(TroopNameColour(true, false, true), RGB(0, 255, 0));
    EXPECT_EQ(TroopNameColour(false, true, true), RGB(255, 255, 255));
}

TEST(HexPopup, EntryPacking)
{
    EXPECT_EQ(PopupEntry(3, 17), (17 << 16) | 3);
    EXPECT_EQ(PopupCode(PopupEntry(104, 999)), 104);
    EXPECT_EQ(PopupValue(PopupEntry(104, 999)), 999);
    // A hex: (row << 24) | (column << 16) | 250, also for the largest map.
    EXPECT_EQ(static_cast<uint32_t>(PopupHexEntry(255, 255)), 0xFFFF00FAu);
    EXPECT_EQ(PopupValue(PopupHexEntry(12, 200)) & 0xFF, 12);
    EXPECT_EQ(PopupValue(PopupHexEntry(12, 200)) >> 8, 200);
}

TEST(HexPopup, RowAndArrowEnabling)
{
    KVWCPopupRowFacts prompt;
    prompt.prompt = true;
    KVWCPopupRowFacts own;
    own.troop = true;
    own.camp = 2;
    own.ownCamp = true;
    own.carriesCargo = true;
    own.cargoBesidesSelected = true;
    KVWCPopupRowFacts marked = own;
    marked.marked = true;
    KVWCPopupRowFacts enemy;
    enemy.troop = true;
    enemy.camp = 5;
    enemy.carriesCargo = true;
    KVWCPopupRowFacts civilian = own;
    civilian.camp = 8;
    KVWCPopupRowFacts building;
    building.building = true;
    building.shootingBuilding = true;
    building.actionPhase = true;
    KVWCPopupRowFacts hex;
    hex.hex = true;
    KVWCPopupRowFacts selected = own;
    selected.selected = true;
    selected.canCarrySelected = true;
    KVWCPopupRowFacts carrier = own;
    carrier.canCarrySelected = true;

    const struct {
        int kind;
        const KVWCPopupRowFacts* facts;
        bool row, arrow;
    } cases[] = {
        {0, &own, true, true},          {0, &enemy, true, false},
        {0, &building, true, false},    {0, &prompt, false, false},
        {0, &civilian, true, false},    {1, &own, true, false},
        {1, &marked, false, false},     {2, &carrier, true, true},
        {2, &selected, false, true},    {2, &own, false, true},
        {3, &enemy, true, false},       {3, &prompt, false, false},
        {3, &hex, true, false},         {4, &hex, true, false},
        {4, &marked, false, true},      {4, &civilian, false, false},
        {5, &own, true, true},          {5, &prompt, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsPopupRowEnabled(c.kind, *c.facts), c.row) << "kind " << c.kind;
        EXPECT_EQ(IsPopupArrowEnabled(c.kind, *c.facts), c.arrow) << "kind " << c.kind;
    }
    KVWCPopupRowFacts notAction = building;
    notAction.actionPhase = false;
    EXPECT_FALSE(IsPopupRowEnabled(0, notAction));
}

} // namespace
