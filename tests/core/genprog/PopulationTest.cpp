/*
 * Drives the population of a genetic search directly on a seeded test engine. initialize fills it,
 * generate runs one generation, and setBestSoFar and collectRuleTexts read the result. The tests
 * check sizes, key order, evaluations read from the progress pulse's counter and the random draws
 * the engine counts. Each test builds its own engine from a seed and a list of setting overrides,
 * so two runs with the same seed and settings must agree value for value. Failures are checked
 * through the error count and the text the engine wrote to its log.
 */
#include "genprog/Population.h"

#include "TreeEngine.h"
#include "app/ProgressPulse.h"
#include "genprog/GenDataCache.h"
#include "genprog/Rule.h"

#include <gtest/gtest.h>

#include <boost/thread/thread.hpp>

#include <cstdio>
#include <limits>

using genprg::GenProg;
using genprg::Population;
using testing_support::TreeEngine;

namespace {

using Overrides = std::vector<std::pair<std::string, std::string>>;

// Returns a copy of base with the extra pairs appended. The tests rely on a later pair for the
// same name taking effect: TooSmallSizesDrivenDirectlyNeverCrash expects size 0 after appending
// PopulationSize 0 to smallSearch's 20.
Overrides with(Overrides base, const Overrides& more) {
    for (const auto& m : more) base.push_back(m);
    return base;
}

// A small, quick search: 20 programs, default percentages.
const Overrides smallSearch{{"PopulationSize", "20"}, {"MaxTreeDepth", "2"}, {"MaxCrossoverDepth", "4"}};

// Keys in the map's own iteration order, repeats included; the population map runs from the
// greatest fitness down, as the first test checks.
std::vector<double> keysOf(const Population::popMultMapType& map) {
    std::vector<double> keys;
    for (const auto& entry : map) keys.push_back(entry.first);
    return keys;
}

// The kind-0 text of each rule, in the order of the program's rule map, so two programs compare
// rule by rule.
std::vector<std::string> englishRules(const GenProg& p) {
    std::vector<std::string> texts;
    for (const auto& [key, rule] : p.rules()) texts.push_back(rule->getText(0));
    return texts;
}

} // namespace

// initialize evaluates each program once, so the pulse counter equals the population size. The
// best-so-far stays at lowest and the first rule text stays at its dashed placeholder until
// setBestSoFar and collectRuleTexts are called.
TEST(Population, InitializeCreatesTheConfiguredNumberOfProgramsBestFirst) {
    TreeEngine t(31, smallSearch);
    Population& pop = t.svc().population();
    pop.initialize();
    EXPECT_EQ(pop.population().size(), 20u);
    EXPECT_EQ(t.svc().pulse().counter(), 20);
    const auto keys = keysOf(pop.population());
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end(), std::greater<double>()));
    EXPECT_EQ(pop.bestOfPopFitness(), keys.front());
    EXPECT_EQ(pop.worstOfPopFitness(), keys.back());
    EXPECT_EQ(pop.bestOfPop(), pop.population().begin()->second.get());
    EXPECT_EQ(pop.getBestSoFar(), std::numeric_limits<double>::lowest());
    EXPECT_EQ(pop.ruleTexts().getText(0), "--  --  --");
}

// The step counts are the percentages applied to 700: 5 % gives 35 copies, 5 % gives 35 new
// programs, 90 % gives 630 crossovers of two offspring each, and 6 % gives 42 mutations. All of
// them are evaluated, yet trimming leaves exactly 700.
TEST(Population, DefaultGenerationOf700MakesTheStepCountsAndTrimsBack) {
    TreeEngine t(17, {{"PopulationSize", "700"}, {"MaxTreeDepth", "2"}, {"MaxCrossoverDepth", "4"}}, 120);
    Population& pop = t.svc().population();
    pop.initialize();
    const int created = t.svc().pulse().counter();
    pop.generate();
    // 35 reproductions + 35 created + 630 crossovers x 2 offspring + 42 mutations.
    EXPECT_EQ(t.svc().pulse().counter() - created, 35 + 35 + 1260 + 42);
    EXPECT_EQ(pop.population().size(), 700u);
    EXPECT_EQ(t.svc().errors().count(), 0);
    EXPECT_GT(pop.newcomers().size(), 0u);
}

