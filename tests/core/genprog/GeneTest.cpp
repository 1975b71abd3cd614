/*
 * Tests Gene expression trees on seeded TreeEngines. Growth is pinned by creation type and depth
 * budget through exact draw counts and texts. Evaluation combines leaf signals with AND and OR bar
 * by bar and reports the largest leaf lead time. The tests also cover pre-order indexing and
 * counting, the random picks used by mutation and crossover, deep copying, child exchanges, node
 * replacement, and debug and print output. The TreeWalk helpers recompute depth, signals and lead
 * time independently for comparison.
 */
#include "genprog/Gene.h"

#include "app/Services.h"
#include "core/genprog/TreeEngine.h"
#include "core/genprog/TreeWalk.h"
#include "genprog/Random.h"
#include "indicators/Indicator.h"
#include "nodes/IndNode.h"
#include "nodes/Node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using genprg::Gene;
using testing_support::TreeEngine;

// Trees over moving averages only, worked out by hand from the draw order: every raw value
// of the seeded generator is spent on the root coin (grow), operators, 80 % coins (grow, not
// leaf-only), node entries, periods, price elements, comparator coins and complement indexes.
TEST(Gene, GrownTreesForFixedSeeds) {
    // Each case gives a seed, a creation type, a depth budget, the expected number of raw draws,
    // and the English and MetaStock texts.
    struct Case { int seed, ctype, budget; unsigned draws; const char* english; const char* metaStock; };
    const Case cases[] = {
        {1, 2, 0, 15,
         "the 40-period Simple Moving Average of the low is less than the 70-period Simple Moving Average of the close AND the 150-period Triangular Moving Average of the high is less than the 105-period Triangular Moving Average of the high",
         "(mov(low, 40, SIMPLE) < mov(close, 70, SIMPLE)) AND (mov(high, 150, TRIANGULAR) < mov(high, 105, TRIANGULAR))"},
        {4, 1, 0, 16,
         "the 5-period Triangular Moving Average of the low is less than the 125-period Triangular Moving Average of the high OR the 35-period Exponential Moving Average of the close is less than the 70-period Exponential Moving Average of the low",
         "(mov(low, 5, TRIANGULAR) < mov(high, 125, TRIANGULAR)) OR (mov(close, 35, EXPONENTIAL) < mov(low, 70, EXPONENTIAL))"},
        {6, 2, 2, 21,
         "(the 95-period Weighted Moving Average of the open is greater than the 90-period Weighted Moving Average of the high AND the 30-period Triangular Moving Average of the close is greater than the 140-period Exponential Moving Average of the low) AND the 35-period Exponential Moving Average of the high is less than the high",
         "((mov(open, 95, WEIGHTED) > mov(high, 90, WEIGHTED)) AND (mov(close, 30, TRIANGULAR) > mov(low, 140, EXPONENTIAL))) AND (mov(high, 35, EXPONENTIAL) < high)"},
        {79, 1, 3, 39,
         "((the 185-period Triangular Moving Average of the open is greater than the 195-period Triangular Moving Average of the high OR the 30-period Weighted Moving Average of the high is less than the 100-period Simple Moving Average of the open) AND the 60-period Exponential Moving Average of the close is less than the close) AND (the 80-period Triangular Moving Average of the open is greater than the open AND the 115-period Simple Moving Average of the high is greater than the 75-period Simple Moving Average of the high)",
         "(((mov(open, 185, TRIANGULAR) > mov(high, 195, TRIANGULAR)) OR (mov(high, 30, WEIGHTED) < mov(open, 100, SIMPLE))) AND (mov(close, 60, EXPONENTIAL) < close)) AND ((mov(open, 80, TRIANGULAR) > open) AND (mov(high, 115, SIMPLE) > mov(high, 75, SIMPLE)))"},
    };
    for (const auto& c : cases) {
        TreeEngine t(c.seed);
        Gene root(t.svc());
        root.createTree(c.ctype, c.budget);
        SCOPED_TRACE(c.seed);
        // The exact draw count pins the draw order, so an extra or missing draw anywhere in growth
        // fails here.
        EXPECT_EQ(t.draws(), c.draws);
        EXPECT_EQ(root.getText(0), c.english);
        EXPECT_EQ(root.getText(1), c.metaStock);
        // Text mode 7 gives the English form, the same as mode 0.
        EXPECT_EQ(root.getText(7), c.english);
    }
}

