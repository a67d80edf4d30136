/// @file
/// The registration of a running game's troops.
#include "campaign/roster_registration.h"

#include <cstdio>
#include <cstring>

#include "data/weapon.h"
#include "game/game.h"

namespace {

constexpr uint16_t kInProduction = 0x40;
constexpr int kStoredWeaponLimit = 5000;
constexpr int kHeadquartersKind = 39;
constexpr size_t kNamesAsked = 10;

/// The weapon a troop of @p weapon is registered with: its base when it is superseded.
const KVWCWeapon* RegisteredWeapon(const KVWCWeapon* weapon)
{
    // A null weapon passes straight through as null, and a superseded weapon without a base keeps
    // its own record, so the result is null only for null input.
    if (weapon != nullptr && weapon->IsVariantSuperseded()) {
        if (const KVWCWeapon* base = weapon->GetBaseWeapon()) {
            return base;
        }
    }
    return weapon;
}

/// The lowest camp taking part as a person, or -1.
int PersonCamp(const KVWCGame& game)
{
    // With people at camps 1 and 4 the answer is 1; the transfer variant builds its candidate
    // camps around this single camp.
    for (int camp = 0; camp < 8; ++camp) {
        if (game.GetCamp(camp).participation == PARTICIPATION_PERSON) {
            return camp;
        }
    }
    return -1;
}

// All three tests must hold: a camp that takes part but has inPlay 0, or a status of 101, no
// longer supplies candidates.
bool StillInGame(const KVWCCamp& camp)
{
    return camp.participation != PARTICIPATION_NONE && camp.inPlay == 1 && camp.status <= 100;
}

} // namespace

bool IsMyTroopRegistrationOffered(const KVWCGame& game)
{
    if (game.IsWorldMode() || game.IsMailGame() || game.IsNetworkGame() ||
        game.nextMapRequest.index >= 0 || !game.PersonCampWon()) {
        return false;
    }
    // The cheap tests come first, since Collect walks the troops of the candidate camps. The trial
    // registration reads g_game rather than the argument, so the answer is consistent only when
    // both are the same game.
    KVWCRosterRegistration registration;
    registration.Collect();
    return !registration.HasNoCandidates();
}

// The variant is fixed here for the object's lifetime and decides what every entry number means: a
// world roster index when m_transfer is set, else a my-troop slot. g_game must already exist.
KVWCRosterRegistration::KVWCRosterRegistration()
    : m_transfer(g_game->IsWorldMode() && g_game->IsGameInProgress())
{
}

int KVWCRosterRegistration::Limit() const
{
    return m_transfer ? kWorldRosterCapacity : g_game->GetMyTroopCapacity();
}

// Bit c stands for camp c. In the transfer variant, a person at camp 2 with allianceMask 0x0A
// (camps 1 and 3) gives 0x0E if those camps are still in the game. Outside it, each camp played by
// a person counts and alliances are ignored.
uint8_t KVWCRosterRegistration::CandidateCampMask() const
{
    const KVWCGame& game = *g_game;
    uint8_t mask = 0;
    const int person = PersonCamp(game);
    for (int c = 0; c < 8; ++c) {
        const KVWCCamp& camp = game.GetCamp(c);
        if (!StillInGame(camp)) {
            continue;
        }
        if (m_transfer) {
            const bool allied = person >= 0 && (game.GetCamp(person).allianceMask & (1u << c)) != 0;
            if (allied || c == person) {
                mask = static_cast<uint8_t>(mask | (1u << c));
            }
        } else if (camp.participation == PARTICIPATION_PERSON) {
            mask = static_cast<uint8_t>(mask | (1u << c));
        }
    }
    // The loop skips camps that are out of the game; this puts the person's camp back even then,
    // so in the transfer variant only the allies depend on StillInGame.
    if (m_transfer && person >= 0) {
        mask = static_cast<uint8_t>(mask | (1u << person));
    }
    return mask;
}

