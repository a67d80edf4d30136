/// @file
/// The lines of a weapon's description text as the detail windows show them. Plain C++.
#pragma once

#include <string>

/// Lines of a description: a line feed ends one, a last line without one counts, a code page
/// 932 lead byte takes its trail byte with it.
int CountDescriptionLines(const std::string& text);
/// Line @p index of the description without carriage returns, or "".
std::string DescriptionLine(const std::string& text, int index);
