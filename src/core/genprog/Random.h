#pragma once
// The engine's one source of randomness: a 32-bit LCG (214013, 2531011) with raw values
// 0..32767. Every drawing operation consumes exactly one raw value, so a seed replays a search.
#include <cstdint>

namespace app {
class Logger;
class QvConfigMgr;
} // namespace app

namespace genprg {

class Random {
public:
    // Seeds from "Seed", or from the clock when it is 0, and logs the seed line.
    Random(const app::QvConfigMgr& config, app::Logger& logger);
    // A generator with a given state (tests and tools).
    explicit Random(std::uint32_t seed, app::Logger& logger) : state_(seed), logger_(logger) {}

    int raw();
    double unitDraw() { return raw() * (1.0 / 32767.0); }
    bool percentChance(double percent) { return percent > 100.0 * unitDraw(); }
    int getRandomInt(int low, int high);
    int getRandomInt(int low, int high, int step);
    int getExpRandomIndex(unsigned n);
    static int nearestInt(double x);

    // Raw values drawn so far (for finding where two seeded runs depart).
    std::uint64_t drawCount() const { return draws_; }
    std::uint32_t seed() const { return seed_; }
    // The generator's state: a "Seed" of this value starts a new process where this one is.
    std::uint32_t state() const { return state_; }

private:
    std::uint32_t state_;
    std::uint32_t seed_ = 0;
    std::uint64_t draws_ = 0;
    app::Logger& logger_;
};

} // namespace genprg
