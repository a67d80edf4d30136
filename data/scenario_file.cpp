/// @file
/// The map and scenario container reader and the whole-map reader's conversions.
#include "data/scenario_file.h"

#include <algorithm>
#include <cstring>

#include "campaign/campaign_file.h"
#include "data/master_data.h"
#include "framework/error.h"
#include "framework/file.h"

/// The bytes a read takes its sections from. Callers check every range against Size() first.
class KVWCScenarioSource {
public:
    virtual ~KVWCScenarioSource() = default;
    virtual uint32_t Size() const = 0;
    /// Reads @p count bytes at @p offset, which lie inside the source.
    virtual void ReadAt(uint32_t offset, void* out, uint32_t count) = 0;

    /// Whether @p count records of @p size bytes from @p offset lie inside the source.
    bool Holds(uint64_t offset, uint64_t size, uint64_t count = 1) const
    {
        const uint64_t bytes = size * count; // both below 2^32: no overflow in 64 bits
        // The offset is compared first, so the subtraction cannot wrap below zero. In a source of
        // 100 bytes, 8 bytes at offset 96 fail because only 4 are left, while an empty range at
        // offset 100 still passes.
        return offset <= Size() && bytes <= Size() - offset;
    }
};

namespace {

/// A container file, taken in one read; its sections are copied out of memory.
class FileSource : public KVWCScenarioSource {
public:
    // The users of this class construct it inside a try block, as working with the file may throw
    // a zkCError.
    explicit FileSource(const char* path) : m_file(path) { }
    uint32_t Size() const override { return m_file.GetSize(); }
    void ReadAt(uint32_t offset, void* out, uint32_t count) override
    {
        // memcpy must not be given a null pointer even for zero bytes, and an empty image may have
        // no data pointer.
        if (count != 0) {
            std::memcpy(out, m_file.GetData() + offset, count);
        }
    }

private:
    zkCMemoryFile m_file;
};

// Reads from an image that belongs to the caller. Only the pointer is kept, so the image must stay
// alive and unchanged as long as the source is used.
class MemorySource : public KVWCScenarioSource {
public:
    MemorySource(const uint8_t* image, uint32_t size) : m_image(image), m_size(size) { }
    uint32_t Size() const override { return m_size; }
    void ReadAt(uint32_t offset, void* out, uint32_t count) override
    {
        if (count != 0) {
            std::memcpy(out, m_image + offset, count);
        }
    }

private:
    const uint8_t* m_image;
    uint32_t m_size;
};

/// The game's record size of each section; 0 for the tables read in one piece and the sections
/// fetched whole.
uint32_t GameRecordSize(int section)
{
    switch (section) {
    case SECTION_INFO:
        return sizeof(KVWCScenarioInfoBlock);
    case SECTION_MAP_HEADER:
        return sizeof(KVWCMapHeader);
    case SECTION_CAMPS:
        return sizeof(KVWCStoredCamp);
    case SECTION_RULES:
        return sizeof(KVWCRuleBlock);
    case SECTION_HEXES:
        return sizeof(KVWCStoredHex);
    case SECTION_LABELS:
        return sizeof(KVWCMapLabel);
    case SECTION_PRODUCT_TYPES:
        return sizeof(KVWCProductType);
    case SECTION_EVENTS:
        return sizeof(KVWCScenarioEvent);
    case SECTION_BRIEFING:
        return sizeof(KVWCBriefingPicture);
    default:
        // The troop sections have consecutive numbers, so they are recognised by range instead of
        // by a case for each.
        return section >= SECTION_TROOPS_FIRST && section <= SECTION_TROOPS_LAST ? sizeof(KVWCTroop)
                                                                                 : 0;
    }
}

/// Bytes of the camp flag table's records that are kept.
constexpr uint32_t kCampFlagRecord = 10;
/// Rule options that keep their own values across the simple-mode replacement.
constexpr int kKeptSimpleOptions[] = {3, 12, 20, 22, 31};

/// Replaces @p block by @p preset; when the block's class was @p keptClass, that class and the
/// five kept options come back.
void ApplySimplePreset(KVWCRuleBlock& block, const KVWCRulePreset& preset, uint8_t keptClass)
{
    // The copy has to be taken before anything is overwritten, since both the class test and the
    // kept options below need the old values.
    const KVWCRuleBlock before = block;
    block.ruleClass = preset.classNumber;
    std::memcpy(block.options, preset.options, sizeof block.options);
    // Tests the old class; the block already carries that of the preset. If it matches, an old
    // option 12 of value 1 comes back even where the preset says 0, while an option outside the
    // list, such as 13, keeps the preset's value.
    if (before.ruleClass == keptClass) {
        block.ruleClass = keptClass;
        for (int option : kKeptSimpleOptions) {
            block.options[option] = before.options[option];
        }
    }
}

/// Rule class whose block survives the reader's simple-mode replacement with its own options.
constexpr uint8_t kScenarioRuleClass = 23;

} // namespace

