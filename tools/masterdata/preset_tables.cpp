// product_types.csv -> producttype.dat, sproducttype.dat; rule_presets.csv -> qvrule/*.rul;
// ratio_presets.csv -> qvproduct/*.dat; anthems.csv -> anthem.lst; custom_colours.csv ->
// cstmcl.dat
#include <cstdio>
#include <cstring>

#include "data/custom_colour.h"
#include "data/master_ids.h"
#include "data/product_type.h"
#include "data/ratio_preset.h"
#include "data/rule_block.h"
#include "tools/masterdata/table.h"
#include "tools/masterdata/tables.h"

namespace masterdata {

namespace {

// The result is a 4-byte record size followed by the raw memory of each record. The layout of
// KVWCProductType and the byte order of the machine are therefore the file format, and a changed
// member changes the file. An empty vector still gives the 4 size bytes.
std::string SetFile(const std::vector<KVWCProductType>& records)
{
    const uint32_t stored = sizeof(KVWCProductType);
    std::string out(reinterpret_cast<const char*>(&stored), sizeof stored);
    for (const KVWCProductType& record : records) {
        out.append(reinterpret_cast<const char*>(&record), sizeof record);
    }
    return out;
}

// The callers pass column 1 + i to Take as key i, so a renamed or swapped column would put values
// under the wrong key; this stops the tool instead. The table must have been read with 1 + count
// columns, or the index would leave the header.
void CheckHeader(const Table& table, const char* first, const char* const* keys, int count)
{
    if (table.header[0] != first) {
        Fail(table.path, "the first column is " + Utf8(first));
    }
    for (int i = 0; i < count; ++i) {
        if (table.header[1 + i] != keys[i]) {
            // Columns count from 1 and the file name takes the first, so key 0 is reported as
            // column 2. The key goes through Utf8 because this overload of Fail prints its text
            // unconverted.
            Fail(table.path,
                 "column " + std::to_string(i + 2) + " must be the key " + Utf8(keys[i]));
        }
    }
}

} // namespace

// Each row fills the record at the index given by its number, in the set of its mode, in whatever
// order the rows come. Numbers left out stay as blank records: rows 0 and 3 alone give a set of
// four, with 1 and 2 blank.
void WriteProductTypes(Context& context)
{
    const Table table = ReadTable(context.content + "product_types.csv", 4);
    std::vector<KVWCProductType> sets[2];
    for (const Row& row : table.rows) {
        CheckColumns(table, row, 0, "b");
        // Fields are code page 932, so the literal must compile to those same bytes for the
        // comparison to match.
        const bool simple = row.fields[1] == "簡易";
        if (!simple && row.fields[1] != "通常") {
            Fail(table, row, "the mode is 通常 or 簡易");
        }
        const int number = Number(row.fields[0]);
        if (number >= kSystemProductTypeCount) {
            Fail(table, row, "system production types are numbered 0-149");
        }
        std::vector<KVWCProductType>& set = sets[simple ? 1 : 0];
        // An existing slot with an empty name is a gap left by a higher number and may still be
        // filled.
        if (number < static_cast<int>(set.size()) && set[number].name[0] != '\0') {
            Fail(table, row, "the number is taken");
        }
        if (number >= static_cast<int>(set.size())) {
            set.resize(number + 1, KVWCProductType());
        }
        KVWCProductType& record = set[number];
        // The name may not be empty, as its first byte marks the record as used, and it must be
        // shorter than the array because the copy below adds no terminator.
        if (row.fields[2].empty() || row.fields[2].size() >= sizeof record.name) {
            Fail(table, row, "a name of 1-31 bytes");
        }
        std::memcpy(record.name, row.fields[2].data(), row.fields[2].size());
        const std::vector<KVWCWeapon>& weapons = simple ? context.simpleWeapons : context.weapons;
        size_t start = 0;
        const std::string& list = row.fields[3];
        // Tokens end at a space or at the end of the list. Two spaces in a row, as in "1-3  7",
        // give an empty token between "1-3" and "7", which is skipped.
        while (start < list.size()) {
            size_t end = list.find(' ', start);
            if (end == std::string::npos) {
                end = list.size();
            }
            const std::string token = list.substr(start, end - start);
            start = end + 1;
            if (token.empty()) {
                continue;
            }
            const size_t dash = token.find('-');
            // Without a dash the position is npos and substr takes the whole token, so "12" runs
            // from 12 to 12 and "12-15" from 12 to 15.
            const int first = Number(token.substr(0, dash));
            const int last = dash == std::string::npos ? first : Number(token.substr(dash + 1));
            for (int id = first; id <= last; ++id) {
                const KVWCWeapon* weapon = FindWeapon(weapons, id);
                if (weapon == nullptr) {
                    if (dash == std::string::npos) {
                        Fail(table, row, "weapon " + std::to_string(id) + " is not in its file");
                    }
                    continue; // ranges may span unused ids
                }
                // Unlike an unused id, a weapon that is listed but not present stops the tool even
                // inside a range.
                if (weapon->present == 0) {
                    Fail(table, row, "weapon " + std::to_string(id) + " is not present");
                }
                record.SetWeapon(id, true);
            }
        }
    }
    // Both files wait until the last row has passed, so a bad row leaves them as they were.
    WriteFile(context.output + "producttype.dat", SetFile(sets[0]));
    WriteFile(context.output + "sproducttype.dat", SetFile(sets[1]));
}

// Each row becomes a file of its own as soon as it has passed, so a bad row stops the tool after
// the files of the rows above it are written.
void WriteRulePresets(Context& context)
{
    const Table table = ReadTable(context.content + "rule_presets.csv", 1 + kRuleKeyCount);
    CheckHeader(table, "ファイル", kRuleKeys, kRuleKeyCount);
    for (const Row& row : table.rows) {
        const std::string& file = row.fields[0];
        bool known = file == "simple.rul";
        for (int i = 0; i < kRulePresetCount; ++i) {
            known = known || file == "class" + std::to_string(i) + ".rul";
        }
        if (!known) {
            Fail(table, row, "a preset file is class0.rul to class22.rul or simple.rul");
        }
        // Column 4 is key 3; keys 0 to 2 go to Take without a check here. 4 + RULE_OPTION_COUNT
        // may not exceed 1 + kRuleKeyCount, or the check would run past the row.
        CheckColumns(table, row, 4, std::string(RULE_OPTION_COUNT, COLUMN_BYTE));
        KVWCRulePreset preset;
        for (int key = 0; key < kRuleKeyCount; ++key) {
            preset.Take(key, row.fields[1 + key].c_str());
        }
        WriteFile(context.output + "qvrule/" + file, preset.Format());
    }
}

void WriteRatioPresets(Context& context)
{
    const Table table = ReadTable(context.content + "ratio_presets.csv", 1 + kRatioKeyCount);
    CheckHeader(table, "ファイル", kRatioKeys, kRatioKeyCount);
    for (const Row& row : table.rows) {
        bool known = false;
        for (int n = 0; n < kDefaultRatioPresetCount; ++n) {
            known = known || row.fields[0] == RatioPresetFileName(n);
        }
        for (int n = 0; n < kUserRatioPresetCount; ++n) {
            known = known || row.fields[0] == RatioPresetFileName(kFirstUserRatioNumber + n);
        }
        if (!known) {
            Fail(table, row,
                 "a preset file is prodef00.dat-prodef03.dat or prousr00.dat-prousr19.dat");
        }
        CheckColumns(table, row, 4, "bbb");
        KVWCRatioPreset preset;
        for (int key = 0; key < kRatioKeyCount; ++key) {
            preset.Take(key, row.fields[1 + key].c_str());
        }
        // The sum uses the parsed members, so it has to follow the Take loop. Shares of 40, 35 and
        // 25 pass; 40, 40 and 25 make 105 and stop the tool.
        if (preset.air + preset.land + preset.sea != 100) {
            Fail(table, row, "the shares add up to 100");
        }
        WriteFile(context.output + "qvproduct/" + row.fields[0], preset.Format());
    }
}

void WriteAnthems(Context& context)
{
    const Table table = ReadTable(context.content + "anthems.csv", 2);
    std::string out;
    for (const Row& row : table.rows) {
        if (row.fields[0].empty() || row.fields[1].empty()) {
            Fail(table, row, "a camp key and a wave file");
        }
        out += row.fields[0] + "," + row.fields[1] + "\r\n";
    }
    WriteFile(context.output + "anthem.lst", out);
}

void WriteCustomColours(Context& context)
{
    const Table table = ReadTable(context.content + "custom_colours.csv", 5);
    if (table.rows.size() != kCustomColourCount) {
        Fail(table.path, "must hold " + std::to_string(kCustomColourCount) + " entries");
    }
    std::string out;
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const Row& row = table.rows[i];
        // The entry number is not written, so an entry is known by its position alone. The
        // comparison is one of text: "07" does not pass for 7.
        if (row.fields[0] != std::to_string(i)) {
            Fail(table, row, "the entry number must be " + std::to_string(i));
        }
        // This must come before the casts below, which would turn 70000 into 4464 without a word.
        // Field 1 is neither checked nor written.
        CheckColumns(table, row, 2, "www");
        const KVWCCustomColourEntry entry = {static_cast<uint16_t>(Number(row.fields[2])),
                                             static_cast<uint16_t>(Number(row.fields[3])),
                                             static_cast<uint16_t>(Number(row.fields[4]))};
        if (entry.hue > 360) {
            Fail(table, row, "a hue is 0-360");
        }
        out.append(reinterpret_cast<const char*>(&entry), sizeof entry);
    }
    WriteFile(context.output + "cstmcl.dat", out);
}

} // namespace masterdata
