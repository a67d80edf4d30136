/// @file
/// Master text files: the line reader, the splitter and the field rules. Plain C++, so that the
/// authoring tools parse their tables with the same code.
#include "data/text_file.h"

#include <cstring>

#include "framework/text.h"

void KVWCTextFile::Assign(std::string bytes)
{
    m_data = std::move(bytes);
    m_position = 0;
}

int32_t KVWCTextFile::ReadLine(char* buffer, int32_t capacity)
{
    int32_t copied = 0;
    bool full = capacity <= 0; // once a character does not fit, the rest of the line is skipped
    auto put = [&](const char* bytes, int32_t count) {
        if (!full && copied + count <= capacity - 1) {
            std::memcpy(buffer + copied, bytes, static_cast<size_t>(count));
            copied += count;
        } else {
            full = true;
        }
    };
    const int32_t size = GetSize();
    while (m_position < size) {
        const char* here = m_data.data() + m_position;
        const auto byte = static_cast<uint8_t>(*here);
        if (IsLeadByte(byte)) {
            // A lead byte travels with the byte after it; the data's last byte stands alone.
            const int32_t count = m_position + 1 < size ? 2 : 1;
            put(here, count);
            m_position += count;
            continue;
        }
        if (byte == 0) {
            ++m_position;
            break;
        }
        if (byte == '\r' && m_position + 1 < size && here[1] == '\n') {
            m_position += 2;
            break;
        }
        if (byte == '\n') {
            ++m_position;
            break;
        }
        put(here, 1);
        ++m_position;
    }
    if (capacity > 0) {
        buffer[copied] = '\0';
    }
    return copied + 1;
}

int SplitCommaList(char* line, std::vector<char*>& fields)
{
    char* start = line;
    char* p = line;
    while (*p != '\0') {
        if (IsLeadByte(static_cast<uint8_t>(*p))) {
            if (p[1] == '\0') {
                break;
            }
            p += 2;
            continue;
        }
        if (*p == ',') {
            *p = '\0';
            fields.push_back(start);
            start = p + 1;
        }
        ++p;
    }
    fields.push_back(start);
    return static_cast<int>(fields.size());
}

void TrimTrailingSpaces(std::string& out, const char* text)
{
    const char* runStart = nullptr;
    const char* p = text;
    while (*p != '\0') {
        const auto byte = static_cast<uint8_t>(*p);
        const bool wideBlank = byte == 0x81 && static_cast<uint8_t>(p[1]) == 0x40;
        if (byte == ' ' || wideBlank) {
            if (runStart == nullptr) {
                runStart = p;
            }
            p += wideBlank ? 2 : 1;
            continue;
        }
        runStart = nullptr;
        p += IsLeadByte(byte) && p[1] != '\0' ? 2 : 1;
    }
    out.assign(text, static_cast<size_t>((runStart != nullptr ? runStart : p) - text));
}

int FindLastBackslash(const char* text)
{
    int last = -1;
    for (int i = 0; text[i] != '\0';) {
        if (IsLeadByte(static_cast<uint8_t>(text[i]))) {
            i += text[i + 1] != '\0' ? 2 : 1;
            continue;
        }
        if (text[i] == '\\') {
            last = i;
        }
        ++i;
    }
    return last;
}

void FileNameOfPath(std::string& out, const char* path)
{
    const int slash = FindLastBackslash(path);
    out = slash < 0 ? std::string() : std::string(path + slash + 1);
}

void ToLowerAscii(char* text)
{
    for (char* p = text; *p != '\0'; ++p) {
        if (IsLeadByte(static_cast<uint8_t>(*p)) && p[1] != '\0') {
            ++p; // never lower a trail byte
            continue;
        }
        if (*p >= 'A' && *p <= 'Z') {
            *p = static_cast<char>(*p - 'A' + 'a');
        }
    }
}

bool IsMidiFileName(const char* name)
{
    const size_t length = std::strlen(name);
    if (length <= 4) {
        return false;
    }
    const char* tail = name + length - 4;
    return tail[0] == '.' && (tail[1] == 'm' || tail[1] == 'M') &&
           (tail[2] == 'i' || tail[2] == 'I') && (tail[3] == 'd' || tail[3] == 'D');
}

bool IsFlagField(const char* field)
{
    return std::strcmp(field, "○") == 0;
}

int32_t NumberField(const char* field)
{
    return zkReadLeadingInt32(field);
}

bool ReadNumberField(const char* field, int32_t& value)
{
    bool fits = false;
    value = zkReadLeadingInt32(field, &fits);
    return fits;
}

int NameIndex(const char* field, const char* const* names, int count)
{
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(field, names[i]) == 0) {
            return i;
        }
    }
    return 0;
}

void CopyTextField(char* destination, int width, const char* field)
{
    if (width <= 0) {
        return;
    }
    // Never cut a double-byte character in half.
    int length = 0;
    while (field[length] != '\0') {
        const int step =
            IsLeadByte(static_cast<uint8_t>(field[length])) && field[length + 1] != '\0' ? 2 : 1;
        if (length + step > width - 1) {
            break;
        }
        length += step;
    }
    std::memcpy(destination, field, static_cast<size_t>(length));
    destination[length] = '\0';
}

int MatchKeyLine(const char* line, const char* const* keys, int keyCount, const char** value)
{
    // No key holds an "=", so the key a line begins with ends at the line's first "=": one look
    // for it, then keys of exactly that length. A line without "=" (an empty one, say) costs no
    // look at the keys at all.
    const char* equals = std::strchr(line, '=');
    if (equals == nullptr) {
        return -1;
    }
    const size_t length = static_cast<size_t>(equals - line);
    for (int i = 0; i < keyCount; ++i) {
        if (std::strncmp(line, keys[i], length) == 0 && keys[i][length] == '\0') {
            *value = equals + 1;
            return i;
        }
    }
    return -1;
}
