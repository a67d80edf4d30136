/// @file
/// The texts of preset files.
#include "data/preset_texts.h"

// Maps a numeric key onto one of three strings through a pointer table, and joins them into text
// lines.
bool KVWCPresetTexts::TakeText(int key, const char* value)
{
    std::string* texts[3] = {&name, &date, &time};
    if (key < 0 || key > 2) {
        return false;
    }
    *texts[key] = value;
    return true;
}

std::string KVWCPresetTexts::FormatTexts() const
{
    return "Name=" + name + "\r\nDate=" + date + "\r\nTime=" + time + "\r\n";
}
