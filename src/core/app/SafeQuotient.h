#pragma once
// Division that neither overflows nor underflows, shared by the indicators and the account.
#include <limits>

namespace app {

// n / d: the largest double when the quotient would overflow, 0 when n is 0 or the quotient
// would underflow.
inline double safeQuotient(double n, double d) {
    constexpr double largest = std::numeric_limits<double>::max();
    constexpr double smallest = std::numeric_limits<double>::min();
    if (d < 1.0 && n > d * largest) return largest;
    if (n == 0.0 || (d > 1.0 && n < d * smallest)) return 0.0;
    return n / d;
}

} // namespace app
