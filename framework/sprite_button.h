/// @file
/// Picture buttons: owner-drawn push buttons whose faces (normal, focus, pushed, disabled) are
/// cut from one strip bitmap of the picture folder, the composited variant that lets a picture
/// under the button show through its magenta, the sheet buttons drawn from a shared screen
/// bitmap, the one-hex picture button, and the family of button classes, one per strip and cell.
///
/// The library knows nothing of the game: where strips lie, the number font, the shared sheets
/// and the hex pictures come from the services the program registers.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "framework/control.h"
#include "framework/sprite_cuts.h"

/// What the picture buttons ask of the program.
struct zkSpriteButtonServices {
    /// The full path of a strip of the picture folder.
    std::string (*picturePath)(const char* file) = nullptr;
    /// The font of the number on a command button (14 pixels, regular).
    HFONT (*numberFont)() = nullptr;
    /// Takes one reference to shared screen bitmap @p index; null when it cannot be loaded.
    zkCBitmap* (*acquireSheet)(int index) = nullptr;
    /// Gives one reference back.
    void (*releaseSheet)(int index) = nullptr;
    /// Draws the 32-pixel picture of hex (@p column, @p row) at (@p x, @p y).
    void (*drawHexPicture)(HDC dc, int x, int y, int column, int row) = nullptr;
};
/// Installs the services; until then strips come from "qvbmp\" beside the program and the rest
/// is left out.
void zkSetSpriteButtonServices(const zkSpriteButtonServices& services);
const zkSpriteButtonServices& zkGetSpriteButtonServices();

/// A picture button of one cell.
class zkCSpriteButton : public zkCOwnerDrawButton {
public:
    /// The button window at (@p x, @p y) of the cell's size; no faces loaded.
    zkCSpriteButton(zkCWindow* parent, UINT_PTR id, int x, int y, int cellWidth, int cellHeight);

    void DrawItem(const DRAWITEMSTRUCT* item) override;
    int OnMessage(zkCMessage* msg) override;

    void SetReleaseLatch(bool on) { m_releaseLatch = on; }
    bool IsReleasePending() const { return m_releasePending; }
    /// The face drawn last, or null.
    const zkCBitmap* GetLastFace() const { return m_lastFace; }

protected:
    /// A family member: the cell of @p family's member @p index, its faces cut and its flags.
    zkCSpriteButton(zkCWindow* parent, UINT_PTR id, int x, int y, zkSpriteFamily family, int index);
    /// Cuts the faces of @p cut from its strip.
    void CutFaces(const zkSpriteCut& cut);
    /// The face for @p state (ODS_* bits), or null when the normal or the pushed face is missing.
    const zkCBitmap* ChooseFace(UINT state) const;

    bool m_drawnOnce = false;
    const zkCBitmap* m_lastFace = nullptr; ///< not owned
    bool m_releasePending = false;
    bool m_releaseLatch = false;
};

/// A picture button drawn over the picture that lies under it, whose magenta shows that picture.
class zkCSpriteButtonEx : public zkCSpriteButton {
public:
    zkCSpriteButtonEx(zkCWindow* parent, UINT_PTR id, int x, int y, int width, int height,
                      const zkCBitmap* background);

    void DrawItem(const DRAWITEMSTRUCT* item) override;

protected:
    zkCSpriteButtonEx(zkCWindow* parent, UINT_PTR id, int x, int y, zkSpriteFamily family,
                      int index, const zkCBitmap* background);

private:
    void MakeComposition();

    RECT m_rect;                   ///< in the parent
    const zkCBitmap* m_background; ///< borrowed
    bool m_exDrawnOnce = false;
    std::unique_ptr<zkCBitmap> m_composition; ///< the button's size
};

/// A button whose faces come from a shared screen bitmap at offsets per face.
class zkCSheetButton : public zkCControl {
public:
    zkCSheetButton(zkCWindow* parent, UINT_PTR id, int x, int y, int width, int height);
    ~zkCSheetButton() override;

    void DrawItem(const DRAWITEMSTRUCT* item) override;

    void AddOffsetY(int n);
    void AddOffsetX(int n);
    void SetLatched(bool on) { m_latched = on; }
    bool IsLatched() const { return m_latched; }
    void SetKeepNormalWhenDisabled(bool on) { m_keepNormal = on; }
    void SetNoFocusFace(bool on) { m_noFocusFace = on; }
    /// Face 0 normal, 1 focus, 2 pushed, 3 disabled: where it lies in the sheet.
    POINT GetFaceOffset(int face) const { return POINT{m_columns[face], m_rows[face]}; }

protected:
    /// A size variant: the sheet taken from the shared bitmaps, the faces one under the other
    /// from (@p column, @p row).
    void TakeSheet(int sheet, int column, int row, int height);

