/// @file
/// The battle scene's pictures: a list of 14 sprites, each a 5-5-5 picture in memory, loaded per
/// fight and shared between the sides where they are the same picture. Unit pictures carry
/// their reduced copies for the rows further back; on a night turn units and backgrounds are
/// darkened. A picture that cannot be had is the handle -1, which the drawing skips.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/battle_pixels.h"
#include "battle/battle_sheets.h"

struct KVWCBattleScript;

/// What a sprite is.
enum KVWCSpriteKind : int {
    SPRITE_UNIT = 1,
    SPRITE_WEAPON_EFFECT = 2,
    SPRITE_PART = 3,
    SPRITE_BACKGROUND = 4,
    SPRITE_EMPTY_SIDE = 5,
};

/// Slots of the list.
inline constexpr int kBattleSpriteSlots = 14;
/// Percent of each distance row's reduced copy (front to back).
inline constexpr int kBattleRowScale[4] = {100, 85, 70, 55};

/// One loaded picture.
struct KVWCBattleSprite {
    int kind = 0;
    int number = 0;
    int side = 0;
    bool mirrored = false;
    char letter = 0;            ///< unit pictures: 'h', 'p', 'a' or 's'
    std::vector<uint16_t> pixels; ///< top row first
    int width = 0;              ///< of the whole picture (with the reduced copies)
    int height = 0;
    int frameWidth = 0;         ///< of one frame at full size
    int frameHeight = 0;
    int frames = 1;

    KVWCBattleCanvas View() const
    {
        return KVWCBattleCanvas::TopDown(const_cast<uint16_t*>(pixels.data()), width, height);
    }
    /// Unit pictures: frame @p frame (taken modulo the count) of the copy of distance row @p row.
    KVWCCell UnitCell(int row, int frame) const;
};

/// The pictures a side draws with, as handles into the list (-1 none).
struct KVWCBattleSidePictures {
    int background = -1;
    int backgroundNumber = -1; ///< the one loaded (59 may stand for 60)
    /// Submarines under anti-submarine rockets: the other side of the surface (-1 none).
    int alternateBackground = -1;
    int alternateBackgroundNumber = -1;
    int emptySide = -1;
    int unit = -1;
    int weaponEffect = -1;
    int parts[battle_sheets::kPartCount]; ///< by part number
    int seaStart = 0;                      ///< 0-14: where the waves start

    KVWCBattleSidePictures()
    {
        for (int& p : parts) {
            p = -1;
        }
    }
};

/// The file names of the pictures.
std::string BattleBackgroundFile(int number);          ///< "bgNN.bmp", "" outside 0-63
std::string BattleWeaponEffectFile(int effectKind);    ///< "wpNN.bmp", "" without one
std::string BattlePartFile(int part);                  ///< "efNNx.bmp", "" outside the parts
/// The unit-picture letters in the order they are tried, and the frames of each.
inline constexpr char kBattleUnitLetters[4] = {'h', 'p', 'a', 's'};
int BattleUnitFrames(char letter);
/// The effect parts a side of @p fightKind loads, against the other side's @p otherEffectKind
/// (at most two, -1 none).
battle_sheets::WeaponParts BattleFightParts(int fightKind, int otherEffectKind);

/// Whether a submarine of @p fightKind is shown on the other side of the surface (the rockets
/// of @p otherEffectKind come through it).
bool UsesAlternateBackground(int fightKind, int otherEffectKind);

/// The 14-slot list.
class KVWCBattleSprites {
public:
    /// Pictures are read from @p unitFolder (units) and @p battleFolder (everything else), each
    /// ending with a separator.
    KVWCBattleSprites(std::string unitFolder, std::string battleFolder);

    /// The slot of the sprite (@p kind, @p number, @p side): the one already loaded, else loaded
    /// into the first empty slot (mirrored when @p mirror; units and backgrounds darkened when
    /// @p night). -1 when the list is full or the file is missing or unreadable.
    int Get(int kind, int number, int side, bool mirror, bool night);
    /// The sprite in @p slot, null for -1 or an empty slot.
    const KVWCBattleSprite* At(int slot) const;
    /// Deletes every sprite.
    void Empty();
    /// Sprites loaded.
    int Count() const;

    /// Loads what a fight draws for both sides: @p wide says which side has the wide window,
    /// @p night darkens; @p random (rand()) picks the waves' start.
    void LoadFight(const KVWCBattleScript& script, const bool wide[2], bool night,
                   const std::function<int()>& random, KVWCBattleSidePictures out[2]);

private:
    bool Load(KVWCBattleSprite& sprite, bool mirror, bool night) const;
    bool LoadUnit(KVWCBattleSprite& sprite, bool night) const;

    std::string m_unitFolder;
    std::string m_battleFolder;
    std::vector<KVWCBattleSprite> m_slots; ///< kind 0: empty
};

/// Reads a BMP file as 5-5-5 pixels, top row first, mirrored left to right when asked. False when
/// the file is missing or not a picture this reader takes (1/4/8/16/24/32 bits, uncompressed).
bool LoadBattlePicture(const std::string& path, bool mirror, std::vector<uint16_t>& pixels,
                       int& width, int& height);
/// Builds a unit picture's canvas: the picture at full size at (0, 0) and its 85, 70 and 55 %
/// copies at (w, 0), (w, 0.85 h) and (0, h) on a (w + 0.85 w) × (h + 0.55 h) magenta canvas,
/// each copy a nearest-pixel reduction.
void BuildReducedCopies(const std::vector<uint16_t>& picture, int width, int height,
                        std::vector<uint16_t>& canvas, int& canvasWidth, int& canvasHeight);
/// Where the copy of distance row @p row lies on such a canvas.
KVWCCell ReducedCopyPlace(int row, int width, int height);
