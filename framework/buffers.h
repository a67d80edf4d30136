/// @file
/// Small owned value holders: a fixed-size bit set and a zero-terminated text block.
#pragma once

#include <cstddef>
#include <cstdint>

/// A set of bits, one per index, least significant bit first within each byte.
class zkCBitArray {
public:
    explicit zkCBitArray(int32_t count = 0);
    ~zkCBitArray();
    zkCBitArray(const zkCBitArray&) = delete;
    zkCBitArray& operator=(const zkCBitArray&) = delete;

    /// Drops every bit and makes room for @p count cleared bits; valid afterwards unless the
    /// allocation failed.
    void Resize(int32_t count);
    /// Clears every bit.
    void Clear();
    /// Sets bit @p i; an index outside 0..count-1 is ignored.
    void Set(int32_t i);
    /// Whether bit @p i is set; an index outside 0..count-1 reads as clear.
    bool Test(int32_t i) const;

    int32_t GetCount() const { return m_count; }
    bool IsValid() const { return m_valid != 0; }
    /// The bytes of the set, (count + 7) / 8 of them; null when the count is 0.
    const uint8_t* GetBytes() const { return m_bits; }

private:
    uint8_t* m_bits = nullptr; ///< (count + 7) / 8 bytes; null when count <= 0
    int32_t m_count = 0;       ///< number of bits
    int32_t m_valid = 0;       ///< 1 after a successful Resize
};

/// An owned zero-terminated narrow text (code page 932) of a given length.
class zkCCharBuffer {
public:
    /// A copy of @p text (null or empty gives no block).
    explicit zkCCharBuffer(const char* text);
    /// A block of @p length + 1 bytes whose last byte is 0; the caller fills the others.
    explicit zkCCharBuffer(int32_t length);
    ~zkCCharBuffer();
    zkCCharBuffer(const zkCCharBuffer& other);
    zkCCharBuffer& operator=(const zkCCharBuffer& other);

    /// Frees the block and allocates a new one of @p length + 1 bytes, last byte 0.
    void Resize(int32_t length);
    /// The text, or "" when there is no block.
    const char* GetText() const { return m_text != nullptr ? m_text : ""; }
    /// The writable block, or null when the length is 0.
    char* GetBuffer() { return m_text; }
    int32_t GetLength() const { return m_length; }

private:
    int32_t m_length = 0;   ///< characters, without the terminating zero
    char* m_text = nullptr; ///< length + 1 bytes; null when the length is 0
};
