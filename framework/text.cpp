/// @file
/// Text helpers.
#include "framework/text.h"

int64_t zkReadLeadingInt(const char* text, const char** end, bool* negative)
{
    const char* p = text;
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    const bool minus = *p == '-';
    if (*p == '-' || *p == '+') {
        ++p;
    }
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (value <= INT32_MAX) {
            value = value * 10 + (*p - '0');
        }
    }
    if (end != nullptr) {
        *end = p;
    }
    if (negative != nullptr) {
        *negative = minus;
    }
    return minus ? -value : value;
}
