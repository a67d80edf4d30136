/// @file
/// Previews of game files.
#include "ui/file_preview.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "campaign/campaign_file.h"
#include "data/scenario_file.h"
#include "data/scenario_format.h"
#include "framework/game_widgets.h"
#include "framework/text_wrap.h"
#include "game/game.h"
#include "game/map_info.h"
#include "game/save_preview.h"
#include "game/shared_art.h"
#include "game/shared_queries.h"

namespace {

// Reads a short summary of a saved game, map or campaign file and shows it in a pane of controls.
// ReadFileSummary picks a reader by the file's extension, and both readers fill the same summary,
// with the hexes as raw 22-byte records. Show keeps a copy in m_shown and lets the thumbnail and
// the count panel point into its buffers, so Clear has to drop those pointers whenever m_shown is
// emptied. The parent window must pass its owner-draw and command messages on to DrawItem and
// OnCommand.
std::string Extension(const std::string& path)
{
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of("\\/");
    // A dot before the last slash belongs to a folder: "a.b\map" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return "";
    }
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) {
        // tolower is undefined for negative values, which a plain char can hold for bytes above
        // 127.
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    }
    return extension;
}

// Compares exactly, so it relies on Extension having lowered the letters and dropped the dot.
// Kinds not listed, such as n7s and n7c, are read as maps.
bool IsSaveExtension(const std::string& extension)
{
    static const char* const kSaves[] = {"g7n", "g7s", "g7c", "g7x", "v7s", "v7c", "w7s", "w7c"};
    return std::any_of(std::begin(kSaves), std::end(kSaves),
                       [&](const char* e) { return extension == e; });
}

void TakeHeader(const KVWCMapHeader& header, KVWCFileSummary& out)
{
    // The name may fill its whole array without a terminating zero, so the search stops at the
    // array's size.
    out.mapName.assign(header.name, strnlen(header.name, sizeof header.name));
    out.difficulty = header.difficulty;
    out.turnLimit = header.turnLimit;
    out.width = header.width;
    out.height = header.height;
    // The raw bytes are kept as well, because the thumbnail and count panel take the header by
    // pointer and the caller's copy is a local.
    out.header.assign(reinterpret_cast<const uint8_t*>(&header),
                      reinterpret_cast<const uint8_t*>(&header) + sizeof header);
}

bool ReadSavedGame(const std::string& path, KVWCFileSummary& out)
{
    // Saves are read through the running game object, so without one no save can be previewed.
    KVWCGame* game = g_game;
    if (game == nullptr) {
        return false;
    }
    KVWCMapHeader header{};
    KVWCGameProgress progress{};
    KVWCSavePreview preview;
    // The preview only points at these two locals, which ReadSavePreview fills.
    preview.mapHeader = &header;
    preview.progress = &progress;
    if (game->ReadSavePreview(path.c_str(), preview, 0) != 1 || !header.HasValidSize()) {
        return false;
    }
    TakeHeader(header, out);
    out.savedGame = true;
    out.turn = progress.turn;
    out.campsTakingPart = preview.campsTakingPart;
    out.campsInPlay = preview.campsInPlay;
    // Each preview cell goes to the start of its own zeroed record, cell 3 at byte 66, so saves
    // reach the pane in the same layout as map files. A preview cell must not grow beyond
    // kRawMapCellSize, or the last copy would run past the buffer.
    out.cells.assign(preview.cells.size() * kRawMapCellSize, 0);
    for (size_t i = 0; i < preview.cells.size(); ++i) {
        std::memcpy(&out.cells[i * kRawMapCellSize], &preview.cells[i], sizeof(KVWCPreviewCell));
    }
    WIN32_FILE_ATTRIBUTE_DATA data;
    // The time shown is the file's last write, turned from UTC to local time. Failing to get it
    // does not fail the preview.
    if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
        FILETIME local;
        FileTimeToLocalFileTime(&data.ftLastWriteTime, &local);
        FileTimeToSystemTime(&local, &out.savedAt);
    }
    return true;
}

