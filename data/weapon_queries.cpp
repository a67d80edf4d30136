/// @file
/// The queries of a weapon record: classes, ratings, packs and slots, picture and text files.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "data/catalogue.h"
#include "data/data_path.h"
#include "data/weapon.h"
#include "framework/file.h"

namespace {

// Id 0 marks a slot without an armament and is never looked up. Without a current catalogue the
// answer is null too, so callers have one case to handle.
const KVWCArmament* ArmamentOf(int id)
{
    const KVWCCatalogue* catalogue = KVWCCatalogue::Current();
    return catalogue != nullptr && id != 0 ? catalogue->GetArmament(id) : nullptr;
}

// These two kinds are left out when GetPackRange and HasRangedNonMissileSlot judge a weapon's
// ordinary armament.
bool IsMissileKind(int kind)
{
    return kind == ARMAMENT_KIND_CRUISE || kind == ARMAMENT_KIND_BALLISTIC;
}

/// The armament kind a weapon of @p kind prefers for its main slot.
int PreferredArmamentKind(int kind)
{
    switch (kind) {
    case WEAPON_KIND_TANKER:
    case WEAPON_KIND_SUPPLY_TRUCK:
    case WEAPON_KIND_CARRIER:
    case WEAPON_KIND_HELI_CARRIER:
    case WEAPON_KIND_SUPPLY_SHIP:
        return ARMAMENT_KIND_SUPPLY;
    case WEAPON_KIND_ENGINEERS:
        return ARMAMENT_KIND_ENGINEERING;
    default:
        // Without a preference GetMainSlot normally settles on the first usable slot.
        return ARMAMENT_KIND_NONE;
    }
}

// Lets the public queries take any int: a negative slot, or 5 and above, gets the neutral answer
// instead of reading past the array.
bool ValidSlot(int slot)
{
    return slot >= 0 && slot < kWeaponSlotCount;
}

bool ValidPack(int pack)
{
    return pack >= 0 && pack < kWeaponPackCount;
}

/// Index 0-5 of the largest of @p values, the first of equals; 0 when all are 0.
int IndexOfLargest(const uint8_t* values)
{
    int best = 0;
    for (int i = 1; i < 6; ++i) {
        // The strict comparison keeps the first of equals: 10, 30, 30, 0, 0, 5 gives index 1.
        if (values[i] > values[best]) {
            best = i;
        }
    }
    return best;
}

// Having no catalogue counts as not being the viewer, so the game's file names and civilian icons
// apply then.
bool ViewerForms()
{
    const KVWCCatalogue* catalogue = KVWCCatalogue::Current();
    return catalogue != nullptr && catalogue->HasViewerForms();
}

// Falls back to BuildDataPath so that paths can still be built before a catalogue is current.
std::string UnitFolderPath(const char* fileName)
{
    const KVWCCatalogue* catalogue = KVWCCatalogue::Current();
    if (catalogue != nullptr) {
        return catalogue->DataPath(fileName, DATA_PATH_UNIT);
    }
    std::string path;
    BuildDataPath(path, fileName, DATA_PATH_UNIT);
    return path;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Classes and groups.

int KVWCWeapon::GetUnitClass() const
{
    // Relies on the order of the layers: those below LAYER_GROUND are air, the rest ground or sea.
    // The hover move types are tested before the layer, so a hovercraft stays one on either
    // surface.
    if (domain >= LAYER_GROUND) {
        if (moveType == MOVE_HOVER_A || moveType == MOVE_HOVER_B) {
            return UNIT_CLASS_HOVERCRAFT;
        }
        return domain == LAYER_GROUND ? UNIT_CLASS_GROUND : UNIT_CLASS_NAVAL;
    }
    if (kind == WEAPON_KIND_VTOL) {
        return UNIT_CLASS_VTOL;
    }
    // A range test, so the helicopter kinds must stay next to each other in the enum.
    if (kind >= WEAPON_KIND_ATTACK_HELI && kind <= WEAPON_KIND_ASW_HELI_2) {
        return UNIT_CLASS_HELICOPTER;
    }
    return UNIT_CLASS_FIXED_WING;
}

int KVWCWeapon::GetMoveGroup() const
{
    // The ranges cover move types 3 to 23 without a gap; 0-2 and anything above 23 fall through to
    // 0. Renumbering the move types would silently change the groups.
    if (moveType >= 3 && moveType <= 8) {
        return 1;
    }
    if (moveType >= 9 && moveType <= 13) {
        return 2;
    }
    if (moveType >= 14 && moveType <= 16) {
        return 3;
    }
    if (moveType >= 17 && moveType <= 21) {
        return 4;
    }
    if (moveType == 22 || moveType == 23) {
        return 5;
    }
    return 0;
}

int KVWCWeapon::GetKindGroup() const
{
    // The lists use the raw kind numbers and must be revised if the kinds are renumbered. A kind
    // in none of them, such as 6 or 21, ends in group 6; group 2 is never returned.
    const int k = kind;
    if ((k >= 0 && k <= 2) || k == 12 || (k >= 27 && k <= 31)) {
        return 1;
    }
    if ((k >= 3 && k <= 5) || k == 13 || k == 19 || k == 20 || (k >= 23 && k <= 26) || k == 33 ||
        k == 37) {
        return 3;
    }
    if (k == 32 || (k >= 40 && k <= 47) || k == 54 || k == 55) {
        return 4;
    }
    if (k == 9 || k == 17 || k == 18) {
        return 5;
    }
    return 6;
}

int KVWCWeapon::GetTargetClassBasic() const
{
    if (domain == LAYER_GROUND) {
        return (flags & WEAPON_FLAG_ARMOURED) != 0 ? TARGET_ARMOURED : TARGET_SOFT;
    }
    // Off the ground the layer number itself serves as the target class, so the two enums must
    // agree there.
    return domain;
}

int KVWCWeapon::GetTargetClass() const
{
    // Ground comes first, so a warhead on the ground layer is still classed as armoured or soft.
    if (domain == LAYER_GROUND) {
        return GetTargetClassBasic();
    }
    if (kind == WEAPON_KIND_WARHEAD) {
        return domain == LAYER_LOW ? TARGET_LOW_WARHEAD : TARGET_WARHEAD;
    }
    return domain;
}

const KVWCWeapon* KVWCWeapon::GetBaseWeapon() const
{
    const KVWCCatalogue* catalogue = KVWCCatalogue::Current();
    // The stored number is one above the id: 13 looks up weapon 12, and 0 means no base. The
    // result may be null even for a number other than 0, so callers test it.
    return catalogue != nullptr && baseWeapon != 0 ? catalogue->GetWeapon(baseWeapon - 1) : nullptr;
}

int KVWCWeapon::GetIconKind(bool variantFlag) const
{
    // A variant graded below its base gets a column of its own, by position in the list: kind 29
    // is i = 2 and gives 59. Kinds not listed go on to the tests below.
    if (variantFlag && IsVariantSuperseded()) {
        static const uint8_t kKinds[] = {25, 27, 29, 31, 32, 33, 35};
        for (int i = 0; i < 7; ++i) {
            if (kind == kKinds[i]) {
                return 57 + i;
            }
        }
    }
    // The viewer's book shows civilians by their own kind.
    const bool civilian =
        !ViewerForms() && std::strncmp(name, "民間", std::strlen("民間")) == 0;
    // Only infantry and APCs have civilian columns, 64 and 65, which follow the variant columns
    // 57-63. Other civilian weapons keep their kind.
    if (civilian && kind == WEAPON_KIND_INFANTRY) {
        return 64;
    }
    if (civilian && kind == WEAPON_KIND_APC) {
        return 65;
    }
    return kind;
}

bool KVWCWeapon::IsSupersededVariant() const
{
    const KVWCWeapon* base = GetBaseWeapon();
    // Pack 0 stands for the whole weapon, whatever the default pack is. Equal grades count here,
    // so with a base exactly one of this query and the next is true; without one both are false.
    return base != nullptr && packs[0].grade >= base->packs[0].grade;
}

bool KVWCWeapon::IsVariantSuperseded() const
{
    const KVWCWeapon* base = GetBaseWeapon();
    return base != nullptr && packs[0].grade < base->packs[0].grade;
}

// ---------------------------------------------------------------------------------------------
// Ratings.

int KVWCWeapon::GetPrimaryTargetClass() const
{
    const int best = IndexOfLargest(ratings1);
    // A tie between classes 0 and 1 at the top goes to 1: ratings 40, 40, 20, 0, 0, 0 give 1. A
    // weapon with no ratings at all therefore also gives 1.
    return best == 0 && ratings1[0] == ratings1[1] ? 1 : best;
}

int KVWCWeapon::GetBestTargetClass() const
{
    // Has no tie rule for classes 0 and 1, so ratings that are all 0 give class 0 here.
    return IndexOfLargest(ratings2);
}

int KVWCWeapon::GetMaxTargetRating() const
{
    return ratings1[IndexOfLargest(ratings1)];
}

bool KVWCWeapon::HasCarrierClass(int classBits) const
{
    for (uint8_t mask : bayMasks) {
        // One shared bit is enough, so classBits may combine several classes. The bay's capacity
        // is not looked at.
        if ((mask & classBits) != 0) {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Packs and slots.

bool KVWCWeapon::HasPack(int pack) const
{
    if (!ValidPack(pack)) {
        return false;
    }
    // The default pack exists even without ammunition, so an unarmed weapon still has one pack.
    if (pack == defaultPack) {
        return true;
    }
    // Only the weapon's own ammunition counts. A pack that GetPackAmmo would fill solely from the
    // base weapon is not reported here.
    for (uint8_t ammo : packs[pack].ammo) {
        if (ammo != 0) {
            return true;
        }
    }
    return false;
}

bool KVWCWeapon::HasSeveralPacks() const
{
    int count = 0;
    for (int pack = 0; pack < kWeaponPackCount; ++pack) {
        count += HasPack(pack) ? 1 : 0;
    }
    return count > 1;
}

int KVWCWeapon::GetPackAmmo(int pack, int slot) const
{
    if (!ValidPack(pack) || !ValidSlot(slot)) {
        return 0;
    }
    const int own = packs[pack].ammo[slot];
    // 0 means "not given", so a variant cannot empty a slot that its base fills: own 0 over a base
    // value of 4 gives 4.
    if (own != 0) {
        return own;
    }
    // One step only: a base weapon that names itself or a cycle must not recurse.
    const KVWCWeapon* base = GetBaseWeapon();
    return base != nullptr ? base->packs[pack].ammo[slot] : 0;
}

bool KVWCWeapon::HasSlot(int slot) const
{
    // Judged by the resolved id and not by the name: a slot naming an armament that was not found
    // at load time counts as empty.
    return ValidSlot(slot) && slots[slot].armamentId != 0;
}

bool KVWCWeapon::HasSlotOrBase(int slot) const
{
    if (HasSlot(slot)) {
        return true;
    }
    const KVWCWeapon* base = GetBaseWeapon();
    // Asks the base for its own slot only, so the search ends after one step even if base weapons
    // refer to each other.
    return base != nullptr && base->HasSlot(slot);
}

const char* KVWCWeapon::GetSlotName(int slot) const
{
    // Points into the record, so it lives no longer than the record does. The name is given even
    // when no armament was resolved for it.
    return ValidSlot(slot) ? slots[slot].name : "";
}

int KVWCWeapon::GetSlotCount(int slot) const
{
    return ValidSlot(slot) ? slots[slot].count : 0;
}

const KVWCArmament* KVWCWeapon::GetSlotArmament(int slot) const
{
    // The value getters below all go through here, so a bad index, an empty slot and a missing
    // catalogue alike read as 0 or ARMAMENT_KIND_NONE.
    return HasSlot(slot) ? ArmamentOf(slots[slot].armamentId) : nullptr;
}

int KVWCWeapon::GetSlotRange(int slot) const
{
    const KVWCArmament* a = GetSlotArmament(slot);
    return a != nullptr ? a->range : 0;
}

int KVWCWeapon::GetSlotAccuracy(int slot) const
{
    const KVWCArmament* a = GetSlotArmament(slot);
    return a != nullptr ? a->accuracy : 0;
}

int KVWCWeapon::GetSlotAttack(int slot, int targetClass) const
{
    const KVWCArmament* a = GetSlotArmament(slot);
    // The limit is the full class count, because armaments have attack values for the warhead
    // classes while the defence table does not.
    if (a == nullptr || targetClass < 0 || targetClass >= TARGET_CLASS_COUNT) {
        return 0;
    }
    return a->attack[targetClass];
}

int KVWCWeapon::GetSlotArmamentByte39(int slot) const
{
    const KVWCArmament* a = GetSlotArmament(slot);
    return a != nullptr ? a->power : 0;
}

int KVWCWeapon::GetSlotArmamentKind(int slot) const
{
    const KVWCArmament* a = GetSlotArmament(slot);
    return a != nullptr ? a->kind : static_cast<int>(ARMAMENT_KIND_NONE);
}

int KVWCWeapon::GetSlotArmamentWord42(int slot) const
{
    const KVWCArmament* a = GetSlotArmament(slot);
    return a != nullptr ? a->value42 : 0;
}

int KVWCWeapon::GetSlotArmamentFlags(int slot) const
{
    const KVWCArmament* a = GetSlotArmament(slot);
    // The second byte lands in bits 8-15: flags 0x05 followed by 0x01 give 0x0105.
    return a != nullptr ? a->flags | (a->reserved_0x2D << 8) : 0;
}

int KVWCWeapon::GetSlotArmamentWord46(int slot) const
{
    const KVWCArmament* a = GetSlotArmament(slot);
    return a != nullptr ? a->value46 : 0;
}

int KVWCWeapon::GetSlotArmamentByte48(int slot) const
{
    const KVWCArmament* a = GetSlotArmament(slot);
    return a != nullptr ? a->value48 : 0;
}

int KVWCWeapon::GetSlotAttackOrBase(int slot, int targetClass) const
{
    // The weapon's own armament decides even when its attack is 0; the base is asked only if the
    // slot is empty. This differs from the ammunition, where an own 0 falls through to the base.
    if (HasSlot(slot)) {
        return GetSlotAttack(slot, targetClass);
    }
    const KVWCWeapon* base = GetBaseWeapon();
    return base != nullptr && base->HasSlot(slot) ? base->GetSlotAttack(slot, targetClass) : 0;
}

int KVWCWeapon::GetSlotArmamentKindOrBase(int slot) const
{
    if (HasSlot(slot)) {
        return GetSlotArmamentKind(slot);
    }
    const KVWCWeapon* base = GetBaseWeapon();
    return base != nullptr && base->HasSlot(slot) ? base->GetSlotArmamentKind(slot)
                                                  : ARMAMENT_KIND_NONE;
}

bool KVWCWeapon::IsSlotMissileKind(int slot) const
{
    return IsMissileKind(GetSlotArmamentKind(slot));
}

namespace {

bool HasSlotOfKind(const KVWCWeapon& weapon, int kind)
{
    for (int slot = 0; slot < kWeaponSlotCount; ++slot) {
        // HasSlot is needed because an empty slot reports ARMAMENT_KIND_NONE and would match a
        // search for that kind. Neither ammunition nor the base weapon's slots are considered.
        if (weapon.HasSlot(slot) && weapon.GetSlotArmamentKind(slot) == kind) {
            return true;
        }
    }
    return false;
}

} // namespace

bool KVWCWeapon::HasSupplySlot() const
{
    return HasSlotOfKind(*this, ARMAMENT_KIND_SUPPLY);
}

bool KVWCWeapon::HasEngineeringSlot() const
{
    return HasSlotOfKind(*this, ARMAMENT_KIND_ECM);
}

bool KVWCWeapon::HasSelfDestructSlot() const
{
    return HasSlotOfKind(*this, ARMAMENT_KIND_SELF_DESTRUCT);
}

bool KVWCWeapon::HasSlotWithBothValues() const
{
    for (int slot = 0; slot < kWeaponSlotCount; ++slot) {
        // Both values must come from the same slot; an accuracy in one and a launched missile in
        // another do not count.
        if (GetSlotAccuracy(slot) > 0 && GetSlotArmamentWord46(slot) > 0) {
            return true;
        }
    }
    return false;
}

bool KVWCWeapon::HasRangedNonMissileSlot() const
{
    for (int slot = 0; slot < kWeaponSlotCount; ++slot) {
        // An empty slot reads as power 0 and fails the first test. Ammunition is not checked, so
        // this speaks of the weapon and not of a pack.
        if (GetSlotArmamentByte39(slot) >= 1 && !IsSlotMissileKind(slot)) {
            return true;
        }
    }
    return false;
}

int KVWCWeapon::GetPackRange(int pack) const
{
    int range = 0;
    for (int slot = 0; slot < kWeaponSlotCount; ++slot) {
        // The armament must be the weapon's own, but its ammunition may come from the base. Slots
        // with ranges 2 and 5 beside a cruise missile of range 60 give 5; a pack with nothing
        // suitable gives 0.
        if (HasSlot(slot) && GetPackAmmo(pack, slot) > 0 && GetSlotArmamentByte39(slot) > 0 &&
            !IsSlotMissileKind(slot) && GetSlotRange(slot) > range) {
            range = GetSlotRange(slot);
        }
    }
    return range;
}

bool KVWCWeapon::PackCanAttack(int pack, int targetClass) const
{
    for (int slot = 0; slot < kWeaponSlotCount; ++slot) {
        // A pack number out of range reads as no ammunition in every slot, so the answer is then
        // false.
        if (!HasSlot(slot) || GetPackAmmo(pack, slot) <= 0) {
            continue;
        }
        // Two classes have a substitute: an attack on soft ground also serves against armoured
        // targets, and one on warheads against high aircraft. Neither works the other way round.
        if (GetSlotAttack(slot, targetClass) > 0 ||
            (targetClass == TARGET_ARMOURED && GetSlotAttack(slot, TARGET_SOFT) > 0) ||
            (targetClass == TARGET_HIGH && GetSlotAttack(slot, TARGET_WARHEAD) > 0)) {
            return true;
        }
    }
    return false;
}

bool KVWCWeapon::CanAttackAnyTarget() const
{
    // Runs over the six classes that have ratings. Soft ground is not among them, but an attack on
    // it still counts through the armoured case in PackCanAttack.
    for (int targetClass = 0; targetClass < 6; ++targetClass) {
        // A class rated 0 is passed over even if some armament could hit it, so both the rating
        // and a loaded pack are required.
        if (ratings2[targetClass] == 0) {
            continue;
        }
        for (int pack = 0; pack < kWeaponPackCount; ++pack) {
            if (HasPack(pack) && PackCanAttack(pack, targetClass)) {
                return true;
            }
        }
    }
    return false;
}

int KVWCWeapon::GetMainSlot(int pack) const
{
    // Base slots and base ammunition count, so a variant that leaves its slots empty still finds a
    // main slot.
    auto usable = [&](int slot) { return HasSlotOrBase(slot) && GetPackAmmo(pack, slot) > 0; };
    // The first pass looks for what sets this pack apart: a slot loaded here but empty in another
    // existing pack. If slot 0 is loaded in packs 0 and 1 and slot 1 only in pack 1, pack 1 gives
    // slot 1 and pack 0 goes on to the second pass.
    for (int slot = 0; slot < kWeaponSlotCount; ++slot) {
        if (!usable(slot)) {
            continue;
        }
        for (int other = 0; other < kWeaponPackCount; ++other) {
            if (other != pack && HasPack(other) && GetPackAmmo(other, slot) == 0) {
                return slot; // this pack's own armament
            }
        }
    }
    const int preferred = PreferredArmamentKind(kind);
    int candidate = -1;
    for (int slot = 0; slot < kWeaponSlotCount; ++slot) {
        if (!usable(slot)) {
            continue;
        }
        // The first usable slot is kept as the fallback, and a later one of the preferred kind
        // replaces it. A supply truck with a gun in slot 0 and supplies in slot 1 thus gives 1.
        if (candidate < 0) {
            candidate = slot;
        } else if (GetSlotArmamentKindOrBase(slot) == preferred) {
            return slot;
        }
    }
    // Still -1 when nothing is loaded or the pack number is out of range; callers must test for it
    // before using it as an index.
    return candidate;
}

int KVWCWeapon::GetBestTargetClassForPack(int pack) const
{
    const int main = GetMainSlot(pack);
    if (main < 0) {
        return TARGET_SOFT;
    }
    // Soft ground is the answer when no class from 0 to 5 has an attack above 0. It is not weighed
    // in the loop itself, and among equal attacks the lowest class wins.
    int best = TARGET_SOFT;
    int bestAttack = 0;
    for (int targetClass = 0; targetClass < 6; ++targetClass) {
        const int attack = GetSlotAttackOrBase(main, targetClass);
        if (attack > bestAttack) {
            best = targetClass;
            bestAttack = attack;
        }
    }
    return best;
}

// ---------------------------------------------------------------------------------------------
// Files.

void KVWCWeapon::GetPictureFileName(std::string& path, int& pictureKind) const
{
    pictureKind = 0;
    char fileName[32];
    // These pictures are named after the id, not the picture number. The path is returned without
    // checking that the file exists, and the kind stays 0.
    if (id >= kSecondWeaponFirst && id < kUserWeaponFirst && picture >= 20000) {
        std::snprintf(fileName, sizeof fileName, ViewerForms() ? "t%05d.bmp" : "g%05d.bmp", id);
        path = UnitFolderPath(fileName);
        return;
    }
    static const char* const kSuffixes[] = {"h", "p", "a", "s", ""};
    static const int kKinds[] = {1, 2, 3, 4, 0};
    // The first file that exists wins, the large form before the plain one: picture 123 tries
    // "0123h_L.bmp", "0123h.bmp", "0123p_L.bmp" and so on. If none exists, path is left at the
    // last name tried, "0123.bmp", with kind 0.
    for (int i = 0; i < 5; ++i) {
        for (const char* pattern : {"%04d%s_L.bmp", "%04d%s.bmp"}) {
            std::snprintf(fileName, sizeof fileName, pattern, picture, kSuffixes[i]);
            path = UnitFolderPath(fileName);
            if (FileExists(path.c_str())) {
                pictureKind = kKinds[i];
                return;
            }
        }
    }
}

void KVWCWeapon::BuildTextFileName(std::string& path, bool editionFlag) const
{
    char fileName[32];
    // Numbers up to 4999 have four digits and no prefix: 7 gives "0007.txt". Above that, 12345
    // gives "edc12345.txt" or "gdc12345.txt".
    if (textNumber <= 4999) {
        std::snprintf(fileName, sizeof fileName, "%04d.txt", textNumber);
    } else {
        // The viewer knows no edition texts.
        std::snprintf(fileName, sizeof fileName,
                      editionFlag && !ViewerForms() ? "edc%05d.txt" : "gdc%05d.txt", textNumber);
    }
    path = UnitFolderPath(fileName);
}

void KVWCWeapon::GetUnitPictureName(std::string& path, int size, bool alternative) const
{
    // Each size has its own number, and sizes other than 16 and 32 share value324. The file name
    // carries the size as passed in: unitPicture 20005 at size 32 gives "tmi20005_32.bmp".
    const int number = size == 16 ? value322 : (size == 32 ? unitPicture : value324);
    if (number < 20000) {
        path.clear();
        return;
    }
    char fileName[32];
    std::snprintf(fileName, sizeof fileName, alternative ? "emi%d_%d.bmp" : "tmi%d_%d.bmp", number,
                  size);
    path = UnitFolderPath(fileName);
}

void KVWCWeapon::LoadWeaponText(std::string& text) const
{
    // Cleared before anything can return, so a missing file leaves an empty text and not the
    // previous weapon's.
    text.clear();
    std::string path;
    // The edition flag comes from the weapon's id, but it only affects the name when the text
    // number is above 4999.
    BuildTextFileName(path, id > 9999);
    if (!FileExists(path.c_str())) {
        return;
    }
    zkCFile in(path.c_str(), FILE_MODE_READ);
    text.resize(in.GetSize());
    // An empty file has no first character to read into, so the read is skipped. The bytes are
    // kept as they are in the file, without conversion.
    if (!text.empty()) {
        in.ReadExact(&text[0], static_cast<uint32_t>(text.size()));
    }
}
