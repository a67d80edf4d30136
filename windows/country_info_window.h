/// @file
/// The camp information window: for each of the eight camps that takes part, its name, who plays
/// it, its state, funds, income, buildings, troops, production type, anthem, allies and pacts,
/// in two blocks of four camp columns over the background picture. A click on a camp's anthem
/// cell lets the user choose its anthem.
#pragma once

#include <windows.h>

#include "framework/window.h"
#include "windows/info_window_frame.h"

class zkCComboBox;

/// The state text of a camp and whether it is drawn grey.
struct KVWCCampStateText {
    const char* text;
    bool grey;
};
KVWCCampStateText CampStateText(bool inGame, int status);

/// The camp whose anthem cell holds client point (@p x, @p y), -1 for none.
int AnthemCellAt(int x, int y, bool simpleMode);

/// The value texts of the funds, income, building and troop cells; the figures the rules hide
/// are question marks.
struct KVWCCampFigures {
    char funds[40];
    char income[24];
    char buildings[24];
    char troops[24];
};
KVWCCampFigures FormatCampFigures(bool shown, long long funds, long long fundsLimit,
                                  long long income, long long buildings, long long troops,
                                  long long troopLimit);

class KVWCCountryInfoWindow : public zkCWindow {
public:
    static constexpr const char* kClassName = "KVWC_COUNTRYINFOWINDOW_CNAME";
    static constexpr int kClientWidth = 603;

    explicit KVWCCountryInfoWindow(zkCWindow* owner);

    int Create() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

    static int ClientHeight(bool simpleMode) { return simpleMode ? 471 : 513; }
    static int BlockPitch(bool simpleMode) { return simpleMode ? 236 : 257; }

private:
    void LoadImage();
    void DrawLabels();
    void DrawValues();
    void OpenAnthemChoice(int camp);
    void CloseAnthemChoice();

    KVWCWindowImage m_image;
    zkCComboBox* m_anthems = nullptr;
    int m_choosing = -1; ///< the camp whose anthem is being chosen
};
