/// @file
/// Message-box recorder.
#include "tests/support/message_box_recorder.h"

#include <gtest/gtest.h>

#include "framework/message_box.h"

namespace wgtest {

namespace {

// Sends the program's message boxes to test code in place of the screen. The handler is a plain
// function without a context argument, so Record finds its recorder through this pointer. The
// constructor sets pointer and handler, and the destructor installs FailOnMessageBox, whatever
// handler was there before.
MessageBoxRecorder* s_active = nullptr;

int NegativeAnswer(UINT type)
{
    // The mask drops icon and default-button bits, so MB_YESNO | MB_ICONQUESTION still answers
    // IDNO.
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_RETRYCANCEL:
    case MB_YESNOCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDOK;
    }
}

} // namespace

MessageBoxRecorder::MessageBoxRecorder(int defaultAnswer) : m_defaultAnswer(defaultAnswer)
{
    s_active = this;
    zkSetMessageBoxHandler(&Record);
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    // The handler goes first, so Record is no longer installed when the pointer becomes null.
    zkSetMessageBoxHandler(&FailOnMessageBox);
    s_active = nullptr;
}

int MessageBoxRecorder::Record(HWND owner, const char* text, const char* caption, UINT type)
{
    MessageBoxRecorder* self = s_active;
    self->m_boxes.push_back(
        {owner, text != nullptr ? text : "", caption != nullptr ? caption : "", type});
    if (self->m_answers.empty()) {
        return self->m_defaultAnswer;
    }
    const int answer = self->m_answers.front();
    self->m_answers.pop_front();
    return answer;
}

int FailOnMessageBox(HWND, const char* text, const char* caption, UINT type)
{
    ADD_FAILURE() << "unexpected message box \"" << Utf8(caption != nullptr ? caption : "")
                  << "\": " << Utf8(text != nullptr ? text : "");
    return NegativeAnswer(type);
}

std::string Utf8(const std::string& cp932)
{
    // Each conversion runs twice, first for the length, then for the text. Explicit lengths keep a
    // terminator out of the count.
    const int wide =
        MultiByteToWideChar(932, 0, cp932.data(), static_cast<int>(cp932.size()), nullptr, 0);
    std::wstring buffer(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(932, 0, cp932.data(), static_cast<int>(cp932.size()), buffer.data(), wide);
    const int narrow =
        WideCharToMultiByte(CP_UTF8, 0, buffer.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(narrow), '\0');
    WideCharToMultiByte(CP_UTF8, 0, buffer.data(), wide, utf8.data(), narrow, nullptr, nullptr);
    return utf8;
}

} // namespace wgtest
