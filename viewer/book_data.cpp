/// @file
/// The viewer's data object and the weapon book file.
#include "viewer/book_data.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "data/recolour_filter.h"
#include "data/text_file.h"
#include "framework/error.h"
#include "framework/file.h"
#include "framework/message_box.h"
#include "viewer/view_paths.h"

// Loads what the viewer works from and answers lookups on it for the book window and the weapon
// panels. Load comes first: it sets up fonts, colours and shared pictures, fills the catalogue,
// then reads the book rows, which it can check only against a filled catalogue. ParseWeaponBook
// turns bytes into records without knowing which weapons exist. The record accessors index the
// kept rows without a range check, so callers pass 0 to GetRecordCount() - 1. Unit icons are drawn
// by a free function that gets its weapon and colours as parameters; the member version supplies
// both.
std::vector<KVWWBBookRecord> ParseWeaponBook(const std::string& bytes)
{
    std::vector<KVWWBBookRecord> records;
    KVWCTextFile file;
    file.Assign(bytes);
    char line[1024];
    std::vector<char*> fields;
    // The limit counts stored records, so skipped rows do not use it up. It applies before Load
    // drops rows with unknown weapons, so Load can end with fewer than the limit although more
    // rows follow in the file.
    while (file.HasMore() && records.size() < static_cast<size_t>(kMaxBookRecords)) {
        file.ReadLine(line, sizeof line);
        fields.clear();
        SplitCommaList(line, fields);
        if (std::strcmp(fields[0], "Xfile名") == 0 || fields.size() < 3 || fields[0][0] == '\0') {
            continue;
        }
        // Zeroing the record leaves the text empty for a row with just three columns.
        KVWWBBookRecord record = {};
        // atoi gives 0 for text that does not start with a number, so such a row is kept as model
        // 0.
        record.modelNumber = static_cast<int16_t>(std::atoi(fields[0]));
        record.weaponId = static_cast<int16_t>(std::atoi(fields[1]));
        // The camera distance is divided by the size: one that is not a number, not positive,
        // or beyond what leaves that distance finite and the model in sight becomes 1.
        const double size = std::atof(fields[2]);
        // "2.5" is kept. "abc" reads as 0 and "5000" is above the limit, so both become 1. A NaN
        // fails both comparisons and also ends as 1.
        record.modelSize = size >= kMinModelSize && size <= kMaxModelSize
                               ? static_cast<float>(size)
                               : 1.0f;
        if (fields.size() > 3) {
            CopyTextField(record.text, sizeof record.text, fields[3]);
        }
        records.push_back(record);
    }
    return records;
}

KVWWBBookData::KVWWBBookData() = default;
KVWWBBookData::~KVWWBBookData() = default;

KVWWBBookData* KVWWBBookData::Get()
{
    // The cast gives null when the main object is of another type. The book window uses the result
    // unchecked, so this object must be the application's main object before that window is made.
    return dynamic_cast<KVWWBBookData*>(g_app.GetMainObject());
}

