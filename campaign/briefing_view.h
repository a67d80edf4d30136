/// @file
/// The briefing's scrolling page view: a child of the briefing that shows a long news article or
/// mission text as one bitmap scrolled over the page picture, with the news picture or the
/// mission's mini-map scrolling along with it.
#pragma once

#include <windows.h>

#include <memory>

#include "campaign/briefing_pages.h"
#include "framework/bitmap.h"
#include "framework/window.h"

/// Renders @p text into a new white bitmap of its width and height, black in @p font.
std::unique_ptr<zkCBitmap> RenderScrollText(const KVWCScrollText& text, HFONT font);

class KVWCBriefIntBitmapWindow : public zkCWindow {
public:
    static constexpr const char* kClassName = "KVWC_BRIEFINTBITMAPWINDOW_CNAME";

    /// A hidden child of @p parent; Create makes its window.
    explicit KVWCBriefIntBitmapWindow(zkCWindow* parent);
    ~KVWCBriefIntBitmapWindow() override;

    int OnMessage(zkCMessage* msg) override;

    /// The clean page picture it shows through (the parent's client coordinates); not owned.
    void SetBackground(const zkCBitmap* background) { m_background = background; }
    /// The news picture, drawn fitted in the news mode; not owned, may be null.
    void SetPicture(const zkCBitmap* picture) { m_pictureShown = picture; }
    void SetMiniMap(const zkCBitmap* miniMap) { m_miniMap = miniMap; }
    void SetTextBitmap(const zkCBitmap* text) { m_text = text; }
    /// Scroll range 0 .. @p height - 1 with the mode's page, at position 0.
    void SetContentHeight(int height);
    /// Moves the view to (20, @p y), @p pageHeight high, in @p mode, and renders it.
    void Place(int mode, int contentHeight, int y, int pageHeight);
    /// Composes the back bitmap at the present scroll position.
    void Render();
    /// The mini-map changed (its marks blink): renders and repaints where it lies.
    void RedrawMiniMap();
    /// Moves to @p position (clamped), renders and repaints when it changed.
    void ScrollTo(int position);

    int GetMode() const { return m_mode; }
    int GetPosition() const { return m_position; }
    int GetContentHeight() const { return m_contentHeight; }
    int GetPage() const { return m_mode == SCROLL_VIEW_MISSION ? kScrollMissionPage : kScrollNewsPage; }
    const zkCBitmap& GetBackBitmap() const { return m_back; }

private:
    void OnScroll(int request);
    int ClientHeight() const;

    zkCBitmap m_back; ///< 620 × 504
    const zkCBitmap* m_background = nullptr;
    const zkCBitmap* m_pictureShown = nullptr;
    const zkCBitmap* m_miniMap = nullptr;
    const zkCBitmap* m_text = nullptr;
    int m_mode = SCROLL_VIEW_NEWS;
    int m_contentHeight = 0;
    int m_position = 0;
};
