/*
 * Tests the logical and indicator tree nodes built from the shared services. The checks cover how
 * many raw random values each constructor and clone consumes, the English and MetaStock texts
 * produced, lead times, and an indicator node's signal bits. An indicator node compares its
 * primary indicator with a complement to set those bits. TreeEngine seeds the generator and counts
 * draws, so every test checks draw counts as well as results. Indicator values come from the
 * indicator results cache, and one signal vector per text is shared through the bitset cache,
 * which the clone checks confirm by comparing addresses.
 */
#include "nodes/IndNode.h"
#include "nodes/LogNode.h"

#include "app/Services.h"
#include "genprog/Random.h"
#include "core/genprog/TreeEngine.h"
#include "indicators/IndComparator.h"
#include "indicators/Indicator.h"
#include "indicators/MovingAverage.h"
#include "indicators/Number.h"
#include "indicators/PVData.h"
#include "nodes/BitsetCache.h"
#include "nodes/IndctrResults.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <numeric>

using testing_support::TreeEngine;

// A logical node draws once for its operator; it computes no values, so its signal is empty and
// its lead time is zero.
TEST(LogNode, DrawsItsOperatorWithOneDraw) {
    // Seed 1 gives raw 41 (index 0: AND), then 18467 (index 1: OR).
    TreeEngine t(1);
    nodes::LogNode first(t.svc());
    EXPECT_EQ(t.draws(), 1u);
    nodes::LogNode second(t.svc());
    EXPECT_EQ(t.draws(), 2u);
    struct Case { const nodes::LogNode& node; int type; const char* text; };
    const Case cases[] = {{first, 14, " AND "}, {second, 15, " OR "}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.node.getNodeType(), c.type);
        EXPECT_EQ(c.node.getEnglish(), c.text);
        EXPECT_EQ(c.node.getMetaStock(), c.text);
        EXPECT_TRUE(c.node.getIsNodeLogical());
        EXPECT_EQ(c.node.getLeadTime(), 0u);
        EXPECT_TRUE(c.node.getSignal().empty());
        const auto copy = c.node.clone();
        EXPECT_EQ(copy->getNodeType(), c.type);
        EXPECT_EQ(copy->getEnglish(), c.text);
        EXPECT_TRUE(copy->getIsNodeLogical());
    }
    EXPECT_EQ(t.draws(), 2u); // clones draw nothing
}

// Each of fifty getNext(2, false) calls returns a logical child and consumes one draw, the child's
// own operator, so no further value decides the child's kind.
TEST(LogNode, FullCreationChildIsLogicalWithoutACoin) {
    TreeEngine t(3);
    nodes::LogNode parent(t.svc());
    for (int i = 0; i < 50; ++i) {
        const auto before = t.draws();
        const auto child = parent.getNext(2, false);
        ASSERT_TRUE(child->getIsNodeLogical());
        ASSERT_EQ(t.draws(), before + 1); // the operator draw only
    }
}

// Seeds 5542 and 5984 draw as their first leaf "the 20-period SMA of the close" against the
// close, less and greater (entry, period, element, comparator coin, complement index: 5 draws).
TEST(IndNode, SimpleAverageAgainstTheClose) {
    // With closes 1..30 the 20-period average first exists at bar 19 (10.5 against a close of 20)
    // and stays 9.5 below, so less than is set from bar 19 and greater than never.
    std::vector<double> rising(30);
    std::iota(rising.begin(), rising.end(), 1.0); // the average lags below the close
    const std::vector<double> flat(30, 50.0);       // equal values signal nothing
    struct Case { int seed; const std::vector<double>* closes; const char* english; const char* metaStock; int firstSet; };
    const Case cases[] = {
        {5542, &rising, "the 20-period Simple Moving Average of the close is less than the close", "(mov(close, 20, SIMPLE) < close)", 19},
        {5984, &rising, "the 20-period Simple Moving Average of the close is greater than the close", "(mov(close, 20, SIMPLE) > close)", -1},
        {5542, &flat, "the 20-period Simple Moving Average of the close is less than the close", "(mov(close, 20, SIMPLE) < close)", -1},
        {5984, &flat, "the 20-period Simple Moving Average of the close is greater than the close", "(mov(close, 20, SIMPLE) > close)", -1},
    };
    for (const auto& c : cases) {
        TreeEngine t(c.seed);
        testing_support::loadCloses(t.svc(), *c.closes);
        nodes::IndNode node(t.svc());
        SCOPED_TRACE(c.english);
        EXPECT_EQ(t.draws(), 5u);
        EXPECT_EQ(node.getNodeType(), 8);
        EXPECT_FALSE(node.getIsNodeLogical());
        EXPECT_EQ(node.getEnglish(), c.english);
        EXPECT_EQ(node.getMetaStock(), c.metaStock);
        // Nineteen is the first bar at which a 20-period average has a value.
        EXPECT_EQ(node.getLeadTime(), 19u);
        const nodes::SignalVector& bits = node.getSignal();
        ASSERT_EQ(bits.size(), 30u);
        for (std::size_t j = 0; j < bits.size(); ++j)
            EXPECT_EQ(bits[j], c.firstSet >= 0 && static_cast<int>(j) >= c.firstSet) << "bar " << j;
        const auto copy = node.clone();
        EXPECT_EQ(copy->getEnglish(), c.english);
        EXPECT_EQ(copy->getMetaStock(), c.metaStock);
        EXPECT_EQ(copy->getLeadTime(), 19u);
        EXPECT_EQ(&copy->getSignal(), &bits); // the one cached vector
        // dumpNode is only called here; its output is not checked.
        copy->dumpNode();
    }
}