// The draw count is the sharpest check here: a pass that rounded to zero must not even select a
// parent, so no draw may happen.
TEST(Population, PercentagesRoundingToZeroMakeNoPass) {
    TreeEngine t(6, with(smallSearch, {{"ReproducePercent", "0.05"}, {"CreationPercent", "2.4"},
                                       {"CrossoverPercent", "0"}, {"MutationPercent", "0.1"}}));
    Population& pop = t.svc().population();
    pop.initialize();
    const auto keys = keysOf(pop.population());
    const auto draws = t.draws();
    const int evaluations = t.svc().pulse().counter();
    pop.generate(); // 0.01, 0.48, 0 and 0.02 programs of 20: nothing at all
    EXPECT_EQ(t.draws(), draws);
    EXPECT_EQ(t.svc().pulse().counter(), evaluations);
    EXPECT_EQ(keysOf(pop.population()), keys);
}

// Under both GlobalReEval values the five copies are counted as evaluations, yet none counts as a
// newcomer and no key moves. The control's globalReEval flag is still false afterwards.
TEST(Population, AReproducedCopyAddsNothing) {
    for (const char* reEval : {"0", "1"}) {
        TreeEngine t(12, with(smallSearch, {{"ReproducePercent", "25"}, {"CreationPercent", "0"},
                                            {"CrossoverPercent", "0"}, {"MutationPercent", "0"},
                                            {"GlobalReEval", reEval}}));
        Population& pop = t.svc().population();
        pop.initialize();
        const auto keys = keysOf(pop.population());
        const int evaluations = t.svc().pulse().counter();
        pop.generate();
        EXPECT_EQ(t.svc().pulse().counter() - evaluations, 5) << reEval; // 25 % of 20
        EXPECT_TRUE(pop.newcomers().empty()) << reEval;
        EXPECT_EQ(keysOf(pop.population()), keys) << reEval;
        EXPECT_FALSE(t.svc().control().globalReEval.load());
    }
}

TEST(Population, SetBestSoFarUsesTheRelativeStep) {
    struct Case { double best, soFar, step; bool improves; };
    const double lowest = std::numeric_limits<double>::lowest();
    const Case cases[] = {
        {-5.0, lowest, 0.0, true},        // the first call of a search
        {100.0, 100.0, 0.0, false},       // no change
        {100.0 + 1e-13, 100.0, 0.0, true}, // beyond 2^-51 of 100
        {100.0 + 1e-14, 100.0, 0.0, false}, // within 100 x 2^-51 = 4.4e-14
        {101.0, 100.0, 0.01, false},      // exactly 1 % is not more than 1 %
        {101.001, 100.0, 0.01, true},
        {-98.9, -100.0, 0.01, true},      // the step is on the magnitude
        {-99.0, -100.0, 0.01, false},
        {-99.5, -100.0, 0.01, false},
        {5.0, lowest, 1.0, false},        // a step of 1 or more overflows: never
    };
    // As the table pins it, improves is true only when best exceeds soFar by more than step times
    // the magnitude of soFar. With step 0 a gap of about 2^-51 relative is still needed, so 1e-14
    // over 100 does not count. From lowest, a step of 1 or more never gives true.
    for (const auto& c : cases)
        EXPECT_EQ(Population::improves(c.best, c.soFar, c.step), c.improves) << c.best << " vs " << c.soFar << " step " << c.step;

    TreeEngine t(3, smallSearch);
    Population& pop = t.svc().population();
    pop.initialize();
    // The first call after initialize takes the population's best. A second call on the unchanged
    // population must find no improvement.
    EXPECT_TRUE(pop.setBestSoFar());
    EXPECT_EQ(pop.getBestSoFar(), pop.bestOfPopFitness());
    EXPECT_FALSE(pop.setBestSoFar());
}

