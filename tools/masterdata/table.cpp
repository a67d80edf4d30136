// Reading the content tables.
#include "tools/masterdata/table.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "data/text_file.h"

namespace masterdata {

namespace {

// Converts the whole text in one buffer and cuts that to the bytes used. Errors go to the Fail
// overload that converts nothing; the other one calls Utf8 and so comes back here, which could
// recurse without end on a message that cannot be converted.
std::string Convert(const std::string& text, const char* to, const char* from,
                    const std::string& where)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        Fail(where, std::string("no conversion from ") + from + " to " + to);
    }
    std::string out(text.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* put = &out[0];
    size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &put, &outLeft) == static_cast<size_t>(-1)) {
            iconv_close(cd);
            // iconv moves inLeft along with what it has converted, so the difference is the offset
            // of the character it stopped at.
            Fail(where, std::string("a character that ") + to + " cannot hold, at byte " +
                            std::to_string(text.size() - inLeft));
        }
    }
    iconv_close(cd);
    // What is left of the buffer is cut off. A single "○" has 3 bytes in UTF-8 and 2 in code page
    // 932: the buffer is 22 bytes, 20 remain, and 2 are kept.
    out.resize(out.size() - outLeft);
    return out;
}

bool IsNumber(const std::string& field, bool allowSign)
{
    size_t i = 0;
    if (allowSign && !field.empty() && field[0] == '-') {
        i = 1;
    }
    // Catches both the empty field and a lone "-", where no digit follows.
    if (i >= field.size()) {
        return false;
    }
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9') {
            return false;
        }
    }
    return true;
}

} // namespace

std::string Utf8(const std::string& cp932)
{
    return Convert(cp932, "UTF-8", "CP932", "message");
}

std::string Cp932(const std::string& utf8, const std::string& where)
{
    return Convert(utf8, "CP932", "UTF-8", where);
}

// Exits at once, so files written by earlier steps stay on disk. The message is printed as it is
// and must already be UTF-8.
void Fail(const std::string& where, const std::string& message)
{
    std::cerr << where << ": " << message << std::endl;
    std::exit(1);
}

// Takes the message in code page 932, which lets callers append field contents directly.
void Fail(const Table& table, const Row& row, const std::string& message)
{
    Fail(table.path + ":" + std::to_string(row.line), Utf8(message));
}

// The file is read as bytes and converted as a whole before it is split. That works because
// neither a line feed nor a comma occurs as the second byte of a code page 932 character. The
// header must have the same number of fields as the rows.
Table ReadTable(const std::string& path, size_t columns)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail(path, "cannot be read");
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = Convert(bytes.str(), "CP932", "UTF-8", path);

    Table table;
    table.path = path;
    size_t start = 0;
    int line = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string content = text.substr(start, end - start);
        start = end + 1;
        ++line;
        if (!content.empty() && content.back() == '\r') {
            content.pop_back();
        }
        if (content.empty()) {
            continue;
        }
        std::vector<char*> pointers;
        SplitCommaList(&content[0], pointers);
        // The pointers refer to the buffer of content, which ends with this pass of the loop, so
        // the fields are copied into strings.
        std::vector<std::string> fields(pointers.begin(), pointers.end());
        if (fields.size() != columns) {
            Fail(path + ":" + std::to_string(line), "has " + std::to_string(fields.size()) +
                                                        " fields, the table has " +
                                                        std::to_string(columns));
        }
        if (table.header.empty()) {
            table.header = fields;
        } else {
            table.rows.push_back({line, fields});
        }
    }
    if (table.header.empty()) {
        Fail(path, "has no header row");
    }
    return table;
}

// The end is exclusive: fields 1 to 3 of a, b, c, d give "b,c".
std::string Join(const std::vector<std::string>& fields, size_t first, size_t last)
{
    std::string out;
    for (size_t i = first; i < last; ++i) {
        if (i > first) {
            out += ',';
        }
        out += fields[i];
    }
    return out;
}

// An empty field counts as 0, and strtol stops at the first character that is no digit, so "12x"
// would give 12. That is why number columns go through CheckColumns first.
int32_t Number(const std::string& field)
{
    return field.empty() ? 0 : static_cast<int32_t>(std::strtol(field.c_str(), nullptr, 10));
}

// Letter i of kinds belongs to column first + i, and first plus the length of kinds may not exceed
// the columns of the row.
void CheckColumns(const Table& table, const Row& row, size_t first, const std::string& kinds)
{
    for (size_t i = 0; i < kinds.size(); ++i) {
        const size_t column = first + i;
        const std::string& field = row.fields[column];
        const std::string where =
            "column " + std::to_string(column + 1) + " (" + table.header[column] + ") ";
        switch (kinds[i]) {
        case COLUMN_FLAG:
            if (!field.empty() && field != "○") {
                Fail(table, row, where + "must be empty or ○: " + field);
            }
            break;
        case COLUMN_BYTE:
        case COLUMN_WORD:
        case COLUMN_INT: {
            if (!IsNumber(field, kinds[i] == COLUMN_INT)) {
                Fail(table, row, where + "must be a number: " + field);
            }
            // The value is parsed wider than the limits, so 2147483648 is seen as too large
            // instead of wrapping. Longer digit strings saturate and fail as well.
            const long long value = std::strtoll(field.c_str(), nullptr, 10);
            const long long limit =
                kinds[i] == COLUMN_BYTE ? 255 : (kinds[i] == COLUMN_WORD ? 65535 : 2147483647LL);
            if (value > limit) {
                Fail(table, row, where + "is too large: " + field);
            }
            break;
        }
        case COLUMN_EMPTY:
            if (!field.empty()) {
                Fail(table, row, where + "is not read and must be empty");
            }
            break;
        // Text columns pass unchecked, and so do name columns, which the caller has to look up
        // with RequireName.
        default:
            break;
        }
    }
}

// Compares bytes and returns the index of the first match. No return follows the loop because Fail
// does not come back.
int RequireName(const Table& table, const Row& row, const std::string& field,
                const char* const* names, int count, const char* what)
{
    for (int i = 0; i < count; ++i) {
        if (field == names[i]) {
            return i;
        }
    }
    Fail(table, row, std::string("unknown ") + what + ": " + field);
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    const std::filesystem::path file(path);
    // A bare file name has an empty parent path, for which there is no folder to create.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Also catches a file that could not be opened, since writing to such a stream sets its error
    // state.
    if (!out) {
        Fail(path, "cannot be written");
    }
}

} // namespace masterdata
