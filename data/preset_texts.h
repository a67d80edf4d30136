/// @file
/// The three texts that every preset file begins with: the keys "Name", "Date" and "Time", which
/// come first in the key table of each preset kind. Plain C++ without Windows headers.
#pragma once

#include <string>

struct KVWCPresetTexts {
    std::string name;
    std::string date; ///< "%04d/%02d/%02d"
    std::string time; ///< "%02d:%02d:%02d"

    /// Takes key 0-2 (Name, Date, Time) with its text; false for any other key.
    bool TakeText(int key, const char* value);
    /// The three lines "Name=...", "Date=...", "Time=...", each ended with CR LF.
    std::string FormatTexts() const;
};
