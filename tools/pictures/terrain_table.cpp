/// @file
/// Reading the terrain content table.
#include "tools/pictures/terrain_table.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "data/master_ids.h"
#include "tools/pictures/button_strips.h"

namespace wgpic {

namespace {

// Cuts a row at its commas. There is no quoting, so a value cannot itself hold a comma. An empty
// line gives no fields; any other line gives one more field than it has commas, which the readers
// compare with the header.
std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ',')) {
        fields.push_back(field);
    }
    // getline yields nothing after a final comma, so the empty last field is added here: "a,b,"
    // gives a and b from the loop and a third, empty field. Without it a row with a blank last
    // value would fail the field count check.
    if (!line.empty() && line.back() == ',') {
        fields.emplace_back();
    }
    return fields;
}

/// The style of a terrain kind, for records that the art table does not name.
std::string StyleOfKind(const std::string& kind)
{
    // Kinds are matched by their exact text, and one that matches no branch comes back unchanged
    // as its own style, without an error.
    if (kind == "海" || kind == "浅瀬") {
        return kind == "海" ? "海" : "浅瀬";
    }
    if (kind == "河川" || kind == "深い河") {
        return "河岸";
    }
    if (kind == "凍結河川" || kind == "雪原") {
        return kind == "雪原" ? "雪原" : "雪の河岸";
    }
    if (kind == "荒地" || kind == "道路" || kind == "トーチカ" || kind == "仮設橋") {
        return kind == "荒地" ? "荒地" : kind;
    }
    if (kind == "建物") {
        return "市街地";
    }
    if (kind == "基本地形") {
        return "平地";
    }
    return kind; // the building kinds draw their own building
}

} // namespace

int Number(const std::string& text, const std::string& where)
{
    size_t used = 0;
    int value = 0;
    try {
        // stoi stops at the first character it cannot use and puts the count it took in used:
        // "12x" gives 12 with used 2 of 3 and is refused below. Leading blanks and a sign pass,
        // trailing blanks do not.
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        // Empty text, text without digits and values too large for an int all end here, and a used
        // of 0 sends them to the same error.
        used = 0;
    }
    if (used == 0 || used != text.size()) {
        throw std::runtime_error(where + ": not a number: \"" + text + "\"");
    }
    return value;
}

Table ReadTable(const std::string& path)
{
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error(path + ": cannot be read");
    }
    Table table;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // A carriage return left by a Windows line end would stick to the last field and spoil
        // name matches and numbers there.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        std::vector<std::string> fields = Split(line);
        if (table.header.empty()) {
            table.header = fields;
            continue;
        }
        if (fields.size() != table.header.size()) {
            throw std::runtime_error(path + " row " + std::to_string(number) + ": " +
                                     std::to_string(fields.size()) + " fields, the header has " +
                                     std::to_string(table.header.size()));
        }
        // rows and lines grow together, so lines[i] belongs to rows[i].
        table.rows.push_back(std::move(fields));
        table.lines.push_back(number);
    }
    if (table.header.empty()) {
        throw std::runtime_error(path + ": no header row");
    }
    return table;
}


// Needs rows in record order, as ReadTerrainTable returns them, because the record number is used
// as the index. The rows are changed in place, so an error partway leaves the styles set up to
// then.
void ReadTerrainArt(const std::string& path, std::vector<TerrainRow>& rows)
{
    const Table table = ReadTable(path);
    const size_t record = table.Column(path, "記録");
    const size_t name = table.Column(path, "名前");
    const size_t style = table.Column(path, "画風");
    // Every record first gets the style of its kind; the rows of the table then override it. The
    // other order would wipe out the table's choices.
    for (TerrainRow& row : rows) {
        row.style = StyleOfKind(row.kind);
    }
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const auto& fields = table.rows[i];
        const std::string where = path + " row " + std::to_string(table.lines[i]);
        const int r = Number(fields[record], where + " 記録");
        if (r < 0 || r >= static_cast<int>(rows.size())) {
            throw std::runtime_error(where + ": no terrain record " + std::to_string(r));
        }
        // The name is a cross-check on the number: a row that points at another terrain's record
        // stops here instead of restyling it.
        if (rows[r].name != fields[name]) {
            throw std::runtime_error(where + ": record " + std::to_string(r) + " is " +
                                     rows[r].name + ", not " + fields[name]);
        }
        // When a record is listed twice, the later row wins.
        rows[r].style = fields[style];
    }
}

