/// @file
/// What the file dialogs show of a game file without loading it: the map's name, difficulty,
/// turn limit and size, a thumbnail of the map with its buildings, and for a saved game its
/// date and turn. Read from saved games and from map and scenario files alike; a file that
/// cannot be read is marked unreadable.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/control.h"

class KVWCMapThumbnail;
class KVWCBuildingCountPanel;
class zkCWindow;

struct KVWCFileSummary {
    bool readable = false;
    bool savedGame = false;
    std::string mapName;
    int difficulty = 0;
    int turnLimit = 0;
    int width = 0;
    int height = 0;
    int turn = 0;          ///< a saved game's turn
    int campsTakingPart = 0;
    int campsInPlay = 0;
    SYSTEMTIME savedAt{};  ///< a saved game's last write, local time
    std::string campaignName; ///< a campaign file's own name; its map is the first one
    int campaignMaps = 0;     ///< a campaign file's map count, 0 for every other file
    /// The map header (width at 580, height at 582) and the hexes as 22-byte cells, for the
    /// thumbnail and the building counts.
    std::vector<uint8_t> header;
    std::vector<uint8_t> cells;
};

/// Whether the extension of @p path names a file the previews read (saves, maps, scenarios).
bool IsPreviewExtension(const std::string& path, bool simpleMode);
/// Reads what the previews show of the file at @p path; false (and @p out unreadable) when it
/// is missing, of another kind or damaged.
bool ReadFileSummary(const std::string& path, KVWCFileSummary& out);
/// The lines of a saved game's details ("保存日時", turn, camps).
std::string SavedGameDetails(const KVWCFileSummary& summary);

/// The controls of a preview in a dialog: the labels, the map picture with its terrain or
/// buildings switch, and the building counts, laid out wide (the save dialog's pane, 510 × 160)
/// or tall (a column of 210 × 390 beside a list), at an origin.
class KVWCFilePreviewPane {
public:
    /// The controls take the ids @p firstId + the offsets below.
    KVWCFilePreviewPane(zkCWindow* parent, int x, int y, bool tall = false, UINT firstId = 1000);
    ~KVWCFilePreviewPane();

    /// Shows @p summary (an unreadable one clears the pane and says so).
    void Show(const KVWCFileSummary& summary);
    void Clear();
    /// The map picture shows buildings rather than terrain.
    void SetBuildingView(bool buildings);
    /// WM_DRAWITEM of the pane's pictures; false for another control.
    bool DrawItem(const DRAWITEMSTRUCT* item);
    /// WM_COMMAND of the pane's switches; false for another control.
    bool OnCommand(UINT id);

    /// Offsets of the controls' ids.
    enum : UINT {
        kNameId = 0, kPictureId = 1, kImageId = 2, kBuildingsId = 3, kTurnLabelId = 4,
        kTurnId = 5, kDifficultyLabelId = 6, kDifficultyId = 7, kSizeId = 8, kCountsId = 9,
        kSwitchId = 10, kInfoLabelId = 11, kCountsLabelId = 12, kDetailsId = 13,
    };

private:
    zkCStatic* AddStatic(UINT id, const char* text, int x, int y, int width, int height,
                         DWORD style = 0);

    zkCWindow* m_parent;
    UINT m_firstId;
    int m_x;
    int m_y;
    std::vector<std::unique_ptr<zkCControl>> m_controls;
    zkCStatic* m_name = nullptr;
    zkCStatic* m_turn = nullptr;
    zkCStatic* m_difficulty = nullptr;
    zkCStatic* m_size = nullptr;
    zkCEdit* m_details = nullptr;
    zkCButton* m_image = nullptr;
    zkCButton* m_buildings = nullptr;
    std::unique_ptr<KVWCMapThumbnail> m_picture;
    std::unique_ptr<KVWCBuildingCountPanel> m_counts;
    KVWCFileSummary m_shown;
};