// Seed 238583 grows the full tree (X AND Y) OR Z.
TEST(Gene, AndUnderOrEvaluatesPrintsAndNumbers) {
    TreeEngine t(238583);
    Gene root(t.svc());
    // A full tree with budget 2.
    root.createTree(2, 2);
    ASSERT_EQ(t.draws(), 19u);
    const Gene& andGene = root.child(0);
    const nodes::Node* x = andGene.child(0).node().get();
    const nodes::Node* y = andGene.child(1).node().get();
    const nodes::Node* z = root.child(1).node().get();
    // The AND under the OR is parenthesised, while the OR's leaf child is not.
    EXPECT_EQ(root.getText(0), "(" + x->getEnglish() + " AND " + y->getEnglish() + ") OR " + z->getEnglish());
    EXPECT_EQ(x->getEnglish(), "the 95-period Exponential Moving Average of the high is less than the high");
    EXPECT_EQ(z->getEnglish(), "the 140-period Exponential Moving Average of the high is greater than the high");

    const nodes::SignalVector bits = root.evalGene();
    ASSERT_EQ(bits.size(), 300u);
    int set = 0;
    for (std::size_t j = 0; j < bits.size(); ++j) {
        // For every bar the result is Z OR (X AND Y), taken from the leaves' own signals.
        ASSERT_EQ(bits[j], z->getSignal()[j] || (x->getSignal()[j] && y->getSignal()[j])) << "bar " << j;
        set += bits[j];
    }
    EXPECT_GT(set, 0);
    // The lead time is the largest of the leaves' lead times.
    EXPECT_EQ(root.getLeadTime(), std::max({x->getLeadTime(), y->getLeadTime(), z->getLeadTime()}));
    EXPECT_EQ(root.getLeadTime(), 159u); // the 160-period SMA
    EXPECT_EQ(t.draws(), 19u);           // evaluation draws nothing

    struct Case { bool logicalOnly; int n; const nodes::Node* expected; };
    // getNthNode counts in pre-order from 1, index 0 also gives the root, and an index past the
    // count gives nullptr; with logicalOnly set only the two logical genes are counted.
    const Case cases[] = {
        {false, 0, root.node().get()}, {false, 1, root.node().get()}, {false, 2, andGene.node().get()},
        {false, 3, x}, {false, 4, y}, {false, 5, z}, {false, 6, nullptr},
        {true, 1, root.node().get()}, {true, 2, andGene.node().get()}, {true, 3, nullptr},
    };
    for (const auto& c : cases) {
        Gene* g = root.getNthNode(c.logicalOnly, c.n);
        EXPECT_EQ(g ? g->node().get() : nullptr, c.expected) << c.logicalOnly << " " << c.n;
    }
    EXPECT_EQ(root.countNodes(), 5);
    EXPECT_EQ(root.countLogicalNodes(), 2);
    EXPECT_EQ(root.calcDepth(), 2);
}

TEST(Gene, FullTreeSizes) {
    // N(0) = N(1) = 3, N(2) = 5, N(D) = 1 + N(D - 1) + N(D - 2).
    struct Case { int budget, nodes, depth; };
    // Using the recurrence: N(3) = 1 + 5 + 3 = 9, N(4) = 1 + 9 + 5 = 15 and N(5) = 1 + 15 + 9 =
    // 25. Budgets 0 and 1 both give a depth-1 tree of one logical node over two leaves.
    const Case cases[] = {{0, 3, 1}, {1, 3, 1}, {2, 5, 2}, {3, 9, 3}, {4, 15, 4}, {5, 25, 5}};
    for (int seed : {11, 12, 13}) {
        TreeEngine t(seed);
        for (const auto& c : cases) {
            Gene root(t.svc());
            root.createTree(2, c.budget);
            SCOPED_TRACE(c.budget);
            EXPECT_EQ(root.countNodes(), c.nodes);
            // Every logical gene has two children, so logical genes number (nodes - 1) / 2, for
            // example 12 of 25.
            EXPECT_EQ(root.countLogicalNodes(), (c.nodes - 1) / 2);
            EXPECT_EQ(root.calcDepth(), c.depth);
            EXPECT_EQ(testing_support::depthOf(root), c.depth);
            EXPECT_EQ(root.measureDepth().depthSoFar, 0);
            const Gene* g = &root; // the depth is reached along the leftmost path
            int left = 0;
            while (g->childCount() > 0) g = &g->child(0), ++left;
            EXPECT_EQ(left, c.depth);
        }
        // No case on any seed reports an error.
        EXPECT_EQ(t.svc().errors().count(), 0);
    }
}

