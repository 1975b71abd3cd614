/*
 * Runs small seeded searches through SearchHarness and checks their effects: recorded status
 * codes, generation figures, published snapshots, control flags and log text. The cases cover
 * starting, reporting each generation, stopping on GenCountStop, pausing and resuming, halting on
 * interrupt, refusing out-of-range settings and holding bars out of sample. Search puts the
 * harness's search on a boost::thread. A test can then change control flags from the recorder's
 * onReport callback or from the test thread before joining. Results are read only after the thread
 * has been joined.
 */
#include "genprog/Qvs.h"

#include "SearchHarness.h"
#include "TreeEngine.h"
#include "app/Events.h"
#include "app/SearchControl.h"
#include "app/SearchStatus.h"
#include "data/BarWindow.h"
#include "data/DataContainer.h"
#include "genprog/GenDataCache.h"
#include "genprog/GenProg.h"
#include "genprog/Rule.h"
#include "genprog/GenerateThread.h"
#include "genprog/Population.h"
#include "genprog/SearchObserver.h"
#include "invest/BuyAndHold.h"
#include "invest/Investor.h"
#include "invest/TradeLog.h"

#include <gtest/gtest.h>

#include <boost/thread/thread.hpp>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <tuple>

using testing_support::RecordingSink;
using testing_support::TreeEngine;
namespace ev = app::events;