TEST(Population, EmptyPopulationAccessorsReport) {
    TreeEngine t(3, {{"LogLevel", "500"}});
    Population& pop = t.svc().population();
    EXPECT_EQ(pop.bestOfPop(), nullptr);
    EXPECT_EQ(pop.worstOfPop(), nullptr);
    // Five accessor calls give four errors. The expected messages name every accessor except
    // bestOfPop, which only returns null.
    pop.bestOfPopFitness();
    pop.worstOfPopFitness();
    EXPECT_FALSE(pop.setBestSoFar());
    EXPECT_EQ(t.svc().errors().count(), 4);
    const std::string log = t.engine.logText();
    for (const char* expected : {"Population::worstOfPop\n---> Error Message: The multimap is empty.",
                                 "Population::bestOfPopFitness\n---> Error Message: The multimap is empty.",
                                 "Population::worstOfPopFitness\n---> Error Message: The multimap is empty.",
                                 "Population::setBestSoFar\n---> Error Message: The population multimap is empty."})
        EXPECT_NE(log.find(expected), std::string::npos) << expected;
}

TEST(Population, BadSettingsAreReportedAndNeverHang) {
    struct Case { Overrides settings; const char* message; };
    const Case cases[] = {
        {{{"SelectionType", "2"}}, "Population::popReproduce\n---> Error Message: Do not use stochastic selection."},
        {{{"SelectionType", "7"}}, "Population::popCrossover\n---> Error Message: Unknown selection method"},
        {{{"TrimMode", "5"}}, "Population::trimMMap\n---> Error Message: Undefined trim mode value"},
        {{{"MaxCrossoverDepth", "1"}, {"MaxTreeDepth", "2"}},
         "Population::generate\n---> Error Message: MaxCrossoverDepth is smaller than MaxTreeDepth"},
    };
    // Two generations give each bad setting a chance to be reached, and returning at all shows
    // there is no hang. Stochastic selection is reported by popReproduce, an unknown type by
    // popCrossover.
    for (const auto& c : cases) {
        TreeEngine t(8, with(with(smallSearch, {{"LogLevel", "500"}}), c.settings));
        Population& pop = t.svc().population();
        pop.initialize();
        pop.generate();
        pop.generate();
        EXPECT_GE(t.svc().errors().count(), 1) << c.message;
        EXPECT_NE(t.engine.logText().find(c.message), std::string::npos) << c.message;
    }
}

// A search refuses these sizes at its start; driven directly the population still never
// crashes or hangs on them, it keeps the size it was given.
TEST(Population, TooSmallSizesDrivenDirectlyNeverCrash) {
    struct Case { const char* population; const char* tournament; const char* selection; std::size_t size; };
    // Population sizes 0 and 1, tournament sizes 1 and -3, and both selection types: the size
    // given is the size kept.
    for (const Case c : {Case{"0", "3", "1", 0}, Case{"1", "3", "1", 1}, Case{"1", "3", "3", 1},
                         Case{"20", "1", "1", 20}, Case{"20", "-3", "1", 20}}) {
        TreeEngine t(8, with(smallSearch, {{"PopulationSize", c.population}, {"TournamentSize", c.tournament},
                                           {"SelectionType", c.selection}}));
        Population& pop = t.svc().population();
        pop.initialize();
        pop.generate();
        pop.generate();
        EXPECT_EQ(pop.population().size(), c.size) << c.population << " / " << c.tournament << " / " << c.selection;
    }
}

TEST(Population, SeededRunsReplayExactly) {
    // Both runs are made in the same process from seed 2024, so they must match key for key. Five
    // generations of 40 programs give 200 keys.
    auto run = [](std::vector<double>& keys, std::vector<std::string>& best) {
        TreeEngine t(2024, {{"PopulationSize", "40"}, {"MaxTreeDepth", "3"}, {"MaxCrossoverDepth", "5"}});
        Population& pop = t.svc().population();
        pop.initialize();
        for (int gen = 1; gen <= 5; ++gen) {
            pop.generate();
            for (double k : keysOf(pop.population())) keys.push_back(k);
            for (const auto& text : englishRules(*pop.bestOfPop())) best.push_back(text);
        }
        EXPECT_EQ(t.svc().errors().count(), 0);
    };
    std::vector<double> keys1, keys2;
    std::vector<std::string> best1, best2;
    run(keys1, best1);
    run(keys2, best2);
    EXPECT_EQ(keys1, keys2);
    EXPECT_EQ(best1, best2);
    EXPECT_EQ(keys1.size(), 5u * 40u);
}

