/*
 * Tests of genprg::Rule on a seeded TreeEngine, covering evaluation and lead time, deep copies, a
 * bad creation type, printing, cycle mutation and each crossover type. Most tests copy the
 * engine's generator into a probe and replay the draws the code under test makes, so they can
 * predict which genes are picked or whether a coin hits. Comparing t.draws() before and after an
 * operation pins how many draws it consumes. Tree identity is checked through the node pointers
 * from preOrderNodes, so a subtree exchange shows as pointers moving between trees and an undone
 * one as identical lists.
 */
#include "genprog/Rule.h"

#include "app/Services.h"
#include "core/genprog/TreeEngine.h"
#include "core/genprog/TreeWalk.h"
#include "genprog/Gene.h"
#include "genprog/Random.h"
#include "nodes/Node.h"

#include <gtest/gtest.h>

using genprg::Gene;
using genprg::Rule;
using testing_support::preOrderNodes;
using testing_support::TreeEngine;

namespace {
// True only when the rule still holds exactly these node pointers in pre-order and its index-0
// text is unchanged. Both must match, so a crossover that was reverted passes and one that swapped
// equal-looking subtrees does not.
bool sameTree(const Rule& rule, const std::vector<const nodes::Node*>& nodes, const std::string& text) {
    return preOrderNodes(rule.getTree()) == nodes && rule.getText(0) == text;
}
// A grow rule that is a single leaf.
std::unique_ptr<Rule> singleLeafRule(app::Services& svc) {
    // Each attempt grows a rule with the arguments 1 and 2 from the shared generator, so which
    // attempt yields a lone leaf depends on the seed. After 500 misses it returns null, which
    // every caller checks with ASSERT_TRUE.
    for (int i = 0; i < 500; ++i) {
        auto rule = std::make_unique<Rule>(svc, 1, 2);
        if (rule->getTree().childCount() == 0) return rule;
    }
    return nullptr;
}
} // namespace

TEST(Rule, EvaluateClearsTheLeadTime) {
    TreeEngine t(606, {}, 60); // short series: many trees have a lead time past its end
    int allClear = 0, partlyClear = 0;
    for (int i = 0; i < 150; ++i) {
        // The creation type alternates between 1 and 2, and the second argument cycles through 0
        // to 3, so the 150 rules mix shapes and lead times.
        Rule rule(t.svc(), 1 + i % 2, i % 4);
        const nodes::SignalVector signals = rule.evaluate();
        const nodes::SignalVector tree = testing_support::expectedSignal(rule.getTree());
        const unsigned lead = testing_support::expectedLeadTime(rule.getTree());
        ASSERT_EQ(signals.size(), 60u);
        ASSERT_EQ(rule.getLeadTime(), static_cast<int>(lead));
        ASSERT_EQ(rule.getLength(), rule.getTree().countNodes());
        ASSERT_EQ(rule.getDepth(), testing_support::depthOf(rule.getTree()));
        // Each signal must be the tree's own signal with every index before the lead time forced
        // false. For example, a lead of 5 clears indices 0 to 4 whatever the tree says.
        for (std::size_t j = 0; j < signals.size(); ++j) ASSERT_EQ(signals[j], j >= lead && tree[j]) << j;
        ASSERT_EQ(rule.getSignals(), signals);
        // Counts the two edge cases: a lead at or past the 60 bars, which clears every signal, and
        // a lead inside the series where some tree signal survives the shift by the lead.
        if (lead >= 60) ++allClear;
        if (lead > 0 && lead < 60 && (tree >> lead).any()) ++partlyClear;
    }
    // Both counters must be positive, so this seed and series length are shown to reach each case
    // rather than only one.
    EXPECT_GT(allClear, 0);
    EXPECT_GT(partlyClear, 0);
}

