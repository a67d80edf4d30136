/// @file
/// Checked reads and writes of packed binary files.
#include "framework/record_io.h"

#include <windows.h>

#include <cstring>

#include "framework/error.h"
#include "framework/file.h"

void ThrowBadRecord()
{
    throw new zkCFileError(FILE_ERROR_READ);
}

uint32_t RemainingBytes(zkCFile& file)
{
    // A seek of 0 bytes from the current place moves nothing and only reports the position.
    const uint32_t position = file.Seek(0, 1);
    const uint32_t size = file.GetSize();
    // A position beyond the end gives 0; the plain unsigned difference would wrap to a huge
    // remainder.
    return position < size ? size - position : 0;
}

int32_t ReadInt32(zkCFile& file)
{
    int32_t value = 0;
    file.ReadExact(&value, sizeof value);
    return value;
}

void WriteInt32(zkCFile& file, int32_t value)
{
    file.WriteExact(&value, sizeof value);
}

int32_t ReadRecordSize(zkCFile& file)
{
    const int32_t size = ReadInt32(file);
    if (size <= 0) {
        ThrowBadRecord();
    }
    return size;
}

int32_t ReadCount(zkCFile& file, int32_t most)
{
    const int32_t count = ReadInt32(file);
    if (count < 0 || count > most) {
        ThrowBadRecord();
    }
    return count;
}

void SkipBytes(zkCFile& file, uint32_t count)
{
    // Tested before the seek, so that a bad count is refused here and not first noticed by some
    // later read.
    if (count > RemainingBytes(file)) {
        ThrowBadRecord();
    }
    if (count != 0) {
        file.Seek(static_cast<int32_t>(count), 1);
    }
}

void ReadStoredRecord(zkCFile& file, int32_t storedSize, void* record, uint32_t size)
{
    // The sign is tested first, so the cast sees only values of 0 or more.
    if (storedSize < 0 || static_cast<uint32_t>(storedSize) > RemainingBytes(file)) {
        ThrowBadRecord();
    }
    // Zeroing first gives the fields that a shorter stored record lacks the value 0. With size 16,
    // a stored size of 12 reads 12 bytes and leaves 4 zero; a stored size of 20 reads 16 and skips
    // 4.
    std::memset(record, 0, size);
    const uint32_t stored = static_cast<uint32_t>(storedSize);
    const uint32_t taken = stored < size ? stored : size;
    file.ReadExact(record, taken);
    SkipBytes(file, stored - taken);
}

void ReadStoredRecords(zkCFile& file, int32_t storedSize, void* records, uint32_t size,
                       uint32_t count)
{
    auto* out = static_cast<uint8_t*>(records);
    if (storedSize > 0 && static_cast<uint32_t>(storedSize) == size) {
        // The product is formed in 64 bits: 65,536 records of 65,536 bytes would wrap to 0 in 32
        // bits and pass the test below.
        const uint64_t bytes = static_cast<uint64_t>(size) * count;
        if (bytes > RemainingBytes(file)) {
            ThrowBadRecord();
        }
        if (bytes != 0) {
            file.ReadExact(out, static_cast<uint32_t>(bytes));
        }
        return;
    }
    // Any other stored size goes record by record. A stored size of 0 just zeroes the records, and
    // a negative one is refused at the first record.
    for (uint32_t i = 0; i < count; ++i) {
        ReadStoredRecord(file, storedSize, out + static_cast<size_t>(i) * size, size);
    }
}

std::string WriteTemporaryFile(const char* path, const std::function<void(zkCFile&)>& write)
{
    const std::string temporary = std::string(path) + ".tmp";
    try {
        zkCFile file(temporary.c_str(), FILE_MODE_CREATE);
        write(file);
        // Closed inside the try block, so that an exception from closing also removes the
        // temporary file.
        file.Close();
    } catch (...) {
        DeleteFileA(temporary.c_str());
        throw;
    }
    return temporary;
}

void CommitTemporaryFile(const std::string& temporary, const char* path)
{
    if (!MoveFileExA(temporary.c_str(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(temporary.c_str());
        const zkCCharBuffer caption(path);
        throw new zkCFileError(FILE_ERROR_WRITE, &caption);
    }
}

void CommitTemporaryFiles(const std::vector<std::pair<std::string, std::string>>& temporaryAndPath)
{
    // Old files moved aside, and the paths already replaced.
    std::vector<std::string> asideOf;
    size_t replaced = 0;
    // Puts back the state before the call, whichever pass failed. If the second of three
    // replacements fails, replaced is 1: the first path loses its new file, all three old files
    // return from their aside names, and the temporary files still present are deleted.
    auto undo = [&]() {
        for (size_t i = 0; i < temporaryAndPath.size(); ++i) {
            const std::string& path = temporaryAndPath[i].second;
            if (i < replaced) {
                // Needed for a path that had no old file, where no move back would overwrite the
                // new one.
                DeleteFileA(path.c_str());
            }
            if (i < asideOf.size() && !asideOf[i].empty()) {
                MoveFileExA(asideOf[i].c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
            }
            DeleteFileA(temporaryAndPath[i].first.c_str());
        }
    };
    for (const auto& [temporary, path] : temporaryAndPath) {
        std::string aside;
        if (FileExists(path.c_str())) {
            aside = path + ".old";
            if (!MoveFileExA(path.c_str(), aside.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
                // The failing path is not in asideOf yet, so undo moves back only the files before
                // it.
                undo();
                const zkCCharBuffer caption(path.c_str());
                throw new zkCFileError(FILE_ERROR_WRITE, &caption);
            }
        }
        // An empty name is stored too when there was no old file, which keeps the indexes of
        // asideOf in step with the list.
        asideOf.push_back(aside);
    }
    for (const auto& [temporary, path] : temporaryAndPath) {
        if (!MoveFileExA(temporary.c_str(), path.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            undo();
            const zkCCharBuffer caption(path.c_str());
            throw new zkCFileError(FILE_ERROR_WRITE, &caption);
        }
        // Counted only after a successful move, so undo never deletes a path that was not
        // replaced.
        ++replaced;
    }
    // The old files go only once every replacement has succeeded. A failed delete is ignored; the
    // next commit overwrites a leftover aside file.
    for (const std::string& aside : asideOf) {
        if (!aside.empty()) {
            DeleteFileA(aside.c_str());
        }
    }
}

void DiscardTemporaryFile(const std::string& temporary)
{
    DeleteFileA(temporary.c_str());
}

void WriteFileReplacing(const char* path, const std::function<void(zkCFile&)>& write)
{
    CommitTemporaryFile(WriteTemporaryFile(path, write), path);
}
