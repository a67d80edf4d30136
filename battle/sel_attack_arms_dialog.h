/// @file
/// The attack confirmation: both sides of a pending fight as the rules engine set them up, their
/// weapon slots with their figures, the prediction and the units each side is expected to lose.
/// The choosing side's weapon is changed with one button per usable slot; every change predicts
/// again. Ends with 1 when the fight is confirmed.
#pragma once

#include <memory>

#include "framework/dialog.h"

class zkCBitmap;
class KVWCRouteSearch;
struct KVWCEngagement;

/// Who opens the confirmation, and with it the question line and the choosing side.
enum KVWCSelArmsMode : int {
    SELARMS_ORDER = 0,     ///< a person's attack order: no question, side 0 chooses
    SELARMS_INTERCEPT = 1, ///< "迎撃を行いますか？"
    SELARMS_ATTACK = 2,    ///< "攻撃を行いますか？"
    SELARMS_COUNTER = 3,   ///< "反撃を行いますか？", side 1 chooses
};

class KVWCSelAttackArmsDialog : public zkCModalDialog {
public:
    /// Holds the troop list and the hover panel off while it exists; @p engagement is the
    /// caller's, whose choosing side's slot and prediction the dialog rewrites.
    KVWCSelAttackArmsDialog(zkCWindow* parent, KVWCEngagement* engagement, int moved, int mode);
    ~KVWCSelAttackArmsDialog() override;

    int OnInitDialog() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

    /// 1 confirmed, 0 cancelled.
    int GetChoice() const { return m_choice; }
    /// Whether side @p side may fire slot @p slot.
    bool IsSlotEligible(int side, int slot) const;
    /// Units of side @p side the other side's fire is expected to destroy.
    int GetPredictedLosses(int side) const { return m_losses[side]; }
    int GetChoosingSide() const { return m_choosingSide; }
    const KVWCEngagement& GetEngagement() const { return *m_engagement; }

private:
    void DrawPanel();
    void DrawSide(int side);
    void DrawSummary(int side);
    void DrawLosses(int side);
    void DrawSlots(int side);
    void ChangeWeapon(int slot);
    /// Text in the canvas.
    void Text(const char* text, const RECT& box, COLORREF colour, UINT align);
    void Erase(const RECT& box);

    KVWCEngagement* m_engagement;
    std::unique_ptr<zkCBitmap> m_canvas; ///< drawn on and painted
    std::unique_ptr<zkCBitmap> m_clean;  ///< the same picture, never drawn on
    uint8_t m_moved;
    int m_mode;
    int m_choosingSide;
    std::unique_ptr<KVWCRouteSearch> m_torpedoes[2];
    int m_losses[2] = {};
    uint8_t m_savedHover = 1;
    int m_choice = 0;
};