    const zkCBitmap* m_sheet = nullptr;
    int m_sheetIndex = -1; ///< given back by the destructor
    bool m_latched = false;
    bool m_keepNormal = false;
    int m_rows[4] = {0, 0, 0, 0};
    int m_columns[4] = {0, 0, 0, 0};
    bool m_noFocusFace = false;
};

class zkCSheetButton136x32 : public zkCSheetButton {
public:
    zkCSheetButton136x32(zkCWindow* parent, int index, UINT_PTR id, int x, int y);
};
class zkCSheetButton112x28 : public zkCSheetButton {
public:
    zkCSheetButton112x28(zkCWindow* parent, int index, UINT_PTR id, int x, int y);
};
class zkCSheetButton100x28 : public zkCSheetButton {
public:
    zkCSheetButton100x28(zkCWindow* parent, int index, UINT_PTR id, int x, int y);
};
class zkCSheetButton72x24 : public zkCSheetButton {
public:
    zkCSheetButton72x24(zkCWindow* parent, int index, UINT_PTR id, int x, int y);
};

/// A disabled 32 × 32 button showing the picture of one hex.
class KVWCUnitIconButton : public zkCOwnerDrawButton {
public:
    KVWCUnitIconButton(zkCWindow* parent, UINT_PTR id, int x, int y, int column, int row);
};

// ---------------------------------------------------------------------------------------------
// The family: each class cuts the faces of its strip's cell (parent, cell index, id, x, y).

#define ZK_SPRITE_FAMILY_CLASS(Name, Family)                                                       \
    class Name : public zkCSpriteButton {                                                          \
    public:                                                                                        \
        Name(zkCWindow* parent, int index, UINT_PTR id, int x, int y)                              \
            : zkCSpriteButton(parent, id, x, y, Family, index)                                     \
        {                                                                                          \
        }                                                                                          \
    };

