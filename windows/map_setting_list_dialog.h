/// @file
/// The map settings overview "マップ設定一覧": read-only, on one screen, the map's values and all
/// eight camps with their participation, names, production types, funds, limits, music,
/// strategy, ratio preset, alliances, pacts and alliance with the civilians. From it the person
/// can ask to change the settings (the caller then opens the map settings dialog) or, in a
/// campaign, look at the rules and the victory conditions. It changes nothing itself.
#pragma once

#include <memory>
#include <vector>

#include "framework/control.h"
#include "framework/dialog.h"

class KVWCMapThumbnail;

class KVWCMapSettingListDialog : public zkCModalDialog {
public:
    /// @p cancelShown: a cancel button; @p changeShown: the "設定変更" button.
    KVWCMapSettingListDialog(zkCWindow* owner, int cancelShown, int changeShown);
    ~KVWCMapSettingListDialog() override;

    /// Runs the dialog: 1 after OK or "設定変更", 0 after cancel.
    int Run();
    /// Whether the person asked to change the settings.
    bool IsChangeRequested() const { return m_changeRequested; }

    int OnInitDialog() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

private:
    HWND Make(const char* className, int id, DWORD style, const char* text, int x, int y, int w,
              int h, int font);
    void MakeCampGroup(int camp);

    bool m_cancelShown;
    bool m_changeShown;
    bool m_changeRequested = false;
    std::vector<std::unique_ptr<zkCWindow>> m_controls;
    KVWCMapThumbnail* m_thumbnail = nullptr;
};

/// The text of the day/night field of a map: "昼のみ", "夜のみ" or "昼夜".
const char* DayNightText(int value, int startAtNight);
/// The name a camp's music slot shows: an anthem's, a user music file's, or empty.
std::string CampMusicName(int slot);
/// The name a production-ratio preset number shows: "カスタム" for 200, else the preset's.
std::string RatioPresetName(int number);