void KVWWBBookData::Load()
{
    m_fonts[0].Create(16, FW_NORMAL, "ＭＳ ゴシック");
    m_fonts[1].Create(14, FW_NORMAL, "ＭＳ ゴシック");
    m_fonts[2].Create(12, FW_NORMAL, "ＭＳ ゴシック");
    // The defaults go in before the file is tried, so an absent or short file needs no further
    // handling.
    for (int i = 0; i < kCustomColourCount; ++i) {
        m_colours[i] = {kDefaultCustomHues[i], 0, 0};
    }
    try {
        const std::string path = ViewerDataPath("cstmcl.dat", VIEWER_PATH_DATA);
        if (FileExists(path.c_str())) {
            zkCFile file(path.c_str(), FILE_MODE_READ);
            // A file shorter than the whole table is ignored; of a longer one just the first part
            // is read.
            if (file.GetSize() >= sizeof m_colours) {
                file.ReadExact(m_colours, sizeof m_colours);
            }
        }
    } catch (zkCError* e) {
        delete e; // the built-in colours stay
    }
    for (auto [bitmap, name] : {std::pair<zkCBitmap*, const char*>{&m_category, "category.bmp"},
                                {&m_buttons, "info_btn.bmp"}}) {
        // The try stands inside the loop so that a failure with the first picture does not stop
        // the second from loading.
        try {
            bitmap->LoadFile(ViewerDataPath(name, VIEWER_PATH_BMP).c_str(), 0);
        } catch (zkCError* e) {
            delete e; // a missing picture leaves its holder empty
        }
    }
    // "warm.dat" from the data root, "land.dat" and "weapon.dat" from the program folder.
    std::string program;
    zkCApp::GetModuleFolder(program);
    const std::string armaments = ViewerDataPath("warm.dat", VIEWER_PATH_DATA);
    m_catalogue.SetDataFolder(program);
    m_catalogue.SetViewerForms(true);
    // Cutting the 8 characters of "warm.dat" off the path leaves its folder with the separator.
    // This relies on ViewerDataPath ending its result with the name it was given.
    m_catalogue.SetBaseFolder(armaments.substr(0, armaments.size() - std::strlen("warm.dat")));
    m_catalogue.LoadTerrainData();
    m_catalogue.LoadArmamentData(0);
    m_catalogue.LoadWeaponData(0);

    const std::string bookPath = ViewerDataPath("weaponbook.dat", VIEWER_PATH_DATA);
    if (!FileExists(bookPath.c_str())) {
        zkMessageBox(nullptr, "兵器図鑑データ weaponbook.dat が見つかりません。", "警告",
                     MB_ICONERROR);
        throw new zkCError(0);
    }
    std::string bytes;
    {
        zkCFile file(bookPath.c_str(), FILE_MODE_READ);
        bytes.resize(file.GetSize());
        // An empty file skips the read, yields no records and ends at the second warning below.
        if (!bytes.empty()) {
            file.ReadExact(&bytes[0], static_cast<uint32_t>(bytes.size()));
        }
    }
    m_records.clear();
    for (const KVWWBBookRecord& record : ParseWeaponBook(bytes)) {
        // GetRecordWeapon dereferences the lookup without a check, so a row with an unknown weapon
        // must not get in. The catalogue has to be loaded by now, or every row would be dropped.
        if (m_catalogue.GetWeapon(record.weaponId) != nullptr) {
            m_records.push_back(record);
        }
    }
    // The book window always shows a record.
    if (m_records.empty()) {
        zkMessageBox(nullptr, "兵器図鑑データ weaponbook.dat に兵器がありません。", "警告",
                     MB_ICONERROR);
        throw new zkCError(0);
    }
}

const KVWCWeapon& KVWWBBookData::GetRecordWeapon(int index) const
{
    return *m_catalogue.GetWeapon(m_records[index].weaponId);
}

bool KVWWBBookData::IsGroundWeapon(int index) const
{
    return GetRecordWeapon(index).GetDomain() == 3;
}

HFONT KVWWBBookData::GetFont(int height) const
{
    // Heights are rounded down to a font that exists: 15 gives the 14-pixel font, and anything
    // below 14 the 12-pixel one.
    return m_fonts[height >= 16 ? 0 : (height >= 14 ? 1 : 2)].GetHandle();
}

const KVWCTerrain* KVWWBBookData::GetTerrain(int index) const
{
    return m_catalogue.GetTerrain(index);
}

const KVWCWeapon* KVWWBBookData::GetWeapon(int id) const
{
    return m_catalogue.GetWeapon(id);
}

const KVWCArmament* KVWWBBookData::GetArmament(int id) const
{
    return m_catalogue.GetArmament(id);
}

void KVWWBBookData::DrawUnitIcon(zkCDC& dc, int x, int y, int camp, int weaponId,
                                 bool transparent) const
{
    if (const KVWCWeapon* weapon = GetWeapon(weaponId)) {
        DrawViewerUnitIcon(dc, x, y, camp, *weapon, transparent, m_colours);
    }
}

