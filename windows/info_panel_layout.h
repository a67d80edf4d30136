/// @file
/// The arithmetic of the info panel: where its mini map lies and how it samples the map, the
/// view frame on it, the drag that scrolls the map, which colour a mini-map cell takes, and the
/// texts of the status band. Plain C++ without Windows headers.
#pragma once

#include <string>
#include <vector>

/// The box the mini map is centred in: (8, 8)-(136, 136).
inline constexpr int kMiniMapBoxLeft = 8;
inline constexpr int kMiniMapBoxTop = 8;
inline constexpr int kMiniMapBoxSize = 128;

/// How the mini map samples a map and where it lies in the panel.
struct KVWCMiniMapGeometry {
    int scale = 1;  ///< pixels per mini-map cell: 2 for maps up to 64 × 64
    int step = 1;   ///< hexes per cell side: 2 for maps beyond 128 in either direction
    int width = 0;  ///< pixels
    int height = 0;
    int left = kMiniMapBoxLeft; ///< in the panel
    int top = kMiniMapBoxTop;
};
KVWCMiniMapGeometry MiniMapGeometry(int mapWidth, int mapHeight);

/// The view frame on the mini map, inclusive corners in mini-map pixels.
struct KVWCMiniMapFrame {
    bool shown = false; ///< only while the view is smaller than the map
    int left = 0, top = 0, right = 0, bottom = 0;
};
/// The frame of a view at (@p column, @p row) showing @p across × @p down hexes.
KVWCMiniMapFrame MiniMapFrame(const KVWCMiniMapGeometry& geometry, int mapWidth, int mapHeight,
                              int column, int row, int across, int down);

/// The view origin that centres the view on panel point (@p x, @p y), kept inside the map.
void MiniMapPointToOrigin(const KVWCMiniMapGeometry& geometry, int mapWidth, int mapHeight,
                          int across, int down, int x, int y, int& column, int& row);

/// What one covered hex offers to its mini-map cell.
struct KVWCMiniMapHex {
    int colourIndex = 0;   ///< the effective terrain's mini-map colour column
    int terrainClass = 0;  ///< the effective terrain's kind
    bool building = false; ///< a building stands on the hex
    int buildingOwner = -1; ///< its owner camp, -1 none
    int visibleTroopCamp = -1; ///< camp of the first troop the viewing camp sees there, -1 none
};
/// Which strip cell colours a mini-map cell.
struct KVWCMiniMapColour {
    bool campStrip = false; ///< the camp-colour strip (hqc), else the terrain strip (hq)
    int column = 0;         ///< cell column of the strip
    int row = 0;            ///< strip row: 0, or the scale for the terrain strip's second row
};
/// The colour of a cell covering @p hexes (in the order (0, 0), (+1, 0), (0, +1), (+1, +1)) in
/// mini-map mode @p mode (0 terrain, 1 owners, 2 troops).
KVWCMiniMapColour MiniMapCellColour(int mode, int scale, const std::vector<KVWCMiniMapHex>& hexes);

/// The cell of camp-colour strips that shows no camp.
inline constexpr int kMiniMapNeutralCell = 8;

/// The status band's funds text: "%d", or nine question marks when they are hidden.
std::string FundsText(unsigned funds, bool shown);
/// The market rate: "%d%%" of the rate, "???%" when the funds are hidden, "--" without the rule.
std::string MarketRateText(int rate, bool ruleOn, bool shown);
/// Whether the funds read as an alarm: the alarm is on, a person plays the camp and the funds
/// are below the alarm's threshold (both read as unsigned 32-bit numbers).
bool IsMoneyAlarm(bool alarmOn, bool personCamp, unsigned funds, unsigned threshold);

/// The hex band's name line: the terrain name, "(B)"-like owner letter of a building, or the
/// road note for a hex without building.
std::string HexNameText(const char* terrainName, bool building, const char* ownerColourName,
                        bool road);