TEST(Rule, CopyIsDeepAndUnevaluated) {
    TreeEngine t(17);
    Rule rule(t.svc(), 2, 3);
    rule.evaluate();
    // The copy is taken after evaluate(), so the empty signals checked below show that a copy does
    // not carry the evaluation.
    const Rule copy(rule);
    EXPECT_EQ(copy.getText(0), rule.getText(0));
    EXPECT_EQ(copy.getText(1), rule.getText(1));
    EXPECT_EQ(copy.getLength(), 9);
    EXPECT_EQ(copy.getDepth(), 3);
    EXPECT_EQ(copy.getLeadTime(), rule.getLeadTime());
    EXPECT_TRUE(copy.getSignals().empty());
    const auto a = preOrderNodes(rule.getTree()), b = preOrderNodes(copy.getTree());
    // Every position must hold a different node pointer, so the copy owns new nodes and changing
    // one rule cannot reach the other.
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NE(a[i], b[i]);
}

TEST(Rule, BadCreationTypeIsReportedAndTheTreeGrown) {
    TreeEngine t(18, {{"LogLevel", "1600"}});
    testing_support::RecordingSink sink;
    t.svc().errors().setSink(&sink);
    // Creation type 5 is rejected with exactly one error report and two log lines, and a tree is
    // still grown, with at least one node.
    Rule rule(t.svc(), 5, 2);
    EXPECT_EQ(sink.count(3, 13), 1);
    EXPECT_NE(t.engine.logText().find("Rule::createRule: bad ctype argument. Now it is: 5"), std::string::npos);
    EXPECT_NE(t.engine.logText().find("Bad argument: ctype."), std::string::npos);
    EXPECT_GE(rule.getTree().countNodes(), 1);
}

TEST(Rule, PrintRuleWritesLengthAndDepth) {
    TreeEngine t(238583, {{"LogLevel", "1000"}});
    // With this seed, a type-2 rule with budget 2 has 5 nodes and depth 2, which is the exact line
    // the log must contain.
    Rule rule(t.svc(), 2, 2);
    rule.evaluate();
    rule.printRule();
    EXPECT_NE(t.engine.logText().find("\nRule Length: 5 Depth: 2\n"), std::string::npos); // ends its line
}

TEST(Rule, CycleMutationChangesOneGeneWhenTheDrawHits) {
    // A percent of 0 must never mutate, and 100 mutates whenever the draw is below 1.
    for (const char* percent : {"0", "100"}) {
        TreeEngine t(21, {{"CycleMutationPercent", percent}});
        Rule rule(t.svc(), 2, 3);
        for (int i = 0; i < 40; ++i) {
            const auto before = testing_support::sharedNodes(rule.getTree());
            // The probe copies the generator before the mutation, so its first unit draw is the
            // same draw that decides the hit.
            genprg::Random probe = t.svc().random();
            const bool hit = std::stod(percent) > 100.0 * probe.unitDraw();
            const auto draws = t.draws();
            rule.cycleMutate();
            const auto after = testing_support::sharedNodes(rule.getTree());
            ASSERT_EQ(after.size(), before.size());
            int changed = 0;
            for (std::size_t k = 0; k < after.size(); ++k) {
                // Genes are compared position by position through their shared nodes, and each
                // position must keep its logical or non-logical kind, so a mutation replaces a
                // node with one of the same kind.
                changed += after[k] != before[k];
                ASSERT_EQ(after[k]->getIsNodeLogical(), before[k]->getIsNodeLogical());
            }
            ASSERT_EQ(changed, hit ? 1 : 0);
            if (hit)
                ASSERT_GE(t.draws() - draws, 3u); // the draw, a pick, the new node
            else
                ASSERT_EQ(t.draws() - draws, 1u);
        }
    }
}

// A lone leaf has no subtree to pick, so the root node itself is replaced by another leaf, and the
// draws cover the decision, the picks and the new indicator.
TEST(Rule, CycleMutationOfASingleLeaf) {
    TreeEngine t(22, {{"CycleMutationPercent", "100"}});
    auto rule = singleLeafRule(t.svc());
    ASSERT_TRUE(rule);
    const std::shared_ptr<nodes::Node> old = rule->getTree().node();
    const auto draws = t.draws();
    rule->cycleMutate();
    ASSERT_NE(rule->getTree().node(), old);
    EXPECT_EQ(rule->getTree().childCount(), 0u);
    EXPECT_GE(t.draws() - draws, 1u + 6u + 3u); // the draw, six picks, a new indicator node
}