// ---- Requested sections -------------------------------------------------------------------

int KVWCScenarioFile::ReadFromFile(const char* path)
{
    try {
        FileSource source(path);
        return Read(source);
    } catch (zkCError* error) {
        // Errors are thrown as pointers, so whoever catches one must delete it. Here it is
        // swallowed without a message and the caller learns of it through the return value and
        // m_failure.
        delete error;
        m_failure = SCENARIO_FILE_ERROR;
        return 0;
    }
}

int KVWCScenarioFile::ReadFromMemory(const uint8_t* image, uint32_t size)
{
    MemorySource source(image, size);
    return Read(source);
}

// Reads the header, then copies the requested sections in a fixed order and stops at the first
// that fails. A section without a destination counts as good. After a failure, buffers already
// filled keep their contents and later ones are not touched, so a result of 0 means that none of
// them should be used.
int KVWCScenarioFile::Read(KVWCScenarioSource& source)
{
    m_failure = SCENARIO_READ_OK;
    std::memset(&m_header, 0, sizeof m_header);
    // A source too short for the part before the section directory is reported as having the wrong
    // magic, not as damaged.
    if (source.Size() < offsetof(KVWCScenarioHeader, sections)) {
        m_magicKind = -1;
        m_failure = SCENARIO_BAD_MAGIC;
        return 0;
    }
    // This first read serves only to learn the header size the file itself names.
    source.ReadAt(0, &m_header, offsetof(KVWCScenarioHeader, sections));
    const uint32_t stored = m_header.headerSize;
    // The smallest of the file's header size, the game's and the source length is read. Directory
    // entries beyond it stay zero, so a file with a shorter directory has those sections with size
    // 0 and count 0.
    uint32_t wanted = std::min<uint32_t>(stored, kScenarioHeaderSize);
    wanted = std::min(wanted, source.Size());
    // Cleared again because the stored header size may be smaller than the part just read. Bytes
    // beyond it would otherwise survive from the first read.
    std::memset(&m_header, 0, sizeof m_header);
    source.ReadAt(0, &m_header, wanted);
    if (std::memcmp(m_header.magic, kScenarioMagic, kScenarioMagicSize) != 0) {
        m_magicKind = -1;
        m_failure = SCENARIO_BAD_MAGIC;
        return 0;
    }
    m_magicKind = 1;

    static const int kBlocks[] = {SECTION_INFO, SECTION_MAP_HEADER};
    bool good = true;
    for (int section : kBlocks) {
        good = good && CopyBlock(source, section, GameRecordSize(section));
    }
    good = good && CopyRecords(source, SECTION_CAMPS, GameRecordSize(SECTION_CAMPS));
    if (good && CopyBlock(source, SECTION_RULES, GameRecordSize(SECTION_RULES))) {
        // Has to follow the copy directly, because it changes the rule block in the caller's
        // buffer, not in the source.
        ApplySimpleRule();
    } else {
        good = false;
    }
    good = good && CopyRecords(source, SECTION_HEXES, GameRecordSize(SECTION_HEXES));
    good = good && CopyRecords(source, SECTION_LABELS, GameRecordSize(SECTION_LABELS));
    good = good && CopyOnePiece(source, SECTION_LABEL_DIRECTORY, 0);
    // The loop condition includes good, so the first bad troop section ends the loop and keeps
    // later ones from being read.
    for (int section = SECTION_TROOPS_FIRST; good && section <= SECTION_TROOPS_LAST; ++section) {
        good = CopyRecords(source, section, GameRecordSize(section));
    }
    good =
        good && CopyRecords(source, SECTION_PRODUCT_TYPES, GameRecordSize(SECTION_PRODUCT_TYPES));
    good = good && CopyOnePiece(source, SECTION_CAMP_FLAGS, kCampFlagRecord);
    good = good && CopyRecords(source, SECTION_EVENTS, GameRecordSize(SECTION_EVENTS));
    good = good && CopyOnePiece(source, SECTION_EVENT_DIRECTORY, 0);
    good = good && CopyRecords(source, SECTION_BRIEFING, GameRecordSize(SECTION_BRIEFING));
    good = good && CopyOnePiece(source, SECTION_BRIEFING_DIRECTORY, 0);
    if (!good) {
        // Covers both a range that leaves the source and a section that holds more than its
        // destination can take.
        m_failure = SCENARIO_BAD_DATA;
        return 0;
    }
    return 1;
}

