/// @file
/// The one page of the book: the current record's weapon drawn with the weapon data panels,
/// the 3D view of its model with the zoom slider, buttons to step through the records, choose
/// the pack and the middle panel, show the description and close the viewer.
#pragma once

#include <memory>
#include <string>

#include "framework/bitmap.h"
#include "framework/control.h"
#include "framework/window.h"
#include "windows/description_text.h"

class KVWWBMeshWindow;
class KVWWBTrackBar;
class KVWCTextScrollBar;


class KVWWBWeaponBookWindow : public zkCWindow {
public:
    explicit KVWWBWeaponBookWindow(zkCWindow* mainWindow);
    ~KVWWBWeaponBookWindow() override;

    void ShowRecord();
    void SetRecordIndex(int index) { m_record = index; }
    int GetRecordIndex() const { return m_record; }
    int GetPack() const { return m_pack; }
    int GetMiddleMode() const { return m_middleMode; }
    bool IsTextShown() const { return m_textShown; }
    int GetLineCount() const { return m_lineCount; }
    KVWWBMeshWindow* GetMeshWindow() const { return m_mesh.get(); }
    KVWWBTrackBar* GetTrackBar() const { return m_trackBar.get(); }
    KVWCTextScrollBar* GetScrollBar() const { return m_scroll.get(); }

    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

private:
    void UpdateNavButtons();
    void UpdatePackButtons();
    void DrawPage();
    void SelectPack(int pack);
    void LoadDescription();
    void DrawDescription();
    void ToggleDescription();
    void Latch(int first, int last, int id);
    /// Copies (l, t)-(r, b) of a fresh "@p file" onto the page at the same place.
    void RestoreArea(const char* file, int l, int t, int r, int b);

    int m_record = 0;
    int m_middleMode = 0;
    int m_pack = 0;
    bool m_textShown = false;
    std::string m_description;
    int m_lineCount = 0;
    zkCBitmap m_page;
    zkCBitmap m_textBackground;
    zkCBitmap m_scrollBackground;
    std::unique_ptr<KVWWBMeshWindow> m_mesh;
    std::unique_ptr<KVWWBTrackBar> m_trackBar;
    std::unique_ptr<KVWCTextScrollBar> m_scroll;
    std::unique_ptr<zkCOwnerDrawButton> m_buttons[14]; ///< ids 1000-1013
};