TEST(Rule, CrossoverTypes) {
    struct Case { const char* type; const char* logText; int reports; };
    const Case cases[] = {
        {"4", "No crossovers performed.\n", 0},
        {"0", "No valid crossover type selected.", 1},
        {"9", "No valid crossover type selected.", 1},
    };
    for (const auto& c : cases) {
        TreeEngine t(23, {{"CrossoverType", c.type}, {"LogLevel", "1200"}, {"MaxCrossoverDepth", "50"}});
        testing_support::RecordingSink sink;
        t.svc().errors().setSink(&sink);
        // Two rules of different depth. Whatever the type, only the uniform decision is drawn and
        // neither tree changes. Type 4 logs that it made no crossover, without a report, while 0
        // and 9 are reported once as invalid.
        Rule a(t.svc(), 2, 3), b(t.svc(), 2, 2);
        const auto nodesA = preOrderNodes(a.getTree()), nodesB = preOrderNodes(b.getTree());
        const auto draws = t.draws();
        Rule::cross(a, b);
        SCOPED_TRACE(c.type);
        EXPECT_EQ(t.draws(), draws + 1); // the uniform decision only
        EXPECT_EQ(preOrderNodes(a.getTree()), nodesA);
        EXPECT_EQ(preOrderNodes(b.getTree()), nodesB);
        EXPECT_NE(t.engine.logText().find(c.logText), std::string::npos);
        EXPECT_EQ(sink.count(3, 13), c.reports);
    }
}

TEST(Rule, StandardCrossoverExchangesOrIsUndone) {
    for (const char* maxDepth : {"50", "0"}) {
        TreeEngine t(24, {{"CrossoverType", "2"}, {"MaxCrossoverDepth", maxDepth}});
        Rule a(t.svc(), 2, 3), b(t.svc(), 2, 2);
        const auto nodesA = preOrderNodes(a.getTree()), nodesB = preOrderNodes(b.getTree());
        const std::string textA = a.getText(0), textB = b.getText(0);
        // The same picks as the crossover: the uniform decision, then x in a and y in b.
        genprg::Random probe = t.svc().random();
        // raw() consumes the uniform decision, so the next two unit draws are the gene picks. Each
        // pick is a 1-based index among logical genes, in a and then in b.
        probe.raw();
        Gene* x = a.getTree().getNthNode(true, genprg::Random::nearestInt(probe.unitDraw() * 3) + 1);
        Gene* y = b.getTree().getNthNode(true, genprg::Random::nearestInt(probe.unitDraw() * 1) + 1);
        // The children are recorded before the cross so that their pointers can be traced
        // afterwards.
        const nodes::Node *x0 = x->child(0).node().get(), *x1 = x->child(1).node().get();
        const nodes::Node *y0 = y->child(0).node().get(), *y1 = y->child(1).node().get();
        const auto draws = t.draws();
        Rule::cross(a, b);
        SCOPED_TRACE(maxDepth);
        // Three draws are taken in both runs, even when a depth limit of 0 makes the crossover
        // undo the exchange.
        EXPECT_EQ(t.draws(), draws + 3);
        if (std::string(maxDepth) == "0") {
            EXPECT_TRUE(sameTree(a, nodesA, textA));
            EXPECT_TRUE(sameTree(b, nodesB, textB));
        } else {
            // The four subtrees rotate: x keeps its old second child first and takes y's old first
            // child, and y keeps its old second child first and takes x's old first child. Nodes
            // are only moved, so the total stays at 9 plus 5.
            EXPECT_EQ(x->child(0).node().get(), x1);
            EXPECT_EQ(x->child(1).node().get(), y0);
            EXPECT_EQ(y->child(0).node().get(), y1);
            EXPECT_EQ(y->child(1).node().get(), x0);
            EXPECT_EQ(a.getTree().countNodes() + b.getTree().countNodes(), 9 + 5);
        }
    }
}

