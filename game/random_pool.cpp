/// @file
/// The saved random pool: filling, drawing and the saved form.
#include "game/random_pool.h"

#include <cstdlib>
#include <cstring>

#include "framework/app.h"
#include "framework/file.h"
#include "framework/record_io.h"

namespace {

/// For each order, the byte of a group taken first, second, third and fourth.
const uint8_t kByteOrders[KVWCRandomPool::kOrders][4] = {
    {0, 1, 2, 3}, {0, 1, 3, 2}, {0, 2, 1, 3}, {0, 2, 3, 1}, {0, 3, 1, 2}, {0, 3, 2, 1},
    {1, 0, 2, 3}, {1, 0, 3, 2}, {1, 2, 0, 3}, {1, 2, 3, 0}, {1, 3, 0, 2}, {1, 3, 2, 0},
    {2, 1, 0, 3}, {2, 1, 3, 0}, {2, 0, 1, 3}, {2, 0, 3, 1}, {2, 3, 1, 0}, {2, 3, 0, 1},
    {3, 1, 2, 0}, {3, 1, 0, 2}, {3, 2, 1, 0}, {3, 2, 0, 1}, {3, 0, 1, 2}, {3, 0, 2, 1},
};

/// Size of the counters in the saved form.
constexpr uint32_t kCounterBytes = 16;

} // namespace

KVWCRandomPool::KVWCRandomPool()
{
    Clear();
}

void KVWCRandomPool::Clear()
{
    std::memset(m_bytes, 0, sizeof m_bytes);
    std::memset(m_streams, 0, sizeof m_streams);
    m_filled = 0;
}

const uint8_t* KVWCRandomPool::ByteOrder(int order)
{
    return kByteOrders[order];
}

void KVWCRandomPool::Fill()
{
    m_filled = 1;
    for (uint8_t& byte : m_bytes) {
        byte = static_cast<uint8_t>(std::rand() & 0xFF);
    }
    // Both streams start at the same place but advance separately, so each draws the same sequence
    // of values from the pool, whatever the other has used.
    m_streams[0] = Stream{0, 0};
    m_streams[1] = m_streams[0];
}

int32_t KVWCRandomPool::Draw(int stream, int32_t low, int32_t high)
{
    // An unfilled pool leaves the streams untouched and draws from RandomRange.
    if (m_filled != 1) {
        return RandomRange(low, high);
    }
    Stream& s = m_streams[stream];
    const uint8_t* order = kByteOrders[s.order];
    const uint8_t* group = m_bytes + 4 * s.position;
    // The order decides which byte becomes the highest. With order 1, {0, 1, 3, 2}, the bytes 1,
    // 2, 3, 4 give 0x01020403; for the range 1 to 6 the remainder by 6 is 1, so the result is 2.
    const uint32_t v = (static_cast<uint32_t>(group[order[0]]) << 24) |
                       (static_cast<uint32_t>(group[order[1]]) << 16) |
                       (static_cast<uint32_t>(group[order[2]]) << 8) | group[order[3]];
    // A stream reads every group in one order, then starts again at the first group with the next
    // order. After the last order its sequence repeats.
    if (++s.position == kGroups) {
        s.position = 0;
        if (++s.order == kOrders) {
            s.order = 0;
        }
    }
    // Unsigned arithmetic lets wide ranges wrap without signed overflow. The count becomes 0 when
    // the range covers all 32-bit values or when high is low - 1; the replacement avoids a
    // division by zero.
    uint32_t n = static_cast<uint32_t>(high) - static_cast<uint32_t>(low) + 1u;
    if (n == 0) {
        n = 65535;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(low) + v % n);
}

void KVWCRandomPool::Write(zkCFile& file) const
{
    file.WriteExact(&m_filled, 1);
    if (m_filled != 1) {
        return;
    }
    file.WriteExact(m_bytes, sizeof m_bytes);
    // Position comes before order for each stream; Read picks them up at 2 * k and 2 * k + 1.
    const int32_t counters[4] = {m_streams[0].position, m_streams[0].order, m_streams[1].position,
                                 m_streams[1].order};
    file.WriteExact(counters, kCounterBytes);
}

void KVWCRandomPool::Read(zkCFile& file)
{
    Clear();
    uint8_t flag = 0;
    file.ReadExact(&flag, 1);
    m_filled = flag;
    if (flag != 1) {
        return;
    }
    m_filled = 0; // filled only once everything was read and checked
    file.ReadExact(m_bytes, sizeof m_bytes);
    int32_t counters[4] = {};
    file.ReadExact(counters, kCounterBytes);
    for (int k = 0; k < kStreams; ++k) {
        const int32_t position = counters[2 * k];
        const int32_t order = counters[2 * k + 1];
        // Draw uses both numbers as array indexes without checking them, so a value out of range
        // has to be refused here.
        if (position < 0 || position >= kGroups || order < 0 || order >= kOrders) {
            Clear();
            ThrowBadRecord();
        }
        m_streams[k] = Stream{position, order};
    }
    m_filled = 1;
}

void KVWCRandomPool::Skip(zkCFile& file)
{
    // Must consume as many bytes as Read does: the flag alone, or the flag, pool and counters when
    // it is 1.
    uint8_t flag = 0;
    file.ReadExact(&flag, 1);
    if (flag == 1) {
        SkipBytes(file, kBytes + kCounterBytes);
    }
}
