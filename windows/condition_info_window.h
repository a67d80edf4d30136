/// @file
/// The situation window: the course of one per-turn statistic of every camp the viewing camp may
/// look at, as a line chart over the turns; seven tabs choose the statistic, a row of camp marks
/// under the chart switches single camps on and off.
#pragma once

#include <windows.h>

#include <cstdint>

#include "framework/bitmap.h"
#include "framework/window.h"

/// The camps whose lines the viewing camp may see: none without a viewing camp (8 or more), all
/// taking part when the camps' figures are open, else the friendly ones.
uint8_t ConditionAllowedCamps(int viewingCamp, bool figuresOpen);

class KVWCConditionInfoWindow;

/// The page under the tabs: shows the chart and hands the camp buttons' clicks on.
class KVWCConditionInfoPageWindow : public zkCWindow {
public:
    static constexpr const char* kClassName = "KVWC_CONDITIONINFOPAGEWINDOW_CNAME";
    KVWCConditionInfoPageWindow(KVWCConditionInfoWindow* window);
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

private:
    KVWCConditionInfoWindow* m_window;
};

class KVWCConditionInfoWindow : public zkCWindow {
public:
    static constexpr const char* kClassName = "KVWC_CONDITIONINFOWINDOW_CNAME";
    static constexpr int kChartWidth = 582;
    static constexpr int kChartHeight = 438;

    explicit KVWCConditionInfoWindow(zkCWindow* owner);
    ~KVWCConditionInfoWindow() override;

    int Create() override;
    int OnMessage(zkCMessage* msg) override;
    int OnNotify(zkCMessage* msg, WPARAM wParam, NMHDR* header) override;

    /// A camp button was clicked.
    void OnCampButton(int camp);
    /// Copies the chart onto the page's @p dc.
    void PaintChart(HDC dc) const;
    uint8_t GetShownCamps() const { return static_cast<uint8_t>(m_switchedOn & m_allowed); }
    /// The tab selected for the whole run of the program.
    static int SelectedTab();

private:
    void ComputeAllowed();
    void DrawChart();
    void RepaintPage();

    KVWCConditionInfoPageWindow* m_page = nullptr;
    zkCBitmap m_chart;
    HDC m_chartDC = nullptr;
    HGDIOBJ m_oldChart = nullptr;
    uint8_t m_switchedOn = 0;
    uint8_t m_allowed = 0;
};