namespace {

using Overrides = std::vector<std::pair<std::string, std::string>>;

// Builds the overrides for a small, fast search: the five defaults come first and the caller's
// pairs follow. The tests depend on a later pair for the same key taking effect, so
// NumberOfGenerations 1 replaces the default 4.
Overrides smallSearch(Overrides more) {
    Overrides o{{"PopulationSize", "20"}, {"MaxTreeDepth", "2"}, {"MaxCrossoverDepth", "4"},
                {"NumberOfGenerations", "4"}, {"GenCountStop", "10"}};
    for (auto& m : more) o.push_back(std::move(m));
    return o;
}

// The harness's search, kept on a thread of its own so that a test can act while it runs.
struct Search : testing_support::SearchHarness {
    // The seed defaults to 7, and a seeded harness replays exactly, as SeededSearchesReplayExactly
    // checks.
    explicit Search(Overrides overrides, int seed = 7) : SearchHarness(seed, smallSearch(std::move(overrides))) {}
    // Only launches the search; figures, codes and snapshots are complete only once thread has
    // been joined.
    void start() { thread = SearchHarness::start(); }
    void run() {
        start();
        thread.join();
    }
    // Waits (bounded) until the status shows code.
    bool waitForStatus(int code) {
        // Polls every 5 ms up to 2000 times, giving up after roughly ten seconds with false so
        // that ASSERT_TRUE fails instead of hanging.
        for (int i = 0; i < 2000; ++i) {
            if (svc().status().code() == code) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // Generation numbers of the recorder's figures in report order; a five-generation run gives 0
    // to 4.
    std::vector<int> reportedGenerations() const {
        std::vector<int> g;
        for (const auto& f : rec.figures()) g.push_back(f.generation);
        return g;
    }

    // Holds the running search; calling interrupt() on it is how the tests halt the search the way
    // the frame does.
    boost::thread thread;
};

} // namespace

// One generation reports only the initial population: status goes from code 3 straight to 9, and
// the best is published as found at generation 0. Afterwards the flags allow a new start, the
// working population is emptied, and the snapshot keeps the best trade log and two formulas.
TEST(Qvs, OneGenerationReportsOnlyTheInitialPopulation) {
    Search s({{"NumberOfGenerations", "1"}, {"LogLevel", "500"}});
    s.run();
    EXPECT_EQ(s.reportedGenerations(), std::vector<int>{0});
    EXPECT_EQ(s.rec.codes(), (std::vector<int>{3, 9}));
    EXPECT_EQ(s.rec.count(ev::typeAttention, ev::idAttention), 1);
    EXPECT_EQ(s.rec.count(ev::typeProgress, ev::idRunFinished), 1);
    EXPECT_EQ(s.rec.published(), (std::vector<std::pair<int, int>>{{0, 0}}));
    // LogLevel 500 lets the end-of-run summary line through, while a log at 1400 leaves it out.
    EXPECT_NE(s.tree.engine.logText().find("Best was found at generation 0\nFitness = "), std::string::npos);
    const auto& control = s.svc().control();
    EXPECT_TRUE(control.canStart && control.canConfigure && control.resultsReady);
    EXPECT_FALSE(control.canStop || control.globalReEval || control.stopRequested);
    EXPECT_TRUE(s.svc().config().settingsLoaded());
    EXPECT_TRUE(s.svc().population().population().empty());
    const auto published = s.svc().genDataCache().snapshot();
    ASSERT_TRUE(published->bestTradeLog);
    EXPECT_EQ(published->formulas.size(), 2u);
}

TEST(Qvs, GenCountStopEndsTheSearchAfterThatManyGenerationsWithoutImprovement) {
    {
        // 0: the count has reached 0 after generation 1 whatever happened.
        Search s({{"GenCountStop", "0"}, {"NumberOfGenerations", "50"}});
        // With GenCountStop 0 the run ends after generation 1 although 50 were allowed. Code 8
        // comes just before the final 9 when the count ends the run, as in the second case.
        s.run();
        EXPECT_EQ(s.reportedGenerations(), (std::vector<int>{0, 1}));
        EXPECT_EQ(s.rec.codes(), (std::vector<int>{3, 4, 8, 9}));
    }
    {
        // 1: generations improve until the first that does not, which is the last.
        Search s({{"GenCountStop", "1"}, {"NumberOfGenerations", "200"}, {"LogLevel", "500"}});
        s.run();
        const auto figures = s.rec.figures();
        ASSERT_GE(figures.size(), 2u);
        ASSERT_LT(figures.size(), 200u) << "no generation without improvement in 200";
        // Every generation but the last must strictly raise the best fitness. The last one repeats
        // the previous best, and that repeat is what stops the search.
        for (std::size_t g = 1; g + 1 < figures.size(); ++g)
            EXPECT_GT(figures[g].best, figures[g - 1].best) << "generation " << g;
        EXPECT_EQ(figures.back().best, figures[figures.size() - 2].best);
        const int last = figures.back().generation;
        // Each published pair is (generation, generation the best was found at), so the last
        // publication credits the generation before the last.
        EXPECT_EQ(s.rec.published().back(), std::make_pair(last, last - 1));
        EXPECT_NE(s.tree.engine.logText().find("Best was found at generation " + std::to_string(last - 1) + "\n"),
                  std::string::npos);
        EXPECT_EQ(s.rec.codes().back(), 9);
        EXPECT_EQ(s.rec.codes()[s.rec.codes().size() - 2], 8);
    }
}

TEST(Qvs, PauseTakesEffectBeforeTheNextGenerationAndResumeContinues) {
    // Runs twice, once waking the paused search with notifyAll and once leaving it to see the
    // cleared flag by itself; both must end the same way.
    for (bool notify : {true, false}) {
        Search s(Overrides{{"NumberOfGenerations", "5"}});
        auto& control = s.svc().control();
        // Fires as each generation is reported. Setting the flag at generation 2 means the pause
        // is seen before generation 3's reports.
        s.rec.onReport = [&](int gen) {
            if (gen == 2) control.pauseRequested = true; // during generation 2's work
        };
        s.start();
        ASSERT_TRUE(s.waitForStatus(6));
        EXPECT_EQ(s.reportedGenerations(), (std::vector<int>{0, 1, 2}));
        // The cache already shows generation 3 while no figures for it exist, so the search is
        // held between generations.
        EXPECT_EQ(s.svc().genDataCache().getGeneration(), 3);
        // The pulse counter advances with evaluations; if it stays the same for 200 ms, the paused
        // thread is doing no work.
        const int evaluations = s.svc().pulse().counter();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(s.svc().pulse().counter(), evaluations) << "evaluated while paused";
        control.pauseRequested = false;
        if (notify) s.driver().notifyAll(); // without it the paused search still notices
        s.thread.join();
        EXPECT_EQ(s.reportedGenerations(), (std::vector<int>{0, 1, 2, 3, 4})) << notify;
        // Code 6 appears once, between the reports for generations 2 and 3, and attention is
        // raised once at the end in both variants.
        EXPECT_EQ(s.rec.codes(), (std::vector<int>{3, 4, 4, 6, 4, 4, 9})) << notify;
        EXPECT_EQ(s.rec.count(ev::typeAttention, ev::idAttention), 1);
    }
}

// Halting from pause ends on code 7 and raises no attention event. The run-finished event still
// fires once, and the flags return to allow a new start.
TEST(Qvs, StopFromPauseHaltsWithoutTheSearchDoneEvent) {
    Search s(Overrides{{"NumberOfGenerations", "6"}});
    auto& control = s.svc().control();
    s.rec.onReport = [&](int gen) {
        if (gen == 2) control.pauseRequested = true;
    };
    s.start();
    ASSERT_TRUE(s.waitForStatus(6));
    // The pause dialog's Halt Search, then the frame's interrupt and join.
    control.stopRequested = true;
    control.pauseRequested = false;
    s.driver().notifyAll();
    // The interrupt may land while the thread is still paused or just after it woke, so the code
    // before 7 may be 6 or 5.
    s.thread.interrupt();
    s.thread.join();
    const auto codes = s.rec.codes();
    ASSERT_GE(codes.size(), 2u);
    EXPECT_EQ(codes.back(), 7);
    if (codes[codes.size() - 2] != 6) {
        EXPECT_EQ(codes[codes.size() - 2], 5); // woke normally before the interrupt
    }
    // The search clears stopRequested itself on its way out. The best trade log and generation 3
    // stay from what was done before the pause.
    EXPECT_FALSE(control.stopRequested);
    EXPECT_TRUE(control.canStart && control.canConfigure && !control.canStop);
    EXPECT_EQ(s.rec.count(ev::typeAttention, ev::idAttention), 0);
    EXPECT_EQ(s.rec.count(ev::typeProgress, ev::idRunFinished), 1);
    EXPECT_EQ(s.reportedGenerations(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(s.svc().population().population().empty());
    EXPECT_TRUE(s.svc().genDataCache().snapshot()->bestTradeLog);
    EXPECT_EQ(s.svc().genDataCache().getGeneration(), 3);
}

TEST(Qvs, InterruptWhileCreatingTheInitialPopulationLeavesItEmpty) {
    // A population of 100000 keeps the search on code 3 long enough for the interrupt to land
    // while members are still being created.
    Search s({{"PopulationSize", "100000"}, {"LogLevel", "1000"}});
    s.start();
    ASSERT_TRUE(s.waitForStatus(3));
    // Gives creation 50 ms to get under way before the stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    s.svc().control().stopRequested = true;
    s.thread.interrupt();
    s.thread.join();
    EXPECT_EQ(s.rec.codes(), (std::vector<int>{3, 7}));
    EXPECT_TRUE(s.rec.figures().empty());
    EXPECT_TRUE(s.svc().population().population().empty());
    const auto published = s.svc().genDataCache().snapshot();
    // Nothing was published: no trade log, no formulas, generation 0, and resultsReady stays
    // false. The thread still logs its exit at level 1000.
    EXPECT_FALSE(published->bestTradeLog);
    EXPECT_TRUE(published->formulas.empty());
    EXPECT_EQ(published->generation, 0);
    EXPECT_FALSE(s.svc().control().resultsReady);
    EXPECT_EQ(s.rec.count(ev::typeAttention, ev::idAttention), 0);
    EXPECT_NE(s.tree.engine.logText().find("Generate thread exiting."), std::string::npos);
}

TEST(Qvs, LogFileAtLevel1400HoldsTheGenerationLinesOnly) {
    Search s({{"LogLevel", "1400"}, {"NumberOfGenerations", "3"}, {"HistCompile", "1"}, {"HistMode", "0"}});
    s.run();
    const std::string log = s.tree.engine.logText();
    // At 1400 the log keeps the per-generation fitness lines, the difference line, the final best
    // block and the elapsed time.
    for (const char* expected : {" Running ", "Generation: 0, bestOfPop Fitness: ", "Generation: 1, bestOfPop Fitness: ",
                                 "Generation: 2, bestOfPop Fitness: ", "Difference between best and average fitness: ",
                                 "2 --- \nBest -- Fitness: ", "Generation run elapsed time: "})
        EXPECT_NE(log.find(expected), std::string::npos) << expected;
    // Factor lines (level 1000 on a log lowered only to 1400), lines below 1400, and "hist".
    for (const char* absent : {"Generation 0 - ", ", profit: ", "Number of unique members", "Initial population created:",
                               "Generate thread exiting.", "Best was found at generation"})
        EXPECT_EQ(log.find(absent), std::string::npos) << absent;
    // The factor log is switched off entirely here, not just raised to 1400.
    EXPECT_EQ(s.svc().logger().factor().threshold(), app::level::never);
}

TEST(Qvs, HistogramModesAndAWrongMode) {
    struct Case { const char* mode; int errors; };
    // Mode 7 is not a histogram mode: each of the three generation reports files one error, giving
    // three errors and an empty hist file.
    for (const Case c : {Case{"0", 0}, Case{"1", 0}, Case{"7", 3}}) {
        Search s({{"NumberOfGenerations", "3"}, {"HistCompile", "1"}, {"HistMode", c.mode}, {"LogLevel", "1000"}});
        testing_support::TempDir dir;
        s.svc().logger().addFileAppender("hist", dir.file("hist.csv"));
        s.run();
        EXPECT_EQ(s.svc().errors().count(), c.errors) << c.mode;
        const std::string hist = testing_support::readFile(dir.file("hist.csv"));
        if (c.errors) {
            EXPECT_EQ(hist, "");
            EXPECT_EQ(s.svc().errors().lastReport(),
                      "Population::createGenerationReport: Undefined histogram mode value");
            continue;
        }
        // The "hist" log has no file of its own; this test gives it one to count its lines: one per
        // member (mode 1) or per distinct fitness (mode 0), in each of three reports.
        std::size_t lines = 0;
        for (char ch : hist) lines += ch == '\n';
        // Mode 1 writes 20 members in each of three reports, 60 lines in all. Mode 0 merges equal
        // fitnesses, so it writes between one line per report (3) and 60.
        if (std::string(c.mode) == "1")
            EXPECT_EQ(lines, 60u);
        else
            EXPECT_TRUE(lines >= 3 && lines <= 60) << lines;
    }
}

// Two searches seeded with 11 must give identical figures and the same best formula text; four
// generations of four numbers each make 16 values.
TEST(Qvs, SeededSearchesReplayExactly) {
    auto figuresOf = [] {
        Search s({{"NumberOfGenerations", "4"}}, 11);
        s.run();
        std::vector<double> v;
        for (const auto& f : s.rec.figures()) v.insert(v.end(), {f.best, f.worst, double(f.bestLength), double(f.worstLength)});
        const auto published = s.svc().genDataCache().snapshot();
        return std::make_pair(v, published->formulas.at(0).getText(0));
    };
    const auto first = figuresOf();
    const auto second = figuresOf();
    EXPECT_EQ(first.first.size(), 16u);
    EXPECT_EQ(first, second);
}

// Settings out of range end the search at its start: one report naming each, nothing drawn,
// no status change, no end-of-run step, flags as they were.
TEST(Qvs, SettingsOutOfRangeRefuseTheSearchBeforeItDrawsAnything) {
    struct Case { Overrides settings; const char* message; };
    // MaxTreeDepth 11 alone is accepted while MaxCrossoverDepth 13 is not, and PopulationSize 1 is
    // refused whatever the SelectionType. When two settings are out of range, one report joins
    // both messages with a newline, MutationPercent first.
    const Case cases[] = {
        {{{"PopulationSize", "0"}}, "PopulationSize is 0, outside its range 2 to 100000"},
        {{{"PopulationSize", "1"}, {"SelectionType", "3"}}, "PopulationSize is 1, outside its range 2 to 100000"},
        {{{"TournamentSize", "1"}}, "TournamentSize is 1, outside its range 2 to 100"},
        {{{"TournamentSize", "-3"}}, "TournamentSize is -3, outside its range 2 to 100"},
        {{{"MaxTreeDepth", "11"}, {"MaxCrossoverDepth", "13"}}, "MaxCrossoverDepth is 13, outside its range 1 to 12"},
        {{{"NumberOfGenerations", "0"}, {"MutationPercent", "101"}},
         "MutationPercent is 101, outside its range 0 to 100 (a share of the population, in percent).\n"
         "NumberOfGenerations is 0, outside its range 1 to 1000000"},
    };
    for (const auto& c : cases) {
        Search s(c.settings);
        // draws() counts random numbers taken, so an unchanged count shows the refusal comes
        // before any tree is grown.
        const std::uint64_t drawsBefore = s.tree.draws();
        const int statusBefore = s.svc().status().code();
        const auto& control = s.svc().control();
        const std::vector<bool> flagsBefore{control.canStart, control.canConfigure, control.canStop,
                                            control.resultsReady};
        s.run();
        EXPECT_EQ(s.tree.draws(), drawsBefore) << c.message;
        EXPECT_EQ(s.svc().errors().count(), 1) << c.message;
        // rfind at position 0 checks that the report begins with the prefix and the expected
        // message.
        EXPECT_EQ(s.svc().errors().lastReport().rfind(std::string("Qvs::runGProg: ") + c.message, 0), 0u)
            << s.svc().errors().lastReport();
        EXPECT_EQ(s.rec.count(ev::typeError, ev::idErrorReport), 1);
        EXPECT_EQ(s.rec.codes(), std::vector<int>{});
        EXPECT_EQ(s.svc().status().code(), statusBefore);
        EXPECT_TRUE(s.rec.figures().empty());
        EXPECT_EQ(s.rec.count(ev::typeProgress, ev::idRunFinished), 0);
        EXPECT_EQ(s.tree.engine.logText().find("Generate thread exiting."), std::string::npos);
        EXPECT_EQ((std::vector<bool>{control.canStart, control.canConfigure, control.canStop, control.resultsReady}),
                  flagsBefore);
    }
}

// The search sees the first half of 300 bars exactly as a search of those 150 bars alone; the
// best program then trades the other half from a fresh account, warmed up on the first.
TEST(Qvs, OutOfSampleCheckHoldsTheLastBarsOut) {
    // Collects everything the two searches must agree on: figures, best formula, profit, equity
    // curve, random draws and buy-and-hold profit.
    auto outcome = [](Search& s) {
        std::vector<double> v;
        for (const auto& f : s.rec.figures()) v.insert(v.end(), {f.best, f.worst, double(f.bestLength)});
        const auto shot = s.svc().genDataCache().snapshot();
        return std::make_tuple(v, shot->formulas.at(0).getText(0), shot->bestTradeLog->getAcctProfit(),
                               shot->bestTradeLog->equityCurve(), s.tree.draws(), shot->buyAndHold->netProfit);
    };
    Search held({{"OutOfSamplePercent", "50"}}, 5);
    held.run();
    Search half({}, 5);
    // Setting the end date to bar 149's date narrows the range in use to bars 0 to 149, the same
    // bars the 50 percent hold-out search sees with the same seed 5.
    half.svc().data().findDate(static_cast<unsigned long>(half.svc().data().getDate(149).julian_day()), qvdata::ChangeType::end);
    ASSERT_EQ(half.svc().data().barsInUse(), 150u);
    half.run();
    EXPECT_EQ(outcome(held), outcome(half));

    const auto shot = held.svc().genDataCache().snapshot();
    EXPECT_EQ(shot->bestTradeLog->window(), (qvdata::BarWindow{0, 149}));
    EXPECT_EQ(shot->buyAndHold->window, (qvdata::BarWindow{0, 149}));
    ASSERT_TRUE(shot->outOfSampleTradeLog);
    const invest::TradeLog& out = *shot->outOfSampleTradeLog;
    EXPECT_EQ(out.window(), (qvdata::BarWindow{150, 299}));
    EXPECT_EQ(out.transactions().front().date, held.svc().data().getDate(150));
    ASSERT_EQ(out.equityCurve().size(), 150u);
    // The held-out account starts at 10000 on bar 150 and does not carry over the first half's
    // equity.
    EXPECT_EQ(out.equityCurve().front(), 10000.0);
    EXPECT_EQ(out.tradesVect().size(), out.tradeRecords().size());
    ASSERT_TRUE(shot->outOfSampleBuyAndHold);
    EXPECT_EQ(shot->outOfSampleBuyAndHold->window, (qvdata::BarWindow{150, 299}));
    EXPECT_EQ(held.svc().errors().count(), 0);

    // Without OutOfSamplePercent no held-out trade log is made.
    EXPECT_FALSE(half.svc().genDataCache().snapshot()->outOfSampleTradeLog);
}

// A held-out replay starts from signals computed over the whole range: an indicator that needs
// 100 bars of warm-up has its values from the first held-out bar on.
TEST(Qvs, HeldOutReplayUsesSignalsWarmedUpOnTheEarlierBars) {
    TreeEngine tree(3, smallSearch({}));
    genprg::GenProg program(tree.svc());
    // Evaluates over the whole range, so every rule's signals cover all 300 bars before the replay
    // on bars 200 to 299.
    program.evaluate(true);
    const qvdata::BarWindow heldOut{200, 299};
    const auto log = program.replayOn(heldOut);
    // The same replay by hand: the full-range signals from bar 200 on.
    std::vector<invest::SignalVector> sliced;
    for (const auto& [key, rule] : program.rules()) {
        invest::SignalVector v = rule->evaluate();
        invest::SignalVector part(100);
        // part[k] takes full-range bit 200+k, so part[0] is bar 200's signal, already computed
        // with the earlier bars as warm-up.
        for (std::size_t k = 0; k < 100; ++k) part[k] = v[200 + k];
        sliced.push_back(part);
    }
    auto byHand = std::make_shared<invest::TradeLog>(tree.svc().config(), tree.svc().errors(), tree.svc().logger(),
                                                     tree.svc().data(), heldOut);
    invest::Investor(tree.svc().config(), tree.svc().errors(), tree.svc().logger(), tree.svc().data(), byHand)
        .processOrders(sliced);
    EXPECT_EQ(log->getAcctProfit(), byHand->getAcctProfit());
    EXPECT_EQ(log->transactions().size(), byHand->transactions().size());
    // At least one trade must occur, so that equal profit and transaction counts are not trivially
    // met by two empty logs.
    EXPECT_FALSE(log->tradesVect().empty());
}
