/*
 * Implements each drawing operation on top of one LCG step: raw() advances the state and counts
 * the draw, and each drawing operation calls unitDraw, which is one raw value scaled to 0..1,
 * exactly once, so a given seed replays the same sequence of choices. The constructor takes the
 * seed from the configuration or from the clock and keeps it for seed() and the log.
 */
#include "genprog/Random.h"

#include "app/LogLevel.h"
#include "app/Logger.h"
#include "app/QvConfigMgr.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace genprg {

Random::Random(const app::QvConfigMgr& config, app::Logger& logger) : state_(0), logger_(logger) {
    const int configured = config.intValue("Seed");
    long long shown = configured;
    // A "Seed" of 0 means no fixed seed; any other value, negative ones included, is cast to the
    // 32-bit state, so -1 becomes 4294967295.
    if (configured != 0) {
        state_ = static_cast<std::uint32_t>(configured);
    } else {
        const std::time_t now = std::time(nullptr);
        shown = static_cast<long long>(now);
        // Only the low 32 bits of the clock become the state, while the log line shows the full
        // time value.
        state_ = static_cast<std::uint32_t>(static_cast<unsigned long long>(now) & 0xFFFFFFFFu);
    }
    seed_ = state_;
    if (app::LogRecord r{logger_.data(), app::level::fatal}) r << "Random number initializer t: " << shown << "\n";
}

int Random::raw() {
    state_ = state_ * 214013u + 2531011u;
    ++draws_;
    // Bits 16 to 30 of the new state give 0..32767, which unitDraw divides by 32767, so 1.0 can be
    // drawn.
    return static_cast<int>((state_ >> 16) & 0x7FFF);
}

int Random::getRandomInt(int low, int high) {
    const double u = unitDraw();
    // Rounding to nearest gives the two ends half the weight of inner values: for 0..2, u below
    // 0.25 gives 0, u from 0.25 to 0.75 gives 1, and u above that gives 2.
    return low + static_cast<int>(std::floor(u * (static_cast<double>(high) - low) + 0.5));
}

int Random::getRandomInt(int low, int high, int step) {
    const int diff = high - low;
    const double u = unitDraw();
    if (step > std::abs(diff)) {
        if (app::LogRecord r{logger_.data(), app::level::error})
            r << "In Random::getRandomInt, step of " << step << " is greater than the range " << diff
              << ". Disregarding step.\n";
        return low + static_cast<int>(std::floor(u * diff + 0.5));
    }
    // The drawn value snaps to the nearest multiple of step counted from zero, not from low, and
    // then moves one step back inside if it crossed an end: with low 1, high 10 and step 4, a draw
    // of 9 gives 8, 10 gives 12 and then 8, and 1 gives 0 and then 4.
    const double v = low + std::floor(u * diff + 0.5);
    double e = std::floor(v / step + 0.5) * step;
    if (e < low) e += step;
    if (e > high) e -= step;
    return static_cast<int>(e);
}

int Random::getExpRandomIndex(unsigned n) {
    const double u = unitDraw();
    // With n = 100, u = 0 gives 100, u = 0.5 gives 13 and u = 1 gives 1; results crowd towards 0,
    // and n itself comes only from raw value 0.
    return static_cast<int>(std::floor(n * std::exp(-4.0 * u)));
}

int Random::nearestInt(double x) { return static_cast<int>(std::floor(x + 0.5)); }

} // namespace genprg
