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
    // One past the most negative 32-bit number: beyond every 32-bit field.
    constexpr int64_t kBeyond = int64_t{1} << 31 | 1;
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // Once kBeyond is reached the value stays pinned, so the product never comes near the
        // int64_t limit, yet the loop still passes the remaining digits and end lands after the
        // whole number.
        value = value < kBeyond ? value * 10 + (*p - '0') : kBeyond;
    }
    // The last digit can overshoot: 2147483650 is brought back to 2147483649.
    if (value > kBeyond) {
        value = kBeyond;
    }
    if (end != nullptr) {
        *end = p;
    }
    if (negative != nullptr) {
        *negative = minus;
    }
    return minus ? -value : value;
}

int32_t zkReadLeadingInt32(const char* text, bool* fits)
{
    const int64_t value = zkReadLeadingInt(text);
    const bool inRange = value >= INT32_MIN && value <= INT32_MAX;
    if (fits != nullptr) {
        *fits = inRange;
    }
    if (inRange) {
        return static_cast<int32_t>(value);
    }
    // "-3000000000" arrives here as -2147483649 and gives INT32_MIN.
    return value < 0 ? INT32_MIN : INT32_MAX;
}
