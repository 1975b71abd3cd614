/*
 * Divides a by b, returning the largest double where a divisor below 1 would overflow, and 0 for a
 * zero or underflowing quotient.
 */
#include "invest/Money.h"

#include <limits>

namespace invest {

double safeDivision(double a, double b) {
    constexpr double maxValue = std::numeric_limits<double>::max();
    constexpr double minValue = std::numeric_limits<double>::min();
    if (b < 1.0 && a > b * maxValue) return maxValue;
    if (a == 0.0 || (b > 1.0 && a < b * minValue)) return 0.0;
    return a / b;
}

} // namespace invest
