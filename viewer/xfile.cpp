/// @file
/// X files: the text and binary token sources and the object tree.
#include "viewer/xfile.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Reads an X file into a tree of data objects and hands out their numbers with range checks.
// KVWWBXFile::Parse checks the 16-byte header, inflates a compressed body and chooses a text or
// binary token source. Parser pulls tokens from that source one at a time, skips template
// declarations and builds nested objects by recursion. KVWWBXReader then steps through one
// object's numbers, which must be asked for in file order because its position only moves forward.
// Errors found on the way are thrown as KVWWBXError, mostly with a line or byte position.
enum TokenKind {
    TOKEN_END,
    TOKEN_OPEN,
    TOKEN_CLOSE,
    TOKEN_NAME,
    TOKEN_NUMBER,
    TOKEN_STRING,
    TOKEN_TEMPLATE, ///< the keyword that begins a template declaration
    TOKEN_OTHER,    ///< brackets, dots, type keywords: only template declarations hold them
};

// A default token already means the end of input. The double holds any 32-bit integer exactly, so
// one field serves integers and floats.
struct Token {
    TokenKind kind = TOKEN_END;
    std::string text;
    double number = 0;
    uint32_t place = 0;
};

std::string NumberText(double value)
{
    char text[32];
    // Whole values print without decimals, so a bad count reads "3" and not "3.000000".
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// The place is a byte offset for binary input and a line number for text.
std::string PlaceText(uint32_t place, bool binary)
{
    return std::to_string(place) + (binary ? " バイト目" : " 行目");
}

// Lets Parser treat both forms alike. After the last token, Next keeps returning TOKEN_END.
class TokenSource {
public:
    virtual ~TokenSource() = default;
    virtual Token Next() = 0;
    virtual bool IsBinary() const = 0;
};

// Works on borrowed bytes that must outlive it and need no terminator, so each look ahead is
// checked against m_size.
class TextTokens : public TokenSource {
public:
    TextTokens(const char* text, size_t size) : m_text(text), m_size(size) { }

    bool IsBinary() const override { return false; }

    Token Next() override
    {
        for (;;) {
            SkipSpace();
            Token token;
            // Taken after the blanks are skipped, so it is the line on which the token itself
            // starts.
            token.place = m_line;
            if (m_pos >= m_size) {
                return token;
            }
            const char c = m_text[m_pos];
            if (c == '<') {
                // A GUID: templates and objects may carry one; nothing here needs it.
                const char* end =
                    static_cast<const char*>(std::memchr(m_text + m_pos, '>', m_size - m_pos));
                if (end == nullptr) {
                    throw KVWWBXError(PlaceText(m_line, false) + ": GUID が閉じていません。");
                }
                m_pos = static_cast<size_t>(end - m_text) + 1;
                continue;
            }
            if (c == '{' || c == '}') {
                ++m_pos;
                token.kind = c == '{' ? TOKEN_OPEN : TOKEN_CLOSE;
                return token;
            }
            if (c == '"') {
                const char* end = static_cast<const char*>(
                    std::memchr(m_text + m_pos + 1, '"', m_size - m_pos - 1));
                if (end == nullptr) {
                    throw KVWWBXError(PlaceText(m_line, false) + ": 文字列が閉じていません。");
                }
                const size_t close = static_cast<size_t>(end - m_text);
                token.kind = TOKEN_STRING;
                token.text.assign(m_text + m_pos + 1, close - m_pos - 1);
                // A string may span lines; its line breaks are counted here because SkipSpace
                // never sees them.
                for (char ch : token.text) {
                    m_line += ch == '\n' ? 1 : 0;
                }
                m_pos = close + 1;
                return token;
            }
            // Numbers must be tried before names: digits and "-" are name characters too, and
            // "-1.5" would otherwise come out as a name.
            if (IsNumberStart(c)) {
                return Number(token);
            }
            if (IsNameChar(c)) {
                return Name(token);
            }
            if (c == '[' || c == ']' || c == '(' || c == ')' || c == '.') {
                ++m_pos;
                token.kind = TOKEN_OTHER;
                return token;
            }
            throw KVWWBXError(PlaceText(m_line, false) + ": 読めない文字があります。");
        }
    }

private:
    static bool IsNameChar(char c)
    {
        // Bytes from 0x80 up are accepted so that names needn't be ASCII. Both this test and
        // isalnum need the unsigned value.
        const unsigned char u = static_cast<unsigned char>(c);
        return std::isalnum(u) || c == '_' || c == '-' || c == '.' || u >= 0x80;
    }

    bool IsNumberStart(char c) const
    {
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+') {
            return true;
        }
        // ".5" is a number; the dots of "[...]" are not.
        return c == '.' && m_pos + 1 < m_size &&
               std::isdigit(static_cast<unsigned char>(m_text[m_pos + 1]));
    }

    Token Number(Token& token)
    {
        // strtod needs a terminated text: a number is short.
        char buffer[64];
        size_t length = 0;
        // Copies at most 63 characters, leaving room for the terminator. A zero byte also matches,
        // since strchr finds the set's own terminator, but it merely ends the text for strtod.
        while (m_pos + length < m_size && length + 1 < sizeof buffer &&
               std::strchr("0123456789+-.eE", m_text[m_pos + length]) != nullptr) {
            buffer[length] = m_text[m_pos + length];
            ++length;
        }
        buffer[length] = '\0';
        char* end = nullptr;
        token.number = std::strtod(buffer, &end);
        // strtod may stop before the copied run does: "1-2" uses one character, and "-2" becomes
        // the next token. A lone "-" uses none and "1e999" is infinite, so both are refused.
        const size_t used = static_cast<size_t>(end - buffer);
        if (used == 0 || !std::isfinite(token.number)) {
            throw KVWWBXError(PlaceText(m_line, false) + ": 数値が読めません。");
        }
        // m_pos hasn't moved yet, so for "01_Head" Name can start again at the first digit and
        // take the whole word.
        const size_t after = m_pos + used;
        if (after < m_size && (std::isalpha(static_cast<unsigned char>(m_text[after])) ||
                               m_text[after] == '_')) {
            // A name that begins with a digit, as some exporters write frame names.
            return Name(token);
        }
        m_pos = after;
        token.kind = TOKEN_NUMBER;
        return token;
    }

    Token Name(Token& token)
    {
        const size_t begin = m_pos;
        while (m_pos < m_size && IsNameChar(m_text[m_pos])) {
            ++m_pos;
        }
        token.text.assign(m_text + begin, m_pos - begin);
        // Only the exact lowercase word counts as the keyword.
        token.kind = token.text == "template" ? TOKEN_TEMPLATE : TOKEN_NAME;
        return token;
    }

    void SkipSpace()
    {
        // Commas and semicolons count as blanks, so "1;2;;" yields just 1 and 2. The parser never
        // sees separators; how the numbers group is left to the code that reads them.
        while (m_pos < m_size) {
            const char c = m_text[m_pos];
            if (c == '\n') {
                ++m_line;
                ++m_pos;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == ',' || c == ';' || c == '\0') {
                ++m_pos;
            } else if (c == '#' || (c == '/' && m_pos + 1 < m_size && m_text[m_pos + 1] == '/')) {
                // Stops at the line break without taking it, so the branch above still counts the
                // line.
                while (m_pos < m_size && m_text[m_pos] != '\n') {
                    ++m_pos;
                }
            } else {
                return;
            }
        }
    }

    const char* m_text;
    size_t m_size;
    size_t m_pos = 0;
    uint32_t m_line = 1;
};

