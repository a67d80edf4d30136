/// @file
/// Small queries of the game state that several subsystems share: rating stars, production
/// prices, the turn order, where a unit may rest, a building's weapon, music files, line ends,
/// the effect volume and the main window's place in front.
#include "game/shared_queries.h"

#include <windows.h>

#include <algorithm>
#include <climits>

#include "data/data_path.h"
#include "framework/app.h"
#include "game/game.h"
#include "game/progress.h"

// Answers small questions for other subsystems. The rest, music and volume queries go through the
// global g_game and need it set first, while the price and turn-order lookups use just the records
// passed in. Both text conversions share one scanner, and a weapon's own rest test builds on the
// one for its unit class.
const char* GetRatingStars(int rating)
{
    static const char* const kStars[6] = {"☆☆☆☆☆", "★☆☆☆☆", "★★☆☆☆", "★★★☆☆", "★★★★☆", "★★★★★"};
    return kStars[std::clamp(rating, 0, 5)];
}

bool CanUnitClassRestAt(int unitClass, int column, int row, int camp)
{
    const KVWCGame* game = g_game;
    if (!game->IsOnMap(column, row)) {
        return false;
    }
    const KVWCTerrain* terrain = game->GetTerrain(game->GetEffectiveTerrain(column, row));
    if (terrain == nullptr) {
        return false;
    }
    bool rest = false;
    switch (unitClass) {
    case UNIT_CLASS_FIXED_WING:
        rest = (terrain->flags1 & TERRAIN_FLAG_AIRFIELD) != 0;
        break;
    case UNIT_CLASS_VTOL:
        rest = game->CanSeaLand(column, row, -1);
        break;
    case UNIT_CLASS_HELICOPTER:
        rest = game->CanAirLand(column, row, -1);
        break;
    case UNIT_CLASS_GROUND:
        rest = true;
        break;
    case UNIT_CLASS_NAVAL:
        rest = terrain->kind == TERRAIN_KIND_PORT;
        break;
    case UNIT_CLASS_HOVERCRAFT:
        // Any one of the three is enough; a move cost below 1 counts as closed to infantry.
        rest = terrain->kind == TERRAIN_KIND_PORT || terrain->kind == TERRAIN_KIND_SHALLOWS ||
               game->GetMoveCost(column, row, MOVE_INFANTRY_A) >= 1;
        break;
    default:
        return false;
    }
    if (!rest) {
        return false;
    }
    // With this pair of rule options the owner of a building plays no part, so suitable terrain
    // alone decides.
    if (game->GetRuleOption(RULE_STOWAGE) == 0 &&
        game->GetRuleOption(RULE_LOADING_BUILDING_OWNER) != 0) {
        return true;
    }
    const KVWCBuilding* building = game->GetCellBuilding(column, row);
    if (building == nullptr) {
        return true;
    }
    // The owner is stored one higher than the camp index, with 0 for nobody: owner 3 is camp 2. A
    // building without an owner therefore refuses the unit.
    return building->owner != 0 && game->IsFriendlyCamp(camp, building->owner - 1);
}

bool KVWCWeapon::CanRestAt(int column, int row, int camp) const
{
    if (CanUnitClassRestAt(GetUnitClass(), column, row, camp)) {
        return true;
    }
    const KVWCGame* game = g_game;
    // The class test also fails for hexes off the map, so the position is checked again before the
    // terrain is looked up. A landing ship accepted below on shallows does not go through the
    // building owner test.
    if ((flags & WEAPON_FLAG_LANDING_SHIP) == 0 || !game->IsOnMap(column, row)) {
        return false;
    }
    const KVWCTerrain* terrain = game->GetTerrain(game->GetEffectiveTerrain(column, row));
    return terrain != nullptr && terrain->kind == TERRAIN_KIND_SHALLOWS;
}

int GetProductionPrice(const KVWCWeapon& weapon, const KVWCCamp& camp, int members, int size)
{
    // A size of 0 or less counts as 1, which keeps the division by s defined. Because s leads the
    // product below, each multiplication is done in 64 bits.
    const int64_t s = size > 0 ? size : 1;
    // Members beyond the troop size are not charged: 12 members at size 10 cost as much as 10.
    const int64_t m = std::min<int64_t>(members, s);
    // In 64 bits: a high price, size and market level overflow 32.
    int64_t unit = s * camp.marketLevel * weapon.price / 100;
    if (unit == 0) {
        unit = 1;
    }
    // Multiplying before dividing keeps fractions of a single member's price. With price 5, market
    // level 50 and size 10, unit is 25, and 3 members cost 75 / 10 = 7; rounding each member down
    // to 2 first would give 6.
    const int64_t price = m * unit / s;
    return static_cast<int>(std::clamp<int64_t>(price, 1, INT_MAX));
}

