/// @file
/// Entry of every test program: the application object is initialised as WinMain would, no
/// message box may wait for a person, and every case gets an ini file of its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "framework/app.h"
#include "framework/ini.h"
#include "framework/message_box.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/test_files.h"

namespace {

/// Gives each case a fresh folder for its ini file, and removes it afterwards.
class IsolatingListener : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override
    {
        m_folder = std::make_unique<wgtest::TempDir>();
        zkCIniEntry::SetPathOverride(m_folder->File("test.ini"));
        zkSetMessageBoxHandler(&wgtest::FailOnMessageBox);
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        zkCIniEntry::SetPathOverride("");
        m_folder.reset();
    }

private:
    std::unique_ptr<wgtest::TempDir> m_folder;
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    g_app.Init(GetModuleHandleA(nullptr), nullptr, GetCommandLineA(), SW_SHOWNORMAL);
    zkSetMessageBoxHandler(&wgtest::FailOnMessageBox);
    testing::UnitTest::GetInstance()->listeners().Append(new IsolatingListener);
    return RUN_ALL_TESTS();
}
