// The memo of replays: found only by signals equal bit for bit, the replay used longest ago
// leaving first, and every signal vector stored once.
#include "genprog/ReplayMemo.h"

#include "TreeEngine.h"
#include "invest/TradeLog.h"

#include <gtest/gtest.h>

#include <thread>

using genprg::ReplayMemo;
using nodes::SignalVector;
using testing_support::TreeEngine;

namespace {

// A vector of the given length with every step-th bit set from first on (no two pairs of first
// and step give the same vector).
SignalVector pattern(std::size_t bits, std::size_t first, std::size_t step) {
    SignalVector v(bits);
    for (std::size_t i = first; i < bits; i += step) v.set(i);
    return v;
}

std::vector<SignalVector> program(std::size_t bits, std::size_t seed, std::size_t rules = 4) {
    std::vector<SignalVector> signals;
    for (std::size_t r = 0; r < rules; ++r) signals.push_back(pattern(bits, seed, 2 + r));
    return signals;
}

struct ReplayMemoTest : ::testing::Test {
    TreeEngine engine{1};
    ReplayMemo::Replay replay(double ratio) {
        app::Services& s = engine.svc();
        return {std::make_shared<invest::TradeLog>(s.config(), s.errors(), s.logger(), s.data()), ratio};
    }
    bool find(ReplayMemo& memo, const std::vector<SignalVector>& signals, ReplayMemo::Replay* out = nullptr) {
        ReplayMemo::Replay found;
        const bool hit = memo.find(ReplayMemo::keyOf(signals), signals, found);
        if (out) *out = found;
        return hit;
    }
    void add(ReplayMemo& memo, const std::vector<SignalVector>& signals, ReplayMemo::Replay r) {
        memo.add(ReplayMemo::keyOf(signals), signals, std::move(r));
    }
};

} // namespace

TEST_F(ReplayMemoTest, FindsOnlySignalsEqualBitForBit) {
    ReplayMemo memo(16, std::size_t{1} << 30);
    const auto signals = program(15413, 1);
    const ReplayMemo::Replay kept = replay(0.25);
    EXPECT_FALSE(find(memo, signals));
    add(memo, signals, kept);

    ReplayMemo::Replay found;
    ASSERT_TRUE(find(memo, signals, &found));
    EXPECT_EQ(found.log, kept.log);
    EXPECT_EQ(found.conflictRatio, 0.25);

    struct Row {
        const char* name;
        std::vector<SignalVector> signals;
    };
    auto lastBit = signals;
    lastBit[3].flip(15412);
    auto firstBit = signals;
    firstBit[0].flip(0);
    auto longer = signals;
    for (auto& v : longer) v.push_back(false);
    auto swapped = signals;
    std::swap(swapped[1], swapped[2]);
    const Row rows[] = {
        {"last bit of the last rule", lastBit},
        {"first bit of the first rule", firstBit},
        {"one bar more", longer},
        {"two rules swapped", swapped},
        {"two rules only", {signals[0], signals[1]}},
    };
    for (const auto& row : rows) EXPECT_FALSE(find(memo, row.signals)) << row.name;
    EXPECT_EQ(memo.hits(), 1u);
}

TEST_F(ReplayMemoTest, TheReplayUsedLongestAgoLeavesFirst) {
    ReplayMemo memo(2, std::size_t{1} << 30);
    const auto a = program(500, 1), b = program(500, 2), c = program(500, 3);
    add(memo, a, replay(0.1));
    add(memo, b, replay(0.2));
    ASSERT_TRUE(find(memo, a)); // a is now the one used last
    add(memo, c, replay(0.3));
    EXPECT_EQ(memo.size(), 2u);
    EXPECT_TRUE(find(memo, a));
    EXPECT_FALSE(find(memo, b));
    EXPECT_TRUE(find(memo, c));

    add(memo, a, replay(0.9)); // already held: the first replay stays
    ReplayMemo::Replay found;
    ASSERT_TRUE(find(memo, a, &found));
    EXPECT_EQ(found.conflictRatio, 0.1);

    ReplayMemo none(0, std::size_t{1} << 30);
    add(none, a, replay(0.1));
    EXPECT_FALSE(find(none, a));

    // 500 bits take 16 blocks of 4 bytes: room for nine vectors holds two programs of four.
    ReplayMemo small(100, 9 * 64);
    add(small, a, replay(0.1));
    add(small, b, replay(0.2));
    add(small, c, replay(0.3));
    EXPECT_EQ(small.size(), 2u);
    EXPECT_EQ(small.vectorBytes(), 8u * 64u);
    EXPECT_FALSE(find(small, a));
    EXPECT_TRUE(find(small, c));
}

TEST_F(ReplayMemoTest, SharedSignalVectorsAreStoredOnceAndLeaveWithTheirLastReplay) {
    ReplayMemo memo(2, std::size_t{1} << 30);
    const auto a = program(800, 1);
    auto b = a;
    b[2] = pattern(800, 5, 11); // three rules in common with a
    std::vector<SignalVector> twice{a[0], a[0], a[0], a[1]}; // one vector in three rules
    add(memo, a, replay(0.1));
    add(memo, b, replay(0.2));
    EXPECT_EQ(memo.vectors(), 5u);
    add(memo, twice, replay(0.3)); // a leaves, and with it the one vector b does not hold
    EXPECT_EQ(memo.vectors(), 4u);
    EXPECT_TRUE(find(memo, b));
    EXPECT_TRUE(find(memo, twice));
    add(memo, program(800, 4), replay(0.4)); // b leaves, and with it the two only it held
    EXPECT_EQ(memo.vectors(), 2u + 4u);
    add(memo, program(800, 5), replay(0.5)); // then twice, whose first vector it held three times
    EXPECT_EQ(memo.vectors(), 8u);
    memo.clear();
    EXPECT_EQ(memo.size(), 0u);
    EXPECT_EQ(memo.vectors(), 0u);
}

// Workers look up and add at once (the ThreadSanitizer run covers this test).
TEST_F(ReplayMemoTest, ManyThreadsFindWhatAnyOneAdded) {
    ReplayMemo memo(64, std::size_t{1} << 30);
    std::vector<std::vector<SignalVector>> programs;
    for (std::size_t i = 0; i < 40; ++i) programs.push_back(program(2000, i, i % 2 ? 2 : 4));
    std::vector<ReplayMemo::Replay> replays;
    for (std::size_t i = 0; i < programs.size(); ++i) replays.push_back(replay(static_cast<double>(i)));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 5; ++round)
                for (std::size_t k = 0; k < programs.size(); ++k) {
                    const std::size_t i = (k + static_cast<std::size_t>(t) * 7) % programs.size();
                    ReplayMemo::Replay found;
                    const auto key = ReplayMemo::keyOf(programs[i]);
                    if (memo.find(key, programs[i], found))
                        EXPECT_EQ(found.log, replays[i].log);
                    else
                        memo.add(key, programs[i], replays[i]);
                }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(memo.size(), programs.size());
    for (std::size_t i = 0; i < programs.size(); ++i) {
        ReplayMemo::Replay found;
        ASSERT_TRUE(find(memo, programs[i], &found)) << i;
        EXPECT_EQ(found.conflictRatio, static_cast<double>(i));
    }
}
