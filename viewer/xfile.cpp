/// @file
/// Text X files: the tokenizer and the object tree.
#include "viewer/xfile.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

enum TokenKind { TOKEN_END, TOKEN_OPEN, TOKEN_CLOSE, TOKEN_NAME, TOKEN_NUMBER, TOKEN_STRING };

struct Token {
    TokenKind kind = TOKEN_END;
    std::string text;
    double number = 0;
    int line = 0;
};

std::string LineText(int line)
{
    return std::to_string(line) + " 行目";
}

class Tokenizer {
public:
    explicit Tokenizer(std::string text) : m_text(std::move(text)) { }

    Token Next()
    {
        SkipSpace();
        Token token;
        token.line = m_line;
        if (m_pos >= m_text.size()) {
            return token;
        }
        const char c = m_text[m_pos];
        if (c == '{' || c == '}') {
            ++m_pos;
            token.kind = c == '{' ? TOKEN_OPEN : TOKEN_CLOSE;
            return token;
        }
        if (c == '"') {
            const size_t end = m_text.find('"', m_pos + 1);
            if (end == std::string::npos) {
                throw KVWWBXError(LineText(m_line) + ": 文字列が閉じていません。");
            }
            token.kind = TOKEN_STRING;
            token.text = m_text.substr(m_pos + 1, end - m_pos - 1);
            for (char ch : token.text) {
                m_line += ch == '\n' ? 1 : 0;
            }
            m_pos = end + 1;
            return token;
        }
        if (c == '<') {
            // A template's GUID: not needed.
            const size_t end = m_text.find('>', m_pos);
            if (end == std::string::npos) {
                throw KVWWBXError(LineText(m_line) + ": GUID が閉じていません。");
            }
            m_pos = end + 1;
            return Next();
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.') {
            const char* begin = m_text.c_str() + m_pos;
            char* end = nullptr;
            token.number = std::strtod(begin, &end);
            if (end == begin || !std::isfinite(token.number)) {
                throw KVWWBXError(LineText(m_line) + ": 数値が読めません。");
            }
            m_pos += static_cast<size_t>(end - begin);
            token.kind = TOKEN_NUMBER;
            return token;
        }
        if (IsNameChar(c)) {
            const size_t begin = m_pos;
            while (m_pos < m_text.size() && IsNameChar(m_text[m_pos])) {
                ++m_pos;
            }
            token.kind = TOKEN_NAME;
            token.text = m_text.substr(begin, m_pos - begin);
            return token;
        }
        throw KVWWBXError(LineText(m_line) + ": 読めない文字があります。");
    }

private:
    static bool IsNameChar(char c)
    {
        const unsigned char u = static_cast<unsigned char>(c);
        return std::isalnum(u) || c == '_' || c == '-' || c == '.' || u >= 0x80;
    }

    void SkipSpace()
    {
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == '\n') {
                ++m_line;
                ++m_pos;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == ',' || c == ';') {
                ++m_pos;
            } else if (c == '#' ||
                       (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '/')) {
                while (m_pos < m_text.size() && m_text[m_pos] != '\n') {
                    ++m_pos;
                }
            } else {
                return;
            }
        }
    }

    std::string m_text;
    size_t m_pos = 0;
    int m_line = 1;
};

class Parser {
public:
    explicit Parser(std::string text) : m_tokens(std::move(text)) { Advance(); }

    void ParseFile(std::vector<std::unique_ptr<KVWWBXData>>& objects)
    {
        while (m_token.kind != TOKEN_END) {
            if (m_token.kind != TOKEN_NAME) {
                throw KVWWBXError(LineText(m_token.line) + ": データオブジェクトがありません。");
            }
            if (m_token.text == "template") {
                SkipTemplate();
                continue;
            }
            objects.push_back(ParseObject(1));
        }
    }

private:
    void Advance() { m_token = m_tokens.Next(); }

    void SkipTemplate()
    {
        Advance();
        int depth = 0;
        do {
            if (m_token.kind == TOKEN_END) {
                throw KVWWBXError("テンプレートが閉じていません。");
            }
            depth += m_token.kind == TOKEN_OPEN ? 1 : (m_token.kind == TOKEN_CLOSE ? -1 : 0);
            Advance();
        } while (depth > 0);
    }

