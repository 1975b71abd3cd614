/*
 * Test helpers that build a seeded TestEngine whose services already hold a synthetic series of
 * bars, so tree-growing tests run on a reproducible random stream and can count the draws each
 * step makes.
 */
#pragma once
// An engine with a fixed seed over 300 bars of a wavy price series, for growing rule trees.
#include "core/indicators/PriceSeries.h"
#include "genprog/Random.h"
#include "support/TestSupport.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// Each close is a sine wave around 100 with a period of about 44 bars (2π·7) and an upward drift
// of 0.05 per bar. The open is offset from it by a faster cosine. High and low sit one unit beyond
// the larger and smaller of open and close, so every bar encloses both.
inline std::vector<Ohlc> wavyBars(int count) {
    std::vector<Ohlc> bars;
    for (int i = 0; i < count; ++i) {
        const double close = 100.0 + 10.0 * std::sin(i / 7.0) + 0.05 * i;
        const double open = close - 0.8 * std::cos(i / 3.0);
        bars.push_back({open, std::max(open, close) + 1.0, std::min(open, close) - 1.0, close});
    }
    return bars;
}

struct TreeEngine {
    explicit TreeEngine(int seed, std::vector<std::pair<std::string, std::string>> overrides = {},
                        int barCount = 300)
        : engine({}, false, withSeed(seed, std::move(overrides))) {
        loadBars(engine.svc(), wavyBars(barCount));
    }
    app::Services& svc() { return engine.svc(); }
    // Running total of draws from the engine's random source; tests take two readings and subtract
    // them to count the draws one operation makes.
    std::uint64_t draws() { return svc().random().drawCount(); }

    TestEngine engine;

private:
    static std::vector<std::pair<std::string, std::string>> withSeed(
        int seed, std::vector<std::pair<std::string, std::string>> overrides) {
        overrides.emplace_back("Seed", std::to_string(seed));
        return overrides;
    }
};

} // namespace testing_support
