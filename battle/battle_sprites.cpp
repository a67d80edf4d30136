/*
 * Turns the picture files of a fight into 5-5-5 pixel sprites and keeps them in a fixed number of
 * slots. LoadFight works out which pictures both sides of a script need and asks Get for each; Get
 * returns the slot of a sprite already held or has Load read the file and convert it. Unit
 * pictures are also copied at reduced sizes into one canvas, and UnitCell finds a frame there with
 * the same ReducedCopyPlace that laid the canvas out. A picture that cannot be loaded gives slot
 * -1, for which At returns null. Slots stay taken until Empty is called.
 */
#include "battle/battle_sprites.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "battle/battle_backgrounds.h"
#include "battle/battle_scene_state.h"
#include "data/fight_data.h"
#include "framework/bitmap.h"
#include "framework/error.h"
#include "framework/file.h"

namespace {

/// The weapon-effect table: the file number of each effect kind, 0 none.
constexpr int kWeaponEffectFiles[84] = {
    0,  1,  2,  3,  0,  0,  7,  12, 25, 4,  0,  5,  6,  16, 0,  0,  22, 22, 28, 29, 0,
    23, 24, 22, 22, 22, 22, 24, 0,  0,  0,  12, 27, 0,  0,  0,  8,  8,  9,  9,  10, 10,
    11, 11, 33, 33, 0,  0,  0,  0,  0,  13, 14, 32, 32, 0,  30, 30, 31, 31, 0,  24, 26,
    24, 40, 0,  18, 18, 19, 19, 20, 20, 21, 21, 37, 38, 15, 17, 17, 17, 35, 0,  36, 39};

std::string Numbered(const char* format, int number)
{
    char name[32];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

inline uint16_t From888(uint32_t r, uint32_t g, uint32_t b)
{
    // Each channel loses its low three bits: 255, 128, 8 becomes 31, 16, 1, packed as 0x7e01.
    return static_cast<uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}

/// The value of a bit-field mask's channel scaled to 0-255.
uint32_t Channel(uint32_t pixel, uint32_t mask)
{
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    // Ends only because the mask is known to be non-zero here.
    while (((mask >> shift) & 1u) == 0) {
        ++shift;
    }
    const uint32_t top = mask >> shift;
    // Scaled by the channel's largest value, so a full channel gives 255 whatever its width. With
    // mask 0x07e0 the largest is 63, and a value of 32 becomes 32 * 255 / 63 = 129.
    return ((pixel & mask) >> shift) * 255 / top;
}

/// Converts the rows of an uncompressed DIB to 5-5-5, top row first.
bool ConvertDib(zkCDib& dib, bool mirror, std::vector<uint16_t>& pixels, int& width, int& height)
{
    const BITMAPINFOHEADER& h = *dib.Header();
    // Run-length and other packed forms are refused, since the loop below finds each pixel by its
    // position in the row.
    if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS) {
        return false;
    }
    const int bits = h.biBitCount;
    const int w = h.biWidth;
    // A negative height marks a picture stored top row first; the size is its absolute value.
    const int rows = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    const bool bottomUp = h.biHeight > 0;
    const uint32_t stride = zkDibStride(w, bits);
    // The product is taken in 64 bits so that a large size cannot wrap round and pass. This check
    // is what keeps the row reads below inside the pixel data.
    if (static_cast<uint64_t>(stride) * rows > dib.PixelBytes()) {
        return false;
    }
    // These apply when the file brings no masks of its own: 5-5-5 for 16 bits, eight bits per
    // channel for 32.
    uint32_t masks[3] = {0x7c00, 0x03e0, 0x001f};
    if (bits == 32) {
        masks[0] = 0xff0000;
        masks[1] = 0x00ff00;
        masks[2] = 0x0000ff;
    }
    if (h.biCompression == BI_BITFIELDS) {
        if (bits != 16 && bits != 32) {
            return false;
        }
        // With BI_BITFIELDS the three masks are read from the place where a colour table would
        // start, in the order red, green, blue.
        const auto* given = reinterpret_cast<const uint32_t*>(dib.Colours());
        masks[0] = given[0];
        masks[1] = given[1];
        masks[2] = given[2];
    }
    // Such pixels already have the target layout and are copied with just the unused top bit
    // cleared, skipping the scaling to 255 and back.
    const bool plain555 = bits == 16 && masks[0] == 0x7c00 && masks[1] == 0x03e0 && masks[2] == 0x1f;
    const RGBQUAD* table = dib.Colours();
    const uint32_t colours = dib.ColourCount();
    pixels.assign(static_cast<size_t>(w) * rows, 0);
    for (int y = 0; y < rows; ++y) {
        const uint8_t* src = dib.Pixels() + static_cast<size_t>(stride) * (bottomUp ? rows - 1 - y : y);
        uint16_t* out = pixels.data() + static_cast<size_t>(w) * y;
        for (int x = 0; x < w; ++x) {
            uint16_t p = 0;
            if (bits <= 8) {
                const int perByte = 8 / bits;
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 gives shift 4 and
                // x = 1 gives shift 0 of the same byte; at 8 bits the shift is 0 throughout.
                const int shift = 8 - bits * (x % perByte + 1);
                const uint32_t index = (src[x / perByte] >> shift) & ((1u << bits) - 1);
                // An index beyond the colour table leaves the pixel 0, black, instead of reading
                // past the table.
                if (index < colours) {
                    p = From888(table[index].rgbRed, table[index].rgbGreen, table[index].rgbBlue);
                }
            } else if (bits == 16) {
                const uint32_t v = src[2 * x] | (src[2 * x + 1] << 8);
                p = plain555 ? static_cast<uint16_t>(v & 0x7fff)
                             : From888(Channel(v, masks[0]), Channel(v, masks[1]), Channel(v, masks[2]));
            } else if (bits == 24) {
                // The file stores blue first, so red is the third byte.
                p = From888(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
            } else {
                const uint32_t v = src[4 * x] | (src[4 * x + 1] << 8) | (src[4 * x + 2] << 16) |
                                   (static_cast<uint32_t>(src[4 * x + 3]) << 24);
                p = From888(Channel(v, masks[0]), Channel(v, masks[1]), Channel(v, masks[2]));
            }
            // Mirroring happens on the output side, so the reading code is the same for both
            // directions.
            out[mirror ? w - 1 - x : x] = p;
        }
    }
    width = w;
    height = rows;
    return true;
}

/// Nearest-pixel reduction of @p picture into the rectangle @p place of @p canvas.
void StretchInto(const std::vector<uint16_t>& picture, int width, int height,
                 std::vector<uint16_t>& canvas, int canvasWidth, const KVWCCell& place)
{
    for (int y = 0; y < place.h; ++y) {
        // Since y stays below place.h, the source row stays below height. Reducing 200 rows to
        // 170, the last row 169 reads row 169 * 200 / 170 = 198. The caller has to see that the
        // place lies inside the canvas.
        const int sy = y * height / place.h;
        const uint16_t* from = picture.data() + static_cast<size_t>(sy) * width;
        uint16_t* to = canvas.data() + static_cast<size_t>(place.y + y) * canvasWidth + place.x;
        for (int x = 0; x < place.w; ++x) {
            to[x] = from[x * width / place.w];
        }
    }
}

} // namespace

std::string BattleBackgroundFile(int number)
{
    if (number < 0 || number >= kBattleBackgroundCount) {
        return {};
    }
    return BattleBackgroundFileName(number);
}

// Several effect kinds can share one file, as 16 and 17 both give "wp22.bmp". Sprites are held by
// effect kind, though, so each such kind takes its own slot. An empty name means no picture, and
// Load treats it as a failure.
std::string BattleWeaponEffectFile(int effectKind)
{
    if (effectKind < 0 || effectKind >= 84 || kWeaponEffectFiles[effectKind] == 0) {
        return {};
    }
    return Numbered("wp%02d.bmp", kWeaponEffectFiles[effectKind]);
}

std::string BattlePartFile(int part)
{
    if (part < 0 || part >= battle_sheets::kPartCount) {
        return {};
    }
    return std::string(battle_sheets::kPartNames[part]) + ".bmp";
}

int BattleUnitFrames(char letter)
{
    return battle_sheets::UnitPictureFrames(letter);
}

// Gives up to two part numbers for the hits of a fight kind, -1 for none. The opponent's effect
// counts only for 20 and 23 to 26, where it decides between water column and ship blast; 22 is
// always a ship blast.
battle_sheets::WeaponParts BattleFightParts(int fightKind, int otherEffectKind)
{
    using namespace battle_sheets;
    switch (fightKind) {
    case 0: case 2: case 3: case 4: case 6: case 31:
        return {PART_GROUND_BLAST, PART_SMOKE};
    case 1: case 7: case 8: case 9: case 36: case 37:
        return {PART_GROUND_BLAST, -1};
    case 5: case 38: case 39:
        return {PART_SMOKE, PART_SMALL_BLAST};
    case 20: case 23: case 24: case 25: case 26:
        switch (otherEffectKind) {
        case 13: case 72: case 73: case 76: case 77:
            return {PART_WATER_COLUMN, -1};
        default:
            return {PART_SHIP_BLAST, -1};
        }
    case 22: case 30: case 32:
        return {PART_SHIP_BLAST, -1};
    case 21: case 27: case 28: case 29:
        return {PART_FLASH, -1};
    default:
        if (fightKind >= 10 && fightKind <= 19) {
            return {PART_LARGE_BLAST, PART_MEDIUM_BLAST};
        }
        return {-1, -1};
    }
}

// Both conditions must hold: fight kind 28 against effect kind 79 qualifies, against effect kind
// 72 it does not.
bool UsesAlternateBackground(int fightKind, int otherEffectKind)
{
    const bool submarine = fightKind == 21 || (fightKind >= 27 && fightKind <= 29);
    const bool rockets = otherEffectKind == 74 || (otherEffectKind >= 78 && otherEffectKind <= 80);
    return submarine && rockets;
}

bool LoadBattlePicture(const std::string& path, bool mirror, std::vector<uint16_t>& pixels,
                       int& width, int& height)
{
    // LoadUnit tries several names in turn, so a missing file is an ordinary answer here and is
    // settled before anything is opened.
    if (!FileExists(path.c_str())) {
        return false;
    }
    try {
        zkCFile file(path.c_str(), FILE_MODE_READ);
        std::unique_ptr<zkCDib> dib = zkCBitmap::ReadDib(file);
        return dib != nullptr && ConvertDib(*dib, mirror, pixels, width, height);
    } catch (zkCError* error) {
        // The error is thrown as a pointer, so the handler that ends it has to free it.
        delete error;
        return false;
    }
}

// Row 0 is the full picture at the top left, rows 1 and 2 stand one above the other to its right,
// and row 3 lies below it. Row 2 starts at 85 percent of the height, so it clears row 1 only while
// that row's scale is at most 85. Any other row number gives the full-size place.
KVWCCell ReducedCopyPlace(int row, int width, int height)
{
    const int scale = kBattleRowScale[std::clamp(row, 0, 3)];
    const int w = width * scale / 100;
    const int h = height * scale / 100;
    switch (row) {
    case 1:
        return {width, 0, w, h};
    case 2:
        return {width, height * 85 / 100, w, h};
    case 3:
        return {0, height, w, h};
    default:
        return {0, 0, width, height};
    }
}

void BuildReducedCopies(const std::vector<uint16_t>& picture, int width, int height,
                        std::vector<uint16_t>& canvas, int& canvasWidth, int& canvasHeight)
{
    // Room for the layout of ReducedCopyPlace: a 200 by 100 picture gets a canvas of 370 by 155.
    // The 85 and 55 are tied to kBattleRowScale, since StretchInto does not clip a copy that is
    // larger than its room.
    canvasWidth = width + width * 85 / 100;
    canvasHeight = height + height * 55 / 100;
    canvas.assign(static_cast<size_t>(canvasWidth) * canvasHeight, kBattleKey);
    for (int row = 0; row < 4; ++row) {
        StretchInto(picture, width, height, canvas, canvasWidth, ReducedCopyPlace(row, width, height));
    }
}

KVWCCell KVWCBattleSprite::UnitCell(int row, int frame) const
{
    // The frames stand below one another and were reduced as one strip, so the strip's place is
    // found first and then divided.
    KVWCCell place = ReducedCopyPlace(row, frameWidth, frameHeight * frames);
    const int count = std::max(frames, 1);
    const int h = place.h / count;
    // Wraps the frame number both ways: with 4 frames, 5 becomes 1 and -1 becomes 3. The added
    // count is needed because % keeps the minus sign.
    frame = ((frame % count) + count) % count;
    return {place.x, place.y + h * frame, place.w, h};
}

KVWCBattleSprites::KVWCBattleSprites(std::string unitFolder, std::string battleFolder)
    : m_unitFolder(std::move(unitFolder))
    , m_battleFolder(std::move(battleFolder))
    , m_slots(kBattleSpriteSlots)
{
}

int KVWCBattleSprites::Get(int kind, int number, int side, bool mirror, bool night)
{
    for (int i = 0; i < kBattleSpriteSlots; ++i) {
        const KVWCBattleSprite& s = m_slots[i];
        // Mirror and night are not compared, so the request that first loads a picture settles
        // both until Empty is called. A change between day and night needs an Empty in between.
        if (s.kind == kind && s.number == number && s.side == side) {
            return i;
        }
    }
    for (int i = 0; i < kBattleSpriteSlots; ++i) {
        if (m_slots[i].kind != 0) {
            continue;
        }
        // Loading goes into a local sprite, so a failure leaves the slot free and a later request
        // tries the file again.
        KVWCBattleSprite sprite;
        sprite.kind = kind;
        sprite.number = number;
        sprite.side = side;
        if (!Load(sprite, mirror, night)) {
            return -1;
        }
        m_slots[i] = std::move(sprite);
        return i;
    }
    return -1;
}

// The pointer refers to the slot itself, so after Empty it shows a blank sprite.
const KVWCBattleSprite* KVWCBattleSprites::At(int slot) const
{
    if (slot < 0 || slot >= kBattleSpriteSlots || m_slots[slot].kind == 0) {
        return nullptr;
    }
    return &m_slots[slot];
}

void KVWCBattleSprites::Empty()
{
    for (KVWCBattleSprite& s : m_slots) {
        s = KVWCBattleSprite{};
    }
}

int KVWCBattleSprites::Count() const
{
    return static_cast<int>(std::count_if(m_slots.begin(), m_slots.end(),
                                          [](const KVWCBattleSprite& s) { return s.kind != 0; }));
}

bool KVWCBattleSprites::Load(KVWCBattleSprite& sprite, bool mirror, bool night) const
{
    if (sprite.kind == SPRITE_UNIT) {
        return LoadUnit(sprite, night);
    }
    std::string name;
    switch (sprite.kind) {
    case SPRITE_WEAPON_EFFECT:
        name = BattleWeaponEffectFile(sprite.number);
        break;
    case SPRITE_PART:
        name = BattlePartFile(sprite.number);
        break;
    case SPRITE_BACKGROUND:
        name = BattleBackgroundFile(sprite.number);
        break;
    case SPRITE_EMPTY_SIDE:
        name = "frame2.bmp";
        break;
    default:
        return false;
    }
    // Folder and name are joined as they are, so the folder has to end with its separator.
    if (name.empty() ||
        !LoadBattlePicture(m_battleFolder + name, mirror, sprite.pixels, sprite.width, sprite.height)) {
        return false;
    }
    sprite.mirrored = mirror;
    // Apart from units, a sprite's frame is its whole picture.
    sprite.frameWidth = sprite.width;
    sprite.frameHeight = sprite.height;
    // Only backgrounds are darkened here; effects, parts and the empty side keep their colours at
    // night. Units are darkened in LoadUnit.
    if (night && sprite.kind == SPRITE_BACKGROUND) {
        DarkenForNight(sprite.View());
    }
    return true;
}

bool KVWCBattleSprites::LoadUnit(KVWCBattleSprite& sprite, bool night) const
{
    // The side's own form first ("R" for the attacker, "L" for the defender), then the plain
    // picture, which faces left and is mirrored for the attacker.
    std::vector<uint16_t> picture;
    int w = 0;
    int h = 0;
    bool found = false;
    // The first letter with either form wins, so the order of kBattleUnitLetters sets the
    // preference: a plain picture of an earlier letter beats a side's own form of a later one.
    for (char letter : kBattleUnitLetters) {
        char name[32];
        std::snprintf(name, sizeof name, "%04d%c_%s.bmp", sprite.number, letter,
                      sprite.side == 0 ? "R" : "L");
        if (LoadBattlePicture(m_unitFolder + name, false, picture, w, h)) {
            sprite.letter = letter;
            found = true;
            break;
        }
        std::snprintf(name, sizeof name, "%04d%c.bmp", sprite.number, letter);
        if (LoadBattlePicture(m_unitFolder + name, sprite.side == 0, picture, w, h)) {
            sprite.letter = letter;
            sprite.mirrored = sprite.side == 0;
            found = true;
            break;
        }
    }
    if (!found) {
        return false;
    }
    sprite.frames = BattleUnitFrames(sprite.letter);
    sprite.frameWidth = w;
    // UnitCell rebuilds the strip height as frameHeight * frames, so its cells match the canvas
    // exactly when the picture height is a multiple of the frame count.
    sprite.frameHeight = h / sprite.frames;
    BuildReducedCopies(picture, w, h, sprite.pixels, sprite.width, sprite.height);
    if (night) {
        // Done after the copies are built, so one pass covers all the sizes.
        DarkenForNight(sprite.View());
    }
    return true;
}

// Fills both sides' records with slot numbers. Pictures that fail to load are simply left at -1
// and the rest are still fetched.
void KVWCBattleSprites::LoadFight(const KVWCBattleScript& script, const bool wide[2], bool night,
                                  const std::function<int()>& random, KVWCBattleSidePictures out[2])
{
    for (int s = 0; s < 2; ++s) {
        const KVWCBattleSideAnim& side = script.sides[s];
        const KVWCBattleSideAnim& other = script.sides[1 - s];
        KVWCBattleSidePictures& p = out[s];
        p = KVWCBattleSidePictures{};
        // A start value from 0 to 14 for a non-negative random number, or 0 when no generator is
        // given.
        p.seaStart = random ? random() % 15 : 0;
        if (side.camp == 9) {
            p.emptySide = Get(SPRITE_EMPTY_SIDE, 0, 0, false, false);
        }
        int background = side.background;
        // Fight kinds 5, 38 and 39 swap the air background for number 59 unless the side is wide.
        // The alternate background below is then chosen from the swapped number.
        if (background == kBackgroundAir && !wide[s] &&
            (side.fightKind == 5 || side.fightKind == 38 || side.fightKind == 39)) {
            background = 59;
        }
        p.backgroundNumber = background;
        // Side 0 is passed for both sides, so two sides on the same background share one slot.
        p.background = Get(SPRITE_BACKGROUND, background, 0, false, night);
        if (UsesAlternateBackground(side.fightKind, other.effectKind)) {
            // The alternate has to differ from the main background, so a side already under the
            // sea gets 55.
            p.alternateBackgroundNumber = background == kBackgroundUnderSea ? 55 : kBackgroundUnderSea;
            p.alternateBackground = Get(SPRITE_BACKGROUND, p.alternateBackgroundNumber, 0, false, night);
        }
        if (side.camp != 9 && side.fightData != nullptr) {
            // A picture number of 0 means the weapon uses the picture of its own id.
            const int picture = side.fightData->pictureNumber != 0 ? side.fightData->pictureNumber
                                                                   : side.fightData->weaponId;
            // The real side is passed here, because attacker and defender need different pictures
            // of the same unit.
            p.unit = Get(SPRITE_UNIT, picture, s, false, night);
        }
        if (side.effectKind != 0) {
            p.weaponEffect = Get(SPRITE_WEAPON_EFFECT, side.effectKind, 0, false, false);
        }
        const battle_sheets::WeaponParts fightParts = BattleFightParts(side.fightKind, other.effectKind);
        const battle_sheets::WeaponParts weaponParts = battle_sheets::WeaponPartsOf(side.effectKind);
        // The fight's parts depend on the opponent, the weapon's parts on the side's own effect.
        // Slots are stored by part number, so a part named by both lists is found again by Get and
        // loaded once.
        for (int part : {fightParts.first, fightParts.second, weaponParts.first, weaponParts.second}) {
            if (part >= 0) {
                p.parts[part] = Get(SPRITE_PART, part, 0, false, false);
            }
        }
    }
}
