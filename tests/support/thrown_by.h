/// @file
/// Which error object a call threw, as a short text that a test compares, and a check that a
/// call throws none. The library throws its errors by pointer, which gtest can only report as
/// "Unknown C++ exception".
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/error.h"
#include "tests/support/message_box_recorder.h"

namespace wgtest {

/// The error's class and code, e.g. "bitmap 0".
inline std::string ErrorKind(const zkCError* error)
{
    std::string kind = dynamic_cast<const zkCFileError*>(error)         ? "file "
                       : dynamic_cast<const zkCBitmapError*>(error)     ? "bitmap "
                       : dynamic_cast<const zkCDirectDrawError*>(error)  ? "directdraw "
                       : dynamic_cast<const zkCDirectSoundError*>(error) ? "directsound "
                       : dynamic_cast<const zkCMCIError*>(error)         ? "mci "
                                                                         : "error ";
    return kind + std::to_string(error->GetCode());
}

/// What a call threw: "" for nothing, else ErrorKind of the error.
template <class Call> std::string ThrownBy(Call call)
{
    try {
        call();
    } catch (zkCError* error) {
        const std::string kind = ErrorKind(error);
        delete error;
        return kind;
    }
    return "";
}

/// Success when the call throws no library error; else a failure that names the error, with the
/// text its message box would show and its caption: ASSERT_TRUE(wgtest::NothingThrown([&] {...})).
template <class Call> testing::AssertionResult NothingThrown(Call call)
{
    try {
        call();
    } catch (zkCError* error) {
        const int32_t code = error->GetCode();
        const char* text = dynamic_cast<zkCFileError*>(error)          ? zkCFileError::TextFor(code)
                           : dynamic_cast<zkCDirectSoundError*>(error) ? zkCDirectSoundError::TextFor(code)
                           : dynamic_cast<zkCMCIError*>(error)         ? zkCMCIError::TextFor(code)
                                                                       : "";
        testing::AssertionResult result = testing::AssertionFailure()
                                          << "threw " << ErrorKind(error) << " \"" << Utf8(text)
                                          << "\" (caption \"" << Utf8(error->GetCaption()) << "\")";
        delete error;
        return result;
    }
    return testing::AssertionSuccess();
}

} // namespace wgtest