void DrawViewerUnitIcon(zkCDC& dc, int x, int y, int camp, const KVWCWeapon& weapon,
                        bool transparent, const KVWCCustomColourEntry* colours)
{
    // Both arrays of a camp share its colour: 103 becomes 3 and then uses entry 7.
    if (camp >= 100) {
        camp -= 100;
    }
    // Camp c wears custom colour c + 4; anything without an entry is drawn as no camp.
    const KVWCCustomColourEntry* colour =
        camp >= 0 && camp + 4 < kCustomColourCount ? &colours[camp + 4] : nullptr;
    // Returns a bitmap that is still empty; the caller loads the picture into it through the base
    // class pointer.
    auto recoloured = [&]() -> std::unique_ptr<zkCBitmap> {
        if (colour == nullptr) {
            return std::make_unique<KVWCRecolourFilter>(0, 0, 0, RECOLOUR_WHITEN);
        }
        return std::make_unique<KVWCRecolourFilter>(colour->hue, colour->value2, colour->value3,
                                                    RECOLOUR_HUE_FREE);
    };
    const int n = weapon.unitPicture;
    try {
        if (n < 20000) {
            // Cell 0 would start left of the strip.
            if (n % 100 == 0) {
                return;
            }
            char name[32];
            std::snprintf(name, sizeof name, "unit%02d_1.bmp", n / 100);
            const std::unique_ptr<zkCBitmap> strip = recoloured();
            strip->LoadFile(ViewerDataPath(name, VIEWER_PATH_MUNIT).c_str(), 0);
            if (!transparent) {
                dc.FillRectangle(x, y, x + 31, y + 31, RGB(0, 0, 0));
            }
            // The strip number and the cell share one value: 1205 is cell 5 of "unit12_1.bmp",
            // with left = 5 * 32 - 32 = 128 and right = 160. Cells count from 1.
            const int left = (n % 100) * 32 - 32;
            dc.DrawBitmapTransparent(x, y, *strip, RECT{left, 0, left + 32, 32}, kKeyMagenta);
            return;
        }
        // The weapon's own picture: its first name, else its alternative, else none.
        std::string path;
        weapon.GetUnitPictureName(path, 32, false);
        if (!FileExists(path.c_str())) {
            weapon.GetUnitPictureName(path, 32, true);
            if (!FileExists(path.c_str())) {
                return;
            }
        }
        // Without a camp colour the weapon's own picture stays as it is, whereas a strip is
        // whitened.
        std::unique_ptr<zkCBitmap> picture =
            colour == nullptr ? std::make_unique<zkCBitmap>() : recoloured();
        picture->LoadFile(path.c_str(), 0);
        int width = 0, height = 0;
        picture->GetSize(width, height);
        const RECT whole = {0, 0, width, height};
        if (colour != nullptr && !transparent) {
            dc.FillRectangle(x, y, x + 31, y + 31, RGB(0, 0, 0));
        }
        // An opaque picture without a camp colour is copied whole, key colour included. With a
        // camp colour the key pixels are left out, so the black fill shows there.
        if (colour == nullptr && !transparent) {
            dc.DrawBitmap(x, y, *picture, whole);
        } else {
            dc.DrawBitmapTransparent(x, y, *picture, whole, kKeyMagenta);
        }
    } catch (zkCError* e) {
        delete e; // no picture: no icon
    }
}

std::string KVWWBBookData::GetPicturePath(const char* fileName) const
{
    return ViewerDataPath(fileName, VIEWER_PATH_UNIT);
}

std::string KVWWBBookData::GetBitmapPath(const char* fileName) const
{
    return ViewerDataPath(fileName, VIEWER_PATH_BMP);
}

bool KVWWBBookData::IsFigureShown(int) const
{
    return true; // no game: every figure
}