ZK_SPRITE_FAMILY_CLASS(KVWCCmarkButton, SPRITE_CMARK)
ZK_SPRITE_FAMILY_CLASS(KVWCBtn24x20Button, SPRITE_BTN24X20)
ZK_SPRITE_FAMILY_CLASS(KVWCBtn28x20Button, SPRITE_BTN28X20)
ZK_SPRITE_FAMILY_CLASS(KVWCBtn32x20Button, SPRITE_BTN32X20)
ZK_SPRITE_FAMILY_CLASS(KVWCBtn48x16Button, SPRITE_BTN48X16)
ZK_SPRITE_FAMILY_CLASS(KVWCBtn48x20Button, SPRITE_BTN48X20)
ZK_SPRITE_FAMILY_CLASS(KVWCComBtn72x24Button, SPRITE_COMBTN72X24)
ZK_SPRITE_FAMILY_CLASS(KVWCBtn68x20Button, SPRITE_BTN68X20)
ZK_SPRITE_FAMILY_CLASS(KVWCEnvBtn80x24Button, SPRITE_ENVBTN80X24)
ZK_SPRITE_FAMILY_CLASS(KVWCBtn96x20Button, SPRITE_BTN96X20)
ZK_SPRITE_FAMILY_CLASS(KVWCEvent80x32Button, SPRITE_EVENT80X32)
ZK_SPRITE_FAMILY_CLASS(KVWCEvent120x32Button, SPRITE_EVENT120X32)
ZK_SPRITE_FAMILY_CLASS(KVWCEvent128x32Button, SPRITE_EVENT128X32)
ZK_SPRITE_FAMILY_CLASS(KVWCEnvBtn160x24Button, SPRITE_ENVBTN160X24)
ZK_SPRITE_FAMILY_CLASS(KVWCBtn228x20Button, SPRITE_BTN228X20)
ZK_SPRITE_FAMILY_CLASS(KVWCBtn272x20Button, SPRITE_BTN272X20)
ZK_SPRITE_FAMILY_CLASS(KVWCPanelBtn20x20Button, SPRITE_PANELBTN20X20)
ZK_SPRITE_FAMILY_CLASS(KVWCPanelBtn30x20Button, SPRITE_PANELBTN30X20)
ZK_SPRITE_FAMILY_CLASS(KVWCPanelBtn32x20Button, SPRITE_PANELBTN32X20)
ZK_SPRITE_FAMILY_CLASS(KVWCToolBtn40x22Button, SPRITE_TOOLBTN40X22)
ZK_SPRITE_FAMILY_CLASS(KVWCInfoBtn48x16Button, SPRITE_INFOBTN48X16)
ZK_SPRITE_FAMILY_CLASS(KVWCInfoBtn56x24Button, SPRITE_INFOBTN56X24)
ZK_SPRITE_FAMILY_CLASS(KVWCPanelBtn64x20Button, SPRITE_PANELBTN64X20)
ZK_SPRITE_FAMILY_CLASS(KVWCInfoBtn72x24Button, SPRITE_INFOBTN72X24)
ZK_SPRITE_FAMILY_CLASS(KVWCInfoBtn80x24Button, SPRITE_INFOBTN80X24)
ZK_SPRITE_FAMILY_CLASS(KVWCInfoBtn56x24ButtonB, SPRITE_INFOBTN56X24B)
ZK_SPRITE_FAMILY_CLASS(KVWCPanelBtn80x24Button, SPRITE_PANELBTN80X24)
ZK_SPRITE_FAMILY_CLASS(KVWCToolBtn160x22Button, SPRITE_TOOLBTN160X22)
ZK_SPRITE_FAMILY_CLASS(KVWCEditBtn72x24Button, SPRITE_EDITBTN72X24)
ZK_SPRITE_FAMILY_CLASS(KVWCEditBtn72x24ButtonB, SPRITE_EDITBTN72X24B)
ZK_SPRITE_FAMILY_CLASS(KVWCEditBtn96x24Button, SPRITE_EDITBTN96X24)
ZK_SPRITE_FAMILY_CLASS(KVWCListWeapButton, SPRITE_LISTWEAP)
ZK_SPRITE_FAMILY_CLASS(KVWCEditBtnIndexedButton, SPRITE_EDITBTN_INDEXED)
ZK_SPRITE_FAMILY_CLASS(KVWCIncomeButton, SPRITE_INCOME)
ZK_SPRITE_FAMILY_CLASS(KVWCFillTroop72x24Button, SPRITE_FILLTROOP72X24)
ZK_SPRITE_FAMILY_CLASS(KVWCSupplyTroop72x24Button, SPRITE_SUPPLYTROOP72X24)
ZK_SPRITE_FAMILY_CLASS(KVWCFillTroop96x24Button, SPRITE_FILLTROOP96X24)
ZK_SPRITE_FAMILY_CLASS(KVWCSupplyTroop96x24Button, SPRITE_SUPPLYTROOP96X24)
ZK_SPRITE_FAMILY_CLASS(KVWCFillTroop104x28Button, SPRITE_FILLTROOP104X28)
ZK_SPRITE_FAMILY_CLASS(KVWCSupplyTroop104x28Button, SPRITE_SUPPLYTROOP104X28)
ZK_SPRITE_FAMILY_CLASS(KVWCAutoMoveSubButton, SPRITE_AUTOMOVESUB)
ZK_SPRITE_FAMILY_CLASS(KVWCBtnMergeButton, SPRITE_BTNMERGE)
ZK_SPRITE_FAMILY_CLASS(KVWCEditBtnIndexedButtonB, SPRITE_EDITBTN_INDEXED_B)
ZK_SPRITE_FAMILY_CLASS(KVWCEditBtn20x16Button, SPRITE_EDITBTN20X16)
ZK_SPRITE_FAMILY_CLASS(KVWCEventPage80x32Button, SPRITE_EVENTPAGE80X32)
ZK_SPRITE_FAMILY_CLASS(KVWCCountry104x36Button, SPRITE_COUNTRY104X36)
ZK_SPRITE_FAMILY_CLASS(KVWCEditBtn108x32Button, SPRITE_EDITBTN108X32)
ZK_SPRITE_FAMILY_CLASS(KVWCEditBtn116x32Button, SPRITE_EDITBTN116X32)

#undef ZK_SPRITE_FAMILY_CLASS

/// A command button with the number of troops that can take the command written over it.
class KVWCComBtn24x24Button : public zkCSpriteButton {
public:
    KVWCComBtn24x24Button(zkCWindow* parent, int index, UINT_PTR id, int x, int y);
    void DrawItem(const DRAWITEMSTRUCT* item) override;

    bool showNumber = false;
    int number = 0;
};

/// A tool button that remembers being drawn pushed, so that its owner can tell a click made with
/// the mouse from one the program sent.
class KVWCToolBtn80x22Button : public zkCSpriteButton {
public:
    KVWCToolBtn80x22Button(zkCWindow* parent, int index, UINT_PTR id, int x, int y);
    void DrawItem(const DRAWITEMSTRUCT* item) override;

    bool pressedSeen = false;
};

/// The event dialog's button, drawn over the dialog's picture.
class KVWCEvent88x24Button : public zkCSpriteButtonEx {
public:
    KVWCEvent88x24Button(zkCWindow* parent, int index, UINT_PTR id, int x, int y,
                         const zkCBitmap* background);
};

/// The text of a command button's number: left edge and width for "%d" of @p number.
void zkNumberOverlayGeometry(int number, int& left, int& width);
