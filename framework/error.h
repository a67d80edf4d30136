/// @file
/// The library's failure objects. Failures are thrown as newly allocated objects by pointer;
/// the catcher reports the object with Report and deletes it:
///
///     try { ... } catch (zkCError* error) { error->Report(hwnd, nullptr); delete error; }
#pragma once

#include <windows.h>

#include <cstdint>

#include "framework/buffers.h"

/// Base of the family: a caption for the message box and a code whose meaning belongs to the class.
class zkCError {
public:
    explicit zkCError(int32_t code, const zkCCharBuffer* caption = nullptr);
    virtual ~zkCError() = default;

    /// Shows an OK message box and returns its result. The owner is @p owner, else the main
    /// window when one exists. The base class and the DirectDraw errors show @p text; the others
    /// show their own text for the code.
    virtual int Report(HWND owner, const char* text);

    int32_t GetCode() const { return m_code; }
    const char* GetCaption() const { return m_caption.GetText(); }

protected:
    /// Shows the box with this error's caption under the owner rule above.
    int ShowBox(HWND owner, const char* text) const;

private:
    zkCCharBuffer m_caption; ///< message-box caption; empty when none was given
    int32_t m_code;          ///< what failed
};

/// Codes of zkCFileError: the step of zkCFile that failed.
enum zkFileErrorCode : int32_t {
    FILE_ERROR_OPEN = 0,
    FILE_ERROR_READ = 1,
    FILE_ERROR_WRITE = 2,
    FILE_ERROR_SEEK = 3,
    FILE_ERROR_CLOSE = 4,
    FILE_ERROR_SIZE = 5,
};

class zkCFileError : public zkCError {
public:
    using zkCError::zkCError;
    int Report(HWND owner, const char* text) override;
    /// The fixed text shown for @p code.
    static const char* TextFor(int32_t code);
};

class zkCBitmapError : public zkCError {
public:
    using zkCError::zkCError;
    int Report(HWND owner, const char* text) override;
};

/// DirectDraw failures show the text the catcher passes, like the base class.
class zkCDirectDrawError : public zkCError {
public:
    using zkCError::zkCError;
};

class zkCDirectSoundError : public zkCError {
public:
    using zkCError::zkCError;
    int Report(HWND owner, const char* text) override;
    static const char* TextFor(int32_t code);
};

class zkCMCIError : public zkCError {
public:
    using zkCError::zkCError;
    int Report(HWND owner, const char* text) override;
    static const char* TextFor(int32_t code);
};

/// Reports @p error without text to @p owner and deletes it: what every catcher does.
void zkReportError(zkCError* error, HWND owner = nullptr);