TEST(IndNode, LeafHasNoChildren) {
    TreeEngine t(5542);
    testing_support::RecordingSink sink;
    t.svc().errors().setSink(&sink);
    nodes::IndNode node(t.svc());
    // A leaf returns null from getNext and reports exactly one error matching sink.count(3, 13),
    // plus a log line.
    EXPECT_EQ(node.getNext(1, false), nullptr);
    EXPECT_EQ(sink.count(3, 13), 1);
    EXPECT_NE(t.engine.logText().find("This function should never be called."), std::string::npos);
}

namespace {
// Raw values a random constructor draws, by class (moving averages: period and element).
unsigned primaryDraws(int type) {
    // These counts must match what each indicator constructor draws; any mismatch fails the
    // draw-count assertion in the loop below.
    switch (type) {
    case 1: case 2: case 6: case 13: return 1; // ADX, ADXR, RSI, WILLR: period
    case 5: return 0;                          // MACD: fixed
    default: return 2;                         // MAs, STOCH (two periods), SAR (two units)
    }
}
unsigned complementDraws(const nodes::IndNode& node) {
    const auto* c = node.complement().get();
    // A moving-average complement draws period and element, price data draws nothing, and a number
    // draws one value except under MACD, whose complement is zero.
    if (dynamic_cast<const indicator::MovingAverage*>(c)) return 2;
    if (dynamic_cast<const indicator::PVData*>(c)) return 0;
    if (dynamic_cast<const indicator::Number*>(c)) return node.getNodeType() == 5 ? 0 : 1; // MACD: zero
    ADD_FAILURE() << "unexpected complement " << c->getRepres();
    return 0;
}
// SAR and STOCH clones draw new values, so their clone draw count is checked as a range rather
// than zero.
bool movesAlways(int type) { return type == 7 || type == 9; } // SAR, STOCH
} // namespace

TEST(IndNode, DrawsSignalsAndSharingForEveryClass) {
    // The third argument gives 260 bars, the length every signal is checked against below.
    TreeEngine t(4242, {}, 260);
    std::vector<std::shared_ptr<nodes::IndNode>> made;
    std::map<std::string, const nodes::SignalVector*> byText;
    std::set<int> types;
    for (int i = 0; i < 400; ++i) {
        const auto before = t.draws();
        auto node = std::make_shared<nodes::IndNode>(t.svc());
        const int type = node->getNodeType();
        types.insert(type);
        // entry + primary + comparator coin + complement index + complement
        ASSERT_EQ(t.draws() - before, 3 + primaryDraws(type) + complementDraws(*node)) << node->getEnglish();
        // The English text is the plain concatenation of primary, comparator and complement texts,
        // with no separators added.
        EXPECT_EQ(node->getEnglish(), node->primary()->getRepres() + node->comparator()->getEnglish() +
                                          node->complement()->getRepres());

        auto& results = t.svc().indctrResults();
        const auto& prim = results.getResultsVector(node->primary()->getRepres());
        const auto& compl_ = results.getResultsVector(node->complement()->getRepres());
        const bool greater = node->comparator()->isGreater();
        const nodes::SignalVector& bits = node->getSignal();
        ASSERT_EQ(bits.size(), 260u);
        for (std::size_t j = 0; j < bits.size(); ++j) {
            // A bar counts only when both vectors hold a value: noValue on either side leaves the
            // bit clear, and isGreater chooses which side must be larger.
            const bool valid = prim[j] != indicator::noValue && compl_[j] != indicator::noValue;
            ASSERT_EQ(bits[j], valid && (greater ? prim[j] > compl_[j] : compl_[j] > prim[j])) << node->getEnglish() << " bar " << j;
        }
        // The lead time is the larger of the two indicators' lead times, the first bar at which
        // both can have values.
        EXPECT_EQ(node->getLeadTime(), std::max(results.getLeadTime(node->primary()->getRepres()),
                                                results.getLeadTime(node->complement()->getRepres())));
        // emplace keeps the first vector seen for a text, so a repeated text must point at that
        // same vector.
        const auto [pos, added] = byText.emplace(node->getEnglish(), &bits);
        EXPECT_TRUE(added || pos->second == &bits) << "same text, one cached vector";

        // With globalReEval off only SAR and STOCH clones move (two to four draws).
        const auto beforeClone = t.draws();
        const auto copy = node->clone();
        const auto cloneDraws = t.draws() - beforeClone;
        if (movesAlways(type)) {
            EXPECT_TRUE(cloneDraws >= 2 && cloneDraws <= 4) << cloneDraws;
        } else {
            EXPECT_EQ(cloneDraws, 0u) << node->getEnglish();
        }
        EXPECT_EQ(copy->getEnglish(), node->getEnglish());
        EXPECT_EQ(copy->getMetaStock(), node->getMetaStock());
        EXPECT_EQ(&copy->getSignal(), &bits);
        made.push_back(node);
    }
    // Four hundred draws must reach all eleven classes, and the bitset cache must hold exactly one
    // entry per distinct text.
    EXPECT_EQ(types.size(), 11u);
    EXPECT_LT(byText.size(), made.size()); // some texts recur
    EXPECT_EQ(t.svc().bitsetCache().size(), byText.size());
    EXPECT_EQ(t.svc().errors().count(), 0);
}
