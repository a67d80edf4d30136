// countries.csv -> cweaponlst.dat (each country's starting weapons) and
// qvChangeFieldMode/001.txt ... 008.txt (the country descriptions of the change-field mode);
// change_field_texts.csv -> qvVmap/<map>.txt (a map's conditions in the change-field mode).
#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "tools/masterdata/table.h"
#include "tools/masterdata/tables.h"

namespace masterdata {

namespace {

/// A text of the table as its file holds it: "\n" ends a line, lines end in CR LF.
std::string DescriptionText(std::string text)
{
    for (size_t at = 0; (at = text.find("\\n", at)) != std::string::npos; at += 2) {
        text.replace(at, 2, "\r\n");
    }
    return text + "\r\n";
}

} // namespace

void WriteCountries(Context& context)
{
    const Table table = ReadTable(context.content + "countries.csv", 4);
    std::string list;
    std::set<int> seen;
    for (const Row& row : table.rows) {
        const int country = Number(row.fields[0]);
        if (country < 0 || country > 7 || !seen.insert(country).second) {
            Fail(table, row, "each country 0-7 once");
        }
        std::istringstream ids(row.fields[2]);
        std::string line = std::to_string(country);
        std::string id;
        while (ids >> id) {
            if (FindWeapon(context.weapons, Number(id)) == nullptr) {
                Fail(table, row, "weapon ids of weapon.dat");
            }
            line += "," + id;
        }
        list += line + "\r\n";
        char name[16];
        std::snprintf(name, sizeof name, "0%02d.txt", country + 1);
        WriteFile(context.output + "qvChangeFieldMode/" + name, DescriptionText(row.fields[3]));
    }
    if (seen.size() != 8) {
        Fail(table, table.rows.back(), "all eight countries");
    }
    WriteFile(context.output + "cweaponlst.dat", list);
}

void WriteChangeFieldTexts(Context& context)
{
    const Table table = ReadTable(context.content + "change_field_texts.csv", 2);
    for (const Row& row : table.rows) {
        const std::string& map = row.fields[0];
        if (map.empty() || map.find_first_of("\\/.") != std::string::npos) {
            Fail(table, row, "a map file's name without its extension");
        }
        WriteFile(context.output + "qvVmap/" + map + ".txt", DescriptionText(row.fields[1]));
    }
}

} // namespace masterdata
