/// @file
/// Bit array and character buffer.
#include "framework/buffers.h"

#include <cstring>
#include <new>
#include <utility>

// Implements two owners of a heap block each, a bit set and a zero-terminated text. Their
// constructors leave allocation to Resize, which drops the old contents first, and the destructors
// free what it made. Bit access is checked against the count, while assignment of texts goes
// through a temporary and a swap.
zkCBitArray::zkCBitArray(int32_t count)
{
    Resize(count);
}

zkCBitArray::~zkCBitArray()
{
    delete[] m_bits;
}

void zkCBitArray::Resize(int32_t count)
{
    delete[] m_bits;
    m_bits = nullptr;
    m_count = 0;
    m_valid = 0;
    if (count > 0) {
        m_bits = new (std::nothrow) uint8_t[(static_cast<size_t>(count) + 7) / 8];
        // On failure the count stays 0 and m_valid 0, so every index is out of range; a requested
        // count of 0 also has no block but ends valid.
        if (m_bits == nullptr) {
            return;
        }
        m_count = count;
        Clear();
    }
    m_valid = 1;
}

void zkCBitArray::Clear()
{
    if (m_bits != nullptr) {
        std::memset(m_bits, 0, (static_cast<size_t>(m_count) + 7) / 8);
    }
}

void zkCBitArray::Set(int32_t i)
{
    // Ids from data files index these sets: a stray id must not write outside the block.
    if (i >= 0 && i < m_count) {
        // Index 10 lands in byte 1 with mask 4.
        m_bits[i / 8] |= static_cast<uint8_t>(1u << (i % 8));
    }
}

bool zkCBitArray::Test(int32_t i) const
{
    return i >= 0 && i < m_count && (m_bits[i / 8] & (1u << (i % 8))) != 0;
}

zkCCharBuffer::zkCCharBuffer(const char* text)
{
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    Resize(static_cast<int32_t>(length));
    if (length > 0) {
        std::memcpy(m_text, text, length);
    }
}

zkCCharBuffer::zkCCharBuffer(int32_t length)
{
    Resize(length);
}

zkCCharBuffer::~zkCCharBuffer()
{
    delete[] m_text;
}

zkCCharBuffer::zkCCharBuffer(const zkCCharBuffer& other) : zkCCharBuffer(other.GetText())
{
}

zkCCharBuffer& zkCCharBuffer::operator=(const zkCCharBuffer& other)
{
    if (this != &other) {
        // Copying before the swap means a throwing allocation leaves this object unchanged; the
        // temporary then frees the old block.
        zkCCharBuffer copy(other);
        std::swap(m_length, copy.m_length);
        std::swap(m_text, copy.m_text);
    }
    return *this;
}

void zkCCharBuffer::Resize(int32_t length)
{
    delete[] m_text;
    m_text = nullptr;
    m_length = length > 0 ? length : 0;
    if (m_length > 0) {
        m_text = new char[static_cast<size_t>(m_length) + 1];
        m_text[m_length] = '\0';
    }
}
