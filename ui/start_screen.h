/// @file
/// The start screen: the scenario catalogue as a picture board filling the main window while no
/// game runs. Hovering over a map shows its picture, a click selects it with its headquarters
/// picture, name and description, and the start button (or a double click) hands it to the
/// main window, which sets the game up. The tutorial mark opens the tutorial list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/bitmap.h"
#include "framework/window.h"

class KVWCScenarioCatalogue;
struct KVWCScenarioMapEntry;
class zkCSheetButton;

/// The board's size; it is centred in the window.
inline constexpr int kBoardWidth = 960;
inline constexpr int kBoardHeight = 680;

/// The lines a description shows: at most 8 of at most 66 bytes, "\n" (backslash, n) ending a
/// line, a double-byte character never split.
std::vector<std::string> LayOutDescription(const std::string& text);

class KVWCMainMenuWindow : public zkCWindow {
public:
    explicit KVWCMainMenuWindow(zkCWindow* parent);
    ~KVWCMainMenuWindow() override;

    int Create() override;
    int Destroy() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

    enum : int {
        kStartId = 1000, kResumeId = 1001, kNormalModeId = 1024, kChangeFieldModeId = 1025,
        kRegisterId = 1026,
    };

    /// Selects entry (@p root, @p node) of the mode's catalogue (a tutorial entry opens the
    /// tutorial list and is not kept).
    void Select(int root, int node);
    int GetSelectedRoot() const { return m_selected[0]; }
    int GetSelectedNode() const { return m_selected[1]; }
    bool IsChangeFieldMode() const { return m_changeField; }
    /// The board's top-left corner in the window.
    POINT GetOrigin() const { return m_origin; }
    /// The catalogue of the present mode; null when it could not be read.
    const KVWCScenarioCatalogue* GetCatalogue() const;
    /// The entry of the present mode's catalogue, or null.
    const KVWCScenarioMapEntry* FindEntry(int root, int node) const;
    /// The board as drawn (the whole screen's off-screen picture).
    const zkCBitmap& GetPicture() const { return m_screen; }

private:
    void Layout(int width, int height);
    void DrawBackground();
    void DrawBoard();
    void DrawPanel();
    void Hover(int x, int y);
    void UpdateButtons();
    void SetMode(bool changeField);
    /// The transfer-troop dialog; deleting the roster there without a new country ends the
    /// change-field mode.
    void ShowTransferTroops();
    void StartSelected();
    void Present(const RECT* board);
    /// Copies @p rect of the board background to the same place of the board.
    void RestoreBoard(const RECT& rect);

    std::unique_ptr<KVWCScenarioCatalogue> m_catalogues[2];
    zkCBitmap m_screen;      ///< off-screen picture of the whole screen
    zkCBitmap m_tile;        ///< "bg.bmp"
    zkCBitmap m_strip;       ///< the change-field strip of "mapselect_btn.bmp"
    zkCBitmap* m_background = nullptr; ///< shared "mapselect_bg.bmp"
    zkCBitmap* m_marks = nullptr;      ///< shared "mapselect_btn.bmp"
    bool m_acquired = false;
    POINT m_origin = {0, 0};
    int m_selected[2] = {-1, -1};
    int m_hovered[2] = {-1, -1};
    bool m_changeField = false;
    std::unique_ptr<zkCSheetButton> m_buttons[5];
    HFONT m_nameFont = nullptr;
    HFONT m_textFont = nullptr;
};
