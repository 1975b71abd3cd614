/*
 * Builds bar windows from the container's range in use and, for an out-of-sample check, splits off
 * the range's last bars.
 */
#include "data/BarWindow.h"

#include "data/DataContainer.h"

#include <cmath>

namespace qvdata {

BarWindow windowInUse(const DataContainer& data) { return {data.dataStartIndex, data.dataEndIndex}; }

SampleSplit splitRangeInUse(const DataContainer& data, double heldOutPercent) {
    SampleSplit split{windowInUse(data), false, {}};
    if (data.empty() || !(heldOutPercent > 0.0)) return split;
    const std::size_t bars = split.inSample.bars();
    // For example, 250 bars at 10 percent hold out 25. Five bars at 10 percent give floor(0.5) = 0
    // and no split. The negated test above also leaves a NaN percentage unsplit.
    const auto heldOut = static_cast<std::size_t>(std::floor(static_cast<double>(bars) * heldOutPercent * 0.01));
    // The search keeps at least one bar whatever the percentage.
    if (heldOut == 0 || heldOut >= bars) return split;
    split.inSample.last -= heldOut;
    split.hasHeldOut = true;
    split.heldOut = {split.inSample.last + 1, data.dataEndIndex};
    return split;
}

} // namespace qvdata
