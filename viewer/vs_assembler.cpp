/// @file
/// The vertex shader 1.1 assembler.
#include "viewer/vs_assembler.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace {

// Turns shader text into device tokens in one pass over the lines. Each line is cut at its
// comment, trimmed and lowercased; the first one left must be the version, and the others are
// looked up by mnemonic and split into operands. The first operand is encoded as a destination and
// later ones as sources, both through the same register parser. The helpers report trouble by
// throwing, which the main loop turns into a message with the line number and an empty token list.
// They compare with lowercase names only, so lowercasing has to come first.
struct Opcode {
    const char* name;
    uint32_t code;
    int sources;
};

// A source count of -1 means no destination either: nop takes no operands, while mad with 3
// sources takes 4.
const Opcode kOpcodes[] = {
    {"nop", 0, -1},  {"mov", 1, 1},   {"add", 2, 2},   {"sub", 3, 2},   {"mad", 4, 3},
    {"mul", 5, 2},   {"rcp", 6, 1},   {"rsq", 7, 1},   {"dp3", 8, 2},   {"dp4", 9, 2},
    {"min", 10, 2},  {"max", 11, 2},  {"slt", 12, 2},  {"sge", 13, 2},  {"exp", 14, 1},
    {"log", 15, 1},  {"lit", 16, 1},  {"dst", 17, 2},  {"lrp", 18, 3},  {"frc", 19, 1},
    {"m4x4", 20, 2}, {"m4x3", 21, 2}, {"m3x4", 22, 2}, {"m3x3", 23, 2}, {"m3x2", 24, 2},
};

// These values are shifted to bit 28 of an operand token, so they are part of the output format
// and can't be renumbered.
enum RegisterType : uint32_t {
    REG_TEMP = 0,
    REG_INPUT = 1,
    REG_CONST = 2,
    REG_ADDR = 3,
    REG_RASTOUT = 4,
    REG_ATTROUT = 5,
    REG_TEXCRDOUT = 6,
};

// Both flags lie clear of the other fields: register numbers stay below 96, and the swizzle fills
// bits 16 to 23.
constexpr uint32_t kRelative = 1u << 13;
constexpr uint32_t kNegate = 1u << 24;

std::string Lower(std::string text)
{
    for (char& c : text) {
        // The unsigned cast matters for bytes above 0x7F, which tolower must not receive as
        // negative values.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string Trim(const std::string& text)
{
    const size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) {
        return std::string();
    }
    const size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// Colour letters are aliases of the position letters, so ".rgba" and ".xyzw" encode alike.
int Component(char c)
{
    switch (c) {
    case 'x':
    case 'r':
        return 0;
    case 'y':
    case 'g':
        return 1;
    case 'z':
    case 'b':
        return 2;
    case 'w':
    case 'a':
        return 3;
    default:
        throw std::runtime_error("不明な成分です");
    }
}

uint32_t Number(const std::string& text)
{
    // Three digits at most keep atoi from overflowing; "999" passes here and fails the range test
    // in ParseRegister.
    if (text.empty() || text.size() > 3) {
        throw std::runtime_error("レジスタ番号がありません");
    }
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            throw std::runtime_error("レジスタ番号が読めません");
        }
    }
    return static_cast<uint32_t>(std::atoi(text.c_str()));
}

