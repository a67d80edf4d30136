/// @file
/// MSZIP-compressed X files: the block container and a deflate decoder (stored, fixed and
/// dynamic Huffman blocks). The output is bounded by each block's own size and by the file cap,
/// so that a small hostile file cannot inflate without end.
#include <cstdint>
#include <string>

#include "viewer/xfile.h"

namespace {

// Turns the body of an MSZIP file back into plain bytes, appending to one output string.
// InflateMsZip walks the blocks, checks each header and gives the block's bytes to a new bit
// reader, while the output string carries over because copies may reach into earlier blocks. For
// each compressed deflate block, Inflate first builds its two Huffman tables from code lengths,
// then decodes symbols until the end code. Input is consumed strictly in order, so every read must
// happen exactly where the format places it. A failed check throws, so the caller never receives
// partial output.
[[noreturn]] void Fail(const char* what)
{
    throw KVWWBXError(std::string("圧縮された X ファイルが壊れています (") + what + ")。");
}

// Reads bits, lowest bit of each byte first, from memory it does not own; the bytes must outlive
// the reader.
class BitReader {
public:
    BitReader(const unsigned char* bytes, size_t size) : m_bytes(bytes), m_size(size) { }

    // Loads bytes only until count bits are present, so fewer than 8 bits stay buffered between
    // calls; AlignToByte and Byte depend on that. A count of 0 reads nothing and gives 0, which
    // length and distance codes without extra bits rely on. The first bit read becomes the lowest
    // bit of the result.
    uint32_t Bits(int count)
    {
        uint32_t value = m_buffer;
        while (m_count < count) {
            if (m_pos >= m_size) {
                Fail("データが足りません");
            }
            value |= static_cast<uint32_t>(m_bytes[m_pos++]) << m_count;
            m_count += 8;
        }
        m_buffer = count < 32 ? value >> count : 0;
        m_count -= count;
        return count < 32 ? value & ((1u << count) - 1) : value;
    }

    /// Drops the bits left of the current byte (before a stored block).
    void AlignToByte()
    {
        // The buffer holds only the rest of the byte before m_pos, so clearing it loses no whole
        // byte.
        m_buffer = 0;
        m_count = 0;
    }

    // Bypasses the bit buffer, so it is correct only after AlignToByte; otherwise buffered bits
    // would be skipped.
    uint8_t Byte()
    {
        if (m_pos >= m_size) {
            Fail("データが足りません");
        }
        return m_bytes[m_pos++];
    }

private:
    const unsigned char* m_bytes;
    size_t m_size;
    size_t m_pos = 0;
    uint32_t m_buffer = 0;
    int m_count = 0;
};

// Deflate's longest code. A length read as a symbol below 16 or as 3 bits therefore always fits as
// an index into counts.
constexpr int kMaxCodeBits = 15;

/// A canonical Huffman code: how many codes of each length, and the symbols in code order.
struct Huffman {
    uint16_t counts[kMaxCodeBits + 1] = {};
    uint16_t symbols[288] = {};
};

// Expects a zeroed h and at most 288 lengths, each 0 to 15; length 0 marks a symbol without a
// code. Lengths {1, 2, 2} give counts[1] = 1, counts[2] = 2 and symbols 0, 1, 2, that is the codes
// 0, 10 and 11.
void BuildHuffman(Huffman& h, const uint8_t* lengths, int n)
{
    for (int i = 0; i < n; ++i) {
        ++h.counts[lengths[i]];
    }
    h.counts[0] = 0;
    // The number of codes still free at the current length: it doubles with each extra bit and
    // drops by the codes used. Three codes of length 1 give 2 - 3 = -1 and are refused. Free codes
    // left at the end are accepted; Decode fails if the data uses one.
    int left = 1;
    for (int length = 1; length <= kMaxCodeBits; ++length) {
        left = (left << 1) - h.counts[length];
        if (left < 0) {
            Fail("符号が多すぎます");
        }
    }
    // Where each length's symbols begin. The extra element is needed because the loop writes
    // offsets[16] when length is 15.
    uint16_t offsets[kMaxCodeBits + 2] = {};
    for (int length = 1; length <= kMaxCodeBits; ++length) {
        offsets[length + 1] = static_cast<uint16_t>(offsets[length] + h.counts[length]);
    }
    for (int i = 0; i < n; ++i) {
        if (lengths[i] != 0) {
            // Going through the symbols in ascending order gives the canonical order within each
            // length, which Decode assumes.
            h.symbols[offsets[lengths[i]]++] = static_cast<uint16_t>(i);
        }
    }
}

// Lengthens the code one bit at a time until it falls among the codes of that length. With lengths
// {1, 2, 2} and bits 1, 0: at length 1, 1 - 0 is not below 1, so index becomes 1 and first and
// code become 2; at length 2, 2 - 2 = 0 is below 2, giving symbols[1] = 1. After a miss code is
// never below first, so the difference cannot go negative.
int Decode(BitReader& in, const Huffman& h)
{
    int code = 0;  // the bits read so far
    int first = 0; // the first code of the current length
    int index = 0; // where the current length's symbols begin
    for (int length = 1; length <= kMaxCodeBits; ++length) {
        code |= static_cast<int>(in.Bits(1));
        const int count = h.counts[length];
        if (code - first < count) {
            return h.symbols[index + code - first];
        }
        index += count;
        first = (first + count) << 1;
        code <<= 1;
    }
    Fail("符号が読めません");
}

const uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const uint16_t kDistanceBase[30] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                    33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                    1025, 1537, 2049, 3073, 4097, 6145,  8193,  12289, 16385, 24577};
const uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

