/// @file
/// The map notices at a hex.
#include "ui/map_notices.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "campaign/screen_bitmaps.h"
#include "data/rule_block.h"
#include "data/terrain.h"
#include "framework/dc.h"
#include "game/draw_picture.h"
#include "game/game.h"
#include "game/picture_tables.h"
#include "game/shared_art.h"
#include "ui/notices.h"

namespace {

// The high byte 0x02 is GDI's PALETTERGB form, so these are plain white, black and magenta in the
// low three bytes. Magenta is the key that the transparent copies leave out.
constexpr COLORREF kWhite = 0x02FFFFFF;
constexpr COLORREF kBlack = 0x02000000;
constexpr COLORREF kKey = 0x02FF00FF;
constexpr UINT_PTR kRestTimer = KVWCOccupyNotice::kRestTimer;
constexpr UINT_PTR kStepTimer = KVWCOccupyNotice::kStepTimer;
// The window shows the left 480 pixels of the background picture. The same number is the x where
// the parts strip of that picture begins, so the bars, status pictures, camp markers and captions
// are all copied from x = 480 rightwards.
constexpr int kWidth = 480;
constexpr int kHeight = 256;
constexpr int kTemporaryBridge = 10;
// Constructions have no building record, so their durability maximum and name come from these two
// fixed terrain records.
constexpr int kTemporaryBridgeRecord = 53;
constexpr int kPillboxRecord = 50;
constexpr int kGaugeX = 304;
constexpr int kUpperGaugeY = 78;
constexpr int kLowerGaugeY = 118;
// These are source rows in the parts strip, not places on the face. The bars are 24 pixels high,
// so they fill rows 16 to 40 and 40 to 64. The two status pictures follow at 64 and 84, and the
// captions, 60 pixels high, start at 124, 184, 244 and 304.
constexpr int kCaptureBarTop = 16;
constexpr int kDurabilityBarTop = 40;

const KVWCTerrain* Terrain(int record)
{
    return g_game->GetTerrain(record);
}

/// The durability maximum of terrain @p record: byte 65 when reinforcing is on, else byte 64.
int DurabilityMaximum(int record)
{
    const KVWCTerrain* terrain = Terrain(record);
    // A missing record gives a maximum of 0, which Percent turns into 0. The gauge then stays
    // empty and, with equal start and end values, the notice goes straight to its rest.
    if (terrain == nullptr) {
        return 0;
    }
    return g_game->GetRuleOption(RULE_REINFORCE) != 0 ? terrain->valueB : terrain->valueA;
}

// The division drops the fraction: 35 of 60 gives 58. A maximum of 0 or less gives 0 instead of
// dividing. The result is not limited to 100; DrawBar does that for the width it paints.
int Percent(int value, int maximum)
{
    return maximum > 0 ? value * 100 / maximum : 0;
}

// Reinforcing wins when both flags are set, which matches the order of the tests in RunMapNotice.
// With neither flag the row is 184, the caption for damage.
int CaptionRowOf(bool repair, bool reinforce)
{
    return reinforce ? 304 : repair ? 244 : 184;
}

// Object kind 10 is the bridge; any other kind is treated as a pillbox.
int ObjectRecord(int objectKind)
{
    return objectKind == kTemporaryBridge ? kTemporaryBridgeRecord : kPillboxRecord;
}

} // namespace

// Counts characters, not bytes: a Shift-JIS lead byte and the byte after it count once. A name of
// 22 double-byte characters is 44 bytes long but still takes the large font, and the 23rd
// character makes it long.
bool IsLongLabel(const char* text)
{
    int characters = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        const bool lead = (*p >= 0x81 && *p <= 0x9F) || (*p >= 0xE0 && *p <= 0xFC);
        // A lead byte that ends the string counts by itself. Without the zero test the loop would
        // step over the terminator and read on behind the text.
        if (lead && p[1] != 0) {
            ++p;
        }
        ++characters;
    }
    return characters > 22;
}

// ---- Base -----------------------------------------------------------------------------------

