#pragma once
// A run of consecutive bars of the price series (indices first..last inclusive) that one replay
// covers: the range in use, or a part of it when the last bars are held out of the search.
#include <cstddef>

namespace qvdata {

class DataContainer;

struct BarWindow {
    std::size_t first = 0;
    std::size_t last = 0;

    std::size_t bars() const { return last - first + 1; }
    bool operator==(const BarWindow&) const = default;
};

// The range in use as a window.
BarWindow windowInUse(const DataContainer& data);

// The range in use split for an out-of-sample check: the search sees the first bars, the last
// floor(bars × percent / 100) are held out (none when percent is 0 or the range is too short).
struct SampleSplit {
    BarWindow inSample;
    bool hasHeldOut = false;
    BarWindow heldOut;
};
SampleSplit splitRangeInUse(const DataContainer& data, double heldOutPercent);

} // namespace qvdata
