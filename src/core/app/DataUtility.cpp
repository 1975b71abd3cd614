#include "app/DataUtility.h"

#include "app/LogLevel.h"
#include "app/Logger.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <limits>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <locale.h>
#include <monetary.h>
#include <optional>
#include <sstream>

namespace app {

int DataUtility::parseInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

double DataUtility::parseDouble(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const bool plus = i < text.size() && text[i] == '+';
    if (plus) ++i;
    // Only decimal digits make a number, as a classic-locale stream reads them: "inf", "nan" and
    // "infinity", which from_chars would take, give 0.
    const std::size_t digits = !plus && i < text.size() && text[i] == '-' ? i + 1 : i;
    const auto isDigit = [&text](std::size_t k) {
        return k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]));
    };
    if (!isDigit(digits) && !(digits < text.size() && text[digits] == '.' && isDigit(digits + 1))) return 0.0;
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc::result_out_of_range) return value;
    // Too large gives the largest double of its sign and too small zero, as the stream does.
    const bool negative = text[i] == '-';
    const std::string number(text.data() + i, ptr);
    const auto e = number.find_first_of("eE");
    if (e != std::string::npos && e + 1 < number.size() && number[e + 1] == '-') return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
}

std::string DataUtility::intToText(int value) { return std::to_string(value); }

std::string DataUtility::doubleToText(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

std::string DataUtility::doubleToFixed2(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed);
    out.precision(2);
    out << value;
    return out.str();
}

namespace {
// The whole text as a number read by strtod or strtod_l; empty when anything else is left.
template <typename Read>
std::optional<double> wholeNumber(const std::string& text, Read read) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = read(begin, &end);
    if (end == begin) return std::nullopt;
    for (const char* p = end; *p; ++p)
        if (!std::isspace(static_cast<unsigned char>(*p))) return std::nullopt;
    return value;
}
} // namespace

double DataUtility::stringToDouble(const std::string& text) const {
    // The settings store writes numbers with a decimal point in every locale (doubleToText), so
    // that form comes first; the user's locale only for a number written in its own form.
    static const locale_t classic = newlocale(LC_NUMERIC_MASK, "C", locale_t{});
    if (auto value = wholeNumber(text, [](const char* b, char** e) { return strtod_l(b, e, classic); })) return *value;
    if (auto value = wholeNumber(text, [](const char* b, char** e) { return std::strtod(b, e); })) return *value;
    if (LogRecord r{logger_.data(), level::error})
        r << "In DataUtility::stringToDouble, wxString conversion to double failed.\n";
    return 0.0;
}

namespace {
std::string formatMoney(double amount, const char* format = "%n") {
    char buffer[128]; // the result must fit 64 characters with the terminator
    ssize_t n = strfmon(buffer, 64, format, amount);
    if (n < 0) return "Currency Format Error";
    return std::string(buffer, static_cast<std::size_t>(n));
}
} // namespace

std::string DataUtility::currencyText(int value) const { return formatMoney(static_cast<double>(value)); }

std::string DataUtility::currencyText(double value) const { return formatMoney(value); }

std::string DataUtility::amountText(double value) { return formatMoney(value, "%!n"); }

std::string DataUtility::longDateText(int year, int month, int day) {
    static const char* const weekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
    static const char* const months[] = {"January", "February", "March", "April",
                                         "May", "June", "July", "August",
                                         "September", "October", "November", "December"};
    if (month < 1 || month > 12) return {};
    // Zeller-style day of week (0 = Sunday) for the proleptic Gregorian calendar.
    int y = year, m = month;
    if (m < 3) { m += 12; --y; }
    int k = y % 100, j = y / 100;
    int h = (day + 13 * (m + 1) / 5 + k + k / 4 + j / 4 + 5 * j) % 7; // 0 = Saturday
    int weekday = (h + 6) % 7;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s, %s %02d, %04d", weekdays[weekday], months[month - 1], day, year);
    return buffer;
}

} // namespace app