// Pins one seeded run: a change in what is drawn, or in which order, shows up here first.
TEST(Population, PinnedSmallSeededRun) {
    // After two generations from seed 1234, the best fitness is compared exactly as a double,
    // along with the total draw count and each rule's text.
    TreeEngine t(1234, {{"PopulationSize", "20"}, {"MaxTreeDepth", "2"}, {"MaxCrossoverDepth", "4"}});
    Population& pop = t.svc().population();
    pop.initialize();
    pop.generate();
    pop.generate();
    EXPECT_EQ(pop.bestOfPopFitness(), 10294.319264555897);
    EXPECT_EQ(t.draws(), 4067u);
    EXPECT_EQ(englishRules(*pop.bestOfPop()),
              (std::vector<std::string>{
                  "the Stochastic with %K Period = 8, %K Smoothing = 4 is greater than 45 AND the 12-period ADXR is "
                  "greater than 20",
                  "(the MACD is less than 0 AND the Stochastic with %K Period = 5, %K Smoothing = 1 is less than 55) OR "
                  "the MACD is less than 0",
                  "the MACD is greater than 0 AND the Parabolic SAR with acceleration step = 0.06 and maximum "
                  "acceleration = 0.33 is greater than the close",
                  "(the 5-period Relative Strength Index is less than 65 AND the Stochastic with %K Period = 9, %K "
                  "Smoothing = 2 is less than 95) OR the 35-period Exponential Moving Average of the low is less than "
                  "the low"}));
}

TEST(Population, RuleTextsOfTheBestAreCompletedByTradesAllowed) {
    // Rule texts are collected first and then padded. With TradesAllowed 1, a best program of two
    // rules reads r0, r1 and two "No rule generated". With 2 the padding comes first, and with 0
    // all four texts are the program's own.
    for (int trades : {0, 1, 2}) {
        TreeEngine t(41, smallSearch);
        t.svc().config().settings().TradesAllowed = trades;
        Population& pop = t.svc().population();
        pop.initialize();
        const GenProg& best = *pop.bestOfPop();
        for (int kind : {0, 1}) {
            pop.collectRuleTexts(best, kind);
            pop.ruleTexts().padByTradesAllowed();
            std::vector<std::string> expected;
            for (const auto& [key, rule] : best.rules()) expected.push_back(rule->getText(kind));
            if (trades == 1) expected.insert(expected.end(), 2, "No rule generated");
            if (trades == 2) expected.insert(expected.begin(), 2, "No rule generated");
            std::vector<std::string> texts;
            for (std::size_t i = 0; i < 4; ++i) texts.push_back(pop.ruleTexts().getText(i));
            EXPECT_EQ(texts, expected) << "TradesAllowed " << trades << " kind " << kind;
        }
    }
}

TEST(Population, AnInterruptedInitializeStopsBetweenPrograms) {
    TreeEngine t(13, {{"PopulationSize", "100000"}, {"MaxTreeDepth", "2"}});
    Population& pop = t.svc().population();
    bool interrupted = false;
    // The interrupt is sent as soon as the thread starts, and a size of 100000 keeps initialize
    // running until it reaches an interruption point. There, boost::thread_interrupted leaves
    // initialize with only part of the population built. Reading interrupted after join is ordered
    // by the join.
    boost::thread search([&] {
        try {
            pop.initialize();
        } catch (const boost::thread_interrupted&) {
            interrupted = true;
        }
    });
    search.interrupt();
    search.join();
    EXPECT_TRUE(interrupted);
    EXPECT_LT(pop.population().size(), 100000u);
}
