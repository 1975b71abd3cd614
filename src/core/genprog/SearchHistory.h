#pragma once
// What a finished search leaves of its course for a report: the figures of every generation
// report (generation 0 first) and the generation in which the best fitness last improved.
#include "genprog/SearchObserver.h"

#include <vector>

namespace genprg {

struct SearchHistory {
    std::vector<GenerationFigures> generations;
    int bestFound = -1; // none known
};

} // namespace genprg
