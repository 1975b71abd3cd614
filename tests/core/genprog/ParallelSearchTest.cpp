// Searches evaluated on several threads give what the serial search gives: the same
// generations, the same best program, the same random draws, the same events in the same order
// and, when evaluations log, the same log.
#include "genprog/EvaluationPool.h"
#include "genprog/Evaluations.h"
#include "genprog/Population.h"
#include "genprog/ReplayMemo.h"

#include "TreeEngine.h"
#include "app/Events.h"
#include "app/ProgressPulse.h"
#include "app/QvConfigMgr.h"
#include "genprog/GenDataCache.h"
#include "genprog/GenerateThread.h"
#include "genprog/PublishedTexts.h"
#include "genprog/Qvs.h"
#include "genprog/SearchObserver.h"
#include "invest/TradeLog.h"

#include <gtest/gtest.h>

#include <boost/thread/thread.hpp>

#include <atomic>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

using testing_support::TreeEngine;

namespace {

using Overrides = std::vector<std::pair<std::string, std::string>>;

// Every event and every generation report, in the order they came.
class Trace : public app::EventSink, public genprg::SearchObserver {
public:
    void post(int type, int id) override {
        std::lock_guard lock(mutex_);
        lines_ << "event " << type << "," << id << "\n";
    }
    void generationReported(const genprg::GenerationFigures& f) override {
        std::lock_guard lock(mutex_);
        lines_.precision(17);
        lines_ << "generation " << f.generation << " best " << f.best << " worst " << f.worst << " lengths "
               << f.bestLength << "," << f.worstLength << "\n";
    }
    void bestPublished(int generation, double fitness, int lastImprovement) override {
        std::lock_guard lock(mutex_);
        lines_ << "published " << generation << " " << fitness << " " << lastImprovement << "\n";
    }
    std::string text() const {
        std::lock_guard lock(mutex_);
        return lines_.str();
    }

private:
    mutable std::mutex mutex_;
    std::ostringstream lines_;
};

struct Outcome {
    std::string trace; // events, reports and publications in order
    std::string best;  // the published best program: texts and statistics
    std::uint64_t draws = 0;
    int evaluations = 0;
    unsigned threadsUsed = 1;
    std::size_t replaysFound = 0; // evaluations that took an earlier program's replay
    std::string log; // without its clock times
};

// A small search (30 programs, 5 generations, 300 bars) run by the search driver on its thread.
// resultsBudget: the indicator results the search keeps in memory between its steps; replays:
// the replays it keeps for programs that trade as an earlier one did.
Outcome search(int seed, Overrides settings, int tradesAllowed, const std::string& threads,
               std::size_t resultsBudget = genprg::Population::defaultResultsBudget,
               std::size_t replays = genprg::Population::defaultReplayCapacity) {
    Overrides o{{"PopulationSize", "30"}, {"NumberOfGenerations", "5"}, {"MaxTreeDepth", "2"},
                {"MaxCrossoverDepth", "4"}, {"Threads", threads}};
    for (auto& s : settings) o.push_back(std::move(s));
    TreeEngine tree(seed, std::move(o));
    app::Services& svc = tree.svc();
    svc.config().settings().TradesAllowed = tradesAllowed;
    svc.population().setResultsBudget(resultsBudget);
    svc.population().setReplayCapacity(replays);
    Trace trace;
    svc.status().setSink(&trace);
    svc.errors().setSink(&trace);
    svc.pulse().setStatusBarSink(&trace);
    svc.genDataCache().registerHandler(&trace);
    qvs::Qvs& driver = svc.searchDriver();
    driver.setAttentionSink(&trace);
    driver.setObserver(&trace);
    boost::thread thread{qvgui::GenerateThread{driver}};
    thread.join();

    Outcome out;
    out.trace = trace.text();
    const auto published = svc.genDataCache().snapshot();
    if (published && published->bestTradeLog) {
        std::ostringstream best;
        best.precision(17);
        for (int kind : {0, 1})
            for (const auto& text : genprg::publishedTexts(*published, kind)) best << text << "\n";
        const invest::TradeLog& log = *published->bestTradeLog;
        best << log.getAcctProfit() << " " << log.maxDrawdown() << " " << log.longTrades() << " " << log.shortTrades()
             << " " << log.downsideDeviation() << " " << log.equityCurve().size() << " " << log.tradesVect().size();
        out.best = best.str();
    }
    out.draws = tree.draws();
    out.evaluations = svc.pulse().counter();
    if (const genprg::EvaluationPool* pool = svc.population().pool()) out.threadsUsed = pool->threads();
    if (const genprg::ReplayMemo* memo = svc.population().replays()) out.replaysFound = memo->hits();
    // Apart from the clock times, node addresses, the temporary folder and the "Threads" line of
    // the dump, which differ from run to run.
    std::string log = std::regex_replace(tree.engine.logText(), std::regex(R"(\d\d:\d\d:\d\d)"), "hh:mm:ss");
    log = std::regex_replace(log, std::regex("0x[0-9a-f]+"), "0x");
    log = std::regex_replace(log, std::regex("Threads = [0-9]+\n"), "");
    for (std::size_t at; (at = log.find(tree.engine.dir.path())) != std::string::npos;)
        log.replace(at, tree.engine.dir.path().size(), "TEMP");
    out.log = log;
    EXPECT_EQ(svc.errors().count(), 0) << svc.errors().lastReport();
    return out;
}

struct Case {
    const char* name;
    int seed;
    Overrides settings;
    int tradesAllowed;
};

} // namespace

