/// @file
/// The hex-contents popup of the map view: a small modal popup at the cursor with one row per
/// candidate of a click (troops, a shooting building, a hex, the cargo of a troop), picked with
/// the left button or cancelled by a right press anywhere. Rows of troops that carry others open
/// a nested popup with the cargo.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/dialog.h"

class zkCBitmap;

/// Entry codes of the popup's rows: the low 16 bits of an entry; the value is the high 16 bits.
enum KVWCPopupCode : int {
    POPUP_CODE_BUILDING = 200,   ///< a building, value its index
    POPUP_CODE_MAP_OBJECT = 201, ///< a pillbox marker, value its index
    POPUP_CODE_HEX = 250,        ///< a hex: (row << 24) | (column << 16) | 250
    POPUP_CODE_PROMPT = 0x8000,  ///< a prompt row, value the prompt 0-3
};

/// An entry of (@p code, @p value).
constexpr int32_t PopupEntry(int code, int value)
{
    return static_cast<int32_t>((static_cast<uint32_t>(value) << 16) | (code & 0xFFFF));
}
constexpr int PopupCode(int32_t entry)
{
    return static_cast<int>(static_cast<uint32_t>(entry) & 0xFFFF);
}
constexpr int PopupValue(int32_t entry)
{
    return static_cast<int>(static_cast<uint32_t>(entry) >> 16);
}
/// The entry of a hex row.
constexpr int32_t PopupHexEntry(int column, int row)
{
    return PopupEntry(POPUP_CODE_HEX, (row << 8) | column);
}

/// What the enabling of a row depends on.
struct KVWCPopupRowFacts {
    bool prompt = false;         ///< a prompt row
    bool troop = false;          ///< a troop of camp 0-8 (or 100 + camp)
    bool building = false;       ///< code 200
    bool hex = false;            ///< code 250
    int camp = -1;               ///< the troop's camp
    bool ownCamp = false;        ///< the troop belongs to the current camp
    bool carriesCargo = false;   ///< it has cargo
    bool cargoBesidesSelected = false; ///< it has cargo other than the selected troop
    bool marked = false;         ///< in the auto-move group
    bool selected = false;       ///< the selected troop itself
    bool canCarrySelected = false; ///< it can take the selected troop aboard
    bool shootingBuilding = false; ///< the current camp's intact building with a loaded weapon
    bool actionPhase = false;
};

/// Whether a row of popup kind @p kind (0-5) may be picked.
bool IsPopupRowEnabled(int kind, const KVWCPopupRowFacts& facts);
/// Whether its arrow cell opens the cargo.
bool IsPopupArrowEnabled(int kind, const KVWCPopupRowFacts& facts);

class KVWCHexPopup : public zkCModalDialog {
public:
    /// @p kind picks what rows may be picked (0 select, 1 auto-move group, 2 carrier, 3 target,
    /// 4 auto-move troops, 5 exchange partner); (@p x, @p y) is its screen position. The lists
    /// are borrowed.
    KVWCHexPopup(zkCWindow* parent, int kind, int x, int y, const std::vector<int32_t>& first,
                 const std::vector<int32_t>& second);
    ~KVWCHexPopup() override;

    int OnInitDialog() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

    /// 1 when a row was chosen.
    int GetChoiceResult() const { return m_choiceResult; }
    int32_t GetChosenEntry() const { return m_chosen; }

    /// Loads "stparrow.bmp" of the bitmap folder into the shared arrow bitmap; throws the
    /// loader's zkCFileError or zkCBitmapError.
    static void LoadArrowBitmap();
    /// Deletes the shared arrow bitmap.
    static void FreeArrowBitmap();
    /// The arrow drawn beside the popup's rows, or null when it is not loaded.
    static zkCBitmap* GetArrowBitmap();

    /// Width of the arrow cells: 67 under RULE_PRODUCTION_COUNT, else 25.
    static int ArrowCellWidth();
    /// Facts of @p entry for the current game.
    static KVWCPopupRowFacts FactsOf(int32_t entry);
    /// Draws the row of @p entry, or (@p arrowCell) its arrow cell, into @p item.
    static void DrawRow(const DRAWITEMSTRUCT& item, int32_t entry, bool arrowCell, bool enabled);

private:
    static LRESULT CALLBACK MouseHook(int code, WPARAM wParam, LPARAM lParam);
    void InstallHook();
    void RemoveHook();
    void AddRows(const std::vector<int32_t>& entries, int itemBase, int arrowBase, int top);
    void OpenCargo(int arrowId);
    void Choose(int32_t entry);

    int m_kind;
    int m_x;
    int m_y;
    const std::vector<int32_t>& m_first;
    const std::vector<int32_t>& m_second;
    int m_choiceResult = 0;
    int32_t m_chosen = 0;
    bool m_hooked = false;
    bool m_inCargo = false; ///< a nested popup is open
};
