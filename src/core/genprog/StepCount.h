#pragma once
// Number of programs a generation step makes from its percentage of the population size.
#include <cmath>

namespace genprg {

inline int stepCount(double percent, double populationSize) {
    return static_cast<int>(std::floor(percent * populationSize * 0.01 + 0.5));
}

} // namespace genprg
