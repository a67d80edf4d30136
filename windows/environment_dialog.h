/// @file
/// The environment settings dialog "環境設定": a borderless picture dialog whose background
/// carries every caption; check boxes, radio buttons, trackbars and one edit sit on it without
/// texts and edit the player's settings of section "Environment" (display, notices, battle
/// display, sound, controls, automatic saving, the info panel and the quick information).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/control.h"
#include "framework/dialog.h"
#include "game/settings.h"

class zkCBitmap;
class zkCToolTip;

/// Dialog template: a popup without caption or border.
inline constexpr int kEnvironmentTemplate = 116;

/// The volume trackbars run from silence (0) to full volume (3000).
inline constexpr int kVolumeTrackbarMax = 3000;
/// Hundredths of a decibel of a volume trackbar position: 0 is silence (-10000).
int VolumeOfTrackbar(int position);
/// The position showing volume @p volume (silence and anything below the range at 0).
int TrackbarOfVolume(int volume);

/// How a setting is shown.
enum KVWCEnvControlKind : int {
    ENV_CHECK,   ///< a check box: checked is 1
    ENV_CHOICE,  ///< radio buttons, each with its value
    ENV_NUMBER,  ///< a digits-only edit
    ENV_VOLUME,  ///< a volume trackbar
    ENV_SLIDER,  ///< a trackbar whose position is the value
};

/// One setting of the dialog and the controls that show it.
struct KVWCEnvSetting {
    const char* key;        ///< its key of section "Environment"
    KVWCEnvControlKind kind;
    int ids[3];             ///< the control (the radios of a choice; 0 unused)
    int values[3];          ///< a choice's value of each radio
    /// The setting's place in the game's settings.
    int32_t (*read)(const KVWCSettings& settings, const KVWCMapView& view);
    void (*write)(KVWCSettings& settings, KVWCMapView& view, int32_t value);
};
/// Every setting of the dialog in the order of its controls.
const std::vector<KVWCEnvSetting>& EnvironmentSettings();
/// The radio of choice @p setting that shows @p value: the one of that value, else the one of
/// value 0.
int ChoiceRadioOf(const KVWCEnvSetting& setting, int32_t value);

class KVWCEnvironmentDialog : public zkCModalDialog {
public:
    explicit KVWCEnvironmentDialog(zkCWindow* parent);
    ~KVWCEnvironmentDialog() override;

    /// Runs the dialog: 1 after OK (the settings are written), 0 after cancel.
    int Run();
    /// Whether the colour dialog changed the colours (the caller reloads the pictures).
    bool ColoursChanged() const { return m_coloursChanged; }

    int OnInitDialog() override;
    int ExchangeData(int save) override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

private:
    void CreateControls();
    /// The controls that depend on check box @p id follow it.
    void UpdateDependents(int id);
    bool IsChecked(int id) const;
    void SetChecked(int id, bool on);

    std::unique_ptr<zkCBitmap> m_picture;
    HBRUSH m_brush = nullptr;
    std::unique_ptr<zkCToolTip> m_tooltip;
    std::vector<std::unique_ptr<zkCWindow>> m_controls;
    bool m_coloursChanged = false;
    uint8_t m_savedHover = 1;
};
