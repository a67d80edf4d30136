/// @file
/// The viewer's data object: fonts, the two shared pictures, the custom colours, the terrain,
/// armament and weapon tables, and the weapon book ("weaponbook.dat": which model shows which
/// weapon, and at what size). The application owns it for the life of the message loop.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "data/custom_colour.h"
#include "framework/app.h"
#include "framework/bitmap.h"
#include "framework/dc.h"
#include "windows/weapon_panels.h"

#pragma pack(push, 1)
/// One data row of "weaponbook.dat", 428 bytes.
struct KVWWBBookRecord {
    int16_t modelNumber; ///< 0: the model is "%03d.x" in qvxfile
    int16_t weaponId;    ///< 2
    float modelSize;     ///< 4: scale of the camera distance
    char text[420];      ///< 8: the fourth column, kept but not shown
};
#pragma pack(pop)
static_assert(sizeof(KVWWBBookRecord) == 428, "book record");
static_assert(offsetof(KVWWBBookRecord, text) == 8, "book text");

inline constexpr int kMaxBookRecords = 290;
/// The model sizes a book row may give; others read as 1.
inline constexpr double kMinModelSize = 1e-3;
inline constexpr double kMaxModelSize = 1e3;

/// The records of a weapon book file: header rows (first field "Xfile名") are skipped wherever
/// they stand, rows without a weapon id and model number are skipped, texts are cut to fit, and
/// reading stops at kMaxBookRecords. A model size outside kMinModelSize-kMaxModelSize (or not a
/// number) becomes 1.
std::vector<KVWWBBookRecord> ParseWeaponBook(const std::string& bytes);

/// The unit icon of @p weapon for @p camp (-1: none; 100 and up: the camp's second array) at
/// (@p x, @p y): its 32-pixel cell of the unit strips, or its own picture when its number is
/// 20000 or more, in the camp's custom colour from @p colours (20 entries) or, for no camp,
/// the strips' neutral version; filled black first unless @p transparent.
void DrawViewerUnitIcon(zkCDC& dc, int x, int y, int camp, const KVWCWeapon& weapon,
                        bool transparent, const KVWCCustomColourEntry* colours);

class KVWWBBookData : public zkCMainObject, public KVWCPanelHost {
public:
    KVWWBBookData();
    ~KVWWBBookData() override;

    /// Reads everything; a missing master or book file shows its warning and throws zkCError.
    /// Book rows whose weapon is not in the weapon table are left out, so that every record's
    /// weapon exists.
    void Load();

    int GetRecordCount() const { return static_cast<int>(m_records.size()); }
    const KVWWBBookRecord& GetRecord(int index) const { return m_records[index]; }
    /// The weapon of record @p index.
    const KVWCWeapon& GetRecordWeapon(int index) const;
    /// Domain 3 (ground): the 3D view keeps such a model upright.
    bool IsGroundWeapon(int index) const;
    const KVWCCatalogue& GetCatalogue() const { return m_catalogue; }
    HFONT GetFont(int height) const;
    const zkCBitmap& GetCategoryBitmap() const { return m_category; }
    /// The book data of the running viewer.
    static KVWWBBookData* Get();

    // The panel host.
    HFONT GetPanelFont(int height) const override { return GetFont(height); }
    const zkCBitmap* GetCategoryPicture() const override { return &m_category; }
    const zkCBitmap* GetButtonPicture() const override { return &m_buttons; }
    const KVWCTerrain* GetTerrain(int index) const override;
    const KVWCWeapon* GetWeapon(int id) const override;
    const KVWCArmament* GetArmament(int id) const override;
    void DrawUnitIcon(zkCDC& dc, int x, int y, int camp, int weaponId,
                      bool transparent) const override;
    std::string GetPicturePath(const char* fileName) const override;
    std::string GetBitmapPath(const char* fileName) const override;
    bool IsFigureShown(int ruleOption) const override;

private:
    zkCFont m_fonts[3]; ///< 16, 14 and 12 pixels
    KVWCCatalogue m_catalogue;
    zkCBitmap m_category;
    zkCBitmap m_buttons;
    KVWCCustomColourEntry m_colours[kCustomColourCount] = {};
    std::vector<KVWWBBookRecord> m_records;
};