/// One deflate stream appended to @p out, which may hold earlier blocks that it refers back to;
/// @p limit is the size @p out may reach.
void Inflate(BitReader& in, std::string& out, size_t limit)
{
    bool last = false;
    while (!last) {
        last = in.Bits(1) != 0;
        const uint32_t type = in.Bits(2);
        if (type == 0) {
            in.AlignToByte();
            const uint32_t length = in.Byte() | in.Byte() << 8;
            const uint32_t check = in.Byte() | in.Byte() << 8;
            if ((length ^ 0xFFFF) != check) {
                Fail("格納ブロックの長さ");
            }
            // Tested for the whole length before copying, so an oversized stored block adds
            // nothing to the output.
            if (out.size() + length > limit) {
                Fail("ブロックが長すぎます");
            }
            for (uint32_t i = 0; i < length; ++i) {
                out.push_back(static_cast<char>(in.Byte()));
            }
            continue;
        }
        if (type == 3) {
            Fail("ブロックの種類");
        }
        Huffman literals, distances;
        if (type == 1) {
            // The fixed code is defined over 288 symbols although 286 and 287 are not valid
            // lengths; leaving them out would shift the other codes. Data that uses them is
            // refused at the length check below.
            uint8_t lengths[288 + 30];
            for (int i = 0; i < 288; ++i) {
                lengths[i] = i < 144 ? 8 : (i < 256 ? 9 : (i < 280 ? 7 : 8));
            }
            for (int i = 0; i < 30; ++i) {
                lengths[288 + i] = 5;
            }
            BuildHuffman(literals, lengths, 288);
            BuildHuffman(distances, lengths + 288, 30);
        } else {
            const int literalCount = static_cast<int>(in.Bits(5)) + 257;
            const int distanceCount = static_cast<int>(in.Bits(5)) + 1;
            const int lengthCount = static_cast<int>(in.Bits(4)) + 4;
            // The fields can express up to 288 and 32; this check also keeps the writes to lengths
            // within its 286 + 30 elements.
            if (literalCount > 286 || distanceCount > 30) {
                Fail("符号の数");
            }
            // The order in which the format sends these lengths; those not sent stay 0. At most 15
            // + 4 = 19 are read, the size of the table.
            static const uint8_t kOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                               11, 4,  12, 3, 13, 2, 14, 1, 15};
            uint8_t codeLengths[19] = {};
            for (int i = 0; i < lengthCount; ++i) {
                codeLengths[kOrder[i]] = static_cast<uint8_t>(in.Bits(3));
            }
            Huffman lengthCode;
            BuildHuffman(lengthCode, codeLengths, 19);
            uint8_t lengths[286 + 30] = {};
            const int total = literalCount + distanceCount;
            // Literal and distance lengths form one sequence, so a repeat may run across the
            // border between them. They are split only when the tables are built.
            for (int i = 0; i < total;) {
                const int symbol = Decode(in, lengthCode);
                if (symbol < 16) {
                    lengths[i++] = static_cast<uint8_t>(symbol);
                    continue;
                }
                // Stays 0 for symbols 17 and 18, which repeat zeros: 3 to 10 and 11 to 138 of
                // them.
                uint8_t value = 0;
                int repeat = 0;
                if (symbol == 16) {
                    if (i == 0) {
                        Fail("繰り返す長さがありません");
                    }
                    value = lengths[i - 1];
                    repeat = 3 + static_cast<int>(in.Bits(2));
                } else if (symbol == 17) {
                    repeat = 3 + static_cast<int>(in.Bits(3));
                } else {
                    repeat = 11 + static_cast<int>(in.Bits(7));
                }
                if (i + repeat > total) {
                    Fail("長さが多すぎます");
                }
                while (repeat-- > 0) {
                    lengths[i++] = value;
                }
            }
            // Without a code for 256 the decoding loop below could end only by an error.
            if (lengths[256] == 0) {
                Fail("終わりの符号がありません");
            }
            BuildHuffman(literals, lengths, literalCount);
            BuildHuffman(distances, lengths + literalCount, distanceCount);
        }
        for (;;) {
            const int symbol = Decode(in, literals);
            if (symbol < 256) {
                if (out.size() >= limit) {
                    Fail("ブロックが長すぎます");
                }
                out.push_back(static_cast<char>(symbol));
                continue;
            }
            if (symbol == 256) {
                break;
            }
            const int lengthSymbol = symbol - 257;
            if (lengthSymbol >= 29) {
                Fail("長さの符号");
            }
            // Symbol 266 gives index 9: base 13 plus one extra bit, so 13 or 14. The extra bits
            // must be read before the distance symbol, which follows them in the stream.
            const size_t length =
                kLengthBase[lengthSymbol] + in.Bits(kLengthExtra[lengthSymbol]);
            const int distanceSymbol = Decode(in, distances);
            if (distanceSymbol >= 30) {
                Fail("距離の符号");
            }
            const size_t distance =
                kDistanceBase[distanceSymbol] + in.Bits(kDistanceExtra[distanceSymbol]);
            // The output includes earlier MSZIP blocks, so a distance may cross a block border but
            // not the start of the output.
            if (distance > out.size()) {
                Fail("距離が前のデータを越えています");
            }
            if (out.size() + length > limit) {
                Fail("ブロックが長すぎます");
            }
            // Byte by byte: a copy may overlap what it writes.
            for (size_t i = 0; i < length; ++i) {
                // The size grows with each byte, so the source moves along too: after "ab",
                // distance 2 and length 5 append "ababa".
                out.push_back(out[out.size() - distance]);
            }
        }
    }
}