KVWCOccupyNotice::KVWCOccupyNotice(zkCWindow* owner) : KVWCPictureDialog(owner)
{
    // The face is drawn on a copy of its own, so that nothing of an earlier notice shows; the
    // second copy is where the bars come from and what a gauge is cleared with.
    m_picture = LoadPicture("occu_bg.bmp");
    m_clean = LoadPicture("occu_bg.bmp");
}

KVWCOccupyNotice::~KVWCOccupyNotice() = default;

// Paints the filled part of a bar and nothing else. It does not clear what was there, so a bar
// that may shrink needs RestoreFromClean first, as the DrawGauge methods do.
void KVWCOccupyNotice::DrawBar(int x, int y, int barTop, int percent)
{
    if (m_picture == nullptr || m_clean == nullptr) {
        return;
    }
    // A full bar is 160 pixels, or 1.6 pixels a percent: 58 percent gives 928 / 10 = 92 pixels,
    // copied from x 480 to 572 of the strip. The clamp keeps values over 100 from reading past the
    // bar, and negative ones end as no bar.
    const int width = std::clamp(percent * 16 / 10, 0, 160);
    if (width <= 0) {
        return;
    }
    PictureDC dc(m_picture.get());
    zkCDC drawing;
    drawing.AttachNoReset(dc.Get());
    drawing.DrawBitmapTransparent(x, y, *m_clean, RECT{kWidth, barTop, kWidth + width, barTop + 24},
                                  kKey);
}

// The base version animates the lower gauge, and its value is already a percentage. The old bar is
// wiped first because a falling gauge would otherwise leave its longer predecessor showing at the
// right end.
void KVWCOccupyNotice::DrawGauge(int value)
{
    RestoreFromClean(RECT{kGaugeX, kLowerGaugeY, kGaugeX + 160, kLowerGaugeY + 24});
    DrawBar(kGaugeX, kLowerGaugeY, kDurabilityBarTop, value);
}

// The statusRow is a source row in the parts strip. The picture is given either as a cell of the
// sheet or, with pictureCell at -1, as a pixel position. With both pictureCell and pictureX at -1
// no sheet picture is drawn.
void KVWCOccupyNotice::DrawCommon(int column, int row, int terrain, int owner, int statusRow,
                                  int pictureCell, int pictureX, int pictureY)
{
    KVWCGame& game = *g_game;
    if (m_picture != nullptr) {
        PictureDC dc(m_picture.get());
        zkCDC drawing;
        drawing.AttachNoReset(dc.Get());
        // Status picture and camp marker, copied within the face's picture.
        drawing.DrawBitmap(392, 152, *m_clean,
                           RECT{kWidth, statusRow, kWidth + 72, statusRow + 20});
        // Owners 1 to 8 use markers 1 to 8, and everything else, such as the 0 passed for
        // constructions, uses marker 9. Marker m starts at 468 + 12 * m, so marker 1 lies at 480,
        // the edge of the strip, and marker 9 at 576.
        const int m = owner > 0 && owner <= 8 ? owner : 9;
        const int markerX = 468 + 12 * m;
        drawing.DrawBitmapTransparent(304, 20, *m_clean, RECT{markerX, 0, markerX + 12, 16}, kKey);
        drawing.DrawBitmap(304, 184, *m_clean,
                           RECT{kWidth, m_captionRow, kWidth + 160, m_captionRow + 60});
        // The object: the label's own picture when it has one, else the drawn one.
        const KVWCMapLabelTable& labels = game.GetMapLabels();
        const std::vector<uint8_t>* picture =
            labels.HasPicture(column, row) ? labels.GetPictureAt(column, row) : nullptr;
        // A label picture with no data falls through to the sheet, so the hex still gets its usual
        // picture.
        if (picture != nullptr && !picture->empty()) {
            zkCBitmap image;
            image.FromPackedFile(picture->data(), static_cast<uint32_t>(picture->size()), kNoColour,
                                 kNoColour);
            DrawPictureFitted(dc.Get(), 8, 8, image.GetHandle());
        } else if (pictureCell >= 0 || pictureX >= 0) {
            // The sheet is released only when it was acquired, so the two calls stay paired.
            if (zkCBitmap* sheet = AcquireScreenBitmap(SCREEN_BITMAP_OCCUPATION)) {
                // The sheet has seven cells of 280 by 240 to a row. Cell 10 is column 3 of row 1,
                // so it starts at x = 840, y = 240.
                const int x = pictureCell >= 0 ? (pictureCell % 7) * 280 : pictureX;
                const int y = pictureCell >= 0 ? (pictureCell / 7) * 240 : pictureY;
                drawing.DrawBitmap(8, 8, *sheet, RECT{x, y, x + 280, y + 240});
                ReleaseScreenBitmap(SCREEN_BITMAP_OCCUPATION);
            }
        }
    }
    const UINT centred = DT_CENTER | DT_SINGLELINE | DT_VCENTER;
    char text[32];
    std::snprintf(text, sizeof text, "X=%03d,Y=%03d", column, row);
    DrawTextOnPicture(text, RECT{376, 48, 464, 64}, game.GetFont(FONT_16), kWhite, centred);
    if (const KVWCTerrain* record = Terrain(terrain)) {
        // The copy is one byte longer than the field and starts zeroed, so the text ends properly
        // even when the name fills the whole field.
        char name[sizeof record->name + 1] = {};
        std::memcpy(name, record->name, sizeof record->name);
        DrawTextOnPicture(name, RECT{320, 16, 464, 40}, game.GetFont(FONT_24), kWhite, centred);
    }
    const int label = game.GetMapLabels().FindByHex(column, row);
    if (label >= 0 && game.GetMapLabels().Get(label).text[0] != '\0') {
        const char* name = game.GetMapLabels().Get(label).text;
        const bool small = IsLongLabel(name);
        // A long name takes the smaller font and sits 8 pixels lower.
        const int o = small ? 8 : 0;
        HFONT font = game.GetFont(small ? FONT_16 : FONT_24);
        // The black copy lies two pixels right and down as a shadow. It has to come first, or it
        // would cover the white text.
        DrawTextOnPicture(name, RECT{18, 214 + o, 282, 238 + o}, font, kBlack, centred);
        DrawTextOnPicture(name, RECT{16, 212 + o, 280, 236 + o}, font, kWhite, centred);
    }
}