bool KVWCScenarioFile::CopyBlock(KVWCScenarioSource& source, int section, uint32_t gameSize)
{
    // For the single blocks the capacity is a number of bytes, and the count in the directory is
    // not looked at.
    const KVWCScenarioDestination& destination = m_request.sections[section];
    if (destination.data == nullptr) {
        return true;
    }
    const KVWCScenarioDirectoryEntry& entry = m_header.sections[section];
    const uint32_t size = std::min(gameSize, destination.capacity);
    // Cleared before the range check, so a refused block leaves zeros instead of old data. It also
    // fills the rest of a block stored shorter than the game's: 40 stored bytes for a 64-byte
    // struct leave 24 zero bytes.
    std::memset(destination.data, 0, size);
    // The whole stored size must lie in the source, even when only its beginning is taken.
    if (!source.Holds(entry.offset, entry.size)) {
        return false;
    }
    source.ReadAt(entry.offset, destination.data, std::min(entry.size, size));
    return true;
}

bool KVWCScenarioFile::CopyRecords(KVWCScenarioSource& source, int section, uint32_t gameSize)
{
    const KVWCScenarioDestination& destination = m_request.sections[section];
    if (destination.data == nullptr) {
        return true;
    }
    // Here the capacity counts records, not bytes. The whole destination is cleared, so slots
    // after the last stored record are zero.
    std::memset(destination.data, 0, static_cast<size_t>(destination.capacity) * gameSize);
    const KVWCScenarioDirectoryEntry& entry = m_header.sections[section];
    // Too many records are refused, not cut off, so a section is never taken in part.
    if (entry.count > destination.capacity ||
        !source.Holds(entry.offset, entry.size, entry.count)) {
        return false;
    }
    // Stored and game records may differ in length; the shared beginning is copied. With 20 bytes
    // stored and 24 in the game, record 2 is read 40 bytes into the section and written at byte
    // 48, its last 4 bytes staying zero.
    const uint32_t taken = std::min(entry.size, gameSize);
    const bool troops = section >= SECTION_TROOPS_FIRST && section <= SECTION_TROOPS_LAST;
    auto* records = static_cast<uint8_t*>(destination.data);
    for (uint32_t i = 0; i < entry.count; ++i) {
        uint8_t* record = records + static_cast<size_t>(i) * gameSize;
        // The 32-bit sum cannot wrap: Holds has shown that the section ends within the source,
        // whose size is itself a 32-bit number.
        source.ReadAt(entry.offset + i * entry.size, record, taken);
        if (troops) {
            // The number is set from the position, counted from 1, whatever the file holds. The
            // first troop of each section thus gets 1.
            reinterpret_cast<KVWCTroop*>(record)->number = static_cast<uint16_t>(i + 1);
        }
    }
    return true;
}

