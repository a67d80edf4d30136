/// @file
/// File access.
#include "framework/file.h"

#include <atomic>
#include <cstring>

#include "framework/error.h"

namespace {

/// Bytes the writes may still take; negative: no limit (zkSetFileWriteLimit).
std::atomic<int64_t> g_writeLimit{-1};

[[noreturn]] void ThrowFileError(int32_t code, const char* caption = nullptr)
{
    const zkCCharBuffer text(caption);
    throw new zkCFileError(code, caption != nullptr ? &text : nullptr);
}

} // namespace

zkCFile::zkCFile(const char* path, int32_t mode)
{
    // If this throws, the destructor does not run, but no handle has been stored by then either.
    Open(path, mode);
}

zkCFile::~zkCFile()
{
    // Closes directly instead of through Close, which throws on failure; an exception leaving a
    // destructor would end the program.
    if (m_handle != nullptr) {
        CloseHandle(m_handle);
    }
}

void zkCFile::Open(const char* path, int32_t mode)
{
    DWORD access = GENERIC_READ;
    DWORD share = FILE_SHARE_READ;
    DWORD disposition = OPEN_EXISTING;
    switch (mode) {
    case FILE_MODE_CREATE:
        access = GENERIC_WRITE, share = 0, disposition = CREATE_ALWAYS;
        break;
    case FILE_MODE_WRITE:
        access = GENERIC_WRITE, share = 0, disposition = OPEN_ALWAYS;
        break;
    case FILE_MODE_READWRITE:
        access = GENERIC_READ | GENERIC_WRITE, share = 0, disposition = OPEN_ALWAYS;
        break;
    default:
        break;
    }
    // The sequential flag is only a hint to the system cache; Seek works as usual.
    HANDLE handle = CreateFileA(path, access, share, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    // CreateFileA reports failure with INVALID_HANDLE_VALUE, not null. It is turned into null here
    // because IsOpen, Close and the destructor test for null.
    if (handle == INVALID_HANDLE_VALUE) {
        m_handle = nullptr;
        ThrowFileError(FILE_ERROR_OPEN, path);
    }
    m_handle = handle;
}

uint32_t zkCFile::Read(void* buffer, uint32_t count)
{
    DWORD done = 0;
    // Reaching the end of the file is no failure: the call succeeds with done smaller than count,
    // or 0.
    if (!ReadFile(m_handle, buffer, count, &done, nullptr)) {
        ThrowFileError(FILE_ERROR_READ);
    }
    return done;
}

uint32_t zkCFile::Write(const void* buffer, uint32_t count)
{
    uint32_t allowed = count;
    const int64_t limit = g_writeLimit.load();
    if (limit >= 0) {
        // With a limit of 10 and a count of 16, 10 bytes are written, the limit drops to 0 and the
        // call then throws. The next non-empty write is allowed 0 bytes and throws without
        // reaching the system.
        allowed = limit < count ? static_cast<uint32_t>(limit) : count;
        g_writeLimit = limit - allowed;
    }
    DWORD done = 0;
    if (allowed != 0 && !WriteFile(m_handle, buffer, allowed, &done, nullptr)) {
        ThrowFileError(FILE_ERROR_WRITE);
    }
    if (allowed < count) {
        ThrowFileError(FILE_ERROR_WRITE); // the disk is full
    }
    return done;
}

uint32_t zkCFile::Seek(int32_t offset, int32_t origin)
{
    // An origin other than 1 or 2 counts from the start.
    const DWORD method = origin == 1 ? FILE_CURRENT : origin == 2 ? FILE_END : FILE_BEGIN;
    const DWORD position = SetFilePointer(m_handle, offset, nullptr, method);
    if (position == INVALID_SET_FILE_POINTER) {
        ThrowFileError(FILE_ERROR_SEEK);
    }
    return position;
}

uint32_t zkCFile::GetSize() const
{
    const DWORD size = GetFileSize(m_handle, nullptr);
    if (size == INVALID_FILE_SIZE) {
        ThrowFileError(FILE_ERROR_SIZE);
    }
    return size;
}

void zkCFile::Close()
{
    if (m_handle == nullptr) {
        return;
    }
    if (!CloseHandle(m_handle)) {
        ThrowFileError(FILE_ERROR_CLOSE);
    }
    // Cleared only after success, so after a throw IsOpen still holds and the destructor tries
    // again.
    m_handle = nullptr;
}

void zkCFile::ReadExact(void* buffer, uint32_t count)
{
    // Read is virtual, so this check serves zkCMemoryFile as well.
    if (Read(buffer, count) != count) {
        ThrowFileError(FILE_ERROR_READ);
    }
}

void zkCFile::WriteExact(const void* buffer, uint32_t count)
{
    if (Write(buffer, count) != count) {
        ThrowFileError(FILE_ERROR_WRITE);
    }
}

// ---- Files held in memory ----------------------------------------------------------------------

zkCMemoryFile::zkCMemoryFile(const char* path)
{
    // The local file closes on return. The inherited handle is never set, so IsOpen is false for a
    // file held in memory.
    zkCFile file(path, FILE_MODE_READ);
    TakeRest(file);
}

zkCMemoryFile::zkCMemoryFile(zkCFile& file)
{
    TakeRest(file);
}

zkCMemoryFile::zkCMemoryFile(const void* bytes, uint32_t size)
    : m_bytes(new uint8_t[size]), m_size(size)
{
    // With size 0 the source is not touched and may be null.
    if (size != 0) {
        std::memcpy(m_bytes.get(), bytes, size);
    }
}

void zkCMemoryFile::TakeRest(zkCFile& file)
{
    const uint32_t size = file.GetSize();
    const uint32_t position = file.Seek(0, 1);
    // A file of 100 bytes standing at 20 yields 80; one standing at or past its end yields an
    // empty memory file. The source is left at its end.
    m_size = position < size ? size - position : 0;
    m_bytes.reset(new uint8_t[m_size]);
    if (m_size != 0) {
        file.ReadExact(m_bytes.get(), m_size);
    }
}

uint32_t zkCMemoryFile::Read(void* buffer, uint32_t count)
{
    const uint32_t size = GetSize();
    // Seek may have moved past the end, where a plain subtraction would wrap. With 100 bytes held
    // and position 90, a request for 16 returns 10.
    const uint32_t left = m_position < size ? size - m_position : 0;
    const uint32_t taken = count < left ? count : left;
    if (taken != 0) {
        std::memcpy(buffer, m_bytes.get() + m_position, taken);
        m_position += taken;
    }
    return taken;
}

uint32_t zkCMemoryFile::Write(const void*, uint32_t)
{
    ThrowFileError(FILE_ERROR_WRITE);
}

uint32_t zkCMemoryFile::Seek(int32_t offset, int32_t origin)
{
    // Computed in 64 bits so that neither a negative offset nor a large sum wraps: offset -4 from
    // the end of 10 bytes gives 6. The upper bound leaves out 0xFFFFFFFF, which zkCFile::Seek
    // treats as failure. The position is stored only after the check, so a failed seek does not
    // move it.
    const int64_t base = origin == 1 ? m_position : origin == 2 ? GetSize() : 0;
    const int64_t position = base + offset;
    if (position < 0 || position > 0xFFFFFFFE) {
        ThrowFileError(FILE_ERROR_SEEK);
    }
    m_position = static_cast<uint32_t>(position);
    return m_position;
}

void zkSetFileWriteLimit(int64_t bytes)
{
    // Every negative value becomes -1, no limit; 0 makes the next non-empty write fail.
    g_writeLimit = bytes < 0 ? -1 : bytes;
}

bool FileExists(const char* path)
{
    // Nothing is opened, so a file that another program holds exclusively still counts as
    // existing.
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
