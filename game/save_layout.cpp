/// @file
/// The walk of a save file by its block table.
#include "game/save_layout.h"

#include "data/rule_block.h"
#include "framework/file.h"
#include "framework/record_io.h"
#include "game/camp.h"
#include "game/campaign_block.h"
#include "game/map_info.h"
#include "game/picture_tables.h"
#include "game/random_pool.h"
#include "game/sight_map.h"

namespace {

/// What the walk has learnt of the file that later blocks depend on.
struct SaveContext {
    // Starts zeroed, so a campaign flag or rule option read before its block has been walked
    // counts as off. The block table puts the campaign and rules blocks ahead of the blocks that
    // depend on them.
    KVWCCampaignBlock campaign{};
    KVWCMapHeader header{};
    KVWCCamp camps[kCampCount] = {};
    KVWCRuleBlock rules{};

    // Gives 0 until the map header block has been read, so each block whose table entry means one
    // record per hex has to come after it. A 40 × 30 map gives 1200.
    int32_t Hexes() const { return header.width * header.height; }
};

// One pass over a save file. The context fills as the walk goes, so an object serves a single
// Run(), and the file and visitor it refers to must outlive it.
class SaveWalk {
public:
    SaveWalk(zkCFile& file, KVWCSaveVisitor& visitor) : m_file(file), m_visitor(visitor) { }

    uint32_t Run()
    {
        for (const KVWCSaveBlock& block : kSaveBlocks) {
            // Asked afresh for each block, since the answer rests on what earlier blocks have put
            // into the context.
            if (!IsSaveBlockPresent(block, m_context.rules.options[RULE_RECON] != 0,
                                    m_context.campaign.flag)) {
                continue;
            }
            if (!m_visitor.OnBlock(block, Position())) {
                // Nothing of the refused block has been read yet, so the position returned is
                // where that block begins.
                break;
            }
            Walk(block);
        }
        return Position();
    }

private:
    uint32_t Position() { return m_file.Seek(0, 1); }

    /// Reads a size or count word and tells the visitor of it.
    int32_t Word(const KVWCSaveBlock& block, const std::string& name, bool isCount, int32_t limit,
                 int64_t records)
    {
        // Taken before the read, which moves the file on past the word.
        const uint32_t offset = Position();
        const int32_t value = isCount ? ReadCount(m_file, limit) : ReadRecordSize(m_file);
        m_visitor.OnField(
            {&block, std::string(block.name) + name, offset, isCount, limit, records});
        return value;
    }

    /// Passes over @p count records of @p size bytes.
    void SkipRecords(int32_t size, int64_t count)
    {
        // Widened before the multiplication: 65536 records of 65536 bytes would wrap to 0 in 32
        // bits and pass the check below. The check also has to precede the narrowing cast, which
        // could shorten a huge skip to a small one.
        const int64_t bytes = static_cast<int64_t>(size) * count;
        if (bytes > RemainingBytes(m_file)) {
            ThrowBadRecord();
        }
        SkipBytes(m_file, static_cast<uint32_t>(bytes));
    }

    /// Where the records of a RECORDS block go when the walk needs them, else null.
    void* ContextRecord(int number, uint32_t& size)
    {
        // The size handed back is that of one record in memory, also for the camps, where the
        // pointer is to the first of several.
        switch (number) {
        case SAVE_BLOCK_CAMPAIGN:
            size = sizeof m_context.campaign;
            return &m_context.campaign;
        case SAVE_BLOCK_CAMPS:
            size = sizeof m_context.camps[0];
            return m_context.camps;
        case SAVE_BLOCK_RULES:
            size = sizeof m_context.rules;
            return &m_context.rules;
        default:
            size = 0;
            return nullptr;
        }
    }