TEST(Rule, StandardCrossoverNeedsLogicalGenes) {
    TreeEngine t(25, {{"LogLevel", "1000"}});
    auto leaf = singleLeafRule(t.svc());
    ASSERT_TRUE(leaf);
    Rule tree(t.svc(), 2, 2);
    const std::string text = tree.getText(0);
    struct Case { Rule* a; Rule* b; unsigned draws; const char* which; };
    // With the leaf first, stdCross fails before drawing anything. With the leaf second, the pick
    // in the first parent has already drawn once, hence one draw.
    const Case cases[] = {{leaf.get(), &tree, 0, " Unable to find a logical node in the first parent."},
                          {&tree, leaf.get(), 1, " Unable to find a logical node in the second parent."}};
    for (const auto& c : cases) {
        const auto draws = t.draws();
        Rule::stdCross(*c.a, *c.b);
        EXPECT_EQ(t.draws(), draws + c.draws);
        EXPECT_NE(t.engine.logText().find(std::string("In Rule::stdCross, no crossovers performed.") + c.which),
                  std::string::npos);
        // The two-level rule keeps its text in both orders, so a failed stdCross leaves both
        // parents as they were.
        EXPECT_EQ(tree.getText(0), text);
    }
}

TEST(Rule, UniformCrossoverOfSingleLeavesChangesNothing) {
    TreeEngine t(26, {{"CrossoverType", "1"}});
    auto a = singleLeafRule(t.svc());
    auto b = singleLeafRule(t.svc());
    ASSERT_TRUE(a && b);
    const std::string textA = a->getText(0), textB = b->getText(0);
    const auto draws = t.draws();
    Rule::cross(*a, *b);
    // Two leaves offer no position to swap, so only the decision is drawn and both texts are
    // unchanged.
    EXPECT_EQ(t.draws(), draws + 1);
    EXPECT_EQ(a->getText(0), textA);
    EXPECT_EQ(b->getText(0), textB);
}

TEST(Rule, UniformCrossoverOfEqualShapes) {
    // Budget 1: the root pair is visited twice, two coins each; the leaves draw nothing.
    // Budget 2: the inner logical pair adds two more coins.
    struct Case { int budget; unsigned coins; };
    // Budgets 1 and 2 give rules of matching shape, with 4 and 6 coins as the comment above
    // counts. Each budget is tried under four seeds.
    const Case cases[] = {{1, 4}, {2, 6}};
    for (const auto& c : cases)
        for (int seed : {27, 28, 29, 30}) {
            TreeEngine t(seed, {{"CrossoverType", "1"}});
            Rule a(t.svc(), 2, c.budget), b(t.svc(), 2, c.budget);
            const auto nodesA = preOrderNodes(a.getTree()), nodesB = preOrderNodes(b.getTree());
            genprg::Random probe = t.svc().random();
            probe.raw();
            int rootSwaps = 0;
            // A coin counts as a swap when 50 exceeds 100 times its unit draw. An odd number of
            // root swaps leaves a's first child with b's original node, and an even number returns
            // it to a's own.
            for (int k = 0; k < 4; ++k) rootSwaps += 50.0 > 100.0 * probe.unitDraw();
            const auto draws = t.draws();
            Rule::cross(a, b);
            SCOPED_TRACE(seed);
            EXPECT_EQ(t.draws(), draws + 1 + c.coins);
            EXPECT_EQ(a.getTree().node().get(), nodesA[0]); // each root keeps its node
            EXPECT_EQ(b.getTree().node().get(), nodesB[0]);
            EXPECT_EQ(a.getTree().countNodes(), static_cast<int>(nodesA.size()));
            const Gene& firstOfA = a.getTree().child(0);
            EXPECT_EQ(firstOfA.node().get(), rootSwaps % 2 ? nodesB[1] : nodesA[1]);
            auto all = preOrderNodes(a.getTree());
            const auto inB = preOrderNodes(b.getTree());
            all.insert(all.end(), inB.begin(), inB.end());
            auto before = nodesA;
            before.insert(before.end(), nodesB.begin(), nodesB.end());
            std::sort(all.begin(), all.end());
            std::sort(before.begin(), before.end());
            EXPECT_EQ(all, before); // subtrees only move between equal positions
        }
}
