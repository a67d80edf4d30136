// Reading a map source.
#include "tools/scenario/map_source.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/masterdata/table.h"

namespace scenario {

namespace {

/// The base-map section and its key.
const char kBaseSection[] = "基図";
const char kBaseFile[] = "ファイル";

// Strips spaces and tabs only; Read has already taken off a trailing carriage return. Text that is
// all blanks gives an empty string.
std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "";
    }
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// There is no quoting, so a field can't hold a comma. Empty fields are kept: "a, ,b," gives "a",
// "", "b" and "", and an empty line gives one empty field.
std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t comma = line.find(',', start);
        // At the last field comma is npos; the huge count that results is cut by substr to the end
        // of the line.
        fields.push_back(Trim(line.substr(start, comma - start)));
        if (comma == std::string::npos) {
            return fields;
        }
        start = comma + 1;
    }
}

} // namespace

// Callers count on control not coming back from here: Require, for one, dereferences its pointer
// right after the check.
void FailAt(const std::string& where, const std::string& message)
{
    masterdata::Fail(where, masterdata::Utf8(message));
}

// Both bounds are inclusive. The whole text must be decimal digits after an optional sign, so
// "12a", "" and " 5" are refused.
long Number(const std::string& where, const std::string& text, long low, long high)
{
    // A sign is skipped only when something follows it, so a lone "-" reaches the digit loop and
    // fails there.
    size_t i = text.size() > 1 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    bool digits = i < text.size();
    for (; i < text.size(); ++i) {
        digits = digits && text[i] >= '0' && text[i] <= '9';
    }
    if (!digits) {
        FailAt(where, "not a number: " + text);
    }
    // strtol clamps a value too large for long to the limits of the type, so the range check still
    // refuses it for narrower bounds.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value < low || value > high) {
        FailAt(where, "out of range: " + text);
    }
    return value;
}

const std::string& SourceRow::Get(const std::string& column) const
{
    // Static because a reference is returned and must outlive the call. A missing column therefore
    // reads the same as a blank field.
    static const std::string empty;
    const auto it = fields.find(column);
    return it != fields.end() ? it->second : empty;
}

MapSource::MapSource(const std::string& path) : m_path(path)
{
    Read(path, 0);
}

// Parses one file into its own sections, reads its base maps into m_sections, and only then lays
// its own sections over them.
void MapSource::Read(const std::string& path, int depth)
{
    // The first file has depth 0, so a chain of five files is accepted. This also ends the
    // recursion when a map names itself as its base.
    if (depth > 4) {
        masterdata::Fail(path, "base maps nest too deeply");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        masterdata::Fail(path, "cannot be read");
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = masterdata::Cp932(bytes.str(), path);

    std::vector<SourceSection> own;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // The stream is binary, so CRLF line ends arrive unconverted and getline leaves the "\r"
        // behind.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::string where = path + ":" + std::to_string(number);
        const std::string trimmed = Trim(line);
        // Skipped lines still count in number, which keeps reported positions right. A "#" after
        // other text is part of that text.
        if (trimmed.empty() || trimmed[0] == '#') {
            continue;
        }
        if (trimmed.front() == '[' && trimmed.back() == ']') {
            own.push_back({trimmed.substr(1, trimmed.size() - 2), where, {}});
            continue;
        }
        if (own.empty()) {
            FailAt(where, "line outside any [section]");
        }
        // Kept untrimmed and unparsed, since whether the section is keys, a table or a grid is
        // known only to the caller who asks for it.
        own.back().lines.push_back({where, line});
    }

    // Must run before the merge below, or the base would overwrite the sections meant to replace
    // it.
    for (const SourceSection& section : own) {
        if (section.name != kBaseSection) {
            continue;
        }
        const auto values = Values(section, {kBaseFile});
        const auto it = values.find(kBaseFile);
        if (it == values.end()) {
            FailAt(section.where, "the base map section names no file");
        }
        // Relative to the folder of the naming file, not the working directory, so nested bases
        // resolve from their own place.
        const std::filesystem::path base =
            std::filesystem::path(path).parent_path() / it->second.text;
        Read(base.string(), depth + 1);
    }
    // A section replaces its namesake whole, keeping the old position; lines are never merged. A
    // bare header thus empties an inherited section, and of two namesakes in one file the later
    // wins.
    for (SourceSection& section : own) {
        if (section.name == kBaseSection) {
            continue;
        }
        auto same = std::find_if(m_sections.begin(), m_sections.end(),
                                 [&](const SourceSection& s) { return s.name == section.name; });
        if (same != m_sections.end()) {
            *same = std::move(section);
        } else {
            m_sections.push_back(std::move(section));
        }
    }
}