bool KVWCScenarioFile::CopyOnePiece(KVWCScenarioSource& source, int section, uint32_t recordLimit)
{
    const KVWCScenarioDestination& destination = m_request.sections[section];
    if (destination.data == nullptr) {
        return true;
    }
    // In this function the capacity counts bytes, unlike in CopyRecords.
    std::memset(destination.data, 0, destination.capacity);
    const KVWCScenarioDirectoryEntry& entry = m_header.sections[section];
    // A limit of 0 means the stored record size is used as it is. The product is formed in 64 bits
    // so that a large count cannot wrap past the capacity test.
    const uint64_t record = recordLimit != 0 ? std::min(entry.size, recordLimit) : entry.size;
    const uint64_t bytes = record * entry.count;
    // The records the directory names must all lie in the file, even where fewer bytes are kept.
    if (bytes > destination.capacity || !source.Holds(entry.offset, entry.size, entry.count)) {
        return false;
    }
    // The cast loses nothing, because bytes has been found no larger than the 32-bit capacity.
    source.ReadAt(entry.offset, destination.data, static_cast<uint32_t>(bytes));
    return true;
}

void KVWCScenarioFile::ApplySimpleRule()
{
    const KVWCScenarioDestination& destination = m_request.sections[SECTION_RULES];
    // No preset means simple mode is off. The capacity matters because CopyBlock also accepts a
    // smaller destination, which must not be treated as a whole rule block.
    if (m_simplePreset == nullptr || destination.capacity < sizeof(KVWCRuleBlock)) {
        return;
    }
    auto& block = *static_cast<KVWCRuleBlock*>(destination.data);
    // A block of the custom class passes unchanged here. One of class kScenarioRuleClass keeps its
    // class and the five options, and one of another class becomes the preset entirely.
    if (block.ruleClass != RULE_CLASS_CUSTOM) {
        ApplySimplePreset(block, *m_simplePreset, kScenarioRuleClass);
    }
}

// ---- Single sections ----------------------------------------------------------------------

bool KVWCScenarioFile::ReadWhole(KVWCScenarioSource& source, int section, std::vector<uint8_t>& out,
                                 bool& damaged) const
{
    out.clear();
    if (section < 0 || section >= kScenarioSectionCount) {
        return false;
    }
    // Relies on the directory in m_header, so Read must have succeeded on the same source before.
    const KVWCScenarioDirectoryEntry& entry = m_header.sections[section];
    // Size 0 means the section is absent. That gives false without setting damaged, which lets
    // FetchWholeSections tell it from a range outside the source.
    if (entry.size == 0) {
        return false;
    }
    if (!source.Holds(entry.offset, entry.size)) {
        damaged = true;
        return false;
    }
    out.resize(entry.size);
    source.ReadAt(entry.offset, out.data(), entry.size);
    return true;
}

bool KVWCScenarioFile::ReadSection(const char* path, int section, std::vector<uint8_t>& out)
{
    out.clear();
    try {
        FileSource source(path);
        KVWCScenarioFile reader; // nothing requested: only the header is read
        bool damaged = false;
        // The damaged flag is dropped here: the caller gets false for an absent section as well as
        // for a damaged one.
        return reader.Read(source) == 1 && reader.ReadWhole(source, section, out, damaged);
    } catch (zkCError* error) {
        // Unlike ReadFromFile, which fails silently, this reports the file error to the user.
        zkReportError(error, nullptr);
        out.clear();
        return false;
    }
}

bool KVWCScenarioFile::ReadSectionFromMemory(const uint8_t* image, uint32_t size, int section,
                                             std::vector<uint8_t>& out)
{
    out.clear();
    MemorySource source(image, size);
    KVWCScenarioFile reader;
    bool damaged = false;
    return reader.Read(source) == 1 && reader.ReadWhole(source, section, out, damaged);
}

bool KVWCScenarioFile::ReadSectionFromCampaign(const char* campaignPath, int mapIndex, int section,
                                               std::vector<uint8_t>& out)
{
    out.clear();
    std::vector<uint8_t> image;
    if (!ReadCampaignMapImage(campaignPath, mapIndex, image)) {
        return false;
    }
    // The image is a local vector that the source only points to. That is enough because the
    // section is copied to out before this function returns.
    return ReadSectionFromMemory(image.data(), static_cast<uint32_t>(image.size()), section, out);
}

// ---- The whole-map reader -----------------------------------------------------------------

