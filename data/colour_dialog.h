/// @file
/// The colour dialog "色のカスタマイズ": the user turns the hue of each camp's colour and of the
/// four interception and ECM colours, sees every change at once on a unit, a building and a border,
/// and OK writes the table to "cstmcl.dat" (Cancel leaves table and file as they were).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/custom_colour_table.h"
#include "framework/control.h"
#include "framework/dialog.h"

/// Dialog template of the colour dialog.
inline constexpr int kColourDialogTemplate = 145;
/// The panel's commands reach the dialog as this message (command id, notification code).
inline constexpr UINT WMU_COLOUR_PANEL_COMMAND = WM_USER + 205;

/// Control ids of the colour dialog.
enum KVWCColourDialogControl : int {
    COLOUR_OK = 1000,
    COLOUR_CANCEL = 1001,
    COLOUR_TABS = 1002,
    COLOUR_FIRST_LABEL = 1003,   ///< 1003-1010
    COLOUR_FIRST_PREVIEW = 1011, ///< 1011-1018, the small previews of the page's entries
    COLOUR_UNIT_PREVIEW = 1019,
    COLOUR_BUILDING_PREVIEW = 1020,
    COLOUR_BORDER_PREVIEW = 1021,
    COLOUR_TRACKBAR = 1022,
    COLOUR_EDIT = 1023,
    COLOUR_RESET = 1024,
    COLOUR_APPLY = 1025,
};

/// A 64 × 64 push button showing a picture's tile {48, 0, 96, 48} with an overlay on it.
class KVWCColourPreviewButton : public zkCControl {
public:
    KVWCColourPreviewButton(zkCWindow* parent, UINT_PTR id, int x, int y, const zkCBitmap* picture);

    void DrawItem(const DRAWITEMSTRUCT* item) override;

    void SetOverlay(const zkCBitmap* overlay) { m_overlay = overlay; }
    void SetSelected(bool on) { m_selected = on; }
    bool IsSelected() const { return m_selected; }
    void SetShowPicture(bool on) { m_showPicture = on; }

private:
    const zkCBitmap* m_picture; ///< not owned
    const zkCBitmap* m_overlay = nullptr;
    bool m_selected = false;
    bool m_showPicture = true;
    zkCBitmap m_canvas; ///< 64 × 64
};

/// The panel under the tabs that holds the labels and small previews; it hands its commands to
/// the dialog.
class KVWCColourPanel : public zkCWindow {
public:
    KVWCColourPanel(zkCWindow* dialog, int x, int y, int width, int height);
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
};

class KVWCColourDialog : public zkCModalDialog {
public:
    explicit KVWCColourDialog(zkCWindow* parent);
    ~KVWCColourDialog() override;

    /// Runs the dialog; 1 after OK, 0 after Cancel or the close box.
    int Run();

    int OnInitDialog() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
    int OnNotify(zkCMessage* msg, WPARAM wParam, NMHDR* header) override;

    // What a test or a screenshot looks at.
    int GetPage() const { return m_page; }
    int GetCurrentEntry() const { return m_current; }
    const KVWCCustomColourEntry& GetCurrentValues() const { return m_values; }
    const KVWCCustomColourEntry& GetWorkingEntry(int n) const { return m_working[n]; }
    /// The 48 × 48 preview the large unit button shows.
    const zkCBitmap& GetCurrentPreview() const { return m_currentPreview; }

private:
    void CreateControls();
    void LayOutPage();
    void SelectEntry(int n);
    /// Shows the current values in the trackbar and the edit without acting on them.
    void ShowValues();
    void RefreshPreviews();
    void ComposeBuildingPreview();
    void ComposeBorderPreview();
    void SetHue(int hue);
    /// The picture file of entry @p n: the ECM picture for 0-3, the unit picture for 4-11.
    static const char* PictureOfEntry(int n);
    /// A 48 × 48 preview of entry @p n's picture recoloured with @p values.
    void MakePreview(zkCBitmap& into, const std::vector<uint8_t>& image,
                     const KVWCCustomColourEntry& values);

    KVWCCustomColourEntry m_working[kCustomColourCount];
    std::array<zkCBitmap, 12> m_previews;
    zkCBitmap m_currentPreview;
    zkCBitmap m_basePicture;              ///< "land48_base.bmp"
    zkCBitmap m_buildingPicture;          ///< "land48_build.bmp"
    zkCBitmap m_buildingCanvas;           ///< the building preview's picture
    zkCBitmap m_borderCanvas;             ///< the border preview's picture
    std::vector<uint8_t> m_buildingImage; ///< file images, recoloured afresh for each preview
    std::vector<uint8_t> m_borderImage;
    std::vector<uint8_t> m_entryImage; ///< the selected entry's picture
    int m_page = 0;
    int m_current = 4;
    KVWCCustomColourEntry m_values = {0, 0, 0};
    bool m_updating = true;

    std::unique_ptr<zkCTabControl> m_tabs;
    std::unique_ptr<KVWCColourPanel> m_panel;
    std::array<std::unique_ptr<zkCStatic>, 8> m_labels;
    std::array<std::unique_ptr<KVWCColourPreviewButton>, 8> m_small;
    std::unique_ptr<KVWCColourPreviewButton> m_unitPreview;
    std::unique_ptr<KVWCColourPreviewButton> m_buildingPreview;
    std::unique_ptr<KVWCColourPreviewButton> m_borderPreview;
    std::unique_ptr<zkCTrackbar> m_trackbar;
    std::unique_ptr<zkCEdit> m_edit;
    std::array<std::unique_ptr<zkCButton>, 4> m_buttons;
};
