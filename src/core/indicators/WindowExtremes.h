#pragma once
// The highest high and lowest low of a window of bars sliding forward one bar at a time, each in
// constant time on average (monotonic queues of bar indices) instead of a rescan of the window.
// Among equal values the queues keep the oldest, so every answer is the very element a scan
// from the oldest bar, replacing on strictly greater (or lower), would pick.
//
// A value that is not a number has no order, and a scan treats it by position; callers use
// hasNoNaN() to decide and scan such series instead.
#include <cmath>
#include <cstddef>
#include <deque>
#include <vector>

namespace indicator {

class WindowExtremes {
public:
    // highs[j] and lows[j] belong to bar first + j.
    WindowExtremes(const std::vector<double>& highs, const std::vector<double>& lows, std::size_t first)
        : highs_(highs), lows_(lows), first_(first), next_(first) {}

    // Moves the window to the bars from..to (both never move back); returns *this.
    WindowExtremes& slideTo(std::size_t from, std::size_t to) {
        for (; next_ <= to; ++next_) {
            const double h = high(next_);
            const double l = low(next_);
            while (!maxQueue_.empty() && high(maxQueue_.back()) < h) maxQueue_.pop_back();
            maxQueue_.push_back(next_);
            while (!minQueue_.empty() && low(minQueue_.back()) > l) minQueue_.pop_back();
            minQueue_.push_back(next_);
        }
        while (maxQueue_.front() < from) maxQueue_.pop_front();
        while (minQueue_.front() < from) minQueue_.pop_front();
        return *this;
    }
    double highest() const { return high(maxQueue_.front()); }
    double lowest() const { return low(minQueue_.front()); }

    static bool hasNoNaN(const std::vector<double>& values) {
        for (double v : values)
            if (std::isnan(v)) return false;
        return true;
    }

private:
    double high(std::size_t bar) const { return highs_[bar - first_]; }
    double low(std::size_t bar) const { return lows_[bar - first_]; }

    const std::vector<double>& highs_;
    const std::vector<double>& lows_;
    std::size_t first_;
    std::size_t next_;
    std::deque<std::size_t> maxQueue_;
    std::deque<std::size_t> minQueue_;
};

} // namespace indicator