KVWCScenarioContents::KVWCScenarioContents()
    : info{},
      mapHeader{},
      camps{},
      rules{},
      terrain(kMaxMapHexes),
      occupancy(kMaxMapHexes),
      productTypes{},
      campFlags{},
      labels(static_cast<size_t>(kLabels) * sizeof(KVWCMapLabel)),
      labelDirectory(static_cast<size_t>(kLabels) * kDirectoryEntrySize),
      events(static_cast<size_t>(kEvents) * sizeof(KVWCScenarioEvent)),
      eventDirectory(static_cast<size_t>(kEvents) * kDirectoryEntrySize),
      briefing(static_cast<size_t>(kBriefingPictures) * sizeof(KVWCBriefingPicture)),
      briefingDirectory(static_cast<size_t>(kBriefingPictures) * kDirectoryEntrySize)
{
    for (auto& array : troops) {
        // Sized here because PrepareRequest passes the size of an array on as its capacity; an
        // array left empty could take no troops. Only the first kFirstTroopArrays are offered to
        // the file reader.
        array.resize(kTroopArraySize);
    }
}

KVWCScenarioLoad::KVWCScenarioLoad(const KVWCMasterData& master, bool simpleMode)
    : m_master(master), m_simpleMode(simpleMode)
{
}

bool KVWCScenarioLoad::LoadFile(const char* path)
{
    try {
        FileSource source(path);
        return Load(source);
    } catch (zkCError* error) {
        delete error;
        // Drops the contents, so a failed load leaves no partly filled map behind.
        m_contents.reset();
        return false;
    }
}

bool KVWCScenarioLoad::LoadMemory(const uint8_t* image, uint32_t size)
{
    MemorySource source(image, size);
    return Load(source);
}

// Camps and hexes are read into temporary stored records and converted afterwards; the other
// sections go straight into the contents. The result is kept only when every step succeeded.
bool KVWCScenarioLoad::Load(KVWCScenarioSource& source)
{
    m_damaged = false;
    // Any earlier contents are destroyed here, so pointers into a previously loaded map do not
    // survive a new load, not even one that fails.
    m_contents = std::make_unique<KVWCScenarioContents>();
    m_storedCamps.assign(kCampCount, KVWCStoredCamp{});
    m_storedHexes.assign(kMaxMapHexes, KVWCStoredHex{});
    // Must come after the three allocations above, because the request holds raw pointers into
    // them.
    PrepareRequest();
    const KVWCRulePreset* simple = m_simpleMode ? &m_master.rulePresets[0] : nullptr;
    m_file.SetSimplePreset(simple);
    bool good = m_file.Read(source) == 1;
    // Both checks need a successful Read, which fills the map header and the directory. If the
    // size is wrong, the whole sections are not fetched. Only failures at this point set
    // m_damaged; those inside Read are recorded by m_file.
    if (good && (!CheckMapSize() || !FetchWholeSections(source))) {
        m_damaged = true;
        good = false;
    }
    if (good) {
        // Conversion starts only after all checks: ConvertHexes takes its loop bound from the map
        // header that CheckMapSize has accepted.
        ConvertRules();
        ConvertCamps();
        ConvertHexes();
    } else {
        m_contents.reset();
    }
    // The stored records are needed only for the conversion. The request in m_file still refers to
    // these buffers, so each load must prepare a new request before it reads.
    m_storedCamps.clear();
    m_storedHexes.clear();
    m_storedHexes.shrink_to_fit();
    return good;
}