TEST(ParallelSearch, SameSearchOnOneTwoAndEightThreads) {
    const Case cases[] = {
        {"tournament, trim 1", 11, {}, 0},
        {"nearest neighbour", 12, {{"SelectionType", "3"}}, 0},
        {"trim 0 with densities", 13, {{"TrimMode", "0"}, {"HistCompile", "1"}}, 0},
        {"GlobalReEval off", 14, {{"GlobalReEval", "0"}}, 0},
        {"grow trees", 15, {{"CreationType", "1"}, {"MaxTreeDepth", "3"}, {"MaxCrossoverDepth", "5"}}, 0},
        {"full trees, uniform crossover", 16, {{"CreationType", "2"}, {"CrossoverType", "1"}}, 0},
        {"long only", 17, {{"SelectionType", "3"}, {"TrimMode", "0"}}, 1},
        {"short only", 18, {{"CloseTrades", "0"}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome serial = search(c.seed, c.settings, c.tradesAllowed, "1");
        ASSERT_EQ(serial.threadsUsed, 1u);
        ASSERT_NE(serial.best, "");
        for (const char* threads : {"2", "8"}) {
            const Outcome parallel = search(c.seed, c.settings, c.tradesAllowed, threads);
            EXPECT_EQ(parallel.threadsUsed, static_cast<unsigned>(std::stoi(threads)));
            EXPECT_EQ(parallel.trace, serial.trace) << threads << " threads";
            EXPECT_EQ(parallel.best, serial.best) << threads << " threads";
            EXPECT_EQ(parallel.draws, serial.draws) << threads << " threads";
            EXPECT_EQ(parallel.evaluations, serial.evaluations) << threads << " threads";
        }
    }
}

// With no room for indicator results, every vector leaves memory at each step and is computed
// again whenever a new node reads it: the same search, serially and in parallel.
TEST(ParallelSearch, TrimmedIndicatorResultsChangeNothing) {
    const Case cases[] = {
        {"tournament, trim 1", 31, {}, 0},
        {"nearest neighbour, trim 0", 32, {{"SelectionType", "3"}, {"TrimMode", "0"}}, 0},
        {"GlobalReEval off, grow trees", 33, {{"GlobalReEval", "0"}, {"CreationType", "1"}, {"MaxTreeDepth", "3"}, {"MaxCrossoverDepth", "5"}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome kept = search(c.seed, c.settings, c.tradesAllowed, "1");
        for (const char* threads : {"1", "2"}) {
            const Outcome trimmed = search(c.seed, c.settings, c.tradesAllowed, threads, 0);
            EXPECT_EQ(trimmed.trace, kept.trace) << threads << " threads";
            EXPECT_EQ(trimmed.best, kept.best) << threads << " threads";
            EXPECT_EQ(trimmed.draws, kept.draws) << threads << " threads";
        }
    }
}

// A program whose signals equal an earlier one's takes that replay: the search is the one that
// replays every program, with a roomy memo or one so small that replays leave all the time.
TEST(ParallelSearch, ReplaysTakenFromEarlierProgramsChangeNothing) {
    const Case cases[] = {
        {"tournament, trim 1", 41, {}, 0},
        {"nearest neighbour, trim 0", 42, {{"SelectionType", "3"}, {"TrimMode", "0"}}, 0},
        {"long only", 43, {{"GlobalReEval", "0"}}, 1},
        {"short only, held-out bars", 44, {{"OutOfSamplePercent", "30"}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome replayed = search(c.seed, c.settings, c.tradesAllowed, "1", genprg::Population::defaultResultsBudget, 0);
        EXPECT_EQ(replayed.replaysFound, 0u);
        for (const auto& [threads, replays] : {std::pair{"1", genprg::Population::defaultReplayCapacity}, {"2", 1000}, {"2", 3}}) {
            const Outcome memo = search(c.seed, c.settings, c.tradesAllowed, threads,
                                        genprg::Population::defaultResultsBudget, replays);
            EXPECT_GT(memo.replaysFound, 0u) << threads << " threads, " << replays << " replays";
            EXPECT_EQ(memo.trace, replayed.trace) << threads << " threads, " << replays << " replays";
            EXPECT_EQ(memo.best, replayed.best) << threads << " threads, " << replays << " replays";
            EXPECT_EQ(memo.draws, replayed.draws) << threads << " threads, " << replays << " replays";
        }
    }
}

// Evaluations that log (here every level, with the transactions printed) keep their serial
// order on any number of threads, so the log is the serial one line for line.
TEST(ParallelSearch, LoggingSearchesWriteTheSerialLog) {
    const Overrides settings{{"LogLevel", "500"}, {"ShowTransactions", "1"}, {"NumberOfGenerations", "3"}};
    const Outcome serial = search(21, settings, 0, "1");
    const Outcome logged = search(21, settings, 0, "4");
    EXPECT_EQ(logged.log, serial.log);
    EXPECT_EQ(logged.trace, serial.trace);
    EXPECT_NE(serial.log.find("Transactions Report:"), std::string::npos);
    // Every evaluation replays, so each writes its records.
    EXPECT_EQ(serial.replaysFound, 0u);
    EXPECT_EQ(logged.replaysFound, 0u);
}

TEST(ParallelSearch, EvaluationsLogWhenTheLogOrASwitchAsksForIt) {
    struct Row {
        Overrides settings;
        bool logs;
    };
    const Row rows[] = {
        {{}, false},
        {{{"LogLevel", "1600"}}, true},
        {{{"LogLevel", "1000"}}, true},
        {{{"ShowTransactions", "1"}}, true},
        {{{"ShowTradeSummary", "1"}}, true},
        {{{"ShowAcctReport", "1"}}, true},
        {{{"ShowMetaStock", "1"}}, true},
    };
    for (const auto& row : rows) {
        TreeEngine tree(1, row.settings);
        EXPECT_EQ(genprg::Evaluations::evaluationLogs(tree.svc()), row.logs)
            << (row.settings.empty() ? "defaults" : row.settings.front().first);
    }
}

TEST(ParallelSearch, ThreadsSettingSizesThePool) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::pair<const char*, unsigned> rows[] = {{"0", cores}, {"-2", cores}, {"1", 1}, {"3", 3}, {"100000", 256}};
    for (const auto& [text, threads] : rows) {
        TreeEngine tree(1, {{"Threads", text}});
        EXPECT_EQ(genprg::Population::threadsWanted(tree.svc().config()), threads) << text;
    }
}

TEST(EvaluationPool, RunsEveryTaskOnceInEveryRound) {
    genprg::EvaluationPool pool(4);
    EXPECT_EQ(pool.threads(), 4u);
    for (std::size_t count : {0u, 1u, 3u, 1000u}) {
        std::vector<std::atomic<int>> runs(count);
        std::mutex mutex;
        std::set<std::thread::id> threads;
        pool.forEach(count, [&](std::size_t i) {
            runs[i].fetch_add(1);
            std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        });
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << count << " tasks, task " << i;
        EXPECT_LE(threads.size(), 4u);
    }
}

TEST(EvaluationPool, AFailedTaskFailsTheRoundAndThePoolGoesOn) {
    genprg::EvaluationPool pool(3);
    std::atomic<int> done{0};
    EXPECT_THROW(pool.forEach(50,
                              [&](std::size_t i) {
                                  if (i == 17) throw std::runtime_error("task 17");
                                  done.fetch_add(1);
                              }),
                 std::runtime_error);
    EXPECT_EQ(done.load(), 49); // the other tasks still ran
    done = 0;
    pool.forEach(10, [&](std::size_t) { done.fetch_add(1); });
    EXPECT_EQ(done.load(), 10);
}

// The search thread hands jobs over one at a time and goes on while workers run them; drain
// runs what is left on the caller too and waits for the rest.
TEST(EvaluationPool, JobsRunAsTheyComeAndDrainWaitsForAll) {
    genprg::EvaluationPool pool(3);
    std::atomic<bool> release{false};
    std::atomic<int> started{0};
    std::vector<std::atomic<int>> runs(200);
    // Two blocked jobs hold both workers, so the caller's drain runs the rest itself.
    for (int i = 0; i < 2; ++i)
        pool.submit([&] {
            started.fetch_add(1);
            while (!release.load()) std::this_thread::yield();
        });
    while (started.load() < 2) std::this_thread::yield();
    for (std::size_t i = 0; i < runs.size(); ++i) pool.submit([&runs, i] { runs[i].fetch_add(1); });
    release = true;
    pool.drain();
    for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].load(), 1) << "job " << i;
}

TEST(EvaluationPool, DiscardDropsWaitingJobsAndWaitsForRunningOnes) {
    genprg::EvaluationPool pool(2);
    std::atomic<bool> release{false};
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
    std::atomic<int> dropped{0};
    pool.submit([&] {
        started = true;
        while (!release.load()) std::this_thread::yield();
        finished = true;
    });
    while (!started.load()) std::this_thread::yield();
    for (int i = 0; i < 20; ++i) pool.submit([&] { dropped.fetch_add(1); });
    pool.submit([] { throw std::runtime_error("never run"); });
    std::thread releaser([&] { release = true; });
    pool.discard();
    releaser.join();
    EXPECT_TRUE(finished.load()); // the running job was waited for
    const int ranBefore = dropped.load();
    pool.drain(); // nothing waits, and no failure is left over
    EXPECT_EQ(dropped.load(), ranBefore);
    EXPECT_LE(ranBefore, 20);
}