/// The binary form: 16-bit token codes, little-endian values.
class BinaryTokens : public TokenSource {
public:
    BinaryTokens(const char* bytes, size_t size, bool doubles, uint32_t base)
        : m_bytes(reinterpret_cast<const unsigned char*>(bytes)), m_size(size), m_doubles(doubles),
          m_base(base)
    {
    }

    bool IsBinary() const override { return true; }

    Token Next() override
    {
        Token token;
        // A list is handed out one number per call, so the parser can't tell it from single
        // values. A list of three integers gives three TOKEN_NUMBER tokens.
        if (m_listLeft > 0) {
            token.place = Place();
            token.kind = TOKEN_NUMBER;
            token.number = m_listFloats ? ReadFloat() : static_cast<double>(ReadDword());
            if (!std::isfinite(token.number)) {
                Fail("数値が読めません。");
            }
            --m_listLeft;
            return token;
        }
        for (;;) {
            // Read again each round, so skipped separators and GUIDs don't shift the reported
            // place.
            token.place = Place();
            if (m_pos >= m_size) {
                token.kind = TOKEN_END;
                return token;
            }
            const uint16_t code = ReadWord();
            switch (code) {
            case kName: {
                // Length has checked that the characters lie in the buffer, which makes the copy
                // below stay inside it.
                const uint32_t length = Length(1);
                token.kind = TOKEN_NAME;
                token.text.assign(reinterpret_cast<const char*>(m_bytes + m_pos), length);
                m_pos += length;
                return token;
            }
            case kString: {
                const uint32_t length = Length(1);
                token.kind = TOKEN_STRING;
                token.text.assign(reinterpret_cast<const char*>(m_bytes + m_pos), length);
                m_pos += length;
                // Its terminator, a comma or semicolon code, written as 16 or 32 bits.
                if (PeekWord() == kComma || PeekWord() == kSemicolon) {
                    m_pos += 2;
                    // Zero is no token code, so a zero word here can only be the upper half of a
                    // 32-bit terminator. Left in place, it would fail as an unreadable token.
                    if (m_pos + 2 <= m_size && PeekWord() == 0) {
                        m_pos += 2;
                    }
                }
                return token;
            }
            case kInteger:
                token.kind = TOKEN_NUMBER;
                // Read as unsigned: four 0xFF bytes give 4294967295, not -1.
                token.number = ReadDword();
                return token;
            case kGuid:
                Need(16);
                m_pos += 16;
                continue;
            case kIntegerList:
            case kFloatList:
                m_listFloats = code == kFloatList;
                // The header's float size affects only float lists; integers always take 4 bytes.
                m_listLeft = Length(m_listFloats ? (m_doubles ? 8 : 4) : 4);
                // An empty list yields no token, so reading goes on with the next code.
                if (m_listLeft == 0) {
                    continue;
                }
                // Recurses one level only, as m_listLeft is now above zero and the first branch
                // returns.
                return Next();
            case kOpenBrace:
                token.kind = TOKEN_OPEN;
                return token;
            case kCloseBrace:
                token.kind = TOKEN_CLOSE;
                return token;
            case kComma:
            case kSemicolon:
                continue;
            case kTemplate:
                token.kind = TOKEN_TEMPLATE;
                return token;
            default:
                if ((code >= kOpenParen && code <= kDot) || (code >= kWord && code <= kArray)) {
                    token.kind = TOKEN_OTHER;
                    return token;
                }
                // Steps back over the code so that the message gives its own offset.
                m_pos -= 2;
                Fail("読めないトークン " + std::to_string(code) + " があります。");
            }
        }
    }

private:
    enum : uint16_t {
        kName = 1,
        kString = 2,
        kInteger = 3,
        kGuid = 5,
        kIntegerList = 6,
        kFloatList = 7,
        kOpenBrace = 10,
        kCloseBrace = 11,
        kOpenParen = 12,
        kDot = 18,
        kComma = 19,
        kSemicolon = 20,
        kTemplate = 31,
        kWord = 40,
        kArray = 52,
    };

