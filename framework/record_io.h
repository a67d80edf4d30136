/// @file
/// Small checked reads and writes of packed binary files: 32-bit words, records whose stored
/// size may differ from the program's, and skips. Sizes read from a file are never trusted: a
/// size that does not fit what remains of the file is refused with a zkCFileError (read).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class zkCFile;

/// Throws a zkCFileError with the read code: the file's contents are not what they must be.
[[noreturn]] void ThrowBadRecord();
/// Bytes from the position to the end of @p file.
uint32_t RemainingBytes(zkCFile& file);
/// Reads a little-endian int32 (a short read throws).
int32_t ReadInt32(zkCFile& file);
void WriteInt32(zkCFile& file, int32_t value);
/// Reads a stored record size; one of 0 or less is refused.
int32_t ReadRecordSize(zkCFile& file);
/// Reads a stored count; one outside 0 ... @p most is refused.
int32_t ReadCount(zkCFile& file, int32_t most);
/// Moves the position @p count bytes on; refused when fewer remain.
void SkipBytes(zkCFile& file, uint32_t count);
/// Reads a record stored with @p storedSize bytes into @p record of @p size bytes: the record is
/// zeroed, min(storedSize, size) bytes are read and the rest of a larger stored record skipped.
/// A negative stored size, or one larger than what remains, is refused.
void ReadStoredRecord(zkCFile& file, int32_t storedSize, void* record, uint32_t size);

/// ReadStoredRecord for @p count records in a row, each of @p size bytes in memory; records
/// stored at their own size are taken in one read.
void ReadStoredRecords(zkCFile& file, int32_t storedSize, void* records, uint32_t size,
                       uint32_t count);

/// Writes a new file beside @p path ("<path>.tmp") with @p write and returns its path; a failure
/// removes it and passes the zkCFileError on. The old file stays untouched.
std::string WriteTemporaryFile(const char* path, const std::function<void(zkCFile&)>& write);
/// Replaces @p path by the temporary file @p temporary; throws zkCFileError (write, captioned
/// with @p path) when it cannot, the temporary file then removed and the old file kept.
void CommitTemporaryFile(const std::string& temporary, const char* path);
/// Replaces each path by its temporary file, all or none: the old files are moved aside first
/// ("<path>.old") and come back when any replacement fails, which throws as CommitTemporaryFile
/// does; every temporary file is removed either way.
void CommitTemporaryFiles(const std::vector<std::pair<std::string, std::string>>& temporaryAndPath);
/// Removes a temporary file that is not wanted any more.
void DiscardTemporaryFile(const std::string& temporary);
/// WriteTemporaryFile, then CommitTemporaryFile: @p path is replaced only by a whole new file.
void WriteFileReplacing(const char* path, const std::function<void(zkCFile&)>& write);
