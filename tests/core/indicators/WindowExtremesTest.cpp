// Window highs and lows by monotonic queues give, bit for bit, what a rescan of every window
// gives: the queues themselves, and STOCH and WILLR over every parameter they can draw.
#include "indicators/STOCH.h"
#include "indicators/WILLR.h"
#include "indicators/WindowExtremes.h"

#include "PriceSeries.h"
#include "app/SafeQuotient.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace indicator;
using namespace testing_support;

namespace {

// Equal bits, so that 0.0 and -0.0 differ and a NaN equals itself.
bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Prices with many ties, both zeros and repeated plateaus: where a queue could pick another
// element than a scan.
std::vector<Ohlc> tiedBars(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> step(-2, 2);
    std::vector<Ohlc> bars;
    int level = 4;
    for (std::size_t i = 0; i < n; ++i) {
        level = std::max(0, level + step(rng));
        const double mid = level;
        const double high = mid + static_cast<double>(rng() % 2);
        const double low = mid - static_cast<double>(rng() % 2);
        bars.push_back({mid, high, low == 0.0 && rng() % 2 ? -0.0 : low, mid + 0.25 * static_cast<double>(rng() % 3)});
    }
    return bars;
}

struct Extremes {
    double highest, lowest;
};

// The scan of bars first..last from the oldest, replacing on strictly greater (lower).
Extremes scan(const std::vector<double>& highs, const std::vector<double>& lows, std::size_t first, std::size_t last) {
    Extremes e{highs[first], lows[first]};
    for (std::size_t i = first + 1; i <= last; ++i) {
        if (highs[i] > e.highest) e.highest = highs[i];
        if (lows[i] < e.lowest) e.lowest = lows[i];
    }
    return e;
}

std::vector<double> highsOf(const std::vector<Ohlc>& bars) {
    std::vector<double> v;
    for (const auto& b : bars) v.push_back(b.high);
    return v;
}
std::vector<double> lowsOf(const std::vector<Ohlc>& bars) {
    std::vector<double> v;
    for (const auto& b : bars) v.push_back(b.low);
    return v;
}

// STOCH as its description reads: window extremes by scan, the last kSmth pairs summed oldest first.
std::vector<double> scannedStoch(const std::vector<Ohlc>& bars, std::size_t k, std::size_t smooth) {
    const auto highs = highsOf(bars), lows = lowsOf(bars);
    std::vector<double> out, nums(bars.size()), dens(bars.size());
    for (std::size_t b = 0; b < bars.size(); ++b) {
        if (b > k) {
            const Extremes e = scan(highs, lows, b + 1 - k, b);
            nums[b] = bars[b].close - e.lowest;
            dens[b] = e.highest - e.lowest;
        }
        if (b < k + smooth) {
            out.push_back(noValue);
            continue;
        }
        double n = 0.0, d = 0.0;
        for (std::size_t i = b + 1 - smooth; i <= b; ++i) n += nums[i], d += dens[i];
        out.push_back(100 * app::safeQuotient(n, d));
    }
    return out;
}

std::vector<double> scannedWillr(const std::vector<Ohlc>& bars, std::size_t period) {
    const auto highs = highsOf(bars), lows = lowsOf(bars);
    std::vector<double> out;
    for (std::size_t b = 0; b < bars.size(); ++b) {
        if (b + 1 < period) {
            out.push_back(noValue);
            continue;
        }
        const Extremes e = scan(highs, lows, b + 1 - period, b);
        const double denom = e.highest - e.lowest;
        out.push_back(denom == 0.0 ? std::numeric_limits<double>::quiet_NaN()
                                   : (e.highest - bars[b].close) / denom * -100);
    }
    return out;
}

void expectSameBits(const std::vector<double>& actual, const std::vector<double>& expected, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t j = 0; j < expected.size(); ++j)
        ASSERT_TRUE(sameBits(actual[j], expected[j]) || (std::isnan(actual[j]) && std::isnan(expected[j])))
            << what << " bar " << j << ": " << actual[j] << " vs " << expected[j];
}

} // namespace

TEST(WindowExtremes, EveryWindowAsAScanPicksIt) {
    for (unsigned seed : {1u, 2u, 3u}) {
        const auto bars = tiedBars(300, seed);
        const auto highs = highsOf(bars), lows = lowsOf(bars);
        for (std::size_t width : {1u, 2u, 3u, 6u, 14u, 18u, 40u}) {
            WindowExtremes window(highs, lows, 0);
            for (std::size_t last = width - 1; last < bars.size(); ++last) {
                const std::size_t first = last + 1 - width;
                window.slideTo(first, last);
                const Extremes e = scan(highs, lows, first, last);
                ASSERT_TRUE(sameBits(window.highest(), e.highest)) << "seed " << seed << " width " << width << " at " << last;
                ASSERT_TRUE(sameBits(window.lowest(), e.lowest)) << "seed " << seed << " width " << width << " at " << last;
            }
        }
    }
}

TEST(WindowExtremes, NotANumberIsFound) {
    EXPECT_TRUE(WindowExtremes::hasNoNaN({1.0, -0.0, std::numeric_limits<double>::infinity()}));
    EXPECT_FALSE(WindowExtremes::hasNoNaN({1.0, std::numeric_limits<double>::quiet_NaN()}));
}

// Every kPer and kSmth STOCH can draw, every WILLR period, on tied prices, and on a series with
// a price that is not a number (where the indicators scan).
TEST(WindowExtremes, StochAndWillrAsByRescan) {
    auto withNaN = tiedBars(120, 9);
    withNaN[50].high = std::numeric_limits<double>::quiet_NaN();
    withNaN[70].low = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::pair<std::string, std::vector<Ohlc>>> series = {
        {"tied", tiedBars(400, 5)}, {"not a number", withNaN}};
    for (const auto& [name, bars] : series) {
        TestEngine engine;
        loadBars(engine.svc(), bars);
        for (unsigned k = 4; k <= 14; ++k)
            for (unsigned smooth = 1; smooth <= 4; ++smooth) {
                STOCH stoch(engine.svc(), asGiven, k, smooth);
                ResultsVector values;
                stoch.calcVector(values);
                expectSameBits(values, scannedStoch(bars, k, smooth),
                               name + " STOCH " + std::to_string(k) + "," + std::to_string(smooth));
            }
        for (unsigned period = 6; period <= 18; ++period) {
            WILLR willr(engine.svc(), asGiven, period);
            ResultsVector values;
            willr.calcVector(values);
            expectSameBits(values, scannedWillr(bars, period), name + " WILLR " + std::to_string(period));
        }
    }
}