    /// The current token is the template name.
    std::unique_ptr<KVWWBXData> ParseObject(int depth)
    {
        if (depth > kMaxXNesting) {
            throw KVWWBXError(LineText(m_token.line) + ": 入れ子が深すぎます。");
        }
        auto data = std::make_unique<KVWWBXData>();
        data->templateName = m_token.text;
        data->line = m_token.line;
        Advance();
        if (m_token.kind == TOKEN_NAME) {
            data->name = m_token.text;
            Advance();
        }
        if (m_token.kind != TOKEN_OPEN) {
            throw KVWWBXError(LineText(m_token.line) + ": " + data->templateName +
                              " の { がありません。");
        }
        Advance();
        for (;;) {
            switch (m_token.kind) {
            case TOKEN_END:
                throw KVWWBXError(LineText(data->line) + ": " + data->templateName +
                                  " が閉じていません。");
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
            case TOKEN_OPEN: {
                Advance();
                if (m_token.kind != TOKEN_NAME) {
                    throw KVWWBXError(LineText(m_token.line) + ": 参照が読めません。");
                }
                std::string name = m_token.text;
                Advance();
                if (m_token.kind == TOKEN_NAME) {
                    Advance(); // "{ Name UUID }": the name is enough
                }
                if (m_token.kind != TOKEN_CLOSE) {
                    throw KVWWBXError(LineText(m_token.line) + ": 参照が閉じていません。");
                }
                Advance();
                data->references.push_back(name);
                break;
            }
            case TOKEN_NAME:
                data->children.push_back(ParseObject(depth + 1));
                break;
            }
        }
    }

    void Count()
    {
        if (++m_values > kMaxXValues) {
            throw KVWWBXError("ファイルの値が多すぎます。");
        }
    }

    Tokenizer m_tokens;
    Token m_token;
    size_t m_values = 0;
};

} // namespace

const KVWWBXData* KVWWBXData::Child(const char* wanted) const
{
    for (const auto& child : children) {
        if (child->templateName == wanted) {
            return child.get();
        }
    }
    return nullptr;
}

void KVWWBXFile::Parse(const std::string& text)
{
    m_objects.clear();
    if (text.size() > kMaxXFileBytes) {
        throw KVWWBXError("ファイルが大きすぎます。");
    }
    if (text.size() < 16 || text.compare(0, 4, "xof ") != 0) {
        throw KVWWBXError("X ファイルではありません。");
    }
    const std::string version = text.substr(4, 4);
    const std::string format = text.substr(8, 4);
    if (version != "0302" && version != "0303") {
        throw KVWWBXError("X ファイルの版 " + version + " には対応していません。");
    }
    if (format != "txt ") {
        throw KVWWBXError("テキスト形式でない X ファイルには対応していません。");
    }
    Parser parser(text.substr(16));
    parser.ParseFile(m_objects);
}

const KVWWBXData* KVWWBXFile::FindNamed(const std::string& name) const
{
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

uint32_t KVWWBXReader::Count(const char* what, uint32_t maximum, uint32_t valuesEach)
{
    const double value = Number();
    if (value < 0 || value > maximum || value != std::floor(value)) {
        Fail(std::string(what) + "の数 " + std::to_string(static_cast<long long>(value)) +
             " は範囲外です。");
    }
    const uint32_t count = static_cast<uint32_t>(value);
    if (static_cast<uint64_t>(count) * valuesEach > Remaining()) {
        Fail(std::string(what) + "の数 " + std::to_string(count) + " に値が足りません。");
    }
    return count;
}

uint32_t KVWWBXReader::Index(const char* what, uint32_t limit)
{
    const double value = Number();
    if (value < 0 || value >= limit || value != std::floor(value)) {
        Fail(std::string(what) + " " + std::to_string(static_cast<long long>(value)) +
             " は範囲外です。");
    }
    return static_cast<uint32_t>(value);
}

void KVWWBXReader::Fail(const std::string& message) const
{
    throw KVWWBXError(LineText(m_data.line) + " の " + m_data.templateName + ": " + message);
}
