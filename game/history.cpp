/// @file
/// The history log's storage and its companion file.
#include "game/history.h"

#include <cstring>
#include <mutex>

#include "framework/file.h"
#include "framework/record_io.h"

int32_t KVWCHistory::Append(const KVWCHistoryEntry& entry)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_count >= m_capacity) {
        // The lock is already held and std::mutex is not recursive, so Grow would lock up here. At
        // count and capacity 1000, growth gives 2000, the entry goes to index 1000 and 1001 is
        // returned.
        GrowUnlocked();
    }
    m_entries[m_count] = entry;
    return ++m_count;
}

void KVWCHistory::Grow()
{
    std::lock_guard<std::mutex> lock(m_lock);
    GrowUnlocked();
}

// The caller must hold m_lock. References from GetEntry end here, because the old array is freed.
void KVWCHistory::GrowUnlocked()
{
    const int32_t capacity = m_capacity + kGrowStep;
    std::unique_ptr<KVWCHistoryEntry[]> entries(new KVWCHistoryEntry[capacity]());
    if (m_count > 0) {
        std::memcpy(entries.get(), m_entries.get(), sizeof(KVWCHistoryEntry) * m_count);
    }
    m_entries = std::move(entries);
    m_capacity = capacity;
}

void KVWCHistory::Free()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_entries.reset();
    m_count = 0;
    m_capacity = 0;
}

void KVWCHistory::Clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Zeroing the used part keeps the entries past the count zero. After Free there is no array,
    // and the count of 0 skips the call.
    if (m_count > 0) {
        std::memset(m_entries.get(), 0, sizeof(KVWCHistoryEntry) * m_count);
    }
    m_count = 0;
}

void KVWCHistory::Swap(KVWCHistory& other)
{
    // scoped_lock takes both mutexes without deadlock, even if another thread swaps the same logs
    // the other way round.
    std::scoped_lock lock(m_lock, other.m_lock);
    std::swap(m_entries, other.m_entries);
    std::swap(m_count, other.m_count);
    std::swap(m_capacity, other.m_capacity);
}

int32_t KVWCHistory::CopyEntries(int32_t first, std::vector<KVWCHistoryEntry>& out) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (first < 0) {
        first = 0;
    }
    // The returned count can serve as the next call's first, which then appends only newer
    // entries.
    for (int32_t i = first; i < m_count; ++i) {
        out.push_back(m_entries[i]);
    }
    return m_count;
}

void KVWCHistory::Save(zkCFile& file) const
{
    WriteInt32(file, kRecordSize);
    WriteInt32(file, m_count);
    if (m_count > 0) {
        file.WriteExact(m_entries.get(), static_cast<uint32_t>(kRecordSize) * m_count);
    }
}

void KVWCHistory::Load(zkCFile& file)
{
    const int32_t recordSize = ReadInt32(file);
    const int32_t count = ReadInt32(file);
    // Sizes come from the file: the entries must all be there before anything is allocated.
    if (recordSize < kMinStoredRecordSize || count < 0 ||
        static_cast<uint64_t>(recordSize) * static_cast<uint64_t>(count) > RemainingBytes(file)) {
        ThrowBadRecord();
    }
    // Reading goes into a local log, so an exception midway leaves this one as it was.
    KVWCHistory loaded;
    if (count > 0) {
        // Rounds up to whole steps: 1 gives 1000, 1000 stays 1000 and 1001 gives 2000.
        loaded.m_capacity = (count + kGrowStep - 1) / kGrowStep * kGrowStep;
        loaded.m_entries.reset(new KVWCHistoryEntry[loaded.m_capacity]());
        if (recordSize == kRecordSize) {
            file.ReadExact(loaded.m_entries.get(), static_cast<uint32_t>(kRecordSize) * count);
        } else {
            for (int32_t i = 0; i < count; ++i) {
                ReadStoredRecord(file, recordSize, &loaded.m_entries[i], kRecordSize);
            }
        }
        loaded.m_count = count;
    }
    // The old entries leave with the local log when it is destroyed.
    Swap(loaded);
}

void KVWCHistory::WriteCompanionFile(const char* path) const
{
    zkCFile file(path, FILE_MODE_CREATE);
    Save(file);
    file.Close();
}

void KVWCHistory::ReadCompanionFile(const char* path)
{
    zkCFile file(path, FILE_MODE_READ);
    Load(file);
}

std::string HistoryCompanionPath(const std::string& savePath, bool simpleMode)
{
    if (savePath.size() < 3) {
        return std::string();
    }
    std::string path = savePath;
    // For example, "game.sav" becomes "game.hav", or "game.iav" in simple mode.
    path[path.size() - 3] = simpleMode ? 'i' : 'h';
    return path;
}
