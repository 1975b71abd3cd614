/*
 * Tests the Formulas set of four rule texts: what a new, reset and copied set reads, and how
 * padByTradesAllowed places the filler text for the side a search does not generate.
 */
#include "results/Formulas.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using genprg::Formulas;
using testing_support::TestEngine;

namespace {
// Collects every entry through getText in index order, so a whole set compares with one EXPECT_EQ.
std::vector<std::string> textsOf(const Formulas& f) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < f.size(); ++i) texts.push_back(f.getText(i));
    return texts;
}
} // namespace

TEST(Formulas, NewSetSaysNoResultsYetAndResetShowsDashes) {
    TestEngine engine;
    Formulas f(engine.svc().config());
    // A set made from the config alone already holds four entries, before any rule is appended.
    EXPECT_EQ(textsOf(f), std::vector<std::string>(4, "No results yet"));
    f.reset();
    EXPECT_EQ(textsOf(f), std::vector<std::string>(4, "--  --  --"));
    // The copy must keep the reset texts, not fall back to the initial ones.
    const Formulas copy = f;
    EXPECT_EQ(textsOf(copy), std::vector<std::string>(4, "--  --  --"));
}

TEST(Formulas, PadByTradesAllowedPlacesTheFiller) {
    struct Case { int tradesAllowed; std::vector<std::string> rules; std::vector<std::string> expected; };
    const std::string filler = "No rule generated";
    const Case cases[] = {
        {0, {"EL", "XL", "ES", "XS"}, {"EL", "XL", "ES", "XS"}},
        {1, {"EL", "XL"}, {"EL", "XL", filler, filler}},
        {2, {"ES", "XS"}, {filler, filler, "ES", "XS"}},
        {7, {"E", "X"}, {"E", "X", filler, filler}}, // refused at search start; readers still find four
    };
    for (const auto& c : cases) {
        TestEngine engine;
        engine.svc().config().settings().TradesAllowed = c.tradesAllowed;
        Formulas f(engine.svc().config());
        // Clears the four initial entries so the appended rules are the only ones before padding.
        f.clear();
        for (const auto& r : c.rules) f.append(r);
        // With 1 the filler goes after the two rules and with 2 before them; with 0 the four rules
        // stay as they are. The out-of-range 7 pads like 1.
        f.padByTradesAllowed();
        EXPECT_EQ(textsOf(f), c.expected) << "TradesAllowed " << c.tradesAllowed;
    }
}
