// Reading the content tables: UTF-8 text with a header row, one record a row, comma-separated.
// Everything is turned into code page 932 on reading, so that the game's parsers and name tables
// see the bytes the game will see.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace masterdata {

struct Row {
    int line;                        ///< 1-based line in the table file
    std::vector<std::string> fields; ///< code page 932
};

struct Table {
    std::string path;
    std::vector<std::string> header; ///< code page 932
    std::vector<Row> rows;
};

/// Reads @p path; every row must have exactly @p columns fields.
Table ReadTable(const std::string& path, size_t columns);

/// Stops the tool with "path:line: message".
[[noreturn]] void Fail(const Table& table, const Row& row, const std::string& message);
[[noreturn]] void Fail(const std::string& where, const std::string& message);

/// Code page 932 text as UTF-8, for messages.
std::string Utf8(const std::string& cp932);
/// UTF-8 text as code page 932; a character the code page lacks stops the tool at @p where.
std::string Cp932(const std::string& utf8, const std::string& where);

/// Fields joined with commas.
std::string Join(const std::vector<std::string>& fields, size_t first, size_t last);

/// What a column may hold.
enum ColumnKind : char {
    COLUMN_TEXT = 't',  ///< any text without a comma
    COLUMN_FLAG = 'f',  ///< empty or "○"
    COLUMN_BYTE = 'b',  ///< 0-255
    COLUMN_WORD = 'w',  ///< 0-65535
    COLUMN_INT = 'i',   ///< a signed 32-bit number
    COLUMN_EMPTY = 'x', ///< not read by the game: empty
    COLUMN_NAME = 'n',  ///< checked by the caller against its name table
};

/// Checks the fields of @p row from @p first on against @p kinds (one ColumnKind per column).
void CheckColumns(const Table& table, const Row& row, size_t first, const std::string& kinds);

/// An exact entry of @p names, or fails.
int RequireName(const Table& table, const Row& row, const std::string& field,
                const char* const* names, int count, const char* what);

/// The parsed number of @p field (already checked as a number column).
int32_t Number(const std::string& field);

/// Writes @p bytes to @p path, creating its folder.
void WriteFile(const std::string& path, const std::string& bytes);

} // namespace masterdata
