/// @file
/// Error objects and their message boxes.
#include "framework/error.h"

#include "framework/app.h"
#include "framework/message_box.h"

// Turns failure codes into message boxes. zkReportError calls the virtual Report, the error's
// class picks its text, through TextFor where the code matters, and ShowBox adds the caption and
// settles the owner window. The caught object is deleted only after its box has closed.
zkCError::zkCError(int32_t code, const zkCCharBuffer* caption)
    : m_caption(caption != nullptr ? caption->GetText() : nullptr), m_code(code)
{
}

int zkCError::ShowBox(HWND owner, const char* text) const
{
    if (owner == nullptr) {
        owner = g_app.GetMainWindowHandle();
    }
    return zkMessageBox(owner, text, m_caption.GetText(), MB_OK);
}

int zkCError::Report(HWND owner, const char* text)
{
    return ShowBox(owner, text);
}

const char* zkCFileError::TextFor(int32_t code)
{
    switch (code) {
    case FILE_ERROR_OPEN:
        return "ファイルのオープンに失敗しました";
    case FILE_ERROR_READ:
        return "ファイルの読み込みに失敗しました";
    case FILE_ERROR_WRITE:
        return "ファイルの書き込みに失敗しました";
    case FILE_ERROR_SEEK:
        return "ファイルのシークに失敗しました";
    case FILE_ERROR_CLOSE:
        return "ファイルのクローズに失敗しました";
    // FILE_ERROR_SIZE has no text of its own and ends up here.
    default:
        return "ファイルエラーが発生しました";
    }
}

int zkCFileError::Report(HWND owner, const char*)
{
    return ShowBox(owner, TextFor(GetCode()));
}

int zkCBitmapError::Report(HWND owner, const char*)
{
    return ShowBox(owner, "ビットマップの作成に失敗しました");
}

const char* zkCDirectSoundError::TextFor(int32_t code)
{
    // Only the device failure, code 0, gets the first text; a missing library (5) shows the
    // general one, like a buffer failure (4).
    return code == 0 ? "DirectSoundの初期化に失敗しました\nサウンドデバイスは使用できません"
                     : "DirectSoundでエラーが発生しました";
}

int zkCDirectSoundError::Report(HWND owner, const char*)
{
    return ShowBox(owner, TextFor(GetCode()));
}

const char* zkCMCIError::TextFor(int32_t code)
{
    return code == 0 ? "マルチメディアデバイスをオープンできませんでした"
                     : "マルチメディアデバイスにエラーが発生しました";
}

int zkCMCIError::Report(HWND owner, const char*)
{
    return ShowBox(owner, TextFor(GetCode()));
}

void zkReportError(zkCError* error, HWND owner)
{
    // Null is accepted. Otherwise the object must come from new, and the caller must not touch it
    // afterwards.
    if (error != nullptr) {
        error->Report(owner, nullptr);
        delete error;
    }
}