/// Where the @p hexes 22-byte hex records lie in a container of @p length bytes with the header
/// @p header; false when its directory does not hold exactly those within it.
bool FindHexSection(const KVWCScenarioHeader& header, uint64_t length, int hexes,
                    uint64_t& offset, uint64_t& bytes)
{
    if (std::memcmp(header.magic, kScenarioMagic, sizeof header.magic) != 0) {
        return false;
    }
    const KVWCScenarioDirectoryEntry& entry = header.sections[SECTION_HEXES];
    // Both the record size and the count must match the map's dimensions, since the records are
    // later read by position.
    if (entry.size != kRawMapCellSize || entry.count != static_cast<uint32_t>(hexes)) {
        return false;
    }
    offset = entry.offset;
    // Widened before multiplying, so that the product cannot wrap at 32 bits.
    bytes = static_cast<uint64_t>(entry.size) * entry.count;
    // Comparing with the remaining length avoids the sum offset + bytes, which could overflow;
    // testing the offset first keeps the subtraction from going below zero. With length 1000 and
    // offset 900, ten hexes (220 bytes) are refused because only 100 remain.
    return offset <= length && bytes <= length - offset;
}

/// The @p hexes 22-byte hex records of the container at @p path; left empty when the file's
/// directory does not hold exactly those within the file.
void ReadMapHexes(const std::string& path, int hexes, std::vector<uint8_t>& out)
{
    out.clear();
    std::ifstream in(path, std::ios::binary);
    KVWCScenarioHeader header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) {
        return;
    }
    in.seekg(0, std::ios::end);
    const uint64_t length = static_cast<uint64_t>(in.tellg());
    uint64_t offset = 0;
    uint64_t bytes = 0;
    if (!FindHexSection(header, length, hexes, offset, bytes)) {
        return;
    }
    // Sized only after the check, so the allocation cannot exceed the file's own length.
    out.resize(static_cast<size_t>(bytes));
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(bytes))) {
        // A partial read is dropped whole, because Show takes an empty vector to mean that there
        // is no picture.
        out.clear();
    }
}

/// The same from the first map of the campaign file at @p path.
void ReadCampaignHexes(const std::string& path, int hexes, std::vector<uint8_t>& out)
{
    out.clear();
    std::vector<uint8_t> image;
    KVWCScenarioHeader header{};
    // The size test protects the header copy below from reading past a short image.
    if (!ReadCampaignMapImage(path.c_str(), 0, image) || image.size() < sizeof header) {
        return;
    }
    std::memcpy(&header, image.data(), sizeof header);
    uint64_t offset = 0;
    uint64_t bytes = 0;
    if (FindHexSection(header, image.size(), hexes, offset, bytes)) {
        // Offsets count from the start of the extracted map image, not from the start of the
        // campaign file.
        out.assign(image.begin() + static_cast<std::ptrdiff_t>(offset),
                   image.begin() + static_cast<std::ptrdiff_t>(offset + bytes));
    }
}

bool ReadMapFile(const std::string& path, KVWCFileSummary& out)
{
    // A campaign is shown by its first map.
    const bool campaign = Extension(path) == "n7c";
    std::vector<uint8_t> header;
    const bool read = campaign ? KVWCScenarioFile::ReadSectionFromCampaign(
                                     path.c_str(), 0, SECTION_MAP_HEADER, header)
                               : KVWCScenarioFile::ReadSection(path.c_str(), SECTION_MAP_HEADER,
                                                               header);
    // A longer section is accepted and its extra bytes ignored; a shorter one would make the copy
    // below read past its end.
    if (!read || header.size() < sizeof(KVWCMapHeader)) {
        return false;
    }
    KVWCMapHeader map{};
    std::memcpy(&map, header.data(), sizeof map);
    if (!map.HasValidSize()) {
        return false;
    }
    TakeHeader(map, out);
    // Computed only after HasValidSize has accepted the dimensions, as the hex readers compare
    // their record count with it.
    const int hexes = map.width * map.height;
    // Neither hex reader reports failure: without usable hexes the file still counts as readable,
    // and the pane shows its texts without a picture.
    if (campaign) {
        ReadCampaignHexes(path, hexes, out.cells);
        std::vector<uint8_t> info(kCampaignInfoSize, 0);
        KVWCCampaignMapSet set;
        // The set points into this local buffer, which therefore has to outlive the Read call.
        set.info = info.data();
        // If this fails, the campaign fields keep their defaults and the first map's data is still
        // shown.
        if (KVWCCampaignFile(&set).Read(path.c_str()) == 1) {
            const char* name = reinterpret_cast<const char*>(info.data());
            out.campaignName.assign(name, strnlen(name, sizeof(KVWCCampaignInfo::name)));
            // The count is taken from a single byte and raised to at least 1, because Show
            // recognises a campaign by a count above 0.
            out.campaignMaps = std::max<int>(1, info[offsetof(KVWCCampaignInfo, mapCount)]);
        }
    } else {
        ReadMapHexes(path, hexes, out.cells);
    }
    return true;
}

} // namespace

