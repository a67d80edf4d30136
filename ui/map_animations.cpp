/// @file
/// Map window: the game thread's animations, drawn frame by frame into the back buffer under the
/// map lock, and the deploy-area marks.
#include <vector>

#include "data/hex.h"
#include "framework/direct_draw.h"
#include "framework/thread.h"
#include "game/game.h"
#include "game/map_bit_grid.h"
#include "rules/phase_services.h"
#include "ui/main_window.h"
#include "ui/map_sheets.h"
#include "ui/map_window.h"

namespace {

/// Sound-effect slots of the animations.
constexpr int kSoundHit = 12;
constexpr int kSoundDestruction = 13;
constexpr int kSoundBlast = 14;
constexpr int kSoundLevelUp = 19;
constexpr int kSoundLevelDown = 20;

/// Cell mark of a blinking hex, and of the deploy area.
constexpr int kMarkBlink = 64;
constexpr int kMarkDeploy = 1;

/// Holds the map lock for an animation and keeps WM_PAINT from presenting half a frame.
class KVWCAnimationLock {
public:
    KVWCAnimationLock(KVWCMapWindow& window, uint8_t& presentAllowed)
        : m_window(window), m_presentAllowed(presentAllowed)
    {
        // The lock comes first, so the flag changes only while this thread holds the map. The
        // destructor goes the opposite way and allows presenting again before it unlocks.
        m_window.Lock();
        m_presentAllowed = 0;
    }
    ~KVWCAnimationLock()
    {
        // The flag is set to 1, not put back to its former value, so an inner lock of this kind
        // would allow presenting while the outer animation still runs.
        m_presentAllowed = 1;
        m_window.Unlock();
    }
    KVWCAnimationLock(const KVWCAnimationLock&) = delete;
    KVWCAnimationLock& operator=(const KVWCAnimationLock&) = delete;

private:
    KVWCMapWindow& m_window;
    uint8_t& m_presentAllowed;
};

void PlayEffect(int slot)
{
    KVWCGame* game = g_game;
    KVWCMainWindow* main = g_mainWindow;
    if (game != nullptr && game->settings.playSe != 0 && main != nullptr) {
        main->PlaySoundEffect(slot);
    }
}

/// The row of the bomb sheet for the size @p d: (x of the first cell, y).
POINT BombStrip(int d, bool variant, bool destruction)
{
    // The destruction strip is the same as the variant strip of each size, so variant is not
    // looked at here. At size 16 two strips share the row at y 64: eight cells of 16 pixels fill x
    // 0 to 127, and the second strip starts at 128.
    if (destruction) {
        return d == 16 ? POINT{128, 64} : d == 32 ? POINT{0, 32} : POINT{0, 128};
    }
    if (d == 16) {
        return POINT{variant ? 128 : 0, 64};
    }
    if (d == 32) {
        return POINT{0, variant ? 32 : 0};
    }
    return POINT{0, variant ? 128 : 80};
}

} // namespace

namespace {

// Null means that the frames wait with the system's Sleep; a function set here takes over all
// waits of the animations.
KVWCFrameWait s_frameWait = nullptr;

} // namespace

void SetMapFrameWait(KVWCFrameWait wait)
{
    s_frameWait = wait;
}

// This member hides the system function of the same name inside the class, which is why the
// fallback call needs the leading colons.
void KVWCMapWindow::Sleep(int milliseconds) const
{
    if (s_frameWait != nullptr) {
        s_frameWait(milliseconds);
        return;
    }
    ::Sleep(static_cast<DWORD>(milliseconds));
}

void KVWCMapWindow::RepaintHex(int column, int row)
{
    // The hex is entered in the repaint grid before it is redrawn. The result is only in the back
    // buffer until the caller presents it.
    g_game->GetRepaintGrid().Set(column, row);
    RedrawHexAt(column, row, 1);
}

bool KVWCMapWindow::BringIntoView(int column, int row)
{
    if (m_surfaces == nullptr) {
        return false;
    }
    if (IsHexVisible(column, row)) {
        return true;
    }
    // With movingFight off the map does not scroll to a fight, and false tells the caller to skip
    // the animation of a hex that is out of view.
    if (g_game->settings.movingFight == 0) {
        return false;
    }
    ScrollToHex(column, row, 1);
    return true;
}

