/// @file
/// The notices of a game's course: the game-start notice naming the person's camps, the
/// scripted scenario event with its pages and picture, the game-end screen with its fanfare,
/// the timed event popup about a troop or a camp, and the income report of the income phase.
/// Each is a modal picture dialog; the game thread asks for them through its window requests,
/// which run them on the user-interface thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/picture_dialog.h"

/// The waits of the timed notices in milliseconds; tests shorten them.
struct KVWCNoticeTimings {
    int eventPage = 3000;  ///< one page of the event popup
    int endMinimum = 8000; ///< the game-end screen before it looks at the fanfare
    int endPoll = 1000;    ///< how often it then looks
    int occupyRest = 3000; ///< a map notice after its gauge has run
    int occupyStep = 40;   ///< one gauge point of a map notice
};
extern KVWCNoticeTimings g_noticeTimings;

/// "country.bmp": the camps the people at the computer play.
class KVWCGameStartNotice : public KVWCPictureDialog {
public:
    explicit KVWCGameStartNotice(zkCWindow* owner);
    /// The colour names of the person-played camps followed by the closing phrase.
    static std::string BuildText();

    int OnInitDialog() override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
    int OnMessage(zkCMessage* msg) override;
};

/// One scripted scenario message: a title, up to five pages and, when the event has one, its
/// picture left of the text.
class KVWCScenarioEventDialog : public KVWCPictureDialog {
public:
    KVWCScenarioEventDialog(zkCWindow* owner, int eventIndex);

    int OnInitDialog() override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
    int OnMessage(zkCMessage* msg) override;

    int GetPageCount() const { return m_pageCount; }
    int GetPage() const { return m_page; }
    /// The offset of the picture part: 289 with a picture, else 0.
    int GetPictureOffset() const { return m_offset; }
    /// The lines of page @p page.
    std::vector<std::string> PageLines(int page) const;

private:
    void DrawPage();
    void UpdatePageButtons();

    int m_event;
    int m_offset = 0;
    std::string m_title;
    std::string m_text;
    int m_pageStarts[5] = {-1, -1, -1, -1, -1};
    int m_pageCount = 0;
    int m_page = 0;
};

/// The end of a camp: its picture, the camp and the reason, while the fanfare plays.
class KVWCGameEndDialog : public KVWCPictureDialog {
public:
    /// Its timers: the minimum time shown, then the watch of the fanfare.
    static constexpr UINT_PTR kMinimumTimer = 1;
    static constexpr UINT_PTR kFanfareTimer = 2;

    KVWCGameEndDialog(zkCWindow* owner, int camp, int code);
    /// The picture number (1-5) of result code @p code.
    static int PictureNumber(int code);
    /// The two lines of the camp named @p camp for result code @p code.
    static void BuildLines(const char* camp, int code, std::string& first, std::string& second);

    int OnInitDialog() override;
    int OnMessage(zkCMessage* msg) override;

private:
    int m_camp;
    int m_code;
    bool m_waiting = false; ///< the minimum has passed; the fanfare is being watched
};

/// The timed popup of one event: a troop's (with its icon and name) or two camps'. With several
/// troops it shows one page each.
class KVWCEventPopup : public KVWCPictureDialog {
public:
    /// The timer of a page's time.
    static constexpr UINT_PTR kPageTimer = 1;

    /// @p entries: ((index << 16) | owner) of the troops, or the two camps for kinds 13 and 14.
    KVWCEventPopup(zkCWindow* owner, int kind, const std::vector<int32_t>& entries);
    ~KVWCEventPopup() override;
    /// Line 1 of kind @p kind (camp names for kinds 13 and 14).
    static std::string FirstLine(int kind, const char* firstCamp);

    int OnInitDialog() override;
    int OnMessage(zkCMessage* msg) override;

    int GetEntry() const { return m_entry; }
    bool WasClosedByUser() const { return m_closedByUser != 0; }

private:
    void DrawEntry();
    /// The next page, or the end after the last.
    void Advance();

    int m_kind;
    std::vector<int32_t> m_entries;
    int m_entry = 0;
    int m_closedByUser = 0;
};

/// The income of this phase, the funds after it and the market level.
class KVWCIncomeReportDialog : public KVWCPictureDialog {
public:
    explicit KVWCIncomeReportDialog(zkCWindow* owner);
    ~KVWCIncomeReportDialog() override;

    int OnInitDialog() override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
    int OnMessage(zkCMessage* msg) override;

private:
    uint8_t m_savedHover = 1;
};

/// The map view's window, around which reports are centred (the main window without one).
HWND ReportCentreWindow();

/// Runs the income report of the acting camp modally, owned by the main window.
void RunIncomeReport();