    uint32_t Place() const { return m_base + static_cast<uint32_t>(m_pos); }

    [[noreturn]] void Fail(const std::string& message) const
    {
        throw KVWWBXError(PlaceText(Place(), true) + ": " + message);
    }

    void Need(size_t bytes) const
    {
        // m_pos never passes m_size, so this subtraction can't wrap, whereas adding bytes to m_pos
        // might.
        if (m_size - m_pos < bytes) {
            Fail("ファイルが途中で切れています。");
        }
    }

    uint16_t PeekWord() const
    {
        if (m_size - m_pos < 2) {
            // Looking ahead at the end of the data must not throw; 0xFFFF matches no token code.
            return 0xFFFF;
        }
        return static_cast<uint16_t>(m_bytes[m_pos] | m_bytes[m_pos + 1] << 8);
    }

    uint16_t ReadWord()
    {
        Need(2);
        const uint16_t value = PeekWord();
        m_pos += 2;
        return value;
    }

    uint32_t ReadDword()
    {
        Need(4);
        uint32_t value = 0;
        // Goes from the highest byte down: 78 56 34 12 becomes 0x12345678.
        for (int i = 3; i >= 0; --i) {
            value = value << 8 | m_bytes[m_pos + i];
        }
        m_pos += 4;
        return value;
    }

