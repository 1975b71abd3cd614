#include "nodes/IndNode.h"
#include "nodes/LogNode.h"

#include "app/Services.h"
#include "genprog/Random.h"
#include "core/genprog/TreeEngine.h"
#include "indicators/IndComparator.h"
#include "indicators/Indicator.h"
#include "nodes/BitsetCache.h"
#include "nodes/IndctrResults.h"

#include <gtest/gtest.h>

#include <limits>
#include <numeric>

using testing_support::TreeEngine;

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
        copy->dumpNode();
    }
}

TEST(IndNode, LeafHasNoChildren) {
    TreeEngine t(5542);
    nodes::IndNode node(t.svc());
    EXPECT_EQ(node.getNext(1, false), nullptr);
    EXPECT_EQ(t.svc().errors().count(), 1);
    EXPECT_NE(t.engine.logText().find("This function should never be called."), std::string::npos);
}