TEST(Gene, GrowTreesStayWithinTheBudget) {
    TreeEngine t(2024);
    int singleLeaves = 0;
    constexpr int perBudget = 80;
    for (int budget = 0; budget <= 5; ++budget)
        for (int i = 0; i < perBudget; ++i) {
            Gene root(t.svc());
            root.createTree(1, budget);
            // A grow tree never exceeds its budget, except that budget 0 still allows depth 1.
            ASSERT_LE(root.calcDepth(), std::max(budget, 1)) << budget;
            ASSERT_EQ(root.calcDepth(), testing_support::depthOf(root));
            if (root.childCount() == 0) ++singleLeaves;
            const nodes::SignalVector bits = root.evalGene();
            // Signals and lead time must match the TreeWalk recomputation from the leaves.
            ASSERT_EQ(bits, testing_support::expectedSignal(root));
            ASSERT_EQ(root.getLeadTime(), testing_support::expectedLeadTime(root));
        }
    EXPECT_GT(singleLeaves, 5);  // about 5 % of 480
    EXPECT_LT(singleLeaves, 45);
    EXPECT_EQ(t.svc().errors().count(), 0);
}

TEST(Gene, SingleLeafTree) {
    // Find a one-leaf grow tree, then check it evaluates, prints and picks as a lone node.
    TreeEngine t(31);
    for (int i = 0; i < 200; ++i) {
        Gene root(t.svc());
        root.createTree(1, 3);
        // Trees with children are skipped; the test ends at the first leaf-only root.
        if (root.childCount() != 0) continue;
        EXPECT_EQ(root.getText(0), root.node()->getEnglish());
        EXPECT_EQ(root.getText(1), root.node()->getMetaStock());
        EXPECT_EQ(root.evalGene(), root.node()->getSignal());
        EXPECT_EQ(root.getLeadTime(), root.node()->getLeadTime());
        EXPECT_EQ(root.calcDepth(), 0);
        const auto before = t.draws();
        EXPECT_EQ(root.pickLogicalNode(), nullptr);
        EXPECT_EQ(t.draws(), before); // nothing to pick, nothing drawn
        // Mode 0 picks up to six times looking for a logical gene and returns the last pick when
        // none is logical, so a lone leaf is returned after six draws.
        EXPECT_EQ(root.pickMutationNode(0), &root);
        EXPECT_EQ(t.draws(), before + 6); // six picks, all of them the leaf
        return;
    }
    FAIL() << "no single-leaf tree grown";
}

