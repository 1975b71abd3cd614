/*
 * Tests of Selection over fake populations keyed by fitness, covering tournament selection and
 * nearest-N selection with its fallback to a tournament. The fixture fixes the seed at 77 and
 * builds each Selection around the engine's generator, config and logger, writing into its own
 * selected map. A twin Random built from the same seed replays the index draws to predict which
 * fitness values are taken. drawCount then confirms how many draws each selection consumed.
 */
#include "genprog/Selection.h"

#include "FakeProgram.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using genprg::Random;
using genprg::Selection;
using testing_support::FakeMap;
using testing_support::FakeProgram;
using testing_support::keysOf;
using testing_support::makeFakePopulation;
using testing_support::TestEngine;

namespace {

struct SelectionFixture {
    using Overrides = std::vector<std::pair<std::string, std::string>>;
    // The caller's overrides come first, and the seed and log level are appended after them.
    explicit SelectionFixture(std::initializer_list<std::pair<std::string, std::string>> overrides = {})
        : engine({}, false, withSeed(Overrides(overrides))) {}
    static std::vector<std::pair<std::string, std::string>> withSeed(std::vector<std::pair<std::string, std::string>> o) {
        o.emplace_back("Seed", "77");
        o.emplace_back("LogLevel", "500");
        return o;
    }
    Random& rng() { return engine.svc().random(); }
    // Each call builds a new Selection over the same selected map, so results accumulate if a test
    // calls it twice.
    Selection<FakeProgram> selection(const FakeMap& pop) {
        return Selection<FakeProgram>(pop, selected, engine.svc().config(), rng(), engine.svc().logger());
    }
    TestEngine engine;
    FakeMap selected;
};

} // namespace

TEST(Selection, TournamentOverOneProgramSelectsItTourSizeTimes) {
    SelectionFixture f;
    const FakeMap pop = makeFakePopulation({4.5}, &f.rng());
    f.selection(pop).tournamentSelection();
    // Attempts 0 and 16, 17 (past the limit 15) are accepted: 18 index draws, 3 copies.
    EXPECT_EQ(f.selected.size(), 3u);
    EXPECT_EQ(f.selected.count(4.5), 3u);
    EXPECT_EQ(f.rng().drawCount(), 18u + 3u);
}

TEST(Selection, TournamentTakesTheDrawnMembersSkippingRepeatedFitness) {
    for (int tourSize : {2, 3, 5}) {
        SelectionFixture f({{"TournamentSize", std::to_string(tourSize)}});
        const FakeMap pop = makeFakePopulation({9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
        Random twin(f.rng().seed(), f.engine.svc().logger());
        std::set<double> expected;
        int draws = 0;
        // The twin draws indices until it holds tourSize distinct fitness values, because a
        // repeated fitness is skipped yet still costs a draw. In this population, index i holds
        // fitness 9 minus i.
        while (static_cast<int>(expected.size()) < tourSize) {
            expected.insert(9.0 - twin.getRandomInt(0, 9));
            ++draws;
        }
        f.selection(pop).tournamentSelection();
        const auto keys = keysOf(f.selected);
        EXPECT_EQ(std::set<double>(keys.begin(), keys.end()), expected) << "tourSize " << tourSize;
        EXPECT_EQ(f.selected.size(), static_cast<std::size_t>(tourSize));
        EXPECT_EQ(f.rng().drawCount(), static_cast<std::uint64_t>(draws)) << "tourSize " << tourSize;
        EXPECT_EQ(pop.size(), 10u); // selection never changes the population
    }
}

TEST(Selection, TournamentWithUnusableSizeSelectsNothingAndDrawsNothing) {
    // A size of 0 or a negative size leaves selected empty and consumes no draw, so the generator
    // stays where it was.
    for (const char* size : {"0", "-2"}) {
        SelectionFixture f({{"TournamentSize", size}});
        const FakeMap pop = makeFakePopulation({3, 2, 1});
        f.selection(pop).tournamentSelection();
        EXPECT_TRUE(f.selected.empty()) << size;
        EXPECT_EQ(f.rng().drawCount(), 0u) << size;
    }
}

TEST(Selection, NearestOneTakesTheExponentialIndex) {
    SelectionFixture f;
    const FakeMap pop = makeFakePopulation({20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9});
    Random twin(f.rng().seed(), f.engine.svc().logger());
    // The exponential index is an offset from the best of the twelve programs, so the pick is
    // fitness 20 minus the offset.
    const int d = twin.getExpRandomIndex(10);
    f.selection(pop).nearestNSelection(1);
    ASSERT_EQ(f.selected.size(), 1u);
    EXPECT_EQ(f.selected.begin()->first, 20.0 - d);
    EXPECT_EQ(f.rng().drawCount(), 1u);
}

TEST(Selection, NearestTwoTakesNeighbours) {
    SelectionFixture f;
    const FakeMap pop = makeFakePopulation({20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9});
    Random twin(f.rng().seed(), f.engine.svc().logger());
    const int d = twin.getExpRandomIndex(10);
    f.selection(pop).nearestNSelection(2);
    // Two neighbours are taken from the one draw: the program at the offset and the next one down,
    // fitness 20 minus d and 19 minus d.
    EXPECT_EQ(keysOf(f.selected), (std::vector<double>{20.0 - d, 19.0 - d}));
    EXPECT_EQ(f.rng().drawCount(), 1u);
}

TEST(Selection, NearestTwoFallsBackToATournamentWhenNeighboursShareFitness) {
    SelectionFixture f;
    const FakeMap pop = makeFakePopulation({7, 7, 7, 7, 7});
    f.selection(pop).nearestNSelection(2);
    // Passes 0..10 are emptied (neighbour key already held); pass 11 accepts both (counter > 10);
    // then the tournament: 18 attempts over one fitness value, 3 members.
    EXPECT_EQ(f.selected.size(), 3u);
    // Each of the 12 passes costs one draw, and the fallback tournament then adds its 18 index
    // draws.
    EXPECT_EQ(f.rng().drawCount(), 12u + 18u);
    EXPECT_NE(f.engine.logText().find("In Population::nearestNSelection, attempt counter: 12 for loop limit: 10 "
                                      "Reverting to tournament selection. "),
              std::string::npos);
}

TEST(Selection, NearestOnAPopulationBelowTwoSelectsNothing) {
    SelectionFixture f;
    const FakeMap pop = makeFakePopulation({1.0});
    // A single program cannot supply two neighbours, so nothing is selected and no draw is taken.
    f.selection(pop).nearestNSelection(2);
    EXPECT_TRUE(f.selected.empty());
    EXPECT_EQ(f.rng().drawCount(), 0u);
}
