/*
 * Compares each checked row of the setting ranges with the value the search will read, and turns
 * each value outside its range into a line that explains it. checkSearchSettings joins those lines
 * into one error report. User settings are read through their field and other variables from their
 * configuration text. When that text is not a plain number, the line also shows what it was read
 * as.
 */
#include "genprog/SearchSettingsCheck.h"

#include "app/DataUtility.h"
#include "app/ErrorReporter.h"
#include "app/QvConfigMgr.h"
#include "app/UserSettingFields.h"
#include "genprog/SettingRanges.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace genprg {

namespace {

// Whole numbers in full ("100000"), others in the shortest text that reads back ("1e+308", "nan").
std::string numberText(double value) {
    // The 1e15 bound keeps the cast to long long exact; NaN fails the first test and infinity the
    // second, so both go to to_chars.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // If to_chars fails, the library's own formatting is used instead.
    return ec == std::errc() ? std::string(buffer, end) : app::DataUtility::doubleToText(value);
}

// True when the whole text is one number of the row's kind, so it needs no explaining.
bool plainNumber(const std::string& text, RangeKind kind) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (kind == RangeKind::whole) {
        int n = 0;
        // from_chars accepts no leading blank or plus sign, and ptr == end rejects trailing text,
        // so "1.5" or "12abc" is not plain for a whole-number row.
        const auto [ptr, ec] = std::from_chars(begin, end, n);
        return ec == std::errc() && ptr == end;
    }
    double d = 0.0;
    const auto [ptr, ec] = std::from_chars(begin, end, d);
    // "inf" and "nan" parse as numbers but fail isfinite, so their text is still explained.
    return ec == std::errc() && ptr == end && std::isfinite(d);
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

// The value as the search reads it, and for a configuration variable the text it came from.
struct Reading {
    double value;
    std::optional<std::string> text;
};

Reading readValue(const app::QvConfigMgr& config, const SettingRange& range) {
    if (const app::UserSettingField* field = app::findUserSetting(range.name))
        return {app::userSettingNumber(config.settings(), *field).value_or(0.0), std::nullopt};
    const std::string text = config.value(range.name);
    const double value = range.kind == RangeKind::whole ? app::DataUtility::parseInt(text)
                                                        : app::DataUtility::parseDouble(text);
    return {value, text};
}

std::string outOfRangeLine(const SettingRange& range, const Reading& reading) {
    const std::string value = numberText(reading.value);
    std::string line = std::string(range.name) + " is " + value + ", outside its range " + numberText(range.low) +
                       " to " + numberText(range.high) + " (" + range.why + ").";
    // The text is explained only when it is not itself a plain number of the row's kind, for
    // example "1e3" for a whole-number row, or "=5".
    if (reading.text && !plainNumber(trimmed(*reading.text), range.kind)) {
        line += " Its text \"" + *reading.text + "\" reads as " + value + ".";
        // rfind('=', 0) == 0 tests whether the trimmed text starts with an equals sign.
        if (trimmed(*reading.text).rfind('=', 0) == 0)
            line += " A configuration file line is the name, blanks and the value, with no equals sign.";
    }
    return line;
}

} // namespace

std::vector<std::string> settingsOutOfRange(const app::QvConfigMgr& config) {
    std::vector<std::string> lines;
    for (const SettingRange& range : settingRanges()) {
        // Rows of kind unchecked and reported are skipped, so only the other kinds are tested
        // against their bounds here.
        if (range.kind == RangeKind::unchecked || range.kind == RangeKind::reported) continue;
        const Reading reading = readValue(config, range);
        // Written so that a value that is not a number falls outside too.
        if (!(reading.value >= range.low && reading.value <= range.high))
            lines.push_back(outOfRangeLine(range, reading));
    }
    return lines;
}

bool checkSearchSettings(const app::QvConfigMgr& config, app::ErrorReporter& errors) {
    const std::vector<std::string> lines = settingsOutOfRange(config);
    if (lines.empty()) return true;
    std::string message;
    for (const auto& line : lines) message += (message.empty() ? "" : "\n") + line;
    // All lines go out in one report under the search's name, separated by newlines, with no
    // newline before the first line.
    app::reportError(errors, "Qvs::runGProg", message);
    return false;
}

} // namespace genprg
