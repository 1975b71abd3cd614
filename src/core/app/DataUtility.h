#pragma once
// Text conversions and locale currency formatting shared by many parts of the program.
#include <string>

namespace app {

class Logger;

class DataUtility {
public:
    explicit DataUtility(Logger& logger) : logger_(logger) {}

    // Optional sign and decimal digits after leading white space (classic locale); stops at the
    // first other character. Text that does not start with a number gives 0.
    static int parseInt(const std::string& text);
    // A decimal floating-point number from the start of the text; 0.0 when there is none.
    static double parseDouble(const std::string& text);
    static std::string intToText(int value);
    // Stream default format: six significant digits, the shorter of fixed and exponent form.
    static std::string doubleToText(double value);
    static std::string doubleToFixed2(double value);
    // The whole text as a number with a decimal point, else in the current locale's form; logs and
    // gives 0.0 on failure.
    double stringToDouble(const std::string& text) const;
    // The amount formatted by the C library for the current monetary locale, or
    // "Currency Format Error".
    std::string currencyText(int value) const;
    std::string currencyText(double value) const;
    // The value as the monetary locale writes an amount, without the currency symbol: two
    // decimals, grouped as the locale groups ("197,333,000.46" in en_US, "197333000.46" in C).
    static std::string amountText(double value);

    // "%A, %B %d, %Y" with English names, e.g. "Monday, January 05, 2009".
    static std::string longDateText(int year, int month, int day);

private:
    Logger& logger_;
};

} // namespace app
