/// @file
/// Application object and message loop.
#include "framework/app.h"

#include <cstdlib>
#include <new>

#include "framework/dialog.h"
#include "framework/message_box.h"
#include "framework/window.h"

zkCApp g_app;

namespace {

/// The out-of-memory handler in the form operator new calls it.
void NewHandler()
{
    zkCApp::OnNewFailure(0);
}

/// The main object uses statics of the whole program (shared bitmaps, the ini path, ...), which
/// the C runtime destroys in no set order against g_app. A program that leaves WinMain with the
/// object still held has it deleted here: registered from Init, after every namespace-scope
/// static is constructed, this runs before any of them is destroyed.
void DeleteMainObjectAtExit()
{
    g_app.DeleteMainObject();
}

} // namespace

zkCApp::zkCApp()
{
    m_active = 0;
    CreateWindowLookupMutex();
}

zkCApp::~zkCApp()
{
    CloseWindowLookupMutex();
}

void zkCApp::Init(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int showCommand)
{
    m_instance = instance;
    m_previous = previous;
    m_commandLine = commandLine;
    m_showCommand = showCommand;
    m_mainObject = nullptr;
    m_accelerators = nullptr;
    // Every allocation of the program goes through operator new, which asks the handler again
    // and again until it gets memory; the handler asks the user or ends the process.
    std::set_new_handler(&NewHandler);
    RandomizeFromTickCount();
    static const bool registered = std::atexit(&DeleteMainObjectAtExit) == 0;
    (void)registered;
}

void zkCApp::RunMessageLoop()
{
    MSG msg;
    for (;;) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {
            break;
        }
        if (got == -1) {
            continue;
        }
        if (m_accelerators != nullptr && m_mainWindow != nullptr &&
            TranslateAcceleratorA(m_mainWindow->GetHandle(), m_accelerators, &msg)) {
            continue;
        }
        bool taken = false;
        for (zkCDialog* dialog = m_modeless; dialog != nullptr;
             dialog = dialog->GetModelessNext()) {
            if (dialog->GetHandle() != nullptr && IsDialogMessageA(dialog->GetHandle(), &msg)) {
                taken = true;
                break;
            }
        }
        if (taken) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    m_exitCode = static_cast<int32_t>(msg.wParam);
    DeleteMainObject();
}

HWND zkCApp::GetMainWindowHandle() const
{
    return m_mainWindow != nullptr ? m_mainWindow->GetHandle() : nullptr;
}

void zkCApp::DeleteMainObject()
{
    zkCMainObject* object = m_mainObject;
    m_mainObject = nullptr;
    delete object;
}

void zkCApp::AddModelessDialog(zkCDialog* dialog)
{
    dialog->SetModelessNext(m_modeless);
    m_modeless = dialog;
}

void zkCApp::RemoveModelessDialog(zkCDialog* dialog)
{
    for (zkCDialog** link = &m_modeless; *link != nullptr; link = (*link)->GetModelessLink()) {
        if (*link == dialog) {
            *link = dialog->GetModelessNext();
            dialog->SetModelessNext(nullptr);
            return;
        }
    }
}

bool zkCApp::LoadAccelerators(const char* name)
{
    m_accelerators = ::LoadAcceleratorsA(m_instance, name);
    return m_accelerators != nullptr;
}

void zkCApp::SetCursor(HCURSOR cursor)
{
    m_cursor = cursor;
    if (cursor != nullptr) {
        ::SetCursor(cursor);
    }
}

void zkCApp::GetModulePath(std::string& path)
{
    char buffer[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(g_app.m_instance, buffer, MAX_PATH - 1);
    path.assign(buffer, length);
}

std::string zkCApp::FolderOf(const std::string& modulePath)
{
    const size_t slash = modulePath.find_last_of("\\/");
    if (slash != std::string::npos) {
        return modulePath.substr(0, slash + 1);
    }
    // A bare "C:name" keeps its drive.
    if (modulePath.size() >= 2 && modulePath[1] == ':') {
        return modulePath.substr(0, 2);
    }
    return std::string();
}

void zkCApp::GetModuleFolder(std::string& folder)
{
    std::string path;
    GetModulePath(path);
    folder = FolderOf(path);
}

int __cdecl zkCApp::OnNewFailure(size_t)
{
    return ShowOutOfMemoryBox();
}

int ShowOutOfMemoryBox()
{
    const int answer =
        zkMessageBox(nullptr,
                     "メモリが足りません。\nいくつかのアプリケーションを終了するか、\n"
                     "このプログラムの実行をキャンセルしてください。",
                     "", MB_RETRYCANCEL | MB_TASKMODAL);
    if (answer == IDRETRY) {
        return 1;
    }
    ExitProcess(static_cast<UINT>(-1));
}

int zkRunProgram(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int showCommand,
                 void (*run)(zkCApp& app))
{
    g_app.Init(instance, previous, commandLine, showCommand);
    run(g_app);
    return g_app.GetExitCode();
}

void RandomizeFromTickCount()
{
    std::srand(GetTickCount());
}

int32_t RandomRange(int32_t low, int32_t high)
{
    uint32_t span = static_cast<uint32_t>(high - low + 1);
    if (span == 0) {
        span = 0xFFFF;
    }
    return low + static_cast<int32_t>(static_cast<uint32_t>(std::rand()) % span);
}
