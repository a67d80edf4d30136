/// @file
/// Master text files: the whole-file buffer and its line reader, the comma splitter, and the
/// small text routines the loaders share. Texts are code page 932: a lead byte always travels with
/// the byte after it, so a trail byte never counts as a separator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Longest line of a master text file; loaders read into a buffer one byte larger.
inline constexpr int kMasterLineLength = 1023;

/// Whether @p byte starts a double-byte character of code page 932.
inline bool IsLeadByte(uint8_t byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

/// A whole file in memory, read line by line.
class KVWCTextFile {
public:
    KVWCTextFile() = default;
    KVWCTextFile(const KVWCTextFile&) = delete;
    KVWCTextFile& operator=(const KVWCTextFile&) = delete;

    /// Reads the whole file; the file class's errors pass to the caller.
    void Load(const char* path);
    /// Takes @p bytes as the file's contents.
    void Assign(std::string bytes);
    /// Copies the next line (without its end) into @p buffer and terminates it; returns the bytes
    /// copied plus one. A line longer than the buffer is cut, and the rest of it is skipped.
    int32_t ReadLine(char* buffer, int32_t capacity);
    /// Whether lines remain.
    bool HasMore() const { return m_position < GetSize(); }

    int32_t GetSize() const { return static_cast<int32_t>(m_data.size()); }
    int32_t GetPosition() const { return m_position; }

private:
    std::string m_data;     ///< the file's bytes, no terminator added
    int32_t m_position = 0; ///< read position
};

/// Splits @p line in place at its commas; appends a pointer to every field and returns how many.
int SplitCommaList(char* line, std::vector<char*>& fields);
/// @p text without its trailing blanks (ASCII spaces and full-width spaces).
void TrimTrailingSpaces(std::string& out, const char* text);
/// Index of the last backslash that is not the second byte of a double-byte character; -1 if none.
int FindLastBackslash(const char* text);
/// The part of @p path behind its last backslash; empty when there is none.
void FileNameOfPath(std::string& out, const char* path);
/// Lowers the single-byte capitals A-Z in place.
void ToLowerAscii(char* text);
/// Whether @p name is longer than 4 bytes and ends in ".mid", in any case.
bool IsMidiFileName(const char* name);

/// Whether a flag field says true: exactly "○".
bool IsFlagField(const char* field);
/// A number field: leading blanks, a sign, digits; empty gives 0. A number beyond 32 bits gives
/// the nearer end of the range, never a wrapped value.
int32_t NumberField(const char* field);
/// The same into @p value; false when the number does not fit 32 bits.
bool ReadNumberField(const char* field, int32_t& value);
/// The index of @p field in @p names (exact match, first equal entry), or 0 when none matches.
int NameIndex(const char* field, const char* const* names, int count);
/// Field @p index of a split line, or an empty field when the line has fewer: a short line reads
/// as if its missing fields were empty, and nothing beyond it is read.
inline const char* FieldAt(const std::vector<char*>& fields, int index)
{
    return index >= 0 && index < static_cast<int>(fields.size()) ? fields[index] : "";
}
/// Number field @p index of a split line, stored into a byte or a 16-bit field by truncation.
inline uint8_t ByteFieldAt(const std::vector<char*>& fields, int index)
{
    return static_cast<uint8_t>(NumberField(FieldAt(fields, index)));
}
inline uint16_t WordFieldAt(const std::vector<char*>& fields, int index)
{
    return static_cast<uint16_t>(NumberField(FieldAt(fields, index)));
}
/// Copies @p field into a fixed-width text of @p width bytes, cut to width - 1 and terminated.
void CopyTextField(char* destination, int width, const char* field);

/// Shows the warning for a missing master file ("<what> <file> が見つかりません", caption "警告")
/// and throws the zkCError that ends the start.
[[noreturn]] void ThrowMissingMasterFile(const char* what, const char* fileName);

/// Reads the master text file @p path and calls @p record with the fields of every line whose
/// first field is not empty, in file order. The file class's errors pass to the caller.
template <typename Record> void ForEachMasterLine(const char* path, Record record);
/// The same over a file already in memory.
template <typename Record> void ForEachMasterLineIn(KVWCTextFile& file, Record record);

/// Reads the key=value file @p path and calls @p take (key index, value) for every line that
/// begins with one of @p keys followed by "="; the first such key in table order takes the line.
template <typename Take>
void ForEachKeyLine(const char* path, const char* const* keys, int keyCount, Take take);

// ---------------------------------------------------------------------------------------------

/// The key of @p keys (first in table order) that @p line begins with, directly followed by "=";
/// -1 when none. @p value receives the text after the "=". Keys hold no "=".
int MatchKeyLine(const char* line, const char* const* keys, int keyCount, const char** value);

template <typename Record> void ForEachMasterLine(const char* path, Record record)
{
    KVWCTextFile file;
    file.Load(path);
    ForEachMasterLineIn(file, record);
}

template <typename Record> void ForEachMasterLineIn(KVWCTextFile& file, Record record)
{
    char line[kMasterLineLength + 1];
    std::vector<char*> fields;
    while (file.HasMore()) {
        file.ReadLine(line, sizeof line);
        fields.clear();
        SplitCommaList(line, fields);
        if (fields[0][0] != '\0') {
            record(fields);
        }
    }
}

template <typename Take>
void ForEachKeyLine(const char* path, const char* const* keys, int keyCount, Take take)
{
    KVWCTextFile file;
    file.Load(path);
    char line[kMasterLineLength + 1];
    while (file.HasMore()) {
        file.ReadLine(line, sizeof line);
        const char* value = nullptr;
        const int key = MatchKeyLine(line, keys, keyCount, &value);
        if (key >= 0) {
            take(key, value);
        }
    }
}