    double ReadFloat()
    {
        if (m_doubles) {
            Need(8);
            double value;
            // Values may start at any offset, so they are copied instead of read through a cast
            // pointer. The bytes are used in the machine's own order.
            std::memcpy(&value, m_bytes + m_pos, 8);
            m_pos += 8;
            return value;
        }
        Need(4);
        float value;
        std::memcpy(&value, m_bytes + m_pos, 4);
        m_pos += 4;
        return value;
    }

    /// A count of entries of @p each bytes that must all lie in the file.
    uint32_t Length(size_t each)
    {
        const uint32_t count = ReadDword();
        // The product is formed in 64 bits: 0x40000000 entries of 4 bytes would wrap to 0 in 32
        // bits and pass.
        if (static_cast<uint64_t>(count) * each > m_size - m_pos) {
            // Puts the position back on the count, the value at fault.
            m_pos -= 4;
            Fail("長さ " + std::to_string(count) + " がファイルを越えています。");
        }
        return count;
    }

    const unsigned char* m_bytes;
    size_t m_size;
    bool m_doubles;
    uint32_t m_base; ///< offset of the token stream in the file, for the places in messages
    size_t m_pos = 0;
    uint32_t m_listLeft = 0;
    bool m_listFloats = false;
};

// Holds one current token. Each parsing method starts with m_token on its construct's first token
// and leaves it on the first one after, so the methods can follow each other directly. The
// constructor already reads a token and can therefore throw.
class Parser {
public:
    explicit Parser(TokenSource& tokens) : m_tokens(tokens) { Advance(); }

    void ParseFile(std::vector<std::unique_ptr<KVWWBXData>>& objects)
    {
        // Only templates and named data objects may stand at the top level; a loose number or
        // reference is an error.
        while (m_token.kind != TOKEN_END) {
            if (m_token.kind == TOKEN_TEMPLATE) {
                SkipTemplate();
            } else if (m_token.kind == TOKEN_NAME) {
                objects.push_back(ParseObject(1));
            } else {
                throw KVWWBXError(Where() + ": データオブジェクトがありません。");
            }
        }
    }

private:
    void Advance() { m_token = m_tokens.Next(); }

    std::string Where() const { return PlaceText(m_token.place, m_tokens.IsBinary()); }

    /// "template Name { <GUID> members [restrictions] }": members and restrictions of any form.
    void SkipTemplate()
    {
        // Kept from the start, so an unclosed template is reported where it begins and not at the
        // end of the file.
        const std::string where = Where();
        Advance();
        if (m_token.kind != TOKEN_NAME) {
            throw KVWWBXError(where + ": テンプレートの名前がありません。");
        }
        Advance();
        if (m_token.kind != TOKEN_OPEN) {
            throw KVWWBXError(where + ": テンプレートの { がありません。");
        }
        // The loop starts on the opening brace, making depth 1, and ends once the matching brace
        // is consumed.
        int depth = 0;
        do {
            if (m_token.kind == TOKEN_END) {
                throw KVWWBXError(where + ": テンプレートが閉じていません。");
            }
            depth += m_token.kind == TOKEN_OPEN ? 1 : (m_token.kind == TOKEN_CLOSE ? -1 : 0);
            Advance();
        } while (depth > 0);
    }