// The content is drawn before the window is placed, and the timers start last, so the first gauge
// step finds a finished face at its start value.
int KVWCOccupyNotice::OnInitDialog()
{
    RECT client{0, 0, 0, 0};
    HWND owner = GetParentHandle();
    if (owner != nullptr) {
        ::GetClientRect(owner, &client);
    }
    // Centres the notice on the owner's client area: for a client of 1024 by 768 the corner is
    // (272, 256), which is then turned into screen coordinates.
    POINT at{(client.right - kWidth) / 2, (client.bottom - kHeight) / 2};
    if (owner != nullptr) {
        ClientToScreen(owner, &at);
    }
    DrawContent();
    MoveIntoWorkArea(at.x, at.y, kWidth, kHeight, 1, false);
    StartTimers();
    WatchGame();
    return 1;
}

// Ends the gauge run and begins the rest. Clearing m_timer2 also changes what a click does: from
// now on it closes the notice instead of skipping ahead.
void KVWCOccupyNotice::StartRest()
{
    if (m_timer2) {
        KillTimer(m_hwnd, kStepTimer);
        m_timer2 = false;
    }
    SetTimer(m_hwnd, kRestTimer, g_noticeTimings.occupyRest, nullptr);
    m_timer1 = true;
}

void KVWCOccupyNotice::StartTimers()
{
    // With nothing to animate the step timer is never set. Otherwise it keeps firing until
    // AnimationStep reaches the end value and StartRest kills it.
    if (m_startValue != m_endValue) {
        SetTimer(m_hwnd, kStepTimer, g_noticeTimings.occupyStep, nullptr);
        m_timer2 = true;
    } else {
        StartRest();
    }
}