// Rebuilds both lists from the game, which drops every mark and link made by Register: afterwards
// a troop registered earlier is offered again and its entry counts as an old one. Rows hold
// indexes, not copies, so they follow later changes to the game's records.
void KVWCRosterRegistration::Collect()
{
    KVWCGame& game = *g_game;
    const uint8_t mask = CandidateCampMask();
    for (int c = 0; c < 8; ++c) {
        // Cleared before the mask test, so a camp that has left the mask keeps no rows from an
        // earlier call.
        m_candidates[c].clear();
        if ((mask & (1u << c)) == 0) {
            continue;
        }
        for (int i = 0; i < game.GetTroopCount(c); ++i) {
            const KVWCTroop& troop = game.GetTroop(c, i);
            if (troop.GetState() != TROOP_STATE_ON_MAP || troop.HasFlag(kInProduction)) {
                continue;
            }
            const KVWCWeapon* weapon = troop.GetWeapon();
            // A weapon id of 4999 still passes, 5000 does not.
            if (weapon == nullptr || weapon->id >= kStoredWeaponLimit || weapon->kind == kHeadquartersKind) {
                continue;
            }
            if (game.IsWorldMode()) {
                // Another roster's troops do not travel with this one.
                const auto unique = static_cast<int64_t>(troop.uniqueId);
                // The signed comparison lets a troop with id 0, or with the top bit set, through
                // whatever its rosterId is.
                if (unique > 0 && troop.rosterId != game.GetWorldTroopRoster().id) {
                    continue;
                }
            }
            m_candidates[c].push_back({false, -1, c, i});
        }
    }
    m_entries.clear();
    if (m_transfer) {
        for (int i = 0; i < kTroopArraySize; ++i) {
            if (game.GetWorldTroopRoster().GetTroop(i).IsUsed()) {
                m_entries.push_back({false, i, -1, -1});
            }
        }
    } else {
        // Unused slots leave no row, so row and slot numbers differ: with slots 0 and 3 in use,
        // row 1 has entry 3.
        for (int slot = 0; slot < game.GetMyTroopCapacity(); ++slot) {
            if (game.GetMyTroop(slot).inUse == 1) {
                m_entries.push_back({false, slot, -1, -1});
            }
        }
    }
}

// Marks are not looked at, so candidates already registered still count. Before the first Collect
// the lists are empty and this returns true.
bool KVWCRosterRegistration::HasNoCandidates() const
{
    for (const auto& rows : m_candidates) {
        if (!rows.empty()) {
            return false;
        }
    }
    return true;
}

// The transfer variant prefers the person's camp even when an ally has a lower number; otherwise
// the lowest camp of the mask wins, and an empty mask gives -1.
int KVWCRosterRegistration::FirstCamp() const
{
    const uint8_t mask = CandidateCampMask();
    if (m_transfer) {
        const int person = PersonCamp(*g_game);
        if (person >= 0) {
            return person;
        }
    }
    for (int c = 0; c < 8; ++c) {
        if ((mask & (1u << c)) != 0) {
            return c;
        }
    }
    return -1;
}

// The range tests come before GetTroop so that a stale row never indexes past the troop list. Only
// the on-map state is checked again, not the other conditions of Collect.
bool KVWCRosterRegistration::IsCandidateValid(const KVWCRegistrationRow& row) const
{
    return row.camp >= 0 && row.camp < 8 && row.troop >= 0 &&
           row.troop < g_game->GetTroopCount(row.camp) &&
           g_game->GetTroop(row.camp, row.troop).GetState() == TROOP_STATE_ON_MAP;
}

