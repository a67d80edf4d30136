/// @file
/// The skinned scroll bar of the detail windows' description texts: a scroll control whose
/// track and arrows are cut from the window's own pictures and whose thumb stretches a picture
/// of "weapon_btn.bmp".
#pragma once

#include <memory>
#include <string>

#include "framework/scroll.h"

class KVWCTextScrollThumb : public zkCScrollThumb {
public:
    KVWCTextScrollThumb(zkCScrollControl* track, const std::string& buttonsPath);
    void DrawThumb(zkCDC& dc) override;

private:
    zkCBitmap m_picture; ///< 18 × 24
};

class KVWCTextScrollBar : public zkCScrollControl {
public:
    /// @p buttonsPath is the path of "weapon_btn.bmp".
    KVWCTextScrollBar(zkCWindow* parent, UINT_PTR id, int x, int y, int width, int height,
                      const std::string& buttonsPath);
    ~KVWCTextScrollBar() override;

    /// The track background: (@p x, @p y, @p width × @p height) of @p bitmap with the arrows
    /// painted over its ends; the thumb moves between the arrows.
    void SetSkin(const zkCBitmap& bitmap, int x, int y, int width, int height);

private:
    std::string m_buttonsPath;
    std::unique_ptr<zkCBitmap> m_skin;
    KVWCTextScrollThumb* m_textThumb = nullptr;
};