// The two modes accept separate sets: g7x passes only in simple mode, g7s only outside it. Case
// does not matter, since Extension lowers the letters.
bool IsPreviewExtension(const std::string& path, bool simpleMode)
{
    const std::string extension = Extension(path);
    if (simpleMode) {
        return extension == "n7x" || extension == "n7y" || extension == "g7x";
    }
    static const char* const kKinds[] = {"n7t", "n7m", "n7s", "g7n", "g7s",
                                         "v7s", "v7c", "w7s", "w7c", "g7c"};
    return std::any_of(std::begin(kKinds), std::end(kKinds),
                       [&](const char* e) { return extension == e; });
}

bool ReadFileSummary(const std::string& path, KVWCFileSummary& out)
{
    // Clears whatever an earlier file left, as the readers set only the fields that apply to their
    // kind.
    out = KVWCFileSummary{};
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    const std::string extension = Extension(path);
    out.readable = IsSaveExtension(extension) ? ReadSavedGame(path, out) : ReadMapFile(path, out);
    // Guarantees plain defaults after a failure, even if a reader had already filled some fields.
    if (!out.readable) {
        out = KVWCFileSummary{};
    }
    return out.readable;
}

std::string SavedGameDetails(const KVWCFileSummary& summary)
{
    if (!summary.savedGame) {
        return "";
    }
    char text[256];
    // The year is cut to two digits, 2005 giving 05. The lines end in \r\n because a multi-line
    // edit control breaks lines only there.
    std::snprintf(text, sizeof text,
                  "保存日時：%02d/%02d/%02d %02d:%02d:%02d\r\nターン：%d\r\n参加陣営：%d（残り%d）",
                  summary.savedAt.wYear % 100, summary.savedAt.wMonth, summary.savedAt.wDay,
                  summary.savedAt.wHour, summary.savedAt.wMinute, summary.savedAt.wSecond,
                  summary.turn, summary.campsTakingPart, summary.campsInPlay);
    return text;
}

