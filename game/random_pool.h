/// @file
/// The game's saved random pool: a block of random bytes filled once when a game starts and saved
/// with the game, so that a loaded game draws the same numbers it would have drawn.
#pragma once

#include <cstdint>

class zkCFile;

class KVWCRandomPool {
public:
    /// Random bytes of the pool.
    static constexpr int kBytes = 16384;
    /// Four-byte groups, one value each.
    static constexpr int kGroups = kBytes / 4;
    /// Byte orders; the pool yields kGroups × kOrders values before it repeats.
    static constexpr int kOrders = 24;
    /// Streams of counters; the game draws from stream 0.
    static constexpr int kStreams = 2;

    /// An empty pool: every byte, counter and the flag 0.
    KVWCRandomPool();

    /// Fills the pool from the C generator (the low 8 bits of successive values), sets stream 0
    /// to position 0, order 0, copies it into stream 1 and sets the flag.
    void Fill();
    /// Empties the pool, as the constructor leaves it.
    void Clear();
    /// A value low + (v mod n) with n = high - low + 1 (unsigned; 0 gives 65535), v the next value
    /// of stream @p stream. An unfilled pool answers with RandomRange of the C generator.
    int32_t Draw(int stream, int32_t low, int32_t high);

    /// Writes the saved form: the flag byte; when it is 1 the pool bytes and the four counters.
    void Write(zkCFile& file) const;
    /// Reads the saved form. A flag other than 1 empties the pool and keeps the flag read. Stored
    /// counters outside their ranges are refused with a zkCFileError (read), the pool emptied.
    void Read(zkCFile& file);
    /// Reads past the saved form without storing it; a form cut short is a zkCFileError (read).
    static void Skip(zkCFile& file);

    bool IsFilled() const { return m_filled == 1; }
    uint8_t GetFlag() const { return m_filled; }
    const uint8_t* GetBytes() const { return m_bytes; }
    int32_t GetPosition(int stream) const { return m_streams[stream].position; }
    int32_t GetOrder(int stream) const { return m_streams[stream].order; }

    /// Row @p order of the byte-order table: which byte of a group is taken first ... fourth.
    static const uint8_t* ByteOrder(int order);

private:
    struct Stream {
        int32_t position; ///< next group, 0-4095
        int32_t order;    ///< byte order, 0-23
    };

    uint8_t m_bytes[kBytes];
    uint8_t m_filled = 0; ///< 1 once filled
    uint8_t m_spare = 0;  ///< neither read, written nor saved
    Stream m_streams[kStreams];
};