void KVWCScenarioLoad::PrepareRequest()
{
    KVWCScenarioContents& c = *m_contents;
    KVWCScenarioRequest request;
    // The capacity has the unit the copying function expects: bytes for the single blocks, the
    // directories and the camp flags, records for the rest. Labels, for example, are a vector of
    // bytes, yet the capacity passed is the number of labels. Passing its byte size would let
    // CopyRecords write far beyond the end.
    auto set = [&](int section, void* data, size_t capacity) {
        request.sections[section] = {data, static_cast<uint32_t>(capacity)};
    };
    set(SECTION_INFO, &c.info, sizeof c.info);
    set(SECTION_MAP_HEADER, &c.mapHeader, sizeof c.mapHeader);
    set(SECTION_CAMPS, m_storedCamps.data(), m_storedCamps.size());
    set(SECTION_RULES, &c.rules, sizeof c.rules);
    set(SECTION_HEXES, m_storedHexes.data(), m_storedHexes.size());
    set(SECTION_LABELS, c.labels.data(), KVWCScenarioContents::kLabels);
    set(SECTION_LABEL_DIRECTORY, c.labelDirectory.data(), c.labelDirectory.size());
    for (int camp = 0; camp < kFirstTroopArrays; ++camp) {
        set(SECTION_TROOPS_FIRST + camp, c.troops[camp].data(), c.troops[camp].size());
    }
    set(SECTION_PRODUCT_TYPES, c.productTypes, kCampCount);
    set(SECTION_CAMP_FLAGS, c.campFlags, sizeof c.campFlags);
    set(SECTION_EVENTS, c.events.data(), KVWCScenarioContents::kEvents);
    set(SECTION_EVENT_DIRECTORY, c.eventDirectory.data(), c.eventDirectory.size());
    set(SECTION_BRIEFING, c.briefing.data(), KVWCScenarioContents::kBriefingPictures);
    set(SECTION_BRIEFING_DIRECTORY, c.briefingDirectory.data(), c.briefingDirectory.size());
    m_file.CopyRequest(request);
}

bool KVWCScenarioLoad::CheckMapSize() const
{
    const KVWCMapHeader& header = m_contents->mapHeader;
    if (!header.HasValidSize()) {
        return false;
    }
    const uint32_t hexes = static_cast<uint32_t>(header.width) * header.height;
    // Fewer hexes than the map has are accepted, more are not. A map of 20 x 15 takes up to 300;
    // with 280 stored, the last 20 are converted from zeroed records.
    return m_file.m_header.sections[SECTION_HEXES].count <= hexes;
}

bool KVWCScenarioLoad::FetchWholeSections(KVWCScenarioSource& source)
{
    KVWCScenarioContents& c = *m_contents;
    // One flag serves all six calls. ReadWhole only ever sets it, so a single damaged section
    // fails the load. The return values are not needed: an absent section just leaves its vector
    // empty.
    bool damaged = false;
    m_file.ReadWhole(source, SECTION_WORK_PICTURE_A, c.workPictures[0], damaged);
    m_file.ReadWhole(source, SECTION_WORK_PICTURE_B, c.workPictures[1], damaged);
    m_file.ReadWhole(source, SECTION_LABEL_BLOBS, c.labelBlobs, damaged);
    m_file.ReadWhole(source, SECTION_MAP_PICTURE, c.mapPicture, damaged);
    m_file.ReadWhole(source, SECTION_EVENT_BLOBS, c.eventBlobs, damaged);
    m_file.ReadWhole(source, SECTION_BRIEFING_BLOBS, c.briefingBlobs, damaged);
    return !damaged;
}

void KVWCScenarioLoad::ConvertRules()
{
    if (m_simpleMode) {
        // Second replacement in simple mode, with a different kept class. ApplySimpleRule has left
        // a custom block alone; here it takes preset 0 too but keeps its class and the five
        // options. A block of another class ends up as preset 0 throughout.
        ApplySimplePreset(m_contents->rules, m_master.rulePresets[0], RULE_CLASS_CUSTOM);
    }
}