// Builds all controls as children of the parent window, with ids counted from firstId and places
// counted from x and y. The parent's other controls must keep clear of that id range.
KVWCFilePreviewPane::KVWCFilePreviewPane(zkCWindow* parent, int x, int y, bool tall,
                                         UINT firstId)
    : m_parent(parent), m_firstId(firstId), m_x(x), m_y(y)
{
    // Where each control goes in the two layouts.
    struct Place {
        int x, y;
    };
    // Takes the first place for the wide layout and the second for the tall one, so a new control
    // needs both.
    auto at = [tall](Place wide, Place column) { return tall ? column : wide; };
    const Place name = at({8, 0}, {0, 0});
    const Place picture = at({8, 16}, {0, 36});
    const Place switchLabel = at({160, 16}, {150, 40});
    const Place image = at({168, 30}, {150, 56});
    const Place buildings = at({232, 30}, {150, 74});
    const Place difficulty = at({160, 52}, {0, 186});
    const Place turn = at({160, 68}, {0, 202});
    const Place info = at({160, 88}, {0, 222});
    const Place details = at({160, 104}, {0, 238});
    const Place size = at({300, 0}, {0, 18});
    const Place countsLabel = at({300, 16}, {0, 284});
    const Place counts = at({300, 32}, {0, 300});

    m_name = AddStatic(kNameId, "マップ名：", name.x, name.y, tall ? 210 : 290, 14);
    // The thumbnail and the count panel have their own owners outside m_controls, so the font loop
    // below does not reach them.
    m_picture = std::make_unique<KVWCMapThumbnail>(parent, m_firstId + kPictureId, m_x + picture.x,
                                                   m_y + picture.y, BS_OWNERDRAW);
    AddStatic(kSwitchId, "表示切替：", switchLabel.x, switchLabel.y, 70, 14);
    auto radio = [&](UINT id, const char* text, Place place, DWORD group) {
        auto button =
            std::make_unique<zkCButton>(parent, m_firstId + id, BS_AUTORADIOBUTTON | group);
        button->CreateWithText(text, m_x + place.x, m_y + place.y, 60, 16);
        // The raw pointer stays valid after the move: the vector may shift its unique_ptrs, but
        // the button itself stays where it is.
        zkCButton* raw = button.get();
        m_controls.push_back(std::move(button));
        return raw;
    };
    // WS_GROUP on the first button only puts both in one group, so that clicking one clears the
    // other.
    m_image = radio(kImageId, "ｲﾒｰｼﾞ", image, WS_GROUP);
    m_buildings = radio(kBuildingsId, "建物", buildings, 0);
    SendMessageA(m_image->GetHandle(), BM_SETCHECK, BST_CHECKED, 0);
    AddStatic(kDifficultyLabelId, "難易度：", difficulty.x, difficulty.y, 64, 14);
    m_difficulty = AddStatic(kDifficultyId, "", difficulty.x + 64, difficulty.y, 90, 14);
    AddStatic(kTurnLabelId, "ﾀｰﾝ制限：", turn.x, turn.y, 64, 14);
    m_turn = AddStatic(kTurnId, "", turn.x + 64, turn.y, 90, 14);
    AddStatic(kInfoLabelId, "ファイル情報：", info.x, info.y, 100, 14);
    auto detail = std::make_unique<zkCEdit>(parent, m_firstId + kDetailsId,
                                            ES_MULTILINE | ES_READONLY | WS_BORDER);
    detail->CreateWithText("", m_x + details.x, m_y + details.y, tall ? 210 : 132, tall ? 42 : 56);
    m_details = detail.get();
    m_controls.push_back(std::move(detail));
    m_size = AddStatic(kSizeId, "サイズ：", size.x, size.y, 120, 14);
    AddStatic(kCountsLabelId, "建物数：", countsLabel.x, countsLabel.y, 60, 14);
    m_counts = std::make_unique<KVWCBuildingCountPanel>(parent, m_firstId + kCountsId, m_x + counts.x,
                                                        m_y + counts.y, BS_OWNERDRAW);
    // Without a game object the controls keep their default font.
    if (KVWCGame* game = g_game) {
        for (auto& control : m_controls) {
            SendMessageA(control->GetHandle(), WM_SETFONT,
                         reinterpret_cast<WPARAM>(game->GetFont(FONT_12)), FALSE);
        }
    }
    // Has to come last, since it writes to nearly every control created above.
    Clear();
}

// Defined where the control classes are complete, which unique_ptr needs in order to delete them.
KVWCFilePreviewPane::~KVWCFilePreviewPane() = default;

// Places the label relative to the pane's corner. m_controls owns it; the returned pointer is only
// for later text changes and must not be deleted.
zkCStatic* KVWCFilePreviewPane::AddStatic(UINT id, const char* text, int x, int y, int width,
                                          int height, DWORD style)
{
    auto label = std::make_unique<zkCStatic>(m_parent, m_firstId + id, style);
    label->CreateWithText(text, m_x + x, m_y + y, width, height);
    zkCStatic* raw = label.get();
    m_controls.push_back(std::move(label));
    return raw;
}

void KVWCFilePreviewPane::Clear()
{
    // This frees the buffers that the thumbnail and count panel may still point into, so their
    // pointers are nulled below before either draws again.
    m_shown = KVWCFileSummary{};
    SetWindowTextA(m_name->GetHandle(), "マップ名：");
    SetWindowTextA(m_size->GetHandle(), "サイズ：");
    SetWindowTextA(m_turn->GetHandle(), "");
    SetWindowTextA(m_difficulty->GetHandle(), "");
    SetWindowTextA(m_details->GetHandle(), "");
    m_picture->shown = false;
    m_picture->mapHeader = nullptr;
    m_picture->mapCells = nullptr;
    m_picture->mapCellBytes = 0;
    m_picture->Clear();
    m_counts->fromGame = false;
    m_counts->mapHeader = nullptr;
    m_counts->mapCells = nullptr;
    m_counts->ClearCounts();
    // Only marks the area for a later paint; without erasing the background first, it flickers
    // less.
    InvalidateRect(m_picture->GetHandle(), nullptr, FALSE);
    InvalidateRect(m_counts->GetHandle(), nullptr, FALSE);
}

