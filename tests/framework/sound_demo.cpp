// Every sound and piece of music of the programs, played through the library's players: WAVE
// files through the sound player (DirectSound), MIDI files through the MCI sequencer, or
// everything through DirectMusic when its box is ticked. Pick a file and press 再生, or press
// 全部再生 to hear them one after the other.
//
//   sound_demo.exe                 the window, for a person
//   sound_demo.exe all [seconds]   plays every file for at most the seconds (default 3), writes
//                                  what each player reported to sound_demo.log and ends
//   sound_demo.exe dm [seconds]    the same through DirectMusic
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/app.h"
#include "framework/control.h"
#include "framework/direct_music.h"
#include "framework/error.h"
#include "framework/mci_device.h"
#include "framework/sound_data.h"
#include "framework/sound_player.h"

namespace {

// The ids serve both the WM_COMMAND dispatch in OnCommand and the GetDlgItem calls that reach the
// DirectMusic box, which has no member of its own.
enum : UINT_PTR { ID_LIST = 100, ID_PLAY, ID_STOP, ID_PLAY_ALL, ID_DIRECT_MUSIC, ID_STATUS };
constexpr UINT_PTR kPollTimer = 1;
// One id is enough for both players: Play clears the previous sound through StopAll before it
// loads the next one under the same id.
constexpr int32_t kSoundId = 1;

// One row of the list. An entry's index in m_files is also its list box row, so the two must keep
// the same order.
struct SoundFile {
    std::string path;  ///< full path
    std::string label; ///< folder\name and its length
    bool midi = false;
    double seconds = 0; ///< 0 for MIDI files
};

// Collects the files folder by folder in the order of the patterns, which is also the order of a
// play-all run. Names are appended straight to the module folder, so that string has to end in a
// separator.
std::vector<SoundFile> FindSoundFiles()
{
    std::string folder;
    zkCApp::GetModuleFolder(folder);
    std::vector<SoundFile> files;
    for (const char* pattern : {"qvwave\\*.wav", "qvrf\\*.wav", "qvbgm\\*.mid"}) {
        // Keeps the pattern up to and including its backslash, since the search returns bare file
        // names. In "qvwave\\*.wav" the backslash is at offset 6, so sub takes 7 characters.
        const std::string sub(pattern,
                              static_cast<size_t>(std::strchr(pattern, '\\') - pattern + 1));
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((folder + pattern).c_str(), &found);
        // A folder that is absent or holds no match only drops its own files; the other patterns
        // are still searched.
        if (search == INVALID_HANDLE_VALUE) {
            continue;
        }
        do {
            SoundFile file;
            file.path = folder + sub + found.cFileName;
            // The library's check decides the kind, not the pattern that matched. Play later
            // chooses the sequencer by this flag.
            file.midi = zkCheckSoundFile(file.path.c_str()) == SOUND_FILE_MIDI;
            char label[160];
            if (file.midi) {
                std::snprintf(label, sizeof label, "%s%s  (MIDI)", sub.c_str(), found.cFileName);
            } else {
                // A file that cannot be read stays in the list with a length of 0.0, so it can
                // still be picked and its failure shown. Errors are thrown as pointers, and
                // whoever catches one deletes it.
                try {
                    const zkCFileImage image(file.path.c_str());
                    const zkCWaveData wave(image.GetData(), image.GetSize());
                    if (wave.IsValid()) {
                        // Bytes of sound over bytes per second; the cast keeps the fraction. Mono
                        // 16-bit at 22050 Hz is 44100 bytes a second, so 66150 bytes give 1.5.
                        file.seconds = static_cast<double>(wave.GetDataSize()) /
                                       wave.GetFormat()->nAvgBytesPerSec;
                    }
                } catch (zkCError* error) {
                    delete error;
                }
                std::snprintf(label, sizeof label, "%s%s  (%.1f 秒)", sub.c_str(), found.cFileName,
                              file.seconds);
            }
            file.label = label;
            files.push_back(file);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    return files;
}

// A window that plays one file at a time. Create builds the controls and players, Play starts a
// file, and a timer calls Poll, which notices the end and moves a play-all run on. The sound
// player and DirectMusic live as long as the window; a sequencer is made for each MIDI file.
class SoundDemo : public zkCFrameWindow {
public:
    SoundDemo() : zkCFrameWindow("WG_SOUND_DEMO")
    {
        m_text = "サウンドデモ";
        m_x = m_y = 20;
        m_width = 560;
        m_height = 520;
        // Windows takes a system colour in place of a class brush only as its index plus one.
        m_windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    }
    // The base window comes first, because the controls, the players and the timer all need its
    // handle. If it fails, nothing else is built.
    int Create() override
    {
        if (!zkCFrameWindow::Create()) {
            return 0;
        }
        m_files = FindSoundFiles();
        m_font.Create(14, FW_NORMAL, "ＭＳ ゴシック");
        // LBS_NOTIFY is what makes a double click arrive in OnCommand as LBN_DBLCLK.
        m_list = std::make_unique<zkCListBox>(this, ID_LIST, WS_BORDER | WS_VSCROLL | LBS_NOTIFY);
        m_list->CreateAt(10, 10, 380, 420);
        for (const SoundFile& file : m_files) {
            SendMessageA(m_list->GetHandle(), LB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(file.label.c_str()));
        }
        // Gives the play button a file from the start. With an empty list nothing is selected and
        // LB_GETCURSEL returns -1, which Play turns away.
        SendMessageA(m_list->GetHandle(), LB_SETCURSEL, 0, 0);
        const struct {
            UINT_PTR id;
            const char* text;
            DWORD style;
        } buttons[] = {{ID_PLAY, "再生", 0},
                       {ID_STOP, "停止", 0},
                       {ID_PLAY_ALL, "全部再生", 0},
                       {ID_DIRECT_MUSIC, "DirectMusic", BS_AUTOCHECKBOX}};
        int y = 10;
        for (const auto& b : buttons) {
            m_buttons.push_back(std::make_unique<zkCButton>(this, b.id, b.style));
            m_buttons.back()->CreateWithText(b.text, 400, y, 130, 26);
            y += 34;
        }
        m_status = std::make_unique<zkCStatic>(this, ID_STATUS);
        m_status->CreateWithText("", 10, 440, 520, 40);
        for (zkCWindow* w :
             {static_cast<zkCWindow*>(m_list.get()), static_cast<zkCWindow*>(m_status.get())}) {
            SendMessageA(w->GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetHandle()),
                         0);
        }
        for (auto& b : m_buttons) {
            SendMessageA(b->GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetHandle()),
                         0);
        }
        m_player = std::make_unique<zkCSoundPlayer>(m_hwnd);
        m_music = std::make_unique<zkCDirectMusic>();
        // From here on a null m_music means that DirectMusic is not available. Path 0, made here,
        // is the one Play uses.
        if (m_music->Init(m_hwnd)) {
            m_music->CreateAudioPath(0);
        } else {
            m_music.reset();
            EnableWindow(GetDlgItem(m_hwnd, ID_DIRECT_MUSIC), FALSE);
        }
        char text[128];
        std::snprintf(text, sizeof text, "%u 個のファイル  DirectSound: %s  DirectMusic: %s",
                      static_cast<unsigned>(m_files.size()),
                      m_player->HasDevice() ? "あり" : "なし",
                      m_music != nullptr ? "あり" : "なし");
        SetWindowTextA(m_status->GetHandle(), text);
        SetTimer(m_hwnd, kPollTimer, 100, nullptr);
        if (s_playAll) {
            if (s_directMusic && m_music != nullptr) {
                // The box must be ticked before StartAll, since Play reads its choice of player
                // from it. Without DirectMusic the run goes through the other two players.
                SendMessageA(GetDlgItem(m_hwnd, ID_DIRECT_MUSIC), BM_SETCHECK, BST_CHECKED, 0);
            }
            StartAll();
        }
        return 1;
    }
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override
    {
        if ((id == ID_PLAY && code == BN_CLICKED) || (id == ID_LIST && code == LBN_DBLCLK)) {
            // Picking a single file ends a play-all run: with m_all false, Poll no longer moves
            // on.
            m_all = false;
            Play(static_cast<int>(SendMessageA(m_list->GetHandle(), LB_GETCURSEL, 0, 0)));
            return 1;
        }
        if (id == ID_STOP && code == BN_CLICKED) {
            m_all = false;
            StopAll();
            return 1;
        }
        if (id == ID_PLAY_ALL && code == BN_CLICKED) {
            StartAll();
            return 1;
        }
        return zkCFrameWindow::OnCommand(msg, id, code);
    }
    int OnMessage(zkCMessage* msg) override
    {
        if (msg->message == WM_TIMER && msg->wParam == kPollTimer) {
            Poll();
            return 1;
        }
        if (msg->message == WM_DESTROY) {
            // The timer goes first so that no poll follows, then StopAll unloads through the
            // players, and only then are they released, while the window handle they were given
            // still exists.
            KillTimer(m_hwnd, kPollTimer);
            StopAll();
            m_player.reset();
            m_music.reset();
        }
        if (msg->message == MM_MCINOTIFY) {
            m_sequencerDone = true;
            return 1;
        }
        return 0;
    }

    static bool s_playAll;
    static bool s_directMusic; ///< the play-all run goes through DirectMusic
    static DWORD s_limit;      ///< ms per file in the play-all run

private:
    // The box itself holds the choice, so it is asked each time instead of being mirrored in a
    // member.
    bool UseDirectMusic() const
    {
        return m_music != nullptr &&
               SendMessageA(GetDlgItem(m_hwnd, ID_DIRECT_MUSIC), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    // Clears all three players, not just the last one used, since the box may have been switched
    // in between. Setting m_current to -1 puts Poll to rest.
    void StopAll()
    {
        if (m_music != nullptr) {
            m_music->Unload(kSoundId);
        }
        if (m_player != nullptr) {
            m_player->RemoveSound(kSoundId);
        }
        if (m_sequencer != nullptr) {
            m_sequencer->Command(MCI_STOP, nullptr);
            m_sequencer->Close();
            // IsPlaying takes a non-null sequencer as the sign of a MIDI file, so it must not
            // outlast its piece.
            m_sequencer.reset();
        }
        m_current = -1;
    }
    /// Starts file @p index; the player that took it, or null when none could.
    const char* Play(int index)
    {
        // Comes before the index check, so even a call with a bad index silences what was playing.
        StopAll();
        if (index < 0 || index >= static_cast<int>(m_files.size())) {
            return nullptr;
        }
        const SoundFile& file = m_files[index];
        const char* player = nullptr;
        try {
            // With the box ticked there is no second choice: a file DirectMusic cannot load is
            // reported as not playable.
            if (UseDirectMusic()) {
                if (m_music->LoadSegment(kSoundId, file.path.c_str())) {
                    m_music->PlayOnce(0, kSoundId);
                    player = "DirectMusic";
                }
            } else if (file.midi) {
                m_sequencer = std::make_unique<zkCMCIDevice>("sequencer", file.path.c_str());
                m_sequencer->Play(m_hwnd);
                player = "MCI";
            } else {
                m_player->AddSound(file.path.c_str(), kSoundId);
                // With a device, Play returns 0 on success, so the device alone decides. Without
                // one, 0 means failure and anything else is accepted.
                player = m_player->Play(kSoundId, SOUND_PLAY_ONCE) != 0 || m_player->HasDevice()
                             ? "DirectSound"
                             : nullptr;
            }
        } catch (zkCError* error) {
            delete error;
            // A sequencer that opened but failed to play is dropped, or IsPlaying would wait for
            // its end message.
            m_sequencer.reset();
        }
        // Set even when no player took the file, so that Poll logs it as silent and goes on to the
        // next instead of stopping there.
        m_current = index;
        // Taken after loading, so that a slow load does not use up the file's time.
        m_started = GetTickCount();
        m_sounded = false;
        m_sequencerDone = false;
        char text[256];
        std::snprintf(text, sizeof text, "%s\n%s", file.label.c_str(),
                      player != nullptr ? player : "再生できません");
        SetWindowTextA(m_status->GetHandle(), text);
        SendMessageA(m_list->GetHandle(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        m_playerName = player != nullptr ? player : "-";
        return player;
    }
    bool IsPlaying() const
    {
        if (UseDirectMusic()) {
            return m_music->IsPlaying(kSoundId);
        }
        if (m_sequencer != nullptr) {
            return !m_sequencerDone; // the sequencer tells its end by MM_MCINOTIFY
        }
        return m_player != nullptr && m_player->IsPlaying(kSoundId);
    }
    // Only a run from the command line keeps a log. If it cannot be opened, m_log stays null and
    // the run goes on without it.
    void StartAll()
    {
        m_all = true;
        if (s_playAll) {
            std::string folder;
            zkCApp::GetModuleFolder(folder);
            m_log = std::fopen((folder + "sound_demo.log").c_str(), "w");
        }
        Play(0);
    }
    void Poll()
    {
        if (m_current < 0) {
            return;
        }
        const bool playing = IsPlaying();
        // Kept across polls, because the poll that writes the log usually sees the file already
        // ended.
        m_sounded = m_sounded || playing;
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
        // 32 ms.
        const DWORD elapsed = GetTickCount() - m_started;
        // Moves on when the file ends or its time is up. With a limit of 3000, a 10 s file is cut
        // at the first poll from 3000 ms on, a 1 s file soon after its end. The limit also holds
        // for a run started by the button.
        if (!m_all || (playing && elapsed < s_limit)) {
            return;
        }
        if (m_log != nullptr) {
            // Must be written before Play(next), which overwrites the index, the player's name and
            // m_sounded.
            std::fprintf(m_log, "%-28s %-12s %s\n", m_files[m_current].label.c_str(),
                         m_playerName.c_str(), m_sounded ? "played" : "silent");
        }
        const int next = m_current + 1;
        if (next < static_cast<int>(m_files.size())) {
            Play(next);
            return;
        }
        m_all = false;
        StopAll();
        if (m_log != nullptr) {
            std::fclose(m_log);
            m_log = nullptr;
        }
        if (s_playAll) {
            // Sends WM_DESTROY before it returns, so the players are gone afterwards; that is why
            // the log is closed first and nothing follows.
            DestroyWindow(m_hwnd);
        }
    }

    std::vector<SoundFile> m_files;
    // Declared before the controls and so destroyed after them; they use its handle without owning
    // it.
    zkCFont m_font;
    std::unique_ptr<zkCListBox> m_list;
    std::vector<std::unique_ptr<zkCButton>> m_buttons;
    std::unique_ptr<zkCStatic> m_status;
    std::unique_ptr<zkCSoundPlayer> m_player;
    std::unique_ptr<zkCDirectMusic> m_music;
    std::unique_ptr<zkCMCIDevice> m_sequencer;
    int m_current = -1;           ///< the file that plays, -1 none
    DWORD m_started = 0;          ///< its start, tick count
    bool m_sounded = false;       ///< its player reported it playing at least once
    bool m_all = false;           ///< playing every file in turn
    bool m_sequencerDone = false; ///< the sequencer reported the end of its piece
    std::string m_playerName;
    std::FILE* m_log = nullptr;
};

bool SoundDemo::s_playAll = false;
bool SoundDemo::s_directMusic = false;
DWORD SoundDemo::s_limit = 3000;

// Create already starts the first file of a play-all run, so the static settings have to be in
// place before this is called.
void Run(zkCApp& app)
{
    auto* demo = zkWindowNew<SoundDemo>();
    app.SetMainWindow(demo);
    demo->Create();
    ShowWindow(demo->GetHandle(), SW_SHOW);
    app.RunMessageLoop();
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show)
{
    const bool all = std::strncmp(commandLine, "all", 3) == 0;
    const bool directMusic = std::strncmp(commandLine, "dm", 2) == 0;
    if (all || directMusic) {
        SoundDemo::s_playAll = true;
        SoundDemo::s_directMusic = directMusic;
        // atoi skips the blank: "dm 10" leaves " 10", which gives 10 and a limit of 10000 ms. No
        // number gives 0 and keeps the default.
        const int seconds = std::atoi(commandLine + (all ? 3 : 2));
        if (seconds > 0) {
            SoundDemo::s_limit = static_cast<DWORD>(seconds) * 1000;
        }
    }
    return zkRunProgram(instance, previous, commandLine, show, &Run);
}
