// countries.csv -> cweaponlst.dat (each country's starting weapons) and
// qvChangeFieldMode/001.txt ... 008.txt (the country descriptions of the change-field mode).
#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "tools/masterdata/table.h"
#include "tools/masterdata/tables.h"

namespace masterdata {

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
        // "\n" in the table ends a line of the description.
        std::string text = row.fields[3];
        for (size_t at = 0; (at = text.find("\\n", at)) != std::string::npos; at += 2) {
            text.replace(at, 2, "\r\n");
        }
        char name[16];
        std::snprintf(name, sizeof name, "0%02d.txt", country + 1);
        WriteFile(context.output + "qvChangeFieldMode/" + name, text + "\r\n");
    }
    if (seen.size() != 8) {
        Fail(table, table.rows.back(), "all eight countries");
    }
    WriteFile(context.output + "cweaponlst.dat", list);
}

} // namespace masterdata