void KVWCMapWindow::BlinkHex(int column, int row)
{
    KVWCGame* game = g_game;
    if (m_surfaces == nullptr || !game->IsOnMap(column, row)) {
        return;
    }
    // The scroll happens whatever movingFight says, unlike in BringIntoView, and before the
    // animation lock is taken.
    if (!IsHexVisible(column, row)) {
        ScrollToHex(column, row, 0);
    }
    KVWCAnimationLock lock(*this, m_presentAllowed);
    // Each round shows the hex with the mark and then without it. The waits are 100 ms marked, 100
    // ms plain and 100 ms marked, so a blink holds the lock for at least 300 ms.
    for (int blink = 0; blink < 2; ++blink) {
        if (blink > 0) {
            Sleep(100);
        }
        game->GetRepaintGrid().Set(column, row);
        game->SetCellMark(column, row, kMarkBlink);
        RedrawHexAt(column, row, 1);
        Present(1);
        Sleep(100);
        game->GetRepaintGrid().Set(column, row);
        game->ClearCellMark(column, row, kMarkBlink);
        RedrawHexAt(column, row, 1);
        Present(1);
    }
}

void KVWCMapWindow::BlinkTroop(int owner, int index)
{
    const KVWCTroop& troop = g_game->GetTroop(owner, index);
    BlinkHex(troop.column, troop.row);
}

void KVWCMapWindow::AnimateDestruction(int column, int row, int value1, int value2)
{
    KVWCGame* game = g_game;
    KVWCAnimationLock lock(*this, m_presentAllowed);
    // An early return here still unlocks the map and allows presenting again, through the
    // destructor of the lock.
    if (!BringIntoView(column, row)) {
        return;
    }
    const int d = GetGeometry().d;
    const POINT strip = BombStrip(d, false, true);
    int x = 0;
    int y = 0;
    HexToPixel(column, row, x, y);
    PlayEffect(kSoundDestruction);
    for (int k = 0; k < 8; ++k) {
        // Frames 0 and 1 cover the old picture for about 200 ms. From frame 2 on the hex
        // underneath already shows the new state, so the change is hidden by the explosion.
        if (k == 2) {
            // The hex is drawn as it is after the destruction; the explosion goes on over it.
            game->SetPointerMark(column, row, value1, value2);
            game->GetRepaintGrid().Set(column, row);
            DrawPictureUnder(x, y, column, row);
            DrawHex(x, y, column, row);
        }
        // Frame k is the cell k steps to the right in the strip. With d 32 and k 3 the source is x
        // 96 to 128, y 32 to 64.
        BlitSheet(x, y, MAP_SURFACE_BOMB,
                  RECT{strip.x + k * d, strip.y, strip.x + (k + 1) * d, strip.y + d});
        Present(1);
        Sleep(100);
    }
    // The last explosion frame is still in the back buffer, so the hex is drawn once more without
    // it.
    RepaintHex(column, row);
    Present(1);
}

void KVWCMapWindow::AnimateHit(int column, int row, int withSound, int variant)
{
    KVWCAnimationLock lock(*this, m_presentAllowed);
    if (!BringIntoView(column, row)) {
        return;
    }
    const int d = GetGeometry().d;
    const POINT strip = BombStrip(d, variant == 1, false);
    int x = 0;
    int y = 0;
    HexToPixel(column, row, x, y);
    // The copy must be taken after BringIntoView, since a scroll changes both the pixel position
    // and what lies there.
    SaveBackground(0, 0, MAP_SURFACE_SAVE_HEX, RECT{x, y, x + d, y + d});
    if (withSound == 1) {
        PlayEffect(kSoundHit);
    }
    for (int k = 0; k < 8; ++k) {
        // The saved hex goes back before each frame, so nothing of the previous frame is left
        // around the new one. The eight frames take about 800 ms for variant 1 and 480 ms
        // otherwise.
        BlitSheet(x, y, MAP_SURFACE_SAVE_HEX, RECT{0, 0, d, d});
        BlitSheet(x, y, MAP_SURFACE_BOMB,
                  RECT{strip.x + k * d, strip.y, strip.x + (k + 1) * d, strip.y + d});
        Present(1);
        Sleep(variant == 1 ? 100 : 60);
    }
    RepaintHex(column, row);
    Present(1);
}