TEST(Gene, CopySharesNoNode) {
    for (bool reEval : {false, true}) {
        TreeEngine t(79);
        // The copy is made once with re-evaluation off and once with it on.
        t.svc().control().globalReEval = reEval;
        Gene root(t.svc());
        root.createTree(1, 3);
        ASSERT_EQ(t.draws(), 39u);
        const Gene copy(root);
        // Five leaves, nine moving averages: off, no draw; on, an 80 % gate each and a direction
        // coin when it passes (worked out for the generator's state after the growth).
        EXPECT_EQ(t.draws(), reEval ? 39u + 15u : 39u);
        EXPECT_EQ(copy.getText(0), root.getText(0));
        EXPECT_EQ(copy.getText(1), root.getText(1));
        const auto a = testing_support::preOrderNodes(root);
        const auto b = testing_support::preOrderNodes(copy);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            // Every node object is distinct, with the same type and text as the source's.
            EXPECT_NE(a[i], b[i]);
            EXPECT_EQ(a[i]->getNodeType(), b[i]->getNodeType());
            EXPECT_EQ(a[i]->getEnglish(), b[i]->getEnglish());
            if (!a[i]->getIsNodeLogical()) {
                // A leaf's signal is the same object by address in both trees.
                EXPECT_EQ(&a[i]->getSignal(), &b[i]->getSignal());
            }
        }
        // Periods after the clones, leaves in pre-order, primary before complement (0: a price):
        // the source's with the gate off, moved by one step of 5 where the gate passed with it on.
        const unsigned source[5][2] = {{185, 195}, {30, 100}, {60, 0}, {80, 0}, {115, 75}};
        const unsigned moved[5][2] = {{180, 200}, {35, 105}, {65, 0}, {80, 0}, {110, 70}};
        int leaf = 0;
        for (const nodes::Node* n : b) {
            const auto* ind = dynamic_cast<const nodes::IndNode*>(n);
            if (!ind) continue;
            ASSERT_LT(leaf, 5);
            const auto& want = reEval ? moved[leaf] : source[leaf];
            EXPECT_EQ(ind->primary()->getPeriod(), want[0]) << "leaf " << leaf;
            EXPECT_EQ(ind->complement()->getPeriod(), want[1]) << "leaf " << leaf;
            ++leaf;
        }
        EXPECT_EQ(leaf, 5);
        // evalGene is not const, so the const copy is cast to evaluate it; the bits must equal the
        // source's in both modes.
        Gene& mutableCopy = const_cast<Gene&>(copy);
        EXPECT_EQ(mutableCopy.evalGene(), root.evalGene());
    }
}

TEST(Gene, ExchangesRestoreExactly) {
    TreeEngine t(5);
    Gene a(t.svc()), b(t.svc());
    a.createTree(2, 3);
    b.createTree(2, 2);
    const auto a0 = a.child(0).node().get(), a1 = a.child(1).node().get();
    const auto b0 = b.child(0).node().get(), b1 = b.child(1).node().get();
    const auto textA = a.getText(0), textB = b.getText(0);
    const auto nodesA = testing_support::preOrderNodes(a), nodesB = testing_support::preOrderNodes(b);

    // Each tree's first child moves into the other's second slot and its old second child shifts
    // to first; nodes are only moved, so the total stays 9 + 5.
    Gene::exchangeFirstChildren(a, b);
    EXPECT_EQ(a.child(0).node().get(), a1);
    EXPECT_EQ(a.child(1).node().get(), b0);
    EXPECT_EQ(b.child(0).node().get(), b1);
    EXPECT_EQ(b.child(1).node().get(), a0);
    EXPECT_EQ(a.countNodes() + b.countNodes(), 9 + 5);

    // Swapping the last children undoes the first exchange exactly, down to node pointers in
    // pre-order and both texts.
    Gene::exchangeLastChildren(a, b);
    EXPECT_EQ(testing_support::preOrderNodes(a), nodesA);
    EXPECT_EQ(testing_support::preOrderNodes(b), nodesB);
    EXPECT_EQ(a.getText(0), textA);
    EXPECT_EQ(b.getText(0), textB);
}

TEST(Gene, PickingPrefersLogicalGenes) {
    TreeEngine t(8);
    Gene root(t.svc());
    root.createTree(2, 4); // 15 nodes, 7 logical
    std::set<const Gene*> logical;
    // Collects the seven logical genes by their logical indexes 1 to 7.
    for (int n = 1; n <= root.countLogicalNodes(); ++n) logical.insert(root.getNthNode(true, n));
    ASSERT_EQ(logical.size(), 7u);
    for (int i = 0; i < 300; ++i) {
        // Copying the generator predicts the next draw without spending the engine's; nearestInt(u
        // * 6) + 1 spans 1 to 7, for example u = 0.5 gives 4.
        genprg::Random probe = t.svc().random();
        const int expectedN = genprg::Random::nearestInt(probe.unitDraw() * 6) + 1;
        const auto before = t.draws();
        Gene* picked = root.pickLogicalNode();
        ASSERT_EQ(t.draws(), before + 1);
        ASSERT_EQ(picked, root.getNthNode(true, expectedN));
        ASSERT_TRUE(logical.count(picked));
        // Mode 2 returns a gene with two children here.
        EXPECT_EQ(root.pickMutationNode(2)->childCount(), 2u);
    }
    // Mode 0: picks over all 15 genes until one is logical, at most six.
    for (int i = 0; i < 300; ++i) {
        genprg::Random probe = t.svc().random();
        Gene* expected = nullptr;
        int picks = 0;
        while (picks < 6) {
            ++picks;
            // nearestInt(u * 14) + 1 spans all 15 pre-order indexes, and picking stops at the
            // first gene with children.
            expected = root.getNthNode(false, genprg::Random::nearestInt(probe.unitDraw() * 14) + 1);
            if (expected->childCount() > 0) break;
        }
        const auto before = t.draws();
        ASSERT_EQ(root.pickMutationNode(0), expected);
        // Each pick costs exactly one draw.
        ASSERT_EQ(t.draws(), before + picks);
    }
}

