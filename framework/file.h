/// @file
/// Raw byte-stream file access; every failed step throws a zkCFileError with the step's code.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

/// Open modes of zkCFile.
enum zkFileMode : int32_t {
    FILE_MODE_READ = 0,      ///< read, others may read; the file must exist (any other value too)
    FILE_MODE_CREATE = 1,    ///< write, exclusive; truncated or created
    FILE_MODE_WRITE = 2,     ///< write, exclusive; kept or created, position 0
    FILE_MODE_READWRITE = 3, ///< read and write, exclusive; kept or created, position 0
};

/// The little-endian 16- and 32-bit values at @p p, as files store them.
inline uint16_t zkReadU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
inline uint32_t zkReadU32(const uint8_t* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

/// One Windows file handle. Sizes and positions are 32-bit.
class zkCFile {
public:
    zkCFile() = default;
    /// Opens at once (see Open).
    zkCFile(const char* path, int32_t mode);
    virtual ~zkCFile();
    zkCFile(const zkCFile&) = delete;
    zkCFile& operator=(const zkCFile&) = delete;

    /// Opens @p path in @p mode (zkFileMode); throws zkCFileError 0 captioned with the path.
    void Open(const char* path, int32_t mode);
    /// Reads up to @p count bytes; returns how many were read (short at the end, 0 past it).
    /// Throws code 1 when the read fails.
    virtual uint32_t Read(void* buffer, uint32_t count);
    /// Writes @p count bytes; returns how many were written. Throws code 2 on failure.
    virtual uint32_t Write(const void* buffer, uint32_t count);
    /// Moves the position (origin 0 start, 1 current, 2 end); returns the new position.
    /// Throws code 3 on failure and stays open.
    virtual uint32_t Seek(int32_t offset, int32_t origin);
    /// The size in bytes; throws code 5 on failure.
    virtual uint32_t GetSize() const;
    /// Closes the handle when one is held; throws code 4 and keeps it when closing fails.
    void Close();

    /// Reads exactly @p count bytes; a short read throws code 1. For formats whose bytes must be
    /// there.
    void ReadExact(void* buffer, uint32_t count);
    /// Writes exactly @p count bytes; a short write throws code 2.
    void WriteExact(const void* buffer, uint32_t count);

    bool IsOpen() const { return m_handle != nullptr; }
    HANDLE GetHandle() const { return m_handle; }

private:
    HANDLE m_handle = nullptr; ///< null when closed
};

/// A file's bytes held in memory: taken in one read, then read and sought record by record
/// without a call to the system. Writing to it fails (code 2).
class zkCMemoryFile : public zkCFile {
public:
    /// Reads the file at @p path whole; throws what zkCFile throws.
    explicit zkCMemoryFile(const char* path);
    /// Reads what is left of @p file from its position.
    explicit zkCMemoryFile(zkCFile& file);
    /// A copy of @p size bytes.
    zkCMemoryFile(const void* bytes, uint32_t size);

    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void* buffer, uint32_t count) override;
    /// A position before the start throws code 3; one past the end reads nothing.
    uint32_t Seek(int32_t offset, int32_t origin) override;
    uint32_t GetSize() const override { return m_size; }
    /// The bytes held, from the first.
    const uint8_t* GetData() const { return m_bytes.get(); }

private:
    void TakeRest(zkCFile& file);

    std::unique_ptr<uint8_t[]> m_bytes; ///< m_size bytes, not cleared before they are read
    uint32_t m_size = 0;
    uint32_t m_position = 0;
};

/// For tests: a disk that fills up. Every zkCFile write from now on stops (code 2) once @p bytes
/// more bytes were written, the bytes that still fit written first; a negative value ends it.
void zkSetFileWriteLimit(int64_t bytes);

/// Whether @p path names an existing file that is not a folder.
bool FileExists(const char* path);