std::vector<UnitIconRow> ReadUnitIcons(const std::string& path)
{
    const Table table = ReadTable(path);
    const size_t icon = table.Column(path, "アイコン");
    const size_t plate = table.Column(path, "板");
    const size_t glyph = table.Column(path, "絵柄");
    std::vector<UnitIconRow> out;
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const auto& fields = table.rows[i];
        const std::string where = path + " row " + std::to_string(table.lines[i]);
        // Only the icon number is converted. Plate and glyph names pass through unchecked, and a
        // repeated icon gives a second entry.
        out.push_back({Number(fields[icon], where + " アイコン"), fields[plate], fields[glyph]});
    }
    return out;
}

std::vector<TerrainRow> ReadTerrainTable(const std::string& path)
{
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error(path + ": cannot be read");
    }
    std::string line;
    if (!std::getline(in, line)) {
        throw std::runtime_error(path + ": no header row");
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    const std::vector<std::string> header = Split(line);
    auto column = [&](const std::string& name) {
        for (size_t i = 0; i < header.size(); ++i) {
            if (header[i] == name) {
                return i;
            }
        }
        throw std::runtime_error(path + ": no column " + name);
    };
    const size_t record = column("記録");
    const size_t name = column("名前");
    const size_t kind = column("種別");
    const size_t picture = column("絵番号");
    const size_t thumbnail = column("縮小図列");

    std::vector<TerrainRow> rows;
    for (int number = 2; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        const std::vector<std::string> fields = Split(line);
        const std::string where = path + " row " + std::to_string(number);
        if (fields.size() != header.size()) {
            throw std::runtime_error(where + ": " + std::to_string(fields.size()) +
                                     " fields, the header has " + std::to_string(header.size()));
        }
        // style stays empty here; ReadTerrainArt fills it.
        TerrainRow row;
        row.record = Number(fields[record], where + " 記録");
        row.name = fields[name];
        row.kind = fields[kind];
        row.pictureIndex = Number(fields[picture], where + " 絵番号");
        row.thumbnailColumn = Number(fields[thumbnail], where + " 縮小図列");
        // Records must run 0, 1, 2 and so on, so that rows[r] is record r. A gap, a repeat or a
        // swap stops at the first row that breaks the run.
        if (row.record != static_cast<int>(rows.size())) {
            throw std::runtime_error(where + ": record " + std::to_string(row.record) +
                                     " out of order");
        }
        // Code draws by these columns: the table must say what the shared rule says.
        if (row.pictureIndex != TerrainPictureIndex(row.record)) {
            throw std::runtime_error(where + ": 絵番号 " + std::to_string(row.pictureIndex) +
                                     " but the shared rule gives " +
                                     std::to_string(TerrainPictureIndex(row.record)));
        }
        if (row.thumbnailColumn != TerrainThumbnailColumn(row.record)) {
            throw std::runtime_error(where + ": 縮小図列 disagrees with the shared rule");
        }
        rows.push_back(row);
    }
    // A table cut short passes the order check on every row, so the total is tested as well.
    if (rows.size() != TERRAIN_RECORD_COUNT) {
        throw std::runtime_error(path + ": " + std::to_string(rows.size()) + " records, not " +
                                 std::to_string(TERRAIN_RECORD_COUNT));
    }
    return rows;
}

std::vector<ButtonLabel> ReadButtonLabels(const std::string& path)
{
    const Table table = ReadTable(path);
    const size_t family = table.Column(path, "部品");
    const size_t index = table.Column(path, "番号");
    const size_t text = table.Column(path, "文字");
    std::vector<ButtonLabel> out;
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const auto& fields = table.rows[i];
        // Rows keep the file's order, and only the number is checked; family and text are taken as
        // they stand.
        out.push_back({fields[family], Number(fields[index], path + " row " + std::to_string(table.lines[i])),
                       fields[text]});
    }
    return out;
}

} // namespace wgpic
