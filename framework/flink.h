/// @file
/// Reader of FLINK archives: files that pack many BMP file images, each possibly run-length
/// compressed, fetched by index. Two versions exist, told apart by the magic text.
///
/// Archives are outside input: the directory's offsets and sizes are checked against the file
/// and every decoder write against its buffer; a directory that does not fit throws zkCFileError
/// with the read code, captioned with the archive's path.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/file.h"

/// Versions of zkCFlinkArchive::GetVersion.
enum zkFlinkVersion : int32_t {
    FLINK_VERSION_0 = 0,   ///< "FLINK2 ver.00": an offset table, entries made of chunks
    FLINK_VERSION_1 = 1,   ///< "FLINK Ver1.00": a directory of 16-byte entries
    FLINK_NOT_ARCHIVE = 2, ///< any other file: every entry is empty
};

/// Packing methods of an entry or a chunk (only the low byte counts).
enum zkFlinkMethod : int32_t {
    FLINK_RLE_BYTES = 0, ///< run-length on bytes
    FLINK_RLE_WORDS = 1, ///< run-length on 16-bit little-endian units
};

class zkCFlinkArchive : public zkCFile {
public:
    /// Opens @p path for reading (a missing file throws zkCFileError 0) and detects the version.
    explicit zkCFlinkArchive(const char* path);
    ~zkCFlinkArchive() override;

    /// Reads the first 16 bytes and compares the text before the first NUL with the magics.
    int32_t DetectVersion();
    /// Frees the previous entry, reads and unpacks entry @p index into a buffer the archive owns
    /// until the next call, points @p entry at it and returns its size in bytes. Not an archive:
    /// 0, and @p entry is left alone.
    uint32_t ReadEntry(int32_t index, uint8_t** entry);
    /// Decodes @p inputLength bytes of @p method; writes at most @p capacity bytes to @p output
    /// (none when null) and returns the whole unpacked length in bytes. Methods other than 0 and
    /// 1 are stored: the input as it is. Method 1 counts in bytes too (two per unit; an odd last
    /// byte is left out).
    static uint32_t Unpack(uint8_t* output, uint32_t capacity, const uint8_t* input, int32_t method,
                           uint32_t inputLength);

    int32_t GetVersion() const { return m_version; }
    const std::string& GetPath() const { return m_path; }

private:
    uint32_t ReadVersion1(int32_t index);
    uint32_t ReadVersion0(int32_t index);
    /// Throws the corrupt-archive error unless @p count bytes at @p offset lie in the archive.
    void CheckRange(uint32_t offset, uint32_t count) const;
    /// Reads @p count bytes at @p offset of the archive; a short read is a corrupt archive.
    void ReadAt(uint32_t offset, void* buffer, uint32_t count);
    /// The @p count bytes at @p offset, allocated only once they are known to lie in the archive.
    std::vector<uint8_t> ReadBlock(uint32_t offset, uint32_t count);
    [[noreturn]] void ThrowCorrupt() const;

    std::string m_path;                    ///< the archive's path
    std::unique_ptr<uint8_t[]> m_entry;    ///< the entry read last; null when none
    int32_t m_version = FLINK_NOT_ARCHIVE; ///< 0, 1 or 2
};
