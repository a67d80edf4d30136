/// @file
/// Info panel arithmetic.
#include "windows/info_panel_layout.h"

#include <algorithm>
#include <cstdio>

// Plain integer arithmetic and text choices for the info panel, with no state kept between calls.
// The geometry computed from the map size is handed to the frame and drag functions, which convert
// between hexes and pixels in opposite directions, so both need the geometry of the current map. A
// 100 × 80 map gets scale 1 and step 1 and lies at (22, 32). The remaining functions pick a cell's
// strip colour and build the readout texts.
KVWCMiniMapGeometry MiniMapGeometry(int mapWidth, int mapHeight)
{
    KVWCMiniMapGeometry g;
    g.scale = mapWidth <= 64 && mapHeight <= 64 ? 2 : 1;
    g.step = mapWidth > 128 || mapHeight > 128 ? 2 : 1;
    g.width = mapWidth / g.step * g.scale;
    g.height = mapHeight / g.step * g.scale;
    g.left = (kMiniMapBoxSize - g.width) / 2 + kMiniMapBoxLeft;
    g.top = (kMiniMapBoxSize - g.height) / 2 + kMiniMapBoxTop;
    return g;
}

KVWCMiniMapFrame MiniMapFrame(const KVWCMiniMapGeometry& g, int mapWidth, int mapHeight,
                              int column, int row, int across, int down)
{
    KVWCMiniMapFrame frame;
    // Both directions must fit: a view that covers the map in one direction only still gets a
    // frame.
    if (across >= mapWidth && down >= mapHeight) {
        return frame;
    }
    int left = g.scale * column / g.step;
    int top = g.scale * row / g.step;
    // Rounds up so a partly covered cell counts: 25 hexes at step 2 and scale 1 give 13 pixels.
    int width = (g.scale * across + g.step - 1) / g.step;
    int height = (g.scale * down + g.step - 1) / g.step;
    left = std::max(left, 0);
    top = std::max(top, 0);
    width = std::min(width, g.width - left);
    height = std::min(height, g.height - top);
    if (width <= 0 || height <= 0) {
        return frame;
    }
    frame.shown = true;
    frame.left = left;
    frame.top = top;
    frame.right = left + width - 1;
    frame.bottom = top + height - 1;
    return frame;
}

void MiniMapPointToOrigin(const KVWCMiniMapGeometry& g, int mapWidth, int mapHeight, int across,
                          int down, int x, int y, int& column, int& row)
{
    // Inverse of the frame's mapping, less half the view: with left 22, scale and step 1, x 72 and
    // 20 hexes across, the column is 50 - 10 = 40.
    column = g.step * (x - g.left) / g.scale - across / 2;
    row = g.step * (y - g.top) / g.scale - down / 2;
    // The lower bound is applied last, so a view larger than the map yields 0, not a negative
    // origin.
    column = std::max(0, std::min(column, mapWidth - across));
    row = std::max(0, std::min(row, mapHeight - down));
}

KVWCMiniMapColour MiniMapCellColour(int mode, int scale, const std::vector<KVWCMiniMapHex>& hexes)
{
    KVWCMiniMapColour colour;
    if (hexes.empty()) {
        return colour;
    }
    if (mode == 2) {
        for (const KVWCMiniMapHex& hex : hexes) {
            if (hex.visibleTroopCamp >= 0) {
                colour.campStrip = true;
                colour.column = hex.visibleTroopCamp;
                return colour;
            }
        }
    }
    const KVWCMiniMapHex* building = nullptr;
    for (const KVWCMiniMapHex& hex : hexes) {
        if (hex.building) {
            building = &hex;
            break;
        }
    }
    // A building anywhere in the cell outranks the first hex's terrain class.
    const int terrainClass = building != nullptr ? building->terrainClass : hexes[0].terrainClass;
    if (terrainClass > 11 && building != nullptr) {
        colour.campStrip = true;
        // Mode 2 keeps buildings neutral, so camp colours there come only from troops.
        colour.column = mode == 2 || building->buildingOwner < 0 ? kMiniMapNeutralCell
                                                                  : building->buildingOwner;
        return colour;
    }
    // Also reached by buildings of class 11 or lower; the colour is then the first hex's, even if
    // the building stands on another.
    colour.column = hexes[0].colourIndex;
    colour.row = mode == 0 ? 0 : scale;
    return colour;
}

std::string FundsText(unsigned funds, bool shown)
{
    return shown ? std::to_string(funds) : std::string("?????????");
}

std::string MarketRateText(int rate, bool ruleOn, bool shown)
{
    // Tested before visibility, so "--" appears even when funds are hidden.
    if (!ruleOn) {
        return "--";
    }
    if (!shown) {
        return "???%";
    }
    return std::to_string(rate) + "%";
}

bool IsMoneyAlarm(bool alarmOn, bool personCamp, unsigned funds, unsigned threshold)
{
    // Strictly below: funds equal to the threshold raise no alarm.
    return alarmOn && personCamp && funds < threshold;
}

std::string HexNameText(const char* terrainName, bool building, const char* ownerColourName,
                        bool road)
{
    // Constructing a std::string from a null pointer is undefined, hence the empty fallback.
    std::string text = terrainName != nullptr ? terrainName : "";
    if (building) {
        if (ownerColourName != nullptr && ownerColourName[0] != '\0') {
            text += '(';
            text += ownerColourName[0];
            text += ')';
        }
    } else if (road) {
        text += "（道路）";
    }
    return text;
}
