// Small master files for the data tests.
#include "tests/data/master_fixture.h"

#include <windows.h>

#include <vector>

#include "data/data_path.h"

namespace wgtest {

std::string Line(int columns, std::initializer_list<std::pair<int, std::string>> values)
{
    std::vector<std::string> fields(static_cast<size_t>(columns));
    for (const auto& value : values) {
        // at() throws for a column outside the line, so a mistyped column fails the test at once.
        // If a column is given twice, the later text wins.
        fields.at(static_cast<size_t>(value.first)) = value.second;
    }
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        // Empty fields keep their commas: 3 columns with "x" in column 1 give ",x,".
        line += (i > 0 ? "," : "") + fields[i];
    }
    return line;
}

std::string Lines(std::initializer_list<std::string> lines)
{
    std::string out;
    for (const std::string& line : lines) {
        out += line + "\r\n";
    }
    return out;
}

DataFolder::DataFolder()
{
    for (int kind = DATA_PATH_BMP; kind <= DATA_PATH_TMAP; ++kind) {
        std::string folder = DataPathIn(Path(), "", kind);
        // qvmap\Tutorial needs qvmap first.
        CreateDirectoryA(DataPathIn(Path(), "", DATA_PATH_MAP).c_str(), nullptr);
        // The results are ignored because the map folder is requested again on every round, and
        // creating an existing folder merely fails.
        CreateDirectoryA(folder.c_str(), nullptr);
    }
}

void DataFolder::Write(const char* name, const std::string& bytes, int kind) const
{
    WriteFileBytes(File(name, kind), bytes);
}

std::string DataFolder::File(const char* name, int kind) const
{
    return DataPathIn(Path(), name, kind);
}

} // namespace wgtest