    void Walk(const KVWCSaveBlock& block)
    {
        switch (block.shape) {
        case SAVE_SHAPE_MAGIC:
            SkipBytes(m_file, 16);
            break;
        case SAVE_SHAPE_RECORDS: {
            // The terrain block has 0 in the table and so takes width × height records.
            const int32_t count = block.records != 0 ? block.records : m_context.Hexes();
            const int32_t size = Word(block, " size", false, 0, count);
            uint32_t taken = 0;
            auto* out = static_cast<uint8_t*>(ContextRecord(block.number, taken));
            for (int32_t i = 0; out != nullptr && i < count; ++i) {
                // Records are spaced by their size in memory, not by the stored size, which may
                // differ and is given to the read separately.
                ReadStoredRecord(m_file, size, out + static_cast<size_t>(i) * taken, taken);
            }
            if (out == nullptr) {
                SkipRecords(size, count);
            }
            break;
        }
        case SAVE_SHAPE_LIST:
            WalkList(block, "", block.limit != 0 ? block.limit : m_context.Hexes());
            break;
        case SAVE_SHAPE_ARRAYS: {
            // One size serves all arrays of the block. Its offset is kept because the field is
            // reported last, when the counts are summed: counts of 3, 0 and 5 report the size with
            // 8 records, after the count words that follow it in the file.
            const uint32_t sizeAt = Position();
            const int32_t size = ReadRecordSize(m_file);
            int64_t records = 0;
            for (int a = 0; a < block.records; ++a) {
                const int32_t count =
                    Word(block, " " + std::to_string(a) + " count", true, block.limit, 0);
                SkipRecords(size, count);
                records += count;
            }
            m_visitor.OnField(
                {&block, std::string(block.name) + " size", sizeAt, false, 0, records});
            break;
        }
        case SAVE_SHAPE_PICTURED: {
            const int32_t size = Word(block, " size", false, 0, 1);
            ReadStoredRecord(m_file, size, &m_context.header, sizeof m_context.header);
            // Every later use of Hexes() and of the sight bitmap size relies on this check.
            if (!m_context.header.HasValidSize()) {
                ThrowBadRecord();
            }
            const uint32_t pictureAt = Position();
            const int32_t picture = ReadInt32(m_file);
            m_visitor.OnField({&block, "picture size", pictureAt, false, 0, 1});
            // Tested before the cast below, which would turn -1 into 4294967295. A size of 0 is
            // taken and skips nothing.
            if (picture < 0) {
                ThrowBadRecord();
            }
            SkipBytes(m_file, static_cast<uint32_t>(picture));
            break;
        }
        case SAVE_SHAPE_POOL:
            KVWCRandomPool::Skip(m_file);
            break;
        case SAVE_SHAPE_TABLE:
            WalkTable(block);
            break;
        case SAVE_SHAPE_BITMAPS:
            // The file holds no length here. It is worked out from the map size, the camps and the
            // rules, so those three blocks must have been read into the context first.
            SkipBytes(m_file,
                      KVWCSightMap::SavedBytes(m_context.header.width, m_context.header.height,
                                               SightLayerSides(m_context.camps),
                                               SightLayerCount(m_context.rules)));
            break;
        }
    }

    int32_t WalkList(const KVWCSaveBlock& block, const std::string& part, int32_t limit)
    {
        const uint32_t sizeAt = Position();
        const int32_t size = ReadRecordSize(m_file);
        const int32_t count = Word(block, part + " count", true, limit, 0);
        m_visitor.OnField(
            {&block, std::string(block.name) + part + " size", sizeAt, false, 0, count});
        SkipRecords(size, count);
        return count;
    }

    /// The picture tables read their sizes as words of their own, where 0 is taken too.
    void WalkTable(const KVWCSaveBlock& block)
    {
        // The first pass takes the entries, the second the blob directory, both stored as size,
        // count and records.
        for (const char* part : {"", " directory"}) {
            const uint32_t sizeAt = Position();
            const int32_t size = ReadInt32(m_file);
            const int32_t count = Word(block, std::string(part) + " count", true, block.limit, 0);
            if (size < 0) {
                ThrowBadRecord();
            }
            m_visitor.OnField(
                {&block, std::string(block.name) + part + " size", sizeAt, false, 0, count});
            if (part[0] == '\0') {
                SkipRecords(size, count);
                continue;
            }
            // Directory records are read rather than skipped, because their sizes add up to the
            // length of the blob section: entries of 100, 0 and 40 bytes give 140. A negative size
            // is refused, as it would shorten that sum.
            int64_t blobBytes = 0;
            for (int32_t i = 0; i < count; ++i) {
                KVWCBlobDirectoryEntry entry{};
                ReadStoredRecord(m_file, size, &entry, sizeof entry);
                if (entry.size < 0) {
                    ThrowBadRecord();
                }
                blobBytes += entry.size;
            }
            // An empty directory is not followed by a flag word, so reading one here would eat
            // into the next block.
            if (count == 0) {
                return;
            }
            // With a flag of 0 no blob bytes follow, whatever sizes the directory gave.
            if (ReadInt32(m_file) != 0) {
                SkipRecords(1, blobBytes);
            }
        }
    }

    zkCFile& m_file;
    KVWCSaveVisitor& m_visitor;
    SaveContext m_context;
};

} // namespace

uint32_t WalkSaveFile(zkCFile& file, KVWCSaveVisitor& visitor)
{
    // Positions told to the visitor count from the start of the file, wherever the caller left it.
    file.Seek(0, 0);
    return SaveWalk(file, visitor).Run();
}