/// The type and number of a register name such as "r3", "oPos" or "c[a0.x + 9]".
void ParseRegister(const std::string& name, uint32_t& type, uint32_t& number, bool& relative)
{
    relative = false;
    // These outputs share one type and carry no digits, so their number is fixed by name.
    if (name == "opos" || name == "ofog" || name == "opts") {
        type = REG_RASTOUT;
        number = name == "opos" ? 0 : (name == "ofog" ? 1 : 2);
        return;
    }
    if (name.compare(0, 2, "od") == 0) {
        type = REG_ATTROUT, number = Number(name.substr(2));
    } else if (name.compare(0, 2, "ot") == 0) {
        type = REG_TEXCRDOUT, number = Number(name.substr(2));
    } else if (name[0] == 'c' && name.size() > 1 && name[1] == '[') {
        type = REG_CONST;
        if (name.back() != ']') {
            throw std::runtime_error("] がありません");
        }
        std::string inside;
        // Blanks are dropped so that "a0.x + 9" and "a0.x+9" read the same: relative with number
        // 9. Plain "c[5]" gives 5 and "c[a0.x]" gives 0.
        for (char c : name.substr(2, name.size() - 3)) {
            if (c != ' ' && c != '\t') {
                inside += c;
            }
        }
        number = 0;
        if (inside.compare(0, 4, "a0.x") == 0) {
            relative = true;
            inside = inside.substr(4);
            if (!inside.empty()) {
                if (inside[0] != '+') {
                    throw std::runtime_error("相対番地は a0.x + n の形で書きます");
                }
                number = Number(inside.substr(1));
            }
        } else {
            number = Number(inside);
        }
    } else if (name[0] == 'r' || name[0] == 'v' || name[0] == 'c' || name[0] == 'a') {
        type = name[0] == 'r'   ? REG_TEMP
               : name[0] == 'v' ? REG_INPUT
               : name[0] == 'c' ? REG_CONST
                                : REG_ADDR;
        number = Number(name.substr(1));
    } else {
        throw std::runtime_error("不明なレジスタ " + name + " です");
    }
    // Only the address register reaches the final 1, so a0 is the sole one accepted. A relative
    // constant has just its written offset checked, as a0.x is known only when the shader runs.
    const uint32_t limit = type == REG_TEMP        ? 12
                           : type == REG_INPUT     ? 16
                           : type == REG_CONST     ? 96
                           : type == REG_ATTROUT   ? 2
                           : type == REG_TEXCRDOUT ? 8
                                                   : 1;
    if (number >= limit) {
        throw std::runtime_error("レジスタ " + name + " は範囲外です");
    }
}

/// Splits "reg.sel" at the last dot outside brackets.
void SplitSelector(const std::string& operand, std::string& reg, std::string& selector)
{
    // The dot in "c[a0.x + 9]" stands before the bracket and is no selector; in "c[a0.x + 9].xy"
    // the last dot is, giving "xy".
    const size_t close = operand.rfind(']');
    const size_t dot = operand.rfind('.');
    if (dot != std::string::npos && (close == std::string::npos || dot > close)) {
        reg = operand.substr(0, dot);
        selector = operand.substr(dot + 1);
    } else {
        reg = operand;
        selector.clear();
    }
}

uint32_t Destination(const std::string& operand)
{
    std::string reg, selector;
    SplitSelector(operand, reg, selector);
    uint32_t type = 0, number = 0;
    bool relative = false;
    ParseRegister(reg, type, number, relative);
    if (relative || type == REG_INPUT || type == REG_CONST) {
        throw std::runtime_error("書き込めないレジスタです");
    }
    // No selector writes all four components. Otherwise letters must rise from x to w without
    // repeats, which last enforces: "r3.xz" sets mask 5 and yields 0x80050003.
    uint32_t mask = selector.empty() ? 0xF : 0;
    int last = -1;
    for (char c : selector) {
        const int component = Component(c);
        if (component <= last) {
            throw std::runtime_error("書き込みマスクの順が違います");
        }
        last = component;
        mask |= 1u << component;
    }
    return 0x80000000u | (type << 28) | (mask << 16) | number;
}

uint32_t Source(std::string operand)
{
    uint32_t modifier = 0;
    if (!operand.empty() && operand[0] == '-') {
        modifier = kNegate;
        // Trimming again lets a blank follow the minus sign.
        operand = Trim(operand.substr(1));
    }
    std::string reg, selector;
    SplitSelector(operand, reg, selector);
    uint32_t type = 0, number = 0;
    bool relative = false;
    ParseRegister(reg, type, number, relative);
    if (type == REG_RASTOUT || type == REG_ATTROUT || type == REG_TEXCRDOUT) {
        throw std::runtime_error("出力レジスタは読めません");
    }
    if (selector.size() > 4) {
        throw std::runtime_error("成分が多すぎます");
    }
    // 0xE4 is the identity swizzle, two bits per component with x lowest. A shorter selector
    // repeats its last letter, so ".xy" reads x, y, y, y and becomes 0x54.
    uint32_t swizzle = 0xE4;
    if (!selector.empty()) {
        swizzle = 0;
        for (int i = 0; i < 4; ++i) {
            const char c =
                selector[static_cast<size_t>(i) < selector.size() ? i : selector.size() - 1];
            swizzle |= static_cast<uint32_t>(Component(c)) << (2 * i);
        }
    }
    return 0x80000000u | (type << 28) | (swizzle << 16) | modifier | (relative ? kRelative : 0) |
           number;
}

