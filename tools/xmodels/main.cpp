// The model generator: writes an X file for every weapon of the weapon table into qvxfile
// ("%03d.x", numbered in table order from 1), the textures they name, and "weaponbook.dat"
// that lists them for the viewer.
//
//     xmodels <content folder> <program folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "data/master_names.h"
#include "tools/masterdata/table.h"
#include "tools/xmodels/models.h"
#include "tools/xmodels/textures.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kWeaponTableColumns = 139;
constexpr size_t kIdColumn = 1, kNameColumn = 2, kMoveColumn = 5, kKindColumn = 6;

int KindOf(const masterdata::Table& table, const masterdata::Row& row)
{
    for (int k = 0; k < 57; ++k) {
        if (row.fields[kKindColumn] == WeaponKindName(k)) {
            return k;
        }
    }
    masterdata::Fail(table, row, "unknown weapon kind");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: xmodels <content folder> <program folder>\n");
        return 2;
    }
    try {
        const std::string content = std::string(argv[1]) + "/";
        const fs::path out = argv[2];
        const fs::path models = out / "qvxfile";
        fs::create_directories(models);
        for (const auto& [name, image] : xmodels::DrawTextures()) {
            masterdata::WriteFile((models / name).string(), wgpic::Encode(image));
        }
        const masterdata::Table table =
            masterdata::ReadTable(content + "weapons.csv", kWeaponTableColumns);
        // Literals are code page 932 here, like the table's fields.
        const std::string hover = "ホバー";
        std::string book = "Xfile名,兵器ID,サイズ,解説\r\n";
        int number = 0;
        for (const masterdata::Row& row : table.rows) {
            const int id = masterdata::Number(row.fields[kIdColumn]);
            const int kind = KindOf(table, row);
            const bool air = row.fields[kMoveColumn].find(hover) != std::string::npos;
            xmodels::ModelChoice choice = xmodels::BuildModel(kind, id, air);
            ++number;
            char file[32];
            std::snprintf(file, sizeof file, "%03d.x", number);
            masterdata::WriteFile((models / file).string(),
                                  choice.model.Write(masterdata::Utf8(row.fields[kNameColumn])));
            char line[64];
            std::snprintf(line, sizeof line, "%d,%d,%.2f,", number, id, choice.size);
            book += line + row.fields[kNameColumn] + "\r\n";
        }
        masterdata::WriteFile((out / "weaponbook.dat").string(), book);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "xmodels: %s\n", e.what());
        return 1;
    }
    return 0;
}