// A skip leaves the value at the end and so goes through the same drawing and the same StartRest
// as the last ordinary step.
void KVWCOccupyNotice::AnimationStep(bool skip)
{
    int value = m_endValue;
    if (!skip) {
        ++m_step;
        // The value is worked out from the start value and the step count, not from the bar last
        // drawn, so m_step must advance once per tick. From 80 down to 50, step 3 shows 77.
        value = CurrentValue(m_step);
        // A value that would pass the end (a change against the kind's direction) stops there.
        const bool rising = m_endValue > m_startValue;
        if (rising ? value > m_endValue : value < m_endValue) {
            value = m_endValue;
        }
    }
    DrawGauge(value);
    InvalidateRect(m_hwnd, nullptr, FALSE);
    // Paints at once instead of waiting for the message queue to run empty, so the steps stay
    // visible one by one.
    UpdateWindow(m_hwnd);
    if (value == m_endValue) {
        StartRest();
    }
}

// The result is 1 when the notice ran out or was clicked away, and 0 when it was closed through
// WM_CLOSE. Handled messages return 1 and do not reach the base class; the others do.
int KVWCOccupyNotice::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_TIMER:
        if (msg->wParam == kRestTimer) {
            // Windows timers repeat, so this one is killed before the modal loop is told to end.
            KillTimer(m_hwnd, kRestTimer);
            m_timer1 = false;
            SetResult(1);
            EndModal();
            return 1;
        }
        if (msg->wParam == kStepTimer) {
            AnimationStep(false);
            return 1;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        // A click during the run jumps to the end value and starts the rest, so closing early
        // takes a second click. Clicks on the frame count as well.
        if (m_timer2) {
            AnimationStep(true);
        } else {
            SetResult(1);
            EndModal();
        }
        return 1;
    case WM_CLOSE:
        SetResult(0);
        EndModal();
        return 1;
    case WM_DESTROY:
        // Both timers are killed whatever the flags say, and the message still goes on to the base
        // class.
        KillTimer(m_hwnd, kRestTimer);
        KillTimer(m_hwnd, kStepTimer);
        m_timer1 = m_timer2 = false;
        break;
    default:
        break;
    }
    return KVWCPictureDialog::OnMessage(msg);
}

// ---- Capture --------------------------------------------------------------------------------

KVWCOccupyNoticeCapture::KVWCOccupyNoticeCapture(zkCWindow* owner, const KVWCBuilding& live,
                                                 const KVWCBuilding& before)
    : KVWCOccupyNotice(owner), m_live(live), m_before(before)
{
    // Unlike the other notices, this one keeps its start and end as raw capture durability;
    // DrawGauge turns them into a percentage. A step is therefore one point, not one percent.
    m_captionRow = 124;
    m_startValue = before.captureDurability;
    m_endValue = live.captureDurability;
}

// The direction follows from the two values: from 20 to 5, step 3 gives 17.
int KVWCOccupyNoticeCapture::CurrentValue(int step) const
{
    return m_endValue >= m_startValue ? m_startValue + step : m_startValue - step;
}

// Animates the upper gauge in place of the lower one. With a maximum of 40, a value of 15 becomes
// 37 percent and a bar of 59 pixels.
void KVWCOccupyNoticeCapture::DrawGauge(int value)
{
    const KVWCTerrain* terrain = Terrain(m_live.kind);
    const int maximum = terrain != nullptr ? terrain->valueC : 0;
    RestoreFromClean(RECT{kGaugeX, kUpperGaugeY, kGaugeX + 160, kUpperGaugeY + 24});
    DrawBar(kGaugeX, kUpperGaugeY, kCaptureBarTop, Percent(value, maximum));
}