/// Operands at top-level commas (a comma inside brackets stays).
std::vector<std::string> SplitOperands(const std::string& text)
{
    std::vector<std::string> operands;
    std::string current;
    int depth = 0;
    for (char c : text) {
        depth += c == '[' ? 1 : (c == ']' ? -1 : 0);
        if (c == ',' && depth == 0) {
            operands.push_back(Trim(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!Trim(current).empty()) {
        operands.push_back(Trim(current));
    }
    return operands;
}

} // namespace

bool AssembleVertexShader(const std::string& source, std::vector<uint32_t>& tokens,
                          std::string& error)
{
    tokens.clear();
    error.clear();
    bool versionSeen = false;
    int lineNumber = 0;
    size_t pos = 0;
    // The bound includes the size so that an empty source still runs one round. Lines skipped by
    // continue end the loop too, because pos then lies past the size.
    while (pos <= source.size()) {
        size_t end = source.find('\n', pos);
        if (end == std::string::npos) {
            end = source.size();
        }
        std::string line = source.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        const size_t semicolon = line.find(';');
        const size_t slashes = line.find("//");
        // A missing mark gives npos, the largest value, so min picks whichever comment starts
        // first, and substr keeps the whole line when there is none.
        line = Trim(line.substr(0, std::min(semicolon, slashes)));
        if (line.empty()) {
            continue;
        }
        try {
            line = Lower(line);
            if (!versionSeen) {
                if (line != "vs.1.1" && line != "vs.1.0") {
                    throw std::runtime_error("最初の行は vs.1.1 です");
                }
                tokens.push_back(line == "vs.1.1" ? 0xFFFE0101u : 0xFFFE0100u);
                versionSeen = true;
                continue;
            }
            const size_t space = line.find_first_of(" \t");
            const std::string name = line.substr(0, space);
            const Opcode* opcode = nullptr;
            for (const Opcode& candidate : kOpcodes) {
                if (name == candidate.name) {
                    opcode = &candidate;
                }
            }
            if (opcode == nullptr) {
                throw std::runtime_error("不明な命令 " + name + " です");
            }
            const std::vector<std::string> operands = space == std::string::npos
                                                          ? std::vector<std::string>()
                                                          : SplitOperands(line.substr(space));
            // The destination counts as an operand, hence the extra one.
            const int wanted = opcode->sources < 0 ? 0 : opcode->sources + 1;
            if (static_cast<int>(operands.size()) != wanted) {
                throw std::runtime_error(name + " の引数の数が違います");
            }
            // "mov r0, v1" adds three tokens: 1, 0x800F0000 and 0x90E40001.
            tokens.push_back(opcode->code);
            for (size_t i = 0; i < operands.size(); ++i) {
                tokens.push_back(i == 0 ? Destination(operands[i]) : Source(operands[i]));
            }
        } catch (const std::exception& e) {
            error = std::to_string(lineNumber) + " 行目: " + e.what();
            // Tokens of earlier lines are dropped, so a failed call never leaves a partial shader
            // behind.
            tokens.clear();
            return false;
        }
        if (end == source.size()) {
            break;
        }
    }
    // Reached when the source holds nothing but blanks and comments.
    if (!versionSeen) {
        error = "シェーダがありません";
        return false;
    }
    // The end token closes the stream; the device finds the shader's length by it.
    tokens.push_back(0x0000FFFFu);
    return true;
}