void KVWCMapWindow::AnimateShot(int column1, int row1, int column2, int row2)
{
    KVWCGame* game = g_game;
    if (m_surfaces == nullptr) {
        return;
    }
    KVWCAnimationLock lock(*this, m_presentAllowed);
    std::vector<KVWCHexPos> hexes;
    for (const KVWCHexPos& hex : {KVWCHexPos{column1, row1}, KVWCHexPos{column2, row2}}) {
        // Column 0xFFFF stands for no hex, and a position off the map is dropped as well, so the
        // list holds two, one or no entries.
        if (hex.column != 0xFFFF && game->IsOnMap(hex.column, hex.row)) {
            hexes.push_back(hex);
        }
    }
    if (hexes.empty()) {
        return;
    }
    // Only the first hex of the list decides about scrolling. This comes before the mapOnBombAnim
    // test, so the map follows the fight even when the explosions are switched off.
    if (!IsHexVisible(hexes[0].column, hexes[0].row) && game->settings.movingFight != 0) {
        ScrollToHex(hexes[0].column, hexes[0].row, 1);
    }
    if (game->settings.mapOnBombAnim == 0) {
        return;
    }
    const int d = GetGeometry().d;
    // These are the rows that BombStrip gives for a plain hit: 64 for size 16, 80 for 48 and 0 for
    // 32.
    const int stripY = d == 16 ? 64 : d == 48 ? 80 : 0;
    std::vector<POINT> at;
    for (size_t i = 0; i < hexes.size(); ++i) {
        int x = 0;
        int y = 0;
        HexToPixel(hexes[i].column, hexes[i].row, x, y);
        // Both hexes are brought up to date here, before the next loop copies any background, so
        // the copies hold the current picture.
        RepaintHex(hexes[i].column, hexes[i].row);
        at.push_back(POINT{x, y});
    }
    for (size_t i = 0; i < at.size(); ++i) {
        // Hex i is kept at x i * d of the save surface. With d 48 the second one lies at x 48 to
        // 96.
        SaveBackground(static_cast<int>(i) * d, 0, MAP_SURFACE_SAVE_PAIR,
                       RECT{at[i].x, at[i].y, at[i].x + d, at[i].y + d});
    }
    for (int k = 0; k < 8; ++k) {
        for (size_t i = 0; i < at.size(); ++i) {
            const int left = static_cast<int>(i) * d;
            BlitSheet(at[i].x, at[i].y, MAP_SURFACE_SAVE_PAIR, RECT{left, 0, left + d, d});
            BlitSheet(at[i].x, at[i].y, MAP_SURFACE_BOMB,
                      RECT{k * d, stripY, (k + 1) * d, stripY + d});
        }
        Present(1);
        Sleep(60);
    }
    for (const KVWCHexPos& hex : hexes) {
        RepaintHex(hex.column, hex.row);
    }
    Present(1);
}

void KVWCMapWindow::AnimateBlast(int column, int row)
{
    KVWCGame* game = g_game;
    KVWCAnimationLock lock(*this, m_presentAllowed);
    if (!BringIntoView(column, row)) {
        return;
    }
    const int d = GetGeometry().d;
    // Slot 0 the centre, slot i + 1 neighbour i; off-map neighbours are left out.
    std::vector<std::pair<int, KVWCHexPos>> hexes{{0, KVWCHexPos{column, row}}};
    for (int side = 0; side < 6; ++side) {
        const KVWCHexPos next = game->GetNeighbour(column, row, side);
        if (next.column >= 0) {
            // The slot follows the side, not the position in the list, so a neighbour off the map
            // leaves a gap in the save surface. Side 2 has slot 3, which at d 32 is x 96 to 128.
            hexes.push_back({side + 1, next});
        }
    }
    std::vector<POINT> at;
    for (const auto& [slot, hex] : hexes) {
        int x = 0;
        int y = 0;
        HexToPixel(hex.column, hex.row, x, y);
        // All copies are made before the first blast frame is drawn, so none of them contains part
        // of an explosion.
        SaveBackground(slot * d, 0, MAP_SURFACE_SAVE_SEVEN, RECT{x, y, x + d, y + d});
        at.push_back(POINT{x, y});
    }
    PlayEffect(kSoundBlast);
    for (int k = 0; k < 8; ++k) {
        // Restoring and drawing are separate loops on purpose. In a single loop, restoring one
        // square could wipe the blast just drawn on a neighbour where the two squares overlap.
        for (size_t i = 0; i < hexes.size(); ++i) {
            const int left = hexes[i].first * d;
            BlitSheet(at[i].x, at[i].y, MAP_SURFACE_SAVE_SEVEN, RECT{left, 0, left + d, d});
        }
        for (const POINT& point : at) {
            BlitSheet(point.x, point.y, MAP_SURFACE_MEGABOMB, RECT{k * d, 0, (k + 1) * d, d});
        }
        Present(1);
        Sleep(100);
    }
    for (const auto& [slot, hex] : hexes) {
        RepaintHex(hex.column, hex.row);
    }
    Present(1);
}