KVWCTroop KVWCRosterRegistration::PreparedTroop(int camp, int index) const
{
    KVWCGame& game = *g_game;
    KVWCTroop& troop = game.GetTroop(camp, index);
    // Although the method is const, the game's record really changes for a moment between this
    // copy and the restore below, so nothing else may read the troop in between.
    const KVWCTroop original = troop;
    // The fill works on the game's record; it is given back as it was.
    game.FillMyTroopUnits(camp, index);
    KVWCTroop prepared = troop;
    troop = original;
    if (const KVWCWeapon* weapon = RegisteredWeapon(prepared.GetWeapon())) {
        prepared.weaponId = weapon->id;
    }
    return prepared;
}

// The base weapon is accepted because PreparedTroop stores it in place of a superseded one: a
// troop with weapon 12 and base 7 matches an entry of the same id holding 12 or 7. The first
// matching row wins.
int KVWCRosterRegistration::FindExistingEntry(const KVWCTroop& troop) const
{
    KVWCGame& game = *g_game;
    const KVWCWeapon* weapon = troop.GetWeapon();
    const KVWCWeapon* base = weapon != nullptr ? weapon->GetBaseWeapon() : nullptr;
    for (const KVWCRegistrationRow& row : m_entries) {
        uint64_t id = 0;
        int weaponId = -1;
        if (m_transfer) {
            const KVWCTroop& entry = game.GetWorldTroopRoster().GetTroop(row.entry);
            if (!entry.IsUsed()) {
                continue;
            }
            id = entry.uniqueId;
            weaponId = entry.weaponId;
        } else {
            const KVWCMyTroop& entry = game.GetMyTroop(row.entry);
            if (entry.inUse != 1) {
                continue;
            }
            id = entry.uniqueId;
            weaponId = entry.weaponId;
        }
        if (id == troop.uniqueId &&
            (weaponId == troop.weaponId || (base != nullptr && weaponId == base->id))) {
            return row.entry;
        }
    }
    return -1;
}

bool KVWCRosterRegistration::IsEntryIdUsed(uint64_t id) const
{
    KVWCGame& game = *g_game;
    // Covers the kMyTroopStorage slots rather than the current capacity that Collect and
    // CountEntries use. World roster ids are not considered.
    for (int slot = 0; slot < kMyTroopStorage; ++slot) {
        const KVWCMyTroop& entry = game.GetMyTroop(slot);
        if (entry.inUse == 1 && entry.uniqueId == id) {
            return true;
        }
    }
    return false;
}

uint64_t KVWCRosterRegistration::NewEntryIdFrom(uint64_t stamp) const
{
    // One Register call passes the same stamp for all its rows, so later ones step past the
    // earlier: with 100 and 101 in use, 100 becomes 102.
    while (IsEntryIdUsed(stamp)) {
        ++stamp;
    }
    return stamp;
}

void KVWCRosterRegistration::CopyTroopToEntry(KVWCMyTroop& entry, const KVWCTroop& troop,
                                              uint64_t stamp) const
{
    // Must come first: it zeroes the fields not set below, and it supplies the terminator of the
    // name, since strncpy copies at most one byte less than the array holds.
    std::memset(&entry, 0, sizeof entry);
    entry.uniqueId = troop.uniqueId != 0 ? troop.uniqueId : NewEntryIdFrom(stamp);
    entry.inUse = 1;
    std::strncpy(entry.name, troop.name, sizeof entry.name - 1);
    entry.weaponId = troop.weaponId;
    entry.pack = troop.pack;
    std::memcpy(entry.ammo, troop.ammo, sizeof entry.ammo);
    entry.fuel = troop.fuel;
    entry.SetLevel(troop.experience, true);
    std::memcpy(entry.members, troop.members, sizeof entry.members);
    entry.maxMembers = troop.maxMembers;
    // One more than the free slot found at this moment, so slot 4 gives 5. When Register
    // overwrites an entry, it replaces this with the old record's value.
    entry.trailingWord = static_cast<int16_t>(g_game->FindFreeMyTroop() + 1);
}

