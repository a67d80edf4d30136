/// @file
/// Where the faces of every picture-button family lie in its strip: the one table that the
/// buttons cut by and the picture generator draws the strips by. Plain C++ without Windows
/// headers.
#pragma once

/// A rectangle of a strip: left, top, right, bottom in pixels.
struct zkSpriteRect {
    int left, top, right, bottom;
};

/// The button families: one strip and cell layout each.
enum zkSpriteFamily : int {
    SPRITE_CMARK,
    SPRITE_BTN24X20,
    SPRITE_COMBTN24X24,
    SPRITE_BTN28X20,
    SPRITE_BTN32X20,
    SPRITE_BTN48X16,
    SPRITE_BTN48X20,
    SPRITE_COMBTN72X24,
    SPRITE_BTN68X20,
    SPRITE_ENVBTN80X24,
    SPRITE_BTN96X20,
    SPRITE_EVENT80X32,
    SPRITE_EVENT120X32,
    SPRITE_EVENT128X32,
    SPRITE_ENVBTN160X24,
    SPRITE_BTN228X20,
    SPRITE_BTN272X20,
    SPRITE_PANELBTN20X20,
    SPRITE_PANELBTN30X20,
    SPRITE_PANELBTN32X20,
    SPRITE_TOOLBTN40X22,
    SPRITE_INFOBTN48X16,
    SPRITE_INFOBTN56X24,
    SPRITE_PANELBTN64X20,
    SPRITE_INFOBTN72X24,
    SPRITE_INFOBTN80X24,
    SPRITE_INFOBTN56X24B,
    SPRITE_PANELBTN80X24,
    SPRITE_TOOLBTN80X22,
    SPRITE_TOOLBTN160X22,
    SPRITE_EDITBTN72X24,
    SPRITE_EDITBTN72X24B,
    SPRITE_EDITBTN96X24,
    SPRITE_LISTWEAP,
    SPRITE_EDITBTN_INDEXED,
    SPRITE_INCOME,
    SPRITE_FILLTROOP72X24,
    SPRITE_SUPPLYTROOP72X24,
    SPRITE_FILLTROOP96X24,
    SPRITE_SUPPLYTROOP96X24,
    SPRITE_FILLTROOP104X28,
    SPRITE_SUPPLYTROOP104X28,
    SPRITE_AUTOMOVESUB,
    SPRITE_BTNMERGE,
    SPRITE_EDITBTN_INDEXED_B,
    SPRITE_EDITBTN20X16,
    SPRITE_EVENT88X24,
    SPRITE_EVENTPAGE80X32,
    SPRITE_COUNTRY104X36,
    SPRITE_EDITBTN108X32,
    SPRITE_EDITBTN116X32,
    SPRITE_FAMILY_COUNT,
};

/// Where a family member's faces lie in its strip.
struct zkSpriteCut {
    const char* strip;
    int width, height; ///< the cell
    zkSpriteRect normal, focus, pushed, disabled;
    bool hasFocus;
    bool releaseLatch; ///< the pushed face stays after a release
    bool focusOnHover;
};
/// The cut of member @p index of @p family.
zkSpriteCut zkSpriteCutOf(zkSpriteFamily family, int index);
/// The family's name (its class name) and the cell indexes its users take, for the gallery.
const char* zkSpriteFamilyName(zkSpriteFamily family);
int zkSpriteFamilyIndexCount(zkSpriteFamily family);
int zkSpriteFamilyFirstIndex(zkSpriteFamily family);