void KVWCOccupyNoticeCapture::DrawContent()
{
    const KVWCTerrain* terrain = Terrain(m_live.kind);
    if (g_game->GetRuleOption(RULE_CAPTURE_DURABILITY) != 0) {
        DrawGauge(m_startValue);
    } else {
        // With the capture durability rule off there is no value to show, so the upper bar stands
        // full.
        DrawBar(kGaugeX, kUpperGaugeY, kCaptureBarTop, 100);
    }
    // The lower bar does not move here. The damage field is drawn as the amount that fills the
    // bar, so a higher number means a longer bar.
    DrawBar(kGaugeX, kLowerGaugeY, kDurabilityBarTop,
            Percent(m_before.damage, DurabilityMaximum(m_live.kind)));
    const bool stationed = g_game->GetRuleOption(RULE_STOWAGE) != 0 && m_live.CountStationed() > 0;
    // Kinds 31 to 51 map to cells 0 to 20 of the sheet, and other kinds borrow cell 3, the cell of
    // kind 34.
    const int cell = m_live.kind >= 31 && m_live.kind <= 51 ? m_live.kind - 31 : 3;
    (void)terrain;
    DrawCommon(m_live.column, m_live.row, m_live.kind, m_live.owner, stationed ? 64 : 84, cell, -1,
               -1);
}

void KVWCOccupyNoticeCapture::StartTimers()
{
    // The rule is tested as well as the values because a step would call DrawGauge and replace the
    // full bar that DrawContent draws when the rule is off.
    if (g_game->GetRuleOption(RULE_CAPTURE_DURABILITY) != 0 && m_startValue != m_endValue) {
        SetTimer(m_hwnd, kStepTimer, g_noticeTimings.occupyStep, nullptr);
        m_timer2 = true;
    } else {
        StartRest();
    }
}

// ---- Buildings ------------------------------------------------------------------------------

KVWCOccupyNoticeBuilding::KVWCOccupyNoticeBuilding(zkCWindow* owner, const KVWCBuilding& live,
                                                   const KVWCBuilding& before, bool repair,
                                                   bool reinforce)
    : KVWCOccupyNotice(owner), m_live(live), m_before(before)
{
    m_captionRow = CaptionRowOf(repair, reinforce);
    const int maximum = DurabilityMaximum(live.kind);
    // Both ends are percentages, so a change too small to move the rounded value has no run: with
    // a maximum of 300, going from 150 to 151 stays at 50 and starts the rest at once.
    m_startValue = Percent(before.damage, maximum);
    m_endValue = Percent(live.damage, maximum);
}

KVWCOccupyNoticeBuildingB::KVWCOccupyNoticeBuildingB(zkCWindow* owner, const KVWCBuilding& live,
                                                     const KVWCBuilding& before)
    : KVWCOccupyNoticeBuilding(owner, live, before, true, false)
{
    // The base class starts with -1. Setting the direction after its constructor is early enough,
    // since it is first read when the gauge steps.
    m_direction = 1;
}

KVWCOccupyNoticeBuildingC::KVWCOccupyNoticeBuildingC(zkCWindow* owner, const KVWCBuilding& live,
                                                     const KVWCBuilding& before)
    : KVWCOccupyNoticeBuilding(owner, live, before, false, true)
{
    // Here B repairs and C reinforces, while for the constructions below B reinforces and C
    // repairs.
    m_direction = 1;
}

int KVWCOccupyNoticeBuilding::CurrentValue(int step) const
{
    return m_startValue + m_direction * step;
}

// The reverse of the capture notice: the upper bar is fixed at the old capture durability and the
// lower gauge runs.
void KVWCOccupyNoticeBuilding::DrawContent()
{
    if (g_game->GetRuleOption(RULE_CAPTURE_DURABILITY) != 0) {
        const KVWCTerrain* terrain = Terrain(m_live.kind);
        DrawBar(kGaugeX, kUpperGaugeY, kCaptureBarTop,
                Percent(m_before.captureDurability, terrain != nullptr ? terrain->valueC : 0));
    } else {
        DrawBar(kGaugeX, kUpperGaugeY, kCaptureBarTop, 100);
    }
    DrawGauge(m_startValue);
    const bool stationed = g_game->GetRuleOption(RULE_STOWAGE) != 0 && m_live.CountStationed() > 0;
    const KVWCTerrain* terrain = Terrain(m_live.kind);
    int cell = -1;
    // This tests the kind field of the terrain record, whereas the cell comes from the building's
    // own kind. When the test fails the cell stays -1, and just a label's own picture can appear.
    if (terrain != nullptr && terrain->kind > 11) {
        cell = m_live.kind >= 31 && m_live.kind <= 51 ? m_live.kind - 31 : 3;
    }
    DrawCommon(m_live.column, m_live.row, m_live.kind, m_live.owner, stationed ? 64 : 84, cell, -1,
               -1);
}