// Counts the stored records instead of m_entries, so it reflects each registration as soon as it
// is written.
int KVWCRosterRegistration::CountEntries() const
{
    if (m_transfer) {
        return g_game->GetWorldTroopRoster().CountUsed();
    }
    int count = 0;
    for (int slot = 0; slot < g_game->GetMyTroopCapacity(); ++slot) {
        count += g_game->GetMyTroop(slot).inUse == 1 ? 1 : 0;
    }
    return count;
}

namespace {

/// A game troop made a roster troop: nothing it carried or was carried by goes along.
void CleanRosterCopy(KVWCTroop& troop)
{
    // The two flags go together with the carrier and cargo fields they belong to; the other flag
    // bits are kept.
    troop.flags = static_cast<uint16_t>(troop.flags & ~(TROOP_FLAG_CARRIED | TROOP_FLAG_CARRYING));
    troop.carrierIndex = 0;
    troop.carrierCamp = 0;
    std::memset(troop.cargo, 0, sizeof troop.cargo);
    troop.sightSuppression = 0;
    troop.civilianBits = 0;
}

} // namespace

int KVWCRosterRegistration::Register(int camp, const std::vector<int>& rows,
                                     const OverwriteQuestion& overwrite, uint64_t stamp)
{
    if (camp < 0 || camp >= 8) {
        return 0;
    }
    KVWCGame& game = *g_game;
    KVWCWorldTroopRoster& roster = game.GetWorldTroopRoster();
    int registered = 0;
    for (const int r : rows) {
        if (r < 0 || r >= static_cast<int>(m_candidates[camp].size())) {
            continue;
        }
        KVWCRegistrationRow& candidate = m_candidates[camp][static_cast<size_t>(r)];
        // Tested anew for every row: a row listed twice is skipped the second time because it is
        // marked by then, and with one place free the first of three rows is registered and the
        // other two are not.
        if (candidate.marked || !IsCandidateValid(candidate) || CountEntries() >= Limit()) {
            continue;
        }
        const KVWCTroop& original = game.GetTroop(camp, candidate.troop);
        const int existing = FindExistingEntry(original);
        const KVWCTroop troop = PreparedTroop(camp, candidate.troop);
        int entry = existing;
        if (existing >= 0) {
            // A missing callback counts as a refusal, and a refused candidate stays unmarked so
            // that it can be registered later.
            if (!overwrite || !overwrite(camp, candidate.troop, existing)) {
                continue;
            }
            if (m_transfer) {
                KVWCTroop& target = roster.GetTroop(existing);
                target = troop;
                CleanRosterCopy(target);
            } else {
                KVWCMyTroop record;
                CopyTroopToEntry(record, troop, stamp);
                record.trailingWord = game.GetMyTroop(existing).trailingWord;
                game.GetMyTroop(existing) = record;
            }
        } else if (m_transfer) {
            entry = roster.FindFree();
            if (entry < 0) {
                continue;
            }
            KVWCTroop& target = roster.GetTroop(entry);
            target = troop;
            CleanRosterCopy(target);
            // A new roster troop gets its own identity: index 4 becomes number 5, with a fresh id
            // and the id of this roster, which Collect compares in world mode.
            target.number = static_cast<uint16_t>(entry + 1);
            target.uniqueId = roster.NewUniqueIdFrom(stamp);
            target.rosterId = roster.id;
        } else {
            KVWCMyTroop record;
            CopyTroopToEntry(record, troop, stamp);
            entry = game.AddMyTroop(record);
            if (entry < 0) {
                continue;
            }
        }
        // An overwritten entry keeps its place in the list and its row now points to this
        // candidate; a new entry is appended. Remove needs this link to unmark the candidate.
        bool linked = false;
        for (KVWCRegistrationRow& row : m_entries) {
            if (row.entry == entry) {
                row = {true, entry, camp, candidate.troop};
                linked = true;
            }
        }
        if (!linked) {
            m_entries.push_back({true, entry, camp, candidate.troop});
        }
        // Reached only once the record is stored, so a candidate that found no free place stays
        // unmarked.
        candidate.marked = true;
        m_modified = true;
        ++registered;
    }
    return registered;
}