void KVWCMapWindow::AnimateStrengthChange(const KVWCLevelChange& change, zkCEvent* event)
{
    // The waiting thread is released however the animation ends.
    struct Release {
        zkCEvent* event;
        ~Release()
        {
            if (event != nullptr) {
                SetEvent(event->GetHandle());
            }
        }
    } release{event};
    // The lock is declared after release and so is destroyed before it: the map is already
    // unlocked when the event wakes the waiting thread. Swapping the two would wake that thread
    // while the map is still held.
    KVWCAnimationLock lock(*this, m_presentAllowed);
    if (!BringIntoView(change.column, change.row)) {
        return;
    }
    const int d = GetGeometry().d;
    const bool up = change.up == 1;
    int x = 0;
    int y = 0;
    HexToPixel(change.column, change.row, x, y);
    PlayEffect(up ? kSoundLevelUp : kSoundLevelDown);
    // The icon is drawn before the background is saved, so the copy includes it and each restore
    // keeps the troop visible under the moving sign.
    DrawTroopIcon(x, y, change.owner, change.index, 1);
    // The sign moves over 8 pixels, so the saved area is 8 higher than the hex. It starts 8 above
    // the hex for a rise and at the hex's own top for a fall.
    const int top = up ? y - 8 : y;
    SaveBackground(0, 0, MAP_SURFACE_SAVE_PAIR, RECT{x, top, x + d, top + d + 8});
    for (int i = 0; i < 8; ++i) {
        BlitSheet(x, top, MAP_SURFACE_SAVE_PAIR, RECT{0, 0, d, d + 8});
        // For a rise the sign goes from y - 1 in frame 0 to y - 8 in frame 7; for a fall it goes
        // from y to y + 7. Both paths stay inside the saved area. The left cell of the sheet is
        // the rise, the right one the fall.
        BlitSheet(x, up ? top + (7 - i) : top + i, MAP_SURFACE_LEVEL,
                  RECT{up ? 0 : d, 0, up ? d : 2 * d, d});
        Present(1);
        Sleep(80);
    }
    // Putting the copy back removes the last sign and leaves the troop icon in place.
    BlitSheet(x, top, MAP_SURFACE_SAVE_PAIR, RECT{0, 0, d, d + 8});
    Present(1);
}

void KVWCMapWindow::ShowDeployArea(int kind)
{
    KVWCGame* game = g_game;
    // The shown flag and the kind are set before the redraw and stay set until HideDeployArea
    // clears both.
    m_deployShown = 1;
    m_deployKind = kind;
    // The deploy cells of the carry-over troop @p kind.
    std::vector<KVWCHexPos> cells;
    game->CollectDeployCells(cells);
    for (const KVWCHexPos& cell : cells) {
        if (game->CanPlaceTroopAt(kind, cell.column, cell.row)) {
            game->SetCellMark(cell.column, cell.row, kMarkDeploy);
        }
    }
    Redraw(0);
    Present(0);
}

void KVWCMapWindow::HideDeployArea(int flag)
{
    KVWCGame* game = g_game;
    m_deployShown = 0;
    m_deployKind = 0;
    // The marks are cleared over the whole map instead of from a newly collected list, which could
    // differ from the cells marked earlier once troops have been placed.
    game->ClearMarksEverywhere(kMarkDeploy);
    Redraw(0);
    Present(0);
    // The main window is told last, when the map without marks has already been presented.
    if (KVWCMainWindow* main = g_mainWindow) {
        main->PostDeployAreaHidden(flag);
    }
}
