// scenarios.csv -> scenario.dat; scenario_maps.csv -> scenariomap.dat
#include <fstream>
#include <set>

#include "data/scenario_catalogue.h"
#include "data/text_file.h"
#include "tools/masterdata/table.h"
#include "tools/masterdata/tables.h"

namespace masterdata {

namespace {

/// The start screen's board; an entry's rectangle lies on it.
constexpr int kBoardWidth = 960;
// The message about the rectangle spells out 960 x 680 as text, so it has to be changed together
// with these two constants.
constexpr int kBoardHeight = 680;

/// The content source of a map or scenario file of qvmap: "a.n7m" from "maps/a.map", "a.n7s"
/// from "maps/a.scn"; empty for any other name.
std::string SourceOf(const std::string& playFile)
{
    // The last dot counts, so "a.b.n7m" has the stem "a.b". A name that starts with its only dot
    // has no stem and is refused.
    const size_t dot = playFile.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        return std::string();
    }
    const std::string stem = playFile.substr(0, dot);
    // The extension keeps its dot and is compared exactly: ".N7M" in capitals finds no source.
    const std::string extension = playFile.substr(dot);
    if (extension == ".n7m") {
        return "maps/" + stem + ".map";
    }
    if (extension == ".n7s") {
        return "maps/" + stem + ".scn";
    }
    if (extension == ".n7c") {
        return "maps/" + stem + ".cmp";
    }
    return std::string();
}

/// @p line as the game splits it must have @p fields fields.
void CheckGameLine(const Table& table, const Row& row, std::string line, size_t fields)
{
    // The line arrives as a copy because the splitter needs a buffer it may write to. The caller
    // adds CR LF afterwards, so the length counted here leaves them out.
    if (line.size() > static_cast<size_t>(kMasterLineLength)) {
        Fail(table, row, "the line is longer than the game reads");
    }
    if (SplitLine(line).size() != fields) {
        Fail(table, row, "the game would not read " + std::to_string(fields) + " fields");
    }
}

} // namespace

// The scenarios come first because their ids, gathered in a set, decide which scenario ids the map
// entries may use.
void WriteScenarioCatalogue(Context& context)
{
    const Table scenarios = ReadTable(context.content + "scenarios.csv", 4);
    std::set<int> ids;
    std::string out;
    for (const Row& row : scenarios.rows) {
        if (row.fields[0].empty()) {
            Fail(scenarios, row, "a scenario has a name");
        }
        CheckColumns(scenarios, row, 1, "iii");
        const int id = Number(row.fields[1]);
        // Special ids may not be listed here, yet map entries may refer to them without a row in
        // scenarios.csv. For the others, insert reports a repeated id by returning false.
        if (IsSpecialScenarioId(id) || !ids.insert(id).second) {
            Fail(scenarios, row, "the scenario id is taken");
        }
        const std::string line = Join(row.fields, 0, 4);
        CheckGameLine(scenarios, row, line, 4);
        out += line + "\r\n";
    }
    WriteFile(context.output + "scenario.dat", out);

    const Table maps = ReadTable(context.content + "scenario_maps.csv", 10);
    std::set<std::pair<int, int>> entries;
    // The buffer is used again and would otherwise put the scenario lines at the head of
    // scenariomap.dat.
    out.clear();
    for (const Row& row : maps.rows) {
        if (row.fields[0].empty() || row.fields[9].empty()) {
            Fail(maps, row, "a map entry has a name and a description");
        }
        const std::string source = SourceOf(row.fields[1]);
        // The source is opened just to see that it exists; its contents are not read.
        if (source.empty() || !std::ifstream(context.content + source)) {
            Fail(maps, row, "the file is not one of the sample maps of content/maps");
        }
        CheckColumns(maps, row, 2, "iiiiiii");
        const int scenario = Number(row.fields[3]);
        if (!IsSpecialScenarioId(scenario) && ids.count(scenario) == 0) {
            Fail(maps, row, "the scenario id is not in scenarios.csv");
        }
        // The pair must be unique, not the map id: 1/0 and 2/0 can stand together, while a second
        // 1/0 is refused.
        if (!entries.insert({scenario, Number(row.fields[4])}).second) {
            Fail(maps, row, "the scenario and map ids are taken");
        }
        const int left = Number(row.fields[5]);
        const int top = Number(row.fields[6]);
        const int width = Number(row.fields[7]);
        const int height = Number(row.fields[8]);
        // The far edges may touch the border: left 900 with width 60 ends at 960 and passes, width
        // 61 does not.
        if (left < 0 || top < 0 || width <= 0 || height <= 0 || left + width > kBoardWidth ||
            top + height > kBoardHeight) {
            Fail(maps, row, "the rectangle must lie on the 960 x 680 board");
        }
        const std::string line = Join(row.fields, 0, 10);
        CheckGameLine(maps, row, line, 10);
        out += line + "\r\n";
    }
    WriteFile(context.output + "scenariomap.dat", out);
}

} // namespace masterdata
