/// @file
/// Small helpers for narrow texts.
#pragma once

#include <cstdint>

/// Reads a signed decimal number at the start of @p text: blanks, an optional sign, then digits,
/// as far as they go (no digits give 0). Stores where reading stopped in @p end and whether a
/// minus sign was read in @p negative when they are given ("-0" is negative and 0). Digits beyond
/// the 32-bit range stop adding to the value.
int64_t zkReadLeadingInt(const char* text, const char** end = nullptr, bool* negative = nullptr);
