#pragma once
// The range of every configuration variable and user setting that a search accepts. A new
// variable or setting needs a row here (a test fails until it has one).
#include <vector>

namespace genprg {

enum class RangeKind {
    whole,     // read as a whole number (parseInt, or an int member), checked against the bounds
    number,    // read as a number (parseDouble, or a double member), checked against the bounds
    unchecked, // any value will do (a text, a yes/no flag, a value nothing reads); why says so
    reported,  // a whole number whose reader reports a value outside the bounds itself, when it
               // reads it: the search keeps that behaviour and does not check it at its start
};

struct SettingRange {
    const char* name;
    RangeKind kind;
    double low;  // inclusive
    double high; // inclusive
    const char* why;
};

const std::vector<SettingRange>& settingRanges();

} // namespace genprg
