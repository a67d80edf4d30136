/// @file
/// Test stand-in for the message-box seam: records every box and answers as the test says.
#pragma once

#include <windows.h>

#include <deque>
#include <string>
#include <vector>

namespace wgtest {

/// One box that the program asked for.
struct RecordedBox {
    HWND owner;
    std::string text;    ///< code page 932, as passed
    std::string caption; ///< code page 932, as passed
    UINT type;
};

/// While alive, every message box is recorded and answered from the queue of answers, or with
/// the default answer when the queue is empty. Not nested: one at a time.
class MessageBoxRecorder {
public:
    explicit MessageBoxRecorder(int defaultAnswer = IDOK);
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    /// Queues @p answer for the next box.
    void Answer(int answer) { m_answers.push_back(answer); }
    const std::vector<RecordedBox>& Boxes() const { return m_boxes; }

private:
    static int Record(HWND owner, const char* text, const char* caption, UINT type);

    std::deque<int> m_answers;
    int m_defaultAnswer;
    std::vector<RecordedBox> m_boxes;
};

/// The handler installed between tests: any box fails the running test and is answered with
/// its negative button, so that nothing waits for a person.
int FailOnMessageBox(HWND owner, const char* text, const char* caption, UINT type);

/// A code page 932 text as UTF-8, for readable failure messages.
std::string Utf8(const std::string& cp932);

} // namespace wgtest