const char* KVWCRosterRegistration::EntryName(const KVWCRegistrationRow& row) const
{
    if (m_transfer) {
        return g_game->GetWorldTroopRoster().GetTroop(row.entry).name;
    }
    return g_game->GetMyTroop(row.entry).name;
}

// Gives no, one or two questions, as an empty group is left out. The row numbers refer to
// m_entries as it is now; Remove shifts the later rows, so the second question's numbers hold only
// until the first removal.
std::vector<KVWCRemovalQuestion> KVWCRosterRegistration::RemovalQuestions(
    const std::vector<int>& rows) const
{
    std::vector<KVWCRemovalQuestion> questions;
    for (const bool marked : {false, true}) {
        KVWCRemovalQuestion question{marked, {}, {}};
        for (const int r : rows) {
            if (r >= 0 && r < static_cast<int>(m_entries.size()) &&
                m_entries[static_cast<size_t>(r)].marked == marked) {
                question.rows.push_back(r);
            }
        }
        if (question.rows.empty()) {
            continue;
        }
        for (size_t i = 0; i < question.rows.size() && i < kNamesAsked; ++i) {
            question.text += EntryName(m_entries[static_cast<size_t>(question.rows[i])]);
            question.text += "\n";
        }
        // Up to ten rows are all named; with 12, ten names are followed by "他2".
        if (question.rows.size() <= kNamesAsked) {
            question.text += "上記の";
        } else {
            char more[24];
            std::snprintf(more, sizeof more, "他%d", static_cast<int>(question.rows.size() - kNamesAsked));
            question.text += more;
        }
        question.text += marked ? "部隊を帰還部隊へ戻します。\nよろしいですか？"
                                : "部隊をマイ部隊から削除します。\nよろしいですか？";
        questions.push_back(question);
    }
    return questions;
}

// Searches by troop index rather than by row. An unlinked entry has camp -1, which the range test
// turns away.
void KVWCRosterRegistration::MarkCandidate(int camp, int troop, bool marked)
{
    if (camp < 0 || camp >= 8) {
        return;
    }
    for (KVWCRegistrationRow& row : m_candidates[camp]) {
        if (row.troop == troop) {
            row.marked = marked;
        }
    }
}

// Works in two passes: records are cleared while the row numbers still hold, then rows are erased
// by entry number. Erasing at once would make row 1 of {0, 1} mean the former row 2. An
// overwritten entry is cleared too; its earlier contents do not come back.
void KVWCRosterRegistration::Remove(const std::vector<int>& rows)
{
    KVWCGame& game = *g_game;
    std::vector<int> entries;
    for (const int r : rows) {
        if (r < 0 || r >= static_cast<int>(m_entries.size())) {
            continue;
        }
        const KVWCRegistrationRow& row = m_entries[static_cast<size_t>(r)];
        if (row.marked) {
            MarkCandidate(row.camp, row.troop, false);
        }
        if (m_transfer) {
            std::memset(&game.GetWorldTroopRoster().GetTroop(row.entry), 0, sizeof(KVWCTroop));
        } else {
            game.ClearMyTroop(row.entry);
        }
        entries.push_back(row.entry);
        m_modified = true;
    }
    for (const int entry : entries) {
        for (size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].entry == entry) {
                m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
}

// Register and Remove have already changed the game's records in memory; this only writes them
// out. A failed write leaves IsModified true, so the changes still count as unsaved.
bool KVWCRosterRegistration::Save()
{
    const bool saved = m_transfer ? g_game->SaveWorldRoster() : g_game->SaveMyTroops();
    if (saved) {
        m_modified = false;
    }
    return saved;
}
