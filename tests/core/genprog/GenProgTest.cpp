/*
 * Tests GenProg construction, evaluation, copying, mutation and crossover on seeded TreeEngines.
 * Rule trees are checked by replaying the expected draws on a twin engine with the same seed and
 * overrides. Evaluation is checked against a direct Investor run plus the fitness call. The pulse
 * counter shows how many evaluations happened.
 */
#include "genprog/GenProg.h"

#include "TreeEngine.h"
#include "app/ProgressPulse.h"
#include "genprog/Rule.h"
#include "invest/Fitness.h"
#include "invest/OpeningBalance.h"
#include "invest/TradeLog.h"

#include <gtest/gtest.h>

#include <limits>

using genprg::GenProg;
using genprg::Rule;
using testing_support::TreeEngine;

namespace {

using Overrides = std::vector<std::pair<std::string, std::string>>;

// English text (mode 0) of each rule, in key order.
std::vector<std::string> ruleTexts(const GenProg& p) {
    std::vector<std::string> texts;
    for (const auto& [key, rule] : p.rules()) texts.push_back(rule->getText(0));
    return texts;
}

// What makeRules must draw: the depth, then each rule's tree in key order, by the given ctypes.
std::vector<std::string> twinRules(int seed, const Overrides& overrides, const std::vector<int>& ctypes) {
    TreeEngine twin(seed, overrides);
    app::Services& s = twin.svc();
    const int minDepth = s.config().intValue("MinTreeDepth");
    const int maxDepth = s.config().intValue("MaxTreeDepth");
    // The grow depth is MinTreeDepth plus the rounded draw times the span; with min 1, max 4 and a
    // draw of 0.4 it is 1 + nearestInt(1.2) = 2. With equal depths the span is 0, but the draw is
    // still spent.
    const int depth = minDepth + genprg::Random::nearestInt(s.random().unitDraw() * (maxDepth - minDepth));
    std::vector<std::string> texts;
    // Grow rules (ctype 1) use the drawn depth; full rules (ctype 2) always use MaxTreeDepth.
    for (int ctype : ctypes) texts.push_back(Rule(s, ctype, ctype == 1 ? depth : maxDepth).getText(0));
    return texts;
}

} // namespace

TEST(GenProg, RuleCountFollowsTradesAllowed) {
    // TradesAllowed 0 gives four rules, 1 or 2 gives two, and keys start at 0 in every case.
    for (int trades : {0, 1, 2}) {
        TreeEngine t(3);
        t.svc().config().settings().TradesAllowed = trades;
        GenProg p(t.svc());
        EXPECT_EQ(p.rules().size(), trades == 0 ? 4u : 2u) << trades;
        EXPECT_EQ(p.rules().begin()->first, 0);
    }
}

TEST(GenProg, MakeRulesDrawsTheDepthThenTheTreesByCreationType) {
    struct Case { const char* creationType; const char* minDepth; const char* maxDepth; std::vector<int> ctypes; };
    // Creation type 3 alternates grow and full starting with grow, while types 1 and 2 use one
    // kind throughout.
    const Case cases[] = {
        {"1", "1", "4", {1, 1, 1, 1}},
        {"2", "1", "3", {2, 2, 2, 2}},
        {"3", "2", "4", {1, 2, 1, 2}},
        {"3", "3", "3", {1, 2, 1, 2}}, // equal depths still draw once
    };
    for (const auto& c : cases) {
        const Overrides o{{"CreationType", c.creationType}, {"MinTreeDepth", c.minDepth}, {"MaxTreeDepth", c.maxDepth}};
        TreeEngine t(11, o);
        GenProg p(t.svc());
        EXPECT_EQ(ruleTexts(p), twinRules(11, o, c.ctypes)) << "CreationType " << c.creationType;
        // Four rules leave the alternation counter back at 0, and types 1 and 2 leave it
        // untouched.
        EXPECT_EQ(t.svc().creationAlternation(), 0);
    }
}

TEST(GenProg, AlternationContinuesAcrossPrograms) {
    const Overrides o{{"CreationType", "3"}, {"MinTreeDepth", "1"}, {"MaxTreeDepth", "3"}};
    TreeEngine t(5, o);
    t.svc().config().settings().TradesAllowed = 1;
    t.svc().creationAlternation() = 1; // a program left the counter odd: the next starts with full
    GenProg p(t.svc());
    EXPECT_EQ(ruleTexts(p), twinRules(5, o, {2, 1}));
    // Two rules flip the counter twice, so it is odd again for the next program.
    EXPECT_EQ(t.svc().creationAlternation(), 1);
}

TEST(GenProg, WrongCreationTypeIsReportedPerRuleAndTheProgramCannotTrade) {
    TreeEngine t(2, {{"CreationType", "7"}, {"LogLevel", "500"}});
    GenProg p(t.svc());
    // An unknown creation type builds no rule at all, and each rule slot reports one error.
    EXPECT_TRUE(p.rules().empty());
    EXPECT_EQ(t.draws(), 1u); // the depth draw happens whatever the type
    EXPECT_EQ(t.svc().errors().count(), 4);
    EXPECT_NE(t.engine.logText().find("---> In Function: GenProg::makeRules\n---> Error Message: Wrong creation type.\n"),
              std::string::npos);
    // A program with no rules scores the lowest double, the same rank a NaN fitness gets in the
    // maps.
    EXPECT_EQ(p.evaluate(), std::numeric_limits<double>::lowest());
}