TEST(Gene, ReplaceNodeKeepsTheShape) {
    TreeEngine t(9);
    Gene root(t.svc());
    root.createTree(2, 3);
    const auto before = testing_support::sharedNodes(root);
    // Index 2 is the root's first child, a logical gene, and index 4 is a leaf; only those two
    // positions (1 and 3 counting from zero) change, and each keeps its logical or leaf kind.
    Gene* andOr = root.getNthNode(false, 2);
    andOr->replaceNode();
    Gene* leaf = root.getNthNode(false, 4);
    ASSERT_EQ(leaf->childCount(), 0u);
    leaf->replaceNode();
    const auto after = testing_support::sharedNodes(root);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i] != before[i], i == 1 || i == 3) << i;
        EXPECT_EQ(after[i]->getIsNodeLogical(), before[i]->getIsNodeLogical()) << i;
    }
}

TEST(Gene, DebugRecordsOnlyWhenEnabled) {
    // LogLevel 2000 leaves evaluation debug records off, and 1000 turns them on.
    for (const char* level : {"2000", "1000"}) {
        TreeEngine t(238583, {{"LogLevel", level}});
        Gene root(t.svc());
        root.createTree(2, 2);
        root.evalGene();
        const std::string log = t.engine.logText();
        const bool on = std::string(level) == "1000";
        EXPECT_EQ(log.find("Entering evalGene, showing *this:") != std::string::npos, on);
        EXPECT_EQ(log.find("\nand logNode:0x") != std::string::npos, on);
        EXPECT_EQ(log.find("AND node - dbChild0 count: ") != std::string::npos, on);
        EXPECT_EQ(log.find("OR node - dbChild0 count: ") != std::string::npos, on);
        EXPECT_EQ(log.find("Leaving evalGene, stackOfBitsets.top() count: ") != std::string::npos, on);
        // The Z leaf's text appears in the log only through the debug records.
        EXPECT_EQ(log.find("the 140-period Exponential Moving Average of the high is greater than the high") != std::string::npos, on);
    }
}

TEST(Gene, PrintTreeModes) {
    // Seed 238583: (X AND Y) OR Z with X "the 95-period EMA of the high is less than the high".
    struct Case { const char* showMetaStock; const char* treeDebug; const char* expected; const char* absent; };
    // With ShowMetaStock 1 the MetaStock form is printed whatever TreeDebug is. With it 0,
    // TreeDebug 1 prints node kinds and addresses instead of English, and TreeDebug 0 prints
    // English.
    const Case cases[] = {
        {"1", "0", "((mov(high, 95, EXPONENTIAL) < high) AND ", " (Ind) "},
        {"1", "1", "((mov(high, 95, EXPONENTIAL) < high) AND ", " (Ind) "},
        {"0", "1", " (Ind) 0x", "the 95-period"},
        {"0", "0", "(the 95-period Exponential Moving Average of the high is less than the high AND ", " (Ind) "},
    };
    for (const auto& c : cases) {
        TreeEngine t(238583, {{"LogLevel", "1000"}, {"ShowMetaStock", c.showMetaStock}, {"TreeDebug", c.treeDebug}});
        Gene root(t.svc());
        root.createTree(2, 2);
        root.printTree();
        const std::string log = t.engine.logText();
        SCOPED_TRACE(std::string(c.showMetaStock) + c.treeDebug);
        EXPECT_NE(log.find(c.expected), std::string::npos) << log;
        EXPECT_EQ(log.find(c.absent), std::string::npos);
    }
}