void KVWCScenarioLoad::ConvertCamps()
{
    KVWCScenarioContents& c = *m_contents;
    for (int camp = 0; camp < kCampCount; ++camp) {
        const KVWCStoredCamp& stored = m_storedCamps[camp];
        KVWCCamp& record = c.camps[camp];
        std::memset(&record, 0, sizeof record);
        std::memcpy(record.name, stored.name, sizeof record.name);
        // The stored name may fill the whole field without a terminator; its last byte is then
        // given up for one.
        record.name[sizeof record.name - 1] = '\0';
        record.kind = stored.kind;
        record.participation = stored.participation;
        const bool takesPart = stored.participation != PARTICIPATION_NONE;
        // A camp that takes part is always allied with itself: camp 2 with a stored mask of 0x01
        // gets 0x05. For the others the stored mask is kept unchanged.
        record.allianceMask =
            static_cast<uint8_t>(stored.allianceMask | (takesPart ? 1u << camp : 0u));
        // User production types (150 and up) keep their number less 150, in a byte.
        uint8_t type = stored.productType;
        if (type >= kSystemProductTypeCount) {
            type = static_cast<uint8_t>(type + 106);
        }
        record.productTypeNumber = type;
        // The field named music receives the controller code, translated and not as stored.
        record.music = MapControllerCode(stored.controller);
        record.troopLimit = stored.troopLimit;
        record.pactMask = stored.pactMask;
        record.funds = static_cast<uint32_t>(stored.funds);
        record.startFunds = stored.funds;
        // For a camp that does not take part these fields stay 0 from the memset above.
        if (takesPart) {
            record.inPlay = 1;
            record.status = 0;
            record.marketLevel = 100;
        }
        record.autoPlayValue = stored.autoPlayValue;
        record.autoPlayByte = stored.autoPlayByte;
        record.productionLimit = stored.productionLimit;
        const uint32_t ceiling = static_cast<uint32_t>(stored.fundsCeiling);
        // The ceiling is never below the funds: funds of 5000 with a ceiling of 3000 give 5000,
        // and a ceiling of 0 becomes the funds. The comparison is unsigned, so a negative stored
        // ceiling counts as a very large one.
        record.fundsCeiling = ceiling < record.funds ? record.funds : ceiling;
        // Writes as many bytes as shares has, beginning at this field, so the layout of KVWCCamp
        // from here on must not be changed without looking at the stored record.
        std::memcpy(&record.reserved_0x9E, stored.shares, sizeof stored.shares);
        if (type < kSystemProductTypeCount) {
            const std::vector<KVWCProductType>& system = m_master.GetSystemProductTypes();
            // A system type replaces the record read from the file for this camp. If the master
            // data has no such entry, or one without a name, the record from the file stays.
            if (type < system.size() && system[type].name[0] != '\0') {
                c.productTypes[camp] = system[type];
            }
        }
    }
}

void KVWCScenarioLoad::ConvertHexes()
{
    KVWCScenarioContents& c = *m_contents;
    // Only the hexes of the actual map are converted; cells beyond them keep their initial state.
    // The same index i is used for the stored hex and for both cells, so the three arrays must
    // stay in step.
    const int hexes = c.mapHeader.width * c.mapHeader.height;
    for (int i = 0; i < hexes; ++i) {
        const KVWCStoredHex& stored = m_storedHexes[i];
        KVWCTerrainCell& cell = c.terrain[i];
        KVWCOccupancyCell& occupancy = c.occupancy[i];
        cell = KVWCTerrainCell{};
        occupancy = KVWCOccupancyCell{};
        cell.terrain = stored.terrain;
        // Source and target names differ here: durability goes to roadShape, and further down
        // owner goes to building and buildingWord to stagedWeapon. Follow the assignments when
        // tracing a value, not the names.
        cell.roadShape = stored.durability;
        cell.road = stored.road;
        cell.river = stored.river;
        occupancy.building = stored.owner;
        occupancy.stagedWeapon = stored.buildingWord;
        occupancy.stagedRoadShape = stored.buildingByte8;
        occupancy.stagedCountdown = stored.buildingByte9;
        occupancy.stagedLayers = stored.buildingByte10;
        cell.territory = stored.territory;
        for (int side = 0; side < kHexSides; ++side) {
            // Two sides share a byte, the even one in the low half and the odd one in the high
            // half. A value of 0x5A in sides[1] gives side 2 the nibble 0xA and side 3 the nibble
            // 5.
            const uint8_t byte = stored.sides[side / 2];
            cell.SetDirectionNibble(side, (side & 1) != 0 ? byte >> 4 : byte & 0x0F);
        }
        cell.mineKind = stored.mineKind;
        cell.mineCount = stored.mineCount;
        cell.minesKnown = stored.minesKnown;
        // The same stored byte goes to two fields, so code that changes minesKnown later does not
        // change this copy.
        cell.reserved_0x0E = stored.minesKnown;
        // Packs two flags into one byte: deployFlag in bit 0, destroyedFlag in bit 1, so both set
        // give 3. Only the exact value 1 counts as set; a stored 2 is treated like 0.
        cell.deployMark = static_cast<uint8_t>((stored.deployFlag == 1 ? 0x01 : 0) |
                                               (stored.destroyedFlag == 1 ? 0x02 : 0));
        cell.deployMark2 = stored.tempBridge;
    }
}
