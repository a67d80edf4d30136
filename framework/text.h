/// @file
/// Small helpers for narrow texts.
#pragma once

#include <cstdint>

/// Reads a signed decimal number at the start of @p text: blanks, an optional sign, then digits,
/// as far as they go (no digits give 0). Stores where reading stopped in @p end and whether a
/// minus sign was read in @p negative when they are given ("-0" is negative and 0). A number
/// beyond the 32-bit range stops growing there: its magnitude reads as 2^31 + 1, outside every
/// 32-bit field, so that no caller sees it wrapped into range.
int64_t zkReadLeadingInt(const char* text, const char** end = nullptr, bool* negative = nullptr);
/// The same number as a 32-bit value: one beyond the range gives the nearer end of it, and false
/// in @p fits when that is given.
int32_t zkReadLeadingInt32(const char* text, bool* fits = nullptr);
