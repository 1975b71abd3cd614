/*
 * Scales each held-out equity value by searchedEnd / startingBalance; e.g. with a 10000 start and
 * a 12000 searched end, 10500 becomes 12600.
 */
#include "results/HeldOutCurve.h"

namespace results {

std::vector<double> rebasedHeldOut(const std::vector<double>& heldOut, double searchedEnd, double startingBalance) {
    std::vector<double> values = heldOut;
    if (!(searchedEnd > 0) || !(startingBalance > 0)) return values;
    for (double& v : values) v *= searchedEnd / startingBalance;
    return values;
}

} // namespace results