// The pointer refers into m_sections and is valid no longer than this MapSource.
const SourceSection* MapSource::Find(const std::string& name) const
{
    for (const SourceSection& section : m_sections) {
        if (section.name == name) {
            return &section;
        }
    }
    return nullptr;
}

const SourceSection& MapSource::Require(const std::string& name) const
{
    const SourceSection* section = Find(name);
    if (section == nullptr) {
        FailAt(m_path, "has no section [" + name + "]");
    }
    return *section;
}

std::map<std::string, SourceValue> MapSource::Values(const SourceSection& section,
                                                     const std::vector<std::string>& allowed) const
{
    std::map<std::string, SourceValue> values;
    for (const SourceLine& line : section.lines) {
        // Only the first "=" separates, so "a=b=c" gives key "a" and value "b=c".
        const size_t equals = line.text.find('=');
        if (equals == std::string::npos) {
            FailAt(line.where, "not a key=value line");
        }
        const std::string key = Trim(line.text.substr(0, equals));
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            FailAt(line.where, "unknown key: " + key);
        }
        if (values.count(key) != 0) {
            FailAt(line.where, "key given twice: " + key);
        }
        values[key] = {line.where, Trim(line.text.substr(equals + 1))};
    }
    return values;
}

// The first line names the columns, in any order. A header without rows gives an empty result, not
// an error.
std::vector<SourceRow> MapSource::Rows(const SourceSection& section,
                                       const std::vector<std::string>& allowed,
                                       const std::vector<std::string>& required) const
{
    if (section.lines.empty()) {
        FailAt(section.where, "table without a header row");
    }
    const std::vector<std::string> header = SplitFields(section.lines[0].text);
    for (const std::string& column : header) {
        if (std::find(allowed.begin(), allowed.end(), column) == allowed.end()) {
            FailAt(section.lines[0].where, "unknown column: " + column);
        }
    }
    for (const std::string& column : required) {
        if (std::find(header.begin(), header.end(), column) == header.end()) {
            FailAt(section.lines[0].where, "missing column: " + column);
        }
    }
    std::vector<SourceRow> rows;
    for (size_t i = 1; i < section.lines.size(); ++i) {
        const SourceLine& line = section.lines[i];
        const std::vector<std::string> fields = SplitFields(line.text);
        if (fields.size() != header.size()) {
            FailAt(line.where, "the row has another number of fields than the header");
        }
        SourceRow row{line.where, {}};
        for (size_t c = 0; c < header.size(); ++c) {
            row.fields[header[c]] = fields[c];
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Blanks between cells are dropped, so "A B C" and "ABC" both fit a width of 3. Each cell is one
// char.
std::vector<SourceLine> MapSource::Grid(const SourceSection& section, int width, int height) const
{
    std::vector<SourceLine> rows;
    for (const SourceLine& line : section.lines) {
        std::string row;
        for (char c : line.text) {
            if (c != ' ' && c != '\t') {
                row += c;
            }
        }
        if (static_cast<int>(row.size()) != width) {
            FailAt(line.where, "the row is not as long as the map is wide");
        }
        rows.push_back({line.where, row});
    }
    if (static_cast<int>(rows.size()) != height) {
        FailAt(section.where, "the grid does not have as many rows as the map is high");
    }
    return rows;
}

} // namespace scenario
