/// @file
/// File access.
#include "framework/file.h"

#include "framework/error.h"

namespace {

[[noreturn]] void ThrowFileError(int32_t code, const char* caption = nullptr)
{
    const zkCCharBuffer text(caption);
    throw new zkCFileError(code, caption != nullptr ? &text : nullptr);
}

} // namespace

zkCFile::zkCFile(const char* path, int32_t mode)
{
    Open(path, mode);
}

zkCFile::~zkCFile()
{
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
    HANDLE handle = CreateFileA(path, access, share, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        m_handle = nullptr;
        ThrowFileError(FILE_ERROR_OPEN, path);
    }
    m_handle = handle;
}

uint32_t zkCFile::Read(void* buffer, uint32_t count)
{
    DWORD done = 0;
    if (!ReadFile(m_handle, buffer, count, &done, nullptr)) {
        ThrowFileError(FILE_ERROR_READ);
    }
    return done;
}

uint32_t zkCFile::Write(const void* buffer, uint32_t count)
{
    DWORD done = 0;
    if (!WriteFile(m_handle, buffer, count, &done, nullptr)) {
        ThrowFileError(FILE_ERROR_WRITE);
    }
    return done;
}

uint32_t zkCFile::Seek(int32_t offset, int32_t origin)
{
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
    m_handle = nullptr;
}

void zkCFile::ReadExact(void* buffer, uint32_t count)
{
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

bool FileExists(const char* path)
{
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