    std::unique_ptr<KVWWBXData> NewData()
    {
        Count();
        auto data = std::make_unique<KVWWBXData>();
        data->place = m_token.place;
        data->binary = m_tokens.IsBinary();
        return data;
    }

    /// The current token is the template name.
    std::unique_ptr<KVWWBXData> ParseObject(int depth)
    {
        // Limits the recursion, so deeply nested input can't exhaust the stack. Top-level objects
        // count as depth 1.
        if (depth > kMaxXNesting) {
            throw KVWWBXError(Where() + ": 入れ子が深すぎます。");
        }
        auto data = NewData();
        data->templateName = m_token.text;
        Advance();
        // The object's own name is optional: "Frame Root {" has one, "Mesh {" doesn't.
        if (m_token.kind == TOKEN_NAME) {
            data->name = m_token.text;
            Advance();
        }
        if (m_token.kind != TOKEN_OPEN) {
            throw KVWWBXError(Where() + ": " + data->templateName + " の { がありません。");
        }
        Advance();
        for (;;) {
            // Numbers, strings and children go to separate lists. Each keeps file order, but how
            // they were interleaved is lost.
            switch (m_token.kind) {
            case TOKEN_END:
                throw KVWWBXError(data->Place() + ": " + data->templateName + " が閉じていません。");
            case TOKEN_CLOSE:
                Advance();
                return data;
            case TOKEN_NUMBER:
                Count();
                data->numbers.push_back(m_token.number);
                Advance();
                break;
            case TOKEN_STRING:
                Count();
                data->strings.push_back(m_token.text);
                Advance();
                break;
            case TOKEN_OPEN:
                data->children.push_back(ParseReference());
                break;
            case TOKEN_NAME:
                data->children.push_back(ParseObject(depth + 1));
                break;
            case TOKEN_TEMPLATE:
            case TOKEN_OTHER:
                throw KVWWBXError(Where() + ": " + data->templateName + " に読めない記号があります。");
            }
        }
    }

    /// "{ Name }", "{ Name <GUID> }" or "{ <GUID> }" (the GUIDs are skipped by the tokens).
    std::unique_ptr<KVWWBXData> ParseReference()
    {
        // Made before advancing, so its place is that of the brace. Only the name is stored;
        // nothing is looked up here, and a reference by GUID alone keeps an empty name.
        auto reference = NewData();
        reference->reference = true;
        Advance();
        if (m_token.kind == TOKEN_NAME) {
            reference->name = m_token.text;
            Advance();
            if (m_token.kind == TOKEN_NAME) {
                Advance(); // a GUID written without its brackets: the name is enough
            }
        }
        if (m_token.kind != TOKEN_CLOSE) {
            throw KVWWBXError(Where() + ": 参照が閉じていません。");
        }
        Advance();
        return reference;
    }

    void Count()
    {
        // Objects, references, numbers and strings share this one total, which bounds the memory a
        // file can claim.
        if (++m_values > kMaxXValues) {
            throw KVWWBXError("ファイルの値が多すぎます。");
        }
    }

    TokenSource& m_tokens;
    Token m_token;
    size_t m_values = 0;
};

} // namespace

const KVWWBXData* KVWWBXData::Child(const char* wanted) const
{
    // Gives the first match in file order, or null. The pointer belongs to this object and is
    // valid only as long as the child is.
    for (const auto& child : children) {
        if (!child->reference && child->templateName == wanted) {
            return child.get();
        }
    }
    return nullptr;
}

std::string KVWWBXData::Place() const
{
    return PlaceText(place, binary);
}