// A little-endian 16-bit value; the caller must ensure that at + 1 is inside. The casts stop bytes
// from 0x80 up being sign-extended.
uint32_t Word(const std::string& bytes, size_t at)
{
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

} // namespace

std::string InflateMsZip(const std::string& body)
{
    if (body.size() < 4) {
        Fail("大きさがありません");
    }
    const uint32_t declared = Word(body, 0) | Word(body, 2) << 16;
    // The size counts the 16-byte header of the file.
    const size_t limit = declared < kMaxXFileBytes ? declared : kMaxXFileBytes;
    std::string out;
    size_t pos = 4;
    while (pos < body.size()) {
        if (body.size() - pos < 4) {
            Fail("ブロックの見出しが切れています");
        }
        const uint32_t inflatedSize = Word(body, pos);
        const uint32_t storedSize = Word(body, pos + 2);
        pos += 4;
        // Compared with what remains, so that no later access to the block leaves the body.
        if (storedSize > body.size() - pos) {
            Fail("ブロックが切れています");
        }
        if (storedSize < 2 || body[pos] != 'C' || body[pos + 1] != 'K') {
            Fail("ブロックの印がありません");
        }
        // The exact output size after this block. It serves Inflate as its limit and is compared
        // again afterwards, because a stream may also end too early.
        const size_t end = out.size() + inflatedSize;
        if (end > limit) {
            Fail("大きさを越えています");
        }
        // Skips "CK" and ends at the stored size, so a damaged stream cannot read into the next
        // block.
        BitReader in(reinterpret_cast<const unsigned char*>(body.data() + pos + 2), storedSize - 2);
        Inflate(in, out, end);
        if (out.size() != end) {
            Fail("ブロックの大きさが合いません");
        }
        pos += storedSize;
    }
    return out;
}
