/// @file
/// The application object: start arguments, the message loop, the modeless-dialog list, the
/// owned main object, and small process-wide routines (module path, random range).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

class zkCWindow;
class zkCDialog;

/// Base of the object the application owns for the life of the message loop (the game-state
/// object in the game, the book data in the viewer).
class zkCMainObject {
public:
    virtual ~zkCMainObject() = default;
};

class zkCApp {
public:
    zkCApp();
    ~zkCApp();
    zkCApp(const zkCApp&) = delete;
    zkCApp& operator=(const zkCApp&) = delete;

    /// Stores the WinMain arguments, installs the out-of-memory handler and seeds the C
    /// random generator. A main object still held when the program exits is deleted before the
    /// program's statics are destroyed.
    void Init(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int showCommand);
    /// Runs the message loop until WM_QUIT, stores its exit code, then deletes the main object.
    void RunMessageLoop();

    /// Puts @p dialog at the front of the modeless list.
    void AddModelessDialog(zkCDialog* dialog);
    /// Unlinks @p dialog wherever it stands; a dialog not in the list changes nothing.
    void RemoveModelessDialog(zkCDialog* dialog);
    /// Loads the accelerator table @p name (a resource name or MAKEINTRESOURCE number).
    bool LoadAccelerators(const char* name);
    /// Makes @p cursor the application-wide cursor, at once; null leaves the class cursors.
    void SetCursor(HCURSOR cursor);

    /// The full path of the executable (at most 259 characters).
    static void GetModulePath(std::string& path);
    /// The drive and folder of the executable, ending with a backslash.
    static void GetModuleFolder(std::string& folder);
    /// The folder part of @p modulePath as GetModuleFolder gives it.
    static std::string FolderOf(const std::string& modulePath);

    /// Called by the allocator when memory runs out: asks the user; 1 = try again. Cancel ends
    /// the process with exit code -1.
    static int __cdecl OnNewFailure(size_t size);

    HINSTANCE GetInstance() const { return m_instance; }
    const char* GetCommandLine() const { return m_commandLine; }
    int GetShowCommand() const { return m_showCommand; }
    int32_t GetExitCode() const { return m_exitCode; }
    zkCDialog* GetFirstModelessDialog() const { return m_modeless; }

    zkCMainObject* GetMainObject() const { return m_mainObject; }
    /// Hands the main object over to the application, which deletes it after the loop (or at
    /// exit).
    void SetMainObject(zkCMainObject* object) { m_mainObject = object; }
    /// Deletes the main object now, when one is held.
    void DeleteMainObject();

    zkCWindow* GetMainWindow() const { return m_mainWindow; }
    void SetMainWindow(zkCWindow* window) { m_mainWindow = window; }
    /// The main window's handle, null while there is none: the owner of report boxes.
    HWND GetMainWindowHandle() const;

    HCURSOR GetCursor() const { return m_cursor; }
    bool IsActive() const { return m_active != 0; }
    void SetActive(bool active) { m_active = active ? 1 : 0; }
    HACCEL GetAccelerators() const { return m_accelerators; }

private:
    HINSTANCE m_instance = nullptr;        ///< the WinMain instance
    const char* m_commandLine = nullptr;   ///< as passed to WinMain
    HINSTANCE m_previous = nullptr;        ///< as passed to WinMain; unused
    int m_showCommand = 0;                 ///< as passed to WinMain
    int32_t m_exitCode = 0;                ///< wParam of the WM_QUIT that ended the loop
    zkCDialog* m_modeless = nullptr;       ///< modeless list, newest first
    zkCMainObject* m_mainObject = nullptr; ///< owned
    HCURSOR m_cursor = nullptr;            ///< application-wide cursor, or null
    uint8_t m_active = 0;                  ///< 1 while the application is active
    HACCEL m_accelerators = nullptr;       ///< null until LoadAccelerators
    zkCWindow* m_mainWindow = nullptr;     ///< not owned; receives the accelerator commands
};

/// The one application object.
extern zkCApp g_app;

/// The entry every program's WinMain goes through: Init, then @p run, then the exit code.
int zkRunProgram(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int showCommand,
                 void (*run)(zkCApp& app));

/// Seeds the calling thread's C random generator with the tick count.
void RandomizeFromTickCount();
/// low + rand() modulo (high - low + 1), unsigned; a span of 0 uses 65535. The saved random pool
/// of the game is built with exactly this formula.
int32_t RandomRange(int32_t low, int32_t high);

/// Creates the window-lookup mutex "PLM_MUT_GETWIN" (unowned) and keeps its handle.
void CreateWindowLookupMutex();
void CloseWindowLookupMutex();

/// The out-of-memory box: Retry returns 1; Cancel (or no box) ends the process with -1.
int ShowOutOfMemoryBox();