// ---- Constructions --------------------------------------------------------------------------

KVWCOccupyNoticeTroop::KVWCOccupyNoticeTroop(zkCWindow* owner, int objectKind, int column, int row,
                                             int after, int before, bool repair, bool reinforce)
    : KVWCOccupyNotice(owner), m_objectKind(objectKind), m_column(column), m_row(row)
{
    // The new value comes before the old one in the parameter list, the opposite of start and end
    // below.
    m_captionRow = CaptionRowOf(repair, reinforce);
    const int maximum = DurabilityMaximum(ObjectRecord(objectKind));
    m_startValue = Percent(before, maximum);
    m_endValue = Percent(after, maximum);
}

KVWCOccupyNoticeTroopB::KVWCOccupyNoticeTroopB(zkCWindow* owner, int objectKind, int column,
                                               int row, int after, int before)
    : KVWCOccupyNoticeTroop(owner, objectKind, column, row, after, before, false, true)
{
    m_direction = 1;
}

KVWCOccupyNoticeTroopC::KVWCOccupyNoticeTroopC(zkCWindow* owner, int objectKind, int column,
                                               int row, int after, int before)
    : KVWCOccupyNoticeTroop(owner, objectKind, column, row, after, before, true, false)
{
    m_direction = 1;
}

int KVWCOccupyNoticeTroop::CurrentValue(int step) const
{
    return m_startValue + m_direction * step;
}

// A construction has no capture gauge, no owner and no stationed troops, hence marker 9 and status
// row 84. The positions 1120 and 1400 at y = 480 are cells 18 and 19 of the same sheet.
void KVWCOccupyNoticeTroop::DrawContent()
{
    DrawGauge(m_startValue);
    const bool bridge = m_objectKind == kTemporaryBridge;
    DrawCommon(m_column, m_row, ObjectRecord(m_objectKind), 0, 84, -1, bridge ? 1120 : 1400, 480);
}

// ---- Running them -----------------------------------------------------------------------------

void RunMapNotice(zkCWindow* owner, KVWCMapNotice kind, int column, int row,
                  const KVWCMapNoticeChange& change)
{
    KVWCGame& game = *g_game;
    // Constructions take their values from the change itself. They are handled before the building
    // lookup, which would otherwise end the call when the hex has no building.
    if (kind == NOTICE_TROOP || kind == NOTICE_CONSTRUCTION) {
        const int after = change.valueAfter;
        const int before = change.valueBefore;
        // Reinforcing is tested before repairing, so a change with both flags shows as reinforced.
        if (change.reinforce) {
            KVWCOccupyNoticeTroopB(owner, change.objectKind, column, row, after, before).DoModal();
        } else if (change.repair) {
            KVWCOccupyNoticeTroopC(owner, change.objectKind, column, row, after, before).DoModal();
        } else {
            KVWCOccupyNoticeTroop(owner, change.objectKind, column, row, after, before, false,
                                  false)
                .DoModal();
        }
        return;
    }
    const KVWCBuilding* live = game.GetCellBuilding(column, row);
    // The building notices compare the building now on the map with its earlier state, so without
    // either one nothing is shown.
    if (live == nullptr || change.before == nullptr) {
        return;
    }
    if (kind == NOTICE_OCCUPATION) {
        // The notice keeps a reference to the live building but a copy of the earlier one. DoModal
        // runs before the temporary is destroyed, so the live building has to stay in place until
        // the notice closes.
        KVWCOccupyNoticeCapture(owner, *live, *change.before).DoModal();
    } else if (change.reinforce) {
        KVWCOccupyNoticeBuildingC(owner, *live, *change.before).DoModal();
    } else if (change.repair) {
        KVWCOccupyNoticeBuildingB(owner, *live, *change.before).DoModal();
    } else {
        KVWCOccupyNoticeBuilding(owner, *live, *change.before, false, false).DoModal();
    }
}
