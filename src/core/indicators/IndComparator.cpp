/*
 * Builds a comparator whose direction is a 50 % draw from the shared random source.
 */
#include "indicators/IndComparator.h"

#include "genprog/Random.h"

namespace indicator {

IndComparator::IndComparator(genprg::Random& random) : random_(random), greater(random.percentChance(50.0)) {}

} // namespace indicator