void KVWCFilePreviewPane::Show(const KVWCFileSummary& summary)
{
    // Starting from the empty state means that an unreadable file, or one without hexes, cannot
    // leave parts of the previous file on display.
    Clear();
    if (!summary.readable) {
        SetWindowTextA(m_name->GetHandle(), "マップ名：（読み込めません）");
        return;
    }
    // The copy keeps the header and cells alive after the caller's summary is gone, as painting
    // happens later.
    m_shown = summary;
    char text[128];
    if (m_shown.campaignMaps > 0) {
        // Names too long for the buffer are cut at 127 bytes.
        std::snprintf(text, sizeof text, "キャンペーン名：%s", m_shown.campaignName.c_str());
    } else {
        std::snprintf(text, sizeof text, "マップ名：%s", m_shown.mapName.c_str());
    }
    SetWindowTextA(m_name->GetHandle(), text);
    std::snprintf(text, sizeof text, "サイズ：%dx%d", m_shown.width, m_shown.height);
    SetWindowTextA(m_size->GetHandle(), text);
    std::snprintf(text, sizeof text, "%d", m_shown.turnLimit);
    SetWindowTextA(m_turn->GetHandle(), text);
    SetWindowTextA(m_difficulty->GetHandle(), GetRatingStars(m_shown.difficulty));
    std::string details = SavedGameDetails(m_shown);
    // A campaign's map count replaces the save details; a plain map has neither and leaves the box
    // empty.
    if (m_shown.campaignMaps > 0) {
        std::snprintf(text, sizeof text, "キャンペーン総枚数：%d枚", m_shown.campaignMaps);
        details = text;
    }
    zkSetWrappedEditText(m_details->GetHandle(), details.c_str());
    // These pointers stay valid until the next Clear, so m_shown's vectors must not be changed in
    // between. Without cells they stay null and the picture stays marked as not shown.
    if (!m_shown.cells.empty()) {
        m_picture->mapHeader = m_shown.header.data();
        m_picture->mapCells = m_shown.cells.data();
        m_picture->mapCellBytes = m_shown.cells.size();
        m_picture->shown = true;
        m_picture->fromGame = false;
        m_counts->mapHeader = m_shown.header.data();
        m_counts->mapCells = m_shown.cells.data();
        m_counts->mapCellBytes = m_shown.cells.size();
    }
    // Read from the radio button, so the chosen view carries over from one file to the next.
    m_picture->stripRow =
        SendMessageA(m_buildings->GetHandle(), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    m_picture->Render();
    m_counts->Render();
    InvalidateRect(m_picture->GetHandle(), nullptr, FALSE);
    InvalidateRect(m_counts->GetHandle(), nullptr, FALSE);
}

void KVWCFilePreviewPane::SetBuildingView(bool buildings)
{
    // Both buttons are set, because BM_SETCHECK, unlike a click, does not clear the other button
    // of the group.
    SendMessageA(m_image->GetHandle(), BM_SETCHECK, buildings ? BST_UNCHECKED : BST_CHECKED, 0);
    SendMessageA(m_buildings->GetHandle(), BM_SETCHECK, buildings ? BST_CHECKED : BST_UNCHECKED,
                 0);
    m_picture->stripRow = buildings ? 1 : 0;
    // With no map shown only the row is stored; Show takes it from the buttons again for the next
    // file.
    if (m_picture->shown) {
        m_picture->Render();
    }
    InvalidateRect(m_picture->GetHandle(), nullptr, FALSE);
}

// For the parent's WM_DRAWITEM handling: true means that the item was one of the pane's two
// owner-drawn controls, false leaves it to the parent.
bool KVWCFilePreviewPane::DrawItem(const DRAWITEMSTRUCT* item)
{
    if (item->CtlID == m_firstId + kPictureId) {
        m_picture->DrawItem(item);
        return true;
    }
    if (item->CtlID == m_firstId + kCountsId) {
        m_counts->DrawItem(item);
        return true;
    }
    return false;
}

// Expects the bare control id, without the notification code. Ids other than the two view buttons
// return false, so the parent can go on to handle them.
bool KVWCFilePreviewPane::OnCommand(UINT id)
{
    if (id == m_firstId + kImageId || id == m_firstId + kBuildingsId) {
        SetBuildingView(id == m_firstId + kBuildingsId);
        return true;
    }
    return false;
}
