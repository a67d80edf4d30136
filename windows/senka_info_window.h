/// @file
/// The battle results window: twelve figures about the viewing camp (turns, money, units and
/// buildings) written over the background picture, which carries the row labels.
#pragma once

#include <cstdint>

#include "framework/window.h"
#include "windows/info_window_frame.h"

/// The text of one figure: "--------" below 0, 999999999 from 1,000,000,000 on, else "%9d".
void FormatSenkaValue(int64_t value, char (&text)[16]);

/// The twelve figures of camp @p camp, top to bottom.
struct KVWCSenkaFigures {
    int64_t values[12];
};
KVWCSenkaFigures CollectSenkaFigures(const class KVWCGame& game, int camp);

class KVWCSenkaInfoWindow : public zkCWindow {
public:
    static constexpr const char* kClassName = "KVWC_SENKAINFOWINDOW_CNAME";
    static constexpr int kClientWidth = 216;
    static constexpr int kClientHeight = 376;

    explicit KVWCSenkaInfoWindow(zkCWindow* owner);

    int Create() override;
    int OnMessage(zkCMessage* msg) override;

private:
    void Compose();

    KVWCWindowImage m_image;
};
