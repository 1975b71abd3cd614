// A search interrupted at each of its interruption points in turn, and in the pause wait, ends
// as the GUI's halt expects; the engine is then as good as new: its next search gives what a
// fresh process in the same random state gives.
#include "SearchHarness.h"

#include "app/InterruptionPoints.h"
#include "app/SearchControl.h"
#include "genprog/Population.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using testing_support::Overrides;
using testing_support::SearchHarness;
using testing_support::SearchOutcome;
namespace ev = app::events;

namespace {

const Overrides small{{"PopulationSize", "10"}, {"MaxTreeDepth", "2"}, {"MaxCrossoverDepth", "4"},
                      {"NumberOfGenerations", "3"}, {"GenCountStop", "10"}, {"LogLevel", "1000"}};
constexpr int seed = 5;

// Stops the search thread at its n-th interruption point (counted from 0) and holds it there
// until the test has done what the GUI does, then lets it pass the point.
class PointTrap {
public:
    explicit PointTrap(int n) : n_(n) {}
    void operator()() {
        if (passed_++ != n_) return;
        std::unique_lock lock(mutex_);
        reached_ = true;
        cv_.notify_all();
        cv_.wait(lock, [this] { return released_; });
    }
    bool waitReached() {
        std::unique_lock lock(mutex_);
        return cv_.wait_for(lock, std::chrono::seconds(60), [this] { return reached_; });
    }
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        cv_.notify_all();
    }

private:
    const int n_;
    int passed_ = 0; // search thread only
    std::mutex mutex_;
    std::condition_variable cv_;
    bool reached_ = false;
    bool released_ = false;
};

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// What every interrupted search must leave, whichever point it was stopped at.
void expectEndedAsTheRulesSay(SearchHarness& h, bool halted, std::size_t exitLinesBefore, const std::string& where) {
    const auto& control = h.svc().control();
    EXPECT_EQ(h.rec.count(ev::typeProgress, ev::idRunFinished), 1) << where;
    EXPECT_EQ(occurrences(h.tree.engine.logText(), "Generate thread exiting."), exitLinesBefore + 1) << where;
    EXPECT_EQ(h.svc().status().code(), halted ? 7 : 9) << where;
    EXPECT_EQ(h.rec.count(ev::typeAttention, ev::idAttention), halted ? 0 : 1) << where;
    EXPECT_TRUE(control.canStart && control.canConfigure) << where;
    EXPECT_FALSE(control.canStop || control.stopRequested || control.globalReEval) << where;
    EXPECT_TRUE(h.svc().population().population().empty()) << where;
    EXPECT_EQ(h.svc().errors().count(), 0) << where;
}

} // namespace

TEST(Interruption, AtEveryInterruptionPointTheSearchEndsCleanlyAndTheNextOneIsUnaffected) {
    // The points of a whole search: before and after the initial population, one before each of
    // its programs, and seven in each generation.
    int points = 0;
    {
        SearchHarness h(seed, small);
        h.svc().interruptionPoints().setWatcher([&points] { ++points; });
        h.run();
    }
    ASSERT_EQ(points, 1 + 10 + 1 + 2 * 7);

    for (int n = 0; n < points; ++n) {
        const bool halt = n % 2 == 0; // the GUI's halt sets the stop request; a bare interrupt does not
        const std::string where = "point " + std::to_string(n) + (halt ? ", halted" : ", interrupted");
        SearchHarness h(seed, small);
        PointTrap trap(n);
        h.svc().interruptionPoints().setWatcher(std::ref(trap));
        boost::thread search = h.start();
        ASSERT_TRUE(trap.waitReached()) << where;
        if (halt) h.svc().control().stopRequested = true;
        search.interrupt();
        trap.release();
        ASSERT_TRUE(search.try_join_for(boost::chrono::seconds(60))) << where << ": the thread did not end";
        expectEndedAsTheRulesSay(h, halt, 0, where);
        if (n <= 11) {
            EXPECT_TRUE(h.rec.figures().empty()) << where; // no initial population report
        }

        h.svc().interruptionPoints().setWatcher(nullptr);
        const SearchOutcome expected = h.freshProcessOutcome(small);
        EXPECT_EQ(h.run(), expected) << where;
        EXPECT_EQ(h.svc().status().code(), 9) << where;
    }
}

TEST(Interruption, InThePauseWaitTheSearchEndsCleanlyAndTheNextOneIsUnaffected) {
    for (const bool halt : {true, false}) {
        const std::string where = halt ? "halted in the pause" : "interrupted in the pause";
        SearchHarness h(seed, small);
        auto& control = h.svc().control();
        h.rec.onReport = [&control](int generation) {
            if (generation == 1) control.pauseRequested = true;
        };
        boost::thread search = h.start();
        bool paused = false;
        for (int i = 0; i < 12000 && !paused; ++i) {
            paused = h.svc().status().code() == 6;
            if (!paused) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(paused) << where;
        // As an error report does: the stop request, the interrupt, the join; the pause stays
        // requested, so only the interrupt can end the wait.
        if (halt) control.stopRequested = true;
        search.interrupt();
        ASSERT_TRUE(search.try_join_for(boost::chrono::seconds(60))) << where << ": the thread did not end";
        const auto codes = h.rec.codes();
        ASSERT_GE(codes.size(), 2u);
        EXPECT_EQ(codes[codes.size() - 2], 6) << where << ": the wait was left without the interrupt";
        expectEndedAsTheRulesSay(h, halt, 0, where);
        control.pauseRequested = false; // the pause dialog's part

        const SearchOutcome expected = h.freshProcessOutcome(small);
        EXPECT_EQ(h.run(), expected) << where;
    }
}

TEST(Interruption, TheWatcherLeavesASeededSearchAsItIs) {
    SearchHarness plain(seed, small);
    SearchHarness watched(seed, small);
    int points = 0;
    watched.svc().interruptionPoints().setWatcher([&points] { ++points; });
    EXPECT_EQ(plain.run(), watched.run());
    EXPECT_GT(points, 0);
}