TEST(GenProg, EvaluateIsRepeatableAndInstallsAFreshTradeLog) {
    TreeEngine t(21, {{"MaxTreeDepth", "3"}});
    GenProg p(t.svc());
    // Each evaluate advances the pulse counter by one.
    const int before = t.svc().pulse().counter();
    const double first = p.evaluate();
    const auto firstLog = p.getTradeLogPtr();
    // Signals are kept only when records are asked for.
    EXPECT_TRUE(p.signals().empty()) << "kept only with the records";
    const double second = p.evaluate(true);
    EXPECT_EQ(first, second);
    // Every evaluate installs a new trade log, even when the fitness is unchanged.
    EXPECT_NE(p.getTradeLogPtr(), firstLog);
    EXPECT_EQ(t.svc().pulse().counter(), before + 2);

    int length = 0, deepest = 0, depthSum = 0;
    for (const auto& [key, rule] : p.rules()) {
        length += rule->getLength();
        depthSum += rule->getDepth();
        deepest = std::max(deepest, rule->getDepth());
    }
    EXPECT_EQ(p.getLength(), length);
    EXPECT_EQ(p.getMaxDepth(), deepest);
    // Four rules, so the average depth is the depth sum over 4.
    EXPECT_DOUBLE_EQ(p.getAvgDepth(), depthSum / 4.0);
    ASSERT_EQ(p.signals().size(), 4u);
    std::size_t k = 0;
    for (const auto& [key, rule] : p.rules()) {
        // After the program's evaluation the rule holds no signals, so evaluating the rule again
        // regenerates them for a bit-by-bit comparison.
        EXPECT_TRUE(rule->getSignals().empty()) << "the program keeps the rule's signals, once";
        const auto ruleBits = rule->evaluate();
        const auto& investorBits = p.signals()[k++];
        ASSERT_EQ(investorBits.size(), 300u);
        EXPECT_EQ(investorBits.count(), ruleBits.count()) << "rule " << key;
        for (std::size_t bar = 0; bar < ruleBits.size(); ++bar)
            ASSERT_EQ(investorBits[bar], ruleBits[bar]) << "rule " << key << " bar " << bar;
    }

    // The fitness is the simulation's over these signals with this length and the opening balance.
    app::Services& s = t.svc();
    auto log = std::make_shared<invest::TradeLog>(s.config(), s.errors(), s.logger(), s.data());
    invest::Investor investor(s.config(), s.errors(), s.logger(), s.data(), log);
    // Replays the program's kept signals through a fresh Investor and log; the fitness must match
    // the program's exactly, with the summed rule length as the length term.
    const double ratio = investor.processOrders(p.signals());
    const auto terms = invest::fitness(*log, ratio, length, invest::openingBalance(s.config()), s.logger().factor());
    EXPECT_EQ(first, terms.fitness);
    EXPECT_EQ(log->getAcctProfit(), firstLog->getAcctProfit());
}

TEST(GenProg, CopiesShareTheTradeLogUntilEvaluated) {
    TreeEngine t(8, {{"MaxTreeDepth", "2"}});
    GenProg source(t.svc());
    const double fitness = source.evaluate();
    const auto sourceLog = source.getTradeLogPtr();
    // A copy starts with the source's trade log pointer and only gets its own when it is
    // evaluated.
    GenProg copy(source);
    EXPECT_EQ(copy.getTradeLogPtr(), sourceLog);
    EXPECT_EQ(ruleTexts(copy), ruleTexts(source));
    EXPECT_EQ(copy.evaluate(), fitness);
    EXPECT_NE(copy.getTradeLogPtr(), sourceLog);
    EXPECT_EQ(source.getTradeLogPtr(), sourceLog);
}

TEST(GenProg, MutateDrawsOncePerRuleWhenNothingMutates) {
    // With a zero mutation chance each of the four rules still spends one draw on it, and no text
    // changes.
    TreeEngine t(4, {{"CycleMutationPercent", "0"}});
    GenProg p(t.svc());
    const auto texts = ruleTexts(p);
    const auto before = t.draws();
    p.mutate();
    EXPECT_EQ(t.draws(), before + 4);
    EXPECT_EQ(ruleTexts(p), texts);
}

TEST(GenProg, CrossoverAddsTwoEvaluatedOffspringAndLeavesTheParents) {
    TreeEngine t(9, {{"MaxTreeDepth", "3"}, {"MaxCrossoverDepth", "6"}, {"CrossoverType", "2"}});
    genprg::FitnessMultiMap<GenProg> selection;
    auto a = std::make_unique<GenProg>(t.svc());
    auto b = std::make_unique<GenProg>(t.svc());
    const double fa = a->evaluate();
    const double fb = b->evaluate();
    const auto textsA = ruleTexts(*a);
    const auto textsB = ruleTexts(*b);
    selection.emplace(fa, std::move(a));
    selection.emplace(fb, std::move(b));
    const int evaluations = t.svc().pulse().counter();
    // The two parents stay, and two offspring are added, each evaluated once and keyed by its
    // fitness.
    GenProg::crossover(selection);
    ASSERT_EQ(selection.size(), 4u);
    EXPECT_EQ(t.svc().pulse().counter(), evaluations + 2);
    int parentsSeen = 0;
    for (const auto& [key, program] : selection) {
        const auto texts = ruleTexts(*program);
        if (texts == textsA || texts == textsB) ++parentsSeen;
        // A copy is evaluated so the member in the map is not touched by the check.
        GenProg check(*program);
        EXPECT_EQ(check.evaluate(), key); // each member sits under its own fitness
    }
    // At least two members match a parent's texts; an offspring may also match one.
    EXPECT_GE(parentsSeen, 2);
}
