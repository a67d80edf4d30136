/// @file
/// The briefing of the map set up, shown before it starts and again from the menu's orders: the
/// news of the day, the mission with a miniature of the map whose marks blink, the conditions
/// with the camps taking part, and in the change-field mode the choice of the camp to join; each
/// kind as pages on one 640 × 680 picture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "campaign/briefing_pages.h"
#include "framework/dc.h"
#include "ui/picture_dialog.h"

class zkCSpriteButton;
class KVWCBriefIntBitmapWindow;

/// Draws @p picture into the 600 × 240 picture area centred at (320, 208) of @p target, shifted
/// by (@p dx, @p dy): unscaled when it fits, else scaled down to fit.
void FitPicture(HDC target, const zkCBitmap& picture, int dx = 0, int dy = 0);
/// Draws @p text in @p font with a white outline (eight offsets around) and black on top, its
/// top left at (@p x, @p y).
void DrawOutlinedText(HDC dc, const char* text, HFONT font, int x, int y);
/// The page picture of page @p page of @p kind (0 briefing, 1 closing text) of the game's
/// briefing pictures, or null when it has none or it cannot be decoded.
std::unique_ptr<zkCBitmap> BriefingPagePicture(int page, int kind);

class KVWCBriefingDialog : public KVWCPictureDialog {
public:
    /// Mode 0 before a start (start, or go back), 1 from the menu (a close button only).
    KVWCBriefingDialog(zkCWindow* owner, int mode);
    ~KVWCBriefingDialog() override;


    int OnInitDialog() override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
    int OnMessage(zkCMessage* msg) override;

    const KVWCBriefingNavigator& GetNavigator() const { return *m_navigator; }
    /// The scrolling view of the news and mission texts of style 2 (hidden on other pages).
    KVWCBriefIntBitmapWindow* GetScrollView() const { return m_scrollView; }

    /// The change-field mode's conditions text for the map file @p mapPath: the file of its name
    /// with "txt" in place of its extension in the map-picture folder; empty when there is none.
    static std::string ChangeFieldText(const char* mapPath);

private:
    void BuildPage();
    void DrawNews();
    void DrawMission();
    void DrawConditions();
    void DrawCampChoice();
    void DrawTitle();
    void DrawLine(const std::string& text, int x, int y, int width, HFONT font);
    void BuildMiniMap();
    void PlaceMiniMap();
    /// Shows the scrolling text of the page's kind in the view, or hides the view.
    void ShowScrollView(int kind);
    bool IsScrolling(int kind) const;
    void Blink();
    void UpdateButtons();
    void Navigate(KVWCBriefingNavigator::Outcome outcome);
    void PlayEffect(int slot);
    void OpenMapSettings();
    void Close(int result);

    int m_mode;
    bool m_changeField = false;
    bool m_campChoice = false;
    KVWCBriefingTexts m_texts;
    std::string m_textA; ///< the conditions text, or the change-field text
    std::vector<int> m_newsPages;
    std::vector<int> m_missionPages;
    std::vector<KVWCConditionsPage> m_conditionsPages;
    std::unique_ptr<KVWCBriefingNavigator> m_navigator;

    std::unique_ptr<zkCBitmap> m_mission; ///< the mission page's face
    std::unique_ptr<zkCBitmap> m_conditions;
    std::unique_ptr<zkCBitmap> m_campPage;
    std::unique_ptr<zkCBitmap> m_opening; ///< the scenario's opening picture
    zkCFont m_headlineFont;               ///< 48 px
    zkCFont m_titleFont;                  ///< 24 px

    std::unique_ptr<zkCBitmap> m_miniMap;
    int m_miniScale = 2;
    int m_miniStep = 1;
    std::vector<POINT> m_blinkMarks; ///< pixel places on the mini-map
    int m_blinkCounter = 0;
    bool m_timer = false;

    KVWCScrollText m_newsScroll;    ///< the texts of the scrolling styles
    KVWCScrollText m_missionScroll;
    std::unique_ptr<zkCBitmap> m_newsText;
    std::unique_ptr<zkCBitmap> m_missionText;
    KVWCBriefIntBitmapWindow* m_scrollView = nullptr; ///< a child, deleted with its window

    std::vector<int> m_camps; ///< taking-part camps of the camp choice
    int m_selectedCamp = -1;
    std::vector<zkCWindow*> m_campButtons;
};