void KVWWBXFile::Parse(const std::string& bytes)
{
    // Destroys the earlier tree, so pointers from a previous Parse or FindNamed become invalid.
    // Objects are added as they are completed, so after an exception those read before the error
    // remain.
    m_objects.clear();
    if (bytes.size() > kMaxXFileBytes) {
        throw KVWWBXError("ファイルが大きすぎます。");
    }
    // "xof " major minor format float-size: "xof 0302txt 0032".
    if (bytes.size() < 16 || bytes.compare(0, 4, "xof ") != 0) {
        throw KVWWBXError("X ファイルではありません。");
    }
    const std::string version = bytes.substr(4, 4);
    const std::string format = bytes.substr(8, 4);
    const std::string floatSize = bytes.substr(12, 4);
    if (version != "0302" && version != "0303") {
        throw KVWWBXError("X ファイルの版 " + version + " には対応していません。");
    }
    if (floatSize != "0032" && floatSize != "0064") {
        throw KVWWBXError("X ファイルの数値の大きさ " + floatSize + " には対応していません。");
    }
    // The trailing blanks in "bin " and "txt " belong to the four-character field. Both zip forms
    // are inflated first and then read as plain text or binary.
    const bool compressed = format == "tzip" || format == "bzip";
    const bool binary = format == "bin " || format == "bzip";
    if (!compressed && !binary && format != "txt ") {
        throw KVWWBXError("X ファイルの形式 " + format + " には対応していません。");
    }
    // Declared outside the branch because body points into it until parsing ends.
    std::string inflated;
    const char* body = bytes.data() + 16;
    size_t size = bytes.size() - 16;
    if (compressed) {
        inflated = InflateMsZip(bytes.substr(16));
        body = inflated.data();
        size = inflated.size();
    }
    std::unique_ptr<TokenSource> tokens;
    if (binary) {
        // Places count from the start of the file, hence 16 for the header. For compressed input
        // they count within the inflated data.
        tokens = std::make_unique<BinaryTokens>(body, size, floatSize == "0064",
                                                compressed ? 0u : 16u);
    } else {
        tokens = std::make_unique<TextTokens>(body, size);
    }
    Parser parser(*tokens);
    parser.ParseFile(m_objects);
}

const KVWWBXData* KVWWBXFile::FindNamed(const std::string& name) const
{
    // Searches top-level objects only and returns the first match. An empty name finds the first
    // unnamed object.
    for (const auto& object : m_objects) {
        if (object->name == name) {
            return object.get();
        }
    }
    return nullptr;
}

double KVWWBXReader::Number()
{
    if (m_next >= m_data.numbers.size()) {
        Fail("値が足りません。");
    }
    return m_data.numbers[m_next++];
}

float KVWWBXReader::Float()
{
    const double value = Number();
    // Tested as a double, before narrowing. The negated form also refuses NaN, for which every
    // comparison is false.
    if (!(std::fabs(value) <= kMaxXFloat)) {
        Fail("数値 " + NumberText(value) + " は大きすぎます。");
    }
    return static_cast<float>(value);
}

uint32_t KVWWBXReader::Count(const char* what, uint32_t maximum, uint32_t valuesEach)
{
    const double value = Number();
    // Zero and the maximum itself are allowed; 2.5 is refused because it differs from its floor.
    if (value < 0 || value > maximum || value != std::floor(value)) {
        Fail(std::string(what) + "の数 " + NumberText(value) + " は範囲外です。");
    }
    const uint32_t count = static_cast<uint32_t>(value);
    // A count of 10 with 3 values each needs 30 numbers still unread, so an inflated count fails
    // before a caller sizes anything by it.
    if (static_cast<uint64_t>(count) * valuesEach > Remaining()) {
        Fail(std::string(what) + "の数 " + std::to_string(count) + " に値が足りません。");
    }
    return count;
}

uint32_t KVWWBXReader::Index(const char* what, uint32_t limit)
{
    const double value = Number();
    // Unlike the maximum in Count, limit is exclusive: with 8 entries 7 passes and 8 fails, and a
    // limit of 0 refuses every index.
    if (value < 0 || value >= limit || value != std::floor(value)) {
        Fail(std::string(what) + " " + NumberText(value) + " は範囲外です。");
    }
    return static_cast<uint32_t>(value);
}

void KVWWBXReader::Fail(const std::string& message) const
{
    // The place is the start of the object, not of the number at fault.
    throw KVWWBXError(m_data.Place() + " の " + m_data.templateName + ": " + message);
}
