// Speed of the random service's draws.
#include "app/Logger.h"
#include "genprog/Random.h"

#include <benchmark/benchmark.h>

// Each benchmark builds its own generator with seed 1, so runs are repeatable; DoNotOptimize keeps
// each draw from being discarded.
static void BM_RawDraw(benchmark::State& state) {
    app::Logger logger;
    genprg::Random rng(1u, logger);
    for (auto _ : state) benchmark::DoNotOptimize(rng.raw());
}
BENCHMARK(BM_RawDraw);

static void BM_SteppedDraw(benchmark::State& state) {
    app::Logger logger;
    genprg::Random rng(1u, logger);
    // One call to getRandomInt(5, 50, 5) per iteration, timed against the raw draw above.
    for (auto _ : state) benchmark::DoNotOptimize(rng.getRandomInt(5, 50, 5));
}
BENCHMARK(BM_SteppedDraw);

static void BM_PercentChance(benchmark::State& state) {
    app::Logger logger;
    genprg::Random rng(1u, logger);
    // One 80 percent chance test per iteration.
    for (auto _ : state) benchmark::DoNotOptimize(rng.percentChance(80.0));
}
BENCHMARK(BM_PercentChance);
