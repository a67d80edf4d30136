// Reading a map source: a UTF-8 text of [sections], turned into code page 932 on reading so that
// names compare with the game's own tables. Three kinds of section: key=value lines, tables (a
// header row, then comma-separated rows) and grids (one text row per map row; blanks are only
// layout and are dropped). Lines beginning with '#' are comments; empty lines are skipped.
//
// A source may name a base map in its [基図] section (ファイル=name, beside the source): it
// starts from the base's sections, and every section of its own replaces the base's section of
// the same name.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace scenario {

struct SourceLine {
    std::string where; ///< "path:line" for messages
    std::string text;  ///< code page 932
};

struct SourceSection {
    std::string name; ///< code page 932
    std::string where;
    std::vector<SourceLine> lines;
};

/// One value of a key=value section.
struct SourceValue {
    std::string where;
    std::string text;
};

/// One row of a table section, by column name.
struct SourceRow {
    std::string where;
    std::map<std::string, std::string> fields;

    /// The field of column @p column, "" when the table lacks it.
    const std::string& Get(const std::string& column) const;
};

class MapSource {
public:
    /// Reads @p path and its base maps.
    explicit MapSource(const std::string& path);

    const std::string& Path() const { return m_path; }
    /// The section named @p name, null when there is none.
    const SourceSection* Find(const std::string& name) const;
    /// The section, or stops the tool.
    const SourceSection& Require(const std::string& name) const;

    /// The key=value lines of a section; keys outside @p allowed stop the tool.
    std::map<std::string, SourceValue> Values(const SourceSection& section,
                                              const std::vector<std::string>& allowed) const;
    /// The rows of a table section; columns outside @p allowed stop the tool, and so do those in
    /// @p required that the header lacks.
    std::vector<SourceRow> Rows(const SourceSection& section,
                                const std::vector<std::string>& allowed,
                                const std::vector<std::string>& required) const;
    /// The rows of a grid section without their blanks; every row must be @p width long and
    /// there must be @p height of them.
    std::vector<SourceLine> Grid(const SourceSection& section, int width, int height) const;

private:
    void Read(const std::string& path, int depth);

    std::string m_path;
    std::vector<SourceSection> m_sections;
};

/// Stops the tool with "where: message"; @p message is code page 932.
[[noreturn]] void FailAt(const std::string& where, const std::string& message);

/// A number field (optional sign, digits); anything else stops the tool.
long Number(const std::string& where, const std::string& text, long low, long high);

} // namespace scenario