int GetProgressByte(const KVWCGameProgress& progress, int i)
{
    return i >= 0 && i < 8 ? progress.turnOrder[i] : 0;
}

// Test for the result 8 before using it as a position: GetProgressByte answers 0 for it, which
// looks like camp 0.
int FindTurnOrderSlot(const KVWCGameProgress& progress, int camp)
{
    for (int i = 0; i < 8; ++i) {
        if (progress.turnOrder[i] == camp) {
            return i;
        }
    }
    return 8;
}

int GetSavedTurnOrderByte(const KVWCGameProgress& progress, int i)
{
    return i >= 0 && i < 8 ? progress.nextTurnOrder[i] : 0;
}

// Translates old weapon numbers by position in two parallel tables, so their entries must stay
// paired: 742 is fifth and becomes 4761. Zero and numbers from 4000 up pass unchanged; an unlisted
// lower number such as 750 gives 0.
uint16_t KVWCBuilding::GetBuiltInWeapon() const
{
    static const uint16_t kOld[9] = {738, 739, 740, 741, 742, 743, 744, 745, 746};
    static const uint16_t kNew[9] = {4754, 4757, 4758, 4759, 4761, 4762, 4763, 4764, 4765};
    if (builtInWeapon == 0 || builtInWeapon >= 4000) {
        return builtInWeapon;
    }
    for (int i = 0; i < 9; ++i) {
        if (builtInWeapon == kOld[i]) {
            return kNew[i];
        }
    }
    return 0;
}

void GetMusicFilePath(int slot, std::string& path)
{
    const KVWCGame* game = g_game;
    if (slot >= 1 && slot <= kCampCount) {
        const int music = game->GetCamp(slot - 1).music;
        const auto& user = game->GetUserMusicPaths();
        std::string file;
        // Number 50 is entry 0 of the user list. With three entries, 52 is the last that matches,
        // and 53 falls through to the anthem lookup.
        if (music >= 50 && static_cast<size_t>(music - 50) < user.size()) {
            file = user[music - 50];
        } else {
            game->GetAnthemFile(music, file);
        }
        BuildDataPath(path, file.c_str(), DATA_PATH_BASE);
        return;
    }
    static const char* const kFixed[6] = {"minkan.wav",  "VICTORY.wav", "DEFEAT.wav",
                                          "OPENING.wav", "ENDING.wav",  "STARTb.wav"};
    // Slot 11 picks entry 2, "DEFEAT.wav"; slots 0 and 15 both get "STARTa.wav".
    BuildDataPath(path, slot >= 9 && slot <= 14 ? kFixed[slot - 9] : "STARTa.wav", DATA_PATH_WAVE);
}

void ConvertLfToCrLf(char* destination, const char* source)
{
    // The whole result is built before the first byte is copied, so destination may overlap
    // source. The doubled size is needed when the text consists of LFs alone.
    const std::string text = ConvertLfToCrLf(source);
    std::copy(text.begin(), text.end(), destination);
    destination[text.size()] = '\0';
}

std::string ConvertLfToCrLf(const char* source)
{
    std::string out;
    // Unsigned bytes are needed for the lead byte ranges; as signed char, 0x81 would compare as
    // negative.
    const unsigned char* s = reinterpret_cast<const unsigned char*>(source);
    for (size_t i = 0; s[i] != 0; ++i) {
        const unsigned char c = s[i];
        // Lead bytes of code page 932 carry their trail byte along, whatever it is.
        if (((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && s[i + 1] != 0) {
            out += static_cast<char>(c);
            out += static_cast<char>(s[++i]);
            continue;
        }
        // An existing CR LF is kept as it is: "a\nb\r\nc" becomes "a\r\nb\r\nc".
        if (c == '\n' && (i == 0 || s[i - 1] != '\r')) {
            out += '\r';
        }
        out += static_cast<char>(c);
    }
    return out;
}

int GetSeVolume()
{
    return g_game->settings.seVolume;
}

bool BringMainWindowToFront()
{
    const HWND main = g_app.GetMainWindowHandle();
    const DWORD self = GetCurrentThreadId();
    const DWORD owner = GetWindowThreadProcessId(main, nullptr);
    // Windows restricts which threads may change the foreground window; sharing the input state of
    // the window's thread lets the request below count as coming from there.
    if (!AttachThreadInput(self, owner, TRUE)) {
        return false;
    }
    SetForegroundWindow(main);
    // Detaching ends the shared input state, which would otherwise tie the two threads together.
    // The result reports this detach, not whether the window came forward.
    return AttachThreadInput(self, owner, FALSE) != 0;
}
