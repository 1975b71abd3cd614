/*
 * Small readers for tests: one looks an indicator's vector and lead time up in the shared result
 * cache by its English text, the others count noValue markers in a results vector.
 */
#pragma once
// Reading an indicator's cached results in tests.
#include "app/Services.h"
#include "indicators/Indicator.h"
#include "nodes/IndctrResults.h"

#include <cstddef>
#include <vector>

namespace testing_support {

inline const std::vector<double>& cachedResults(app::Services& svc, const indicator::Indicator& ind) {
    return svc.indctrResults().getResultsVector(ind.getRepres());
}

inline unsigned cachedLeadTime(app::Services& svc, const indicator::Indicator& ind) {
    return svc.indctrResults().getLeadTime(ind.getRepres());
}

// Counts the noValue elements before the first real value; an all-noValue vector gives its full
// size and an empty one gives 0.
inline std::size_t leadingNoValues(const std::vector<double>& v) {
    std::size_t n = 0;
    while (n < v.size() && v[n] == indicator::noValue) ++n;
    return n;
}

// Counts noValue elements wherever they sit, so comparing this count with leadingNoValues shows
// whether a gap appears after the warm-up.
inline std::size_t countNoValues(const std::vector<double>& v) {
    std::size_t n = 0;
    for (double x : v) n += x == indicator::noValue;
    return n;
}

} // namespace testing_support
