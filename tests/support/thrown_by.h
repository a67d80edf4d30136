/// @file
/// Which error object a call threw, as a short text that a test compares.
#pragma once

#include <string>

#include "framework/error.h"

namespace wgtest {

/// What a call threw: "" for nothing, else the error's class and code, e.g. "bitmap 0".
template <class Call> std::string ThrownBy(Call call)
{
    try {
        call();
    } catch (zkCError* error) {
        std::string kind = dynamic_cast<zkCFileError*>(error)         ? "file "
                           : dynamic_cast<zkCBitmapError*>(error)     ? "bitmap "
                           : dynamic_cast<zkCDirectDrawError*>(error)  ? "directdraw "
                           : dynamic_cast<zkCDirectSoundError*>(error) ? "directsound "
                           : dynamic_cast<zkCMCIError*>(error)         ? "mci "
                                                                       : "error ";
        kind += std::to_string(error->GetCode());
        delete error;
        return kind;
    }
    return "";
}

} // namespace wgtest
