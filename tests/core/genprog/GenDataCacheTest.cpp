/*
 * Tests GenDataCache, where a search publishes its results for readers. The setters for
 * generation, formulas and best trade log only stage values; notify makes them visible together,
 * compiles the best trade log once and sends an event to each registered handler. reset returns
 * everything to the empty state and notifies as well. Snapshots are separate objects, so one
 * already taken keeps its values, and a reader thread checks that no snapshot mixes two
 * publications.
 */
#include "genprog/GenDataCache.h"

#include "app/Events.h"
#include "invest/TradeLog.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

using genprg::Formulas;
using genprg::FormulasMap;
using genprg::GenDataCache;
using testing_support::RecordingSink;
using testing_support::TestEngine;

namespace {

// Collects each formula's text in index order so whole lists can be compared.
std::vector<std::string> textsOf(const Formulas& f) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < f.size(); ++i) texts.push_back(f.getText(i));
    return texts;
}

// Builds four formulas named stem0 to stem3; clear first drops any entries the constructor starts
// with.
Formulas textsFrom(const app::QvConfigMgr& config, const std::string& stem) {
    Formulas f(config);
    f.clear();
    for (int i = 0; i < 4; ++i) f.append(stem + std::to_string(i));
    return f;
}

// An account-open row and two no-order rows whose last field goes from 10000 to 10050, which later
// compiles into one trade row and the equity curve {10000, 10050}.
std::shared_ptr<invest::TradeLog> tradeLogWithOneTrade(app::Services& s) {
    using boost::gregorian::date;
    auto log = std::make_shared<invest::TradeLog>(s.config(), s.errors(), s.logger(), s.data());
    log->addTransaction({date(2020, 1, 2), invest::OrderType::accountOpen, "Open", 0, 0, 0, 10000});
    log->addTransaction({date(2020, 1, 2), invest::OrderType::noOrder, "", 0, 0, 0, 10000});
    log->addTransaction({date(2020, 1, 3), invest::OrderType::noOrder, "", 0, 0, 0, 10050});
    return log;
}

} // namespace

TEST(GenDataCache, BeforeAnySearchEveryKindSaysNoResultsYet) {
    TestEngine engine;
    GenDataCache cache(engine.svc().config());
    // Kinds never published still give four placeholder texts.
    for (int kind : {0, 1, 5})
        EXPECT_EQ(textsOf(cache.getFormulas(kind)), std::vector<std::string>(4, "No results yet")) << kind;
    EXPECT_EQ(cache.getGeneration(), 0);
    EXPECT_EQ(cache.bestTradeLog(), nullptr);
}

TEST(GenDataCache, ResetEmptiesAndTellsEveryHandlerInOrder) {
    TestEngine engine;
    app::Services& s = engine.svc();
    GenDataCache cache(s.config());
    RecordingSink first, second;
    cache.registerHandler(&first);
    cache.registerHandler(&second);

    FormulasMap texts{{0, textsFrom(s.config(), "E")}};
    cache.swapFormulas(texts);
    cache.setGeneration(4);
    cache.setBestTradeLog(tradeLogWithOneTrade(s));
    cache.notify();
    ASSERT_NE(cache.bestTradeLog(), nullptr);

    cache.reset();
    EXPECT_EQ(cache.getGeneration(), 0);
    EXPECT_EQ(cache.bestTradeLog(), nullptr);
    EXPECT_EQ(textsOf(cache.getFormulas(0)), std::vector<std::string>(4, "No results yet"));
    // The notify and then the reset each delivered the same event pair to both sinks.
    const std::vector<std::pair<int, int>> twice{{1, 7}, {1, 7}};
    EXPECT_EQ(first.events(), twice);
    EXPECT_EQ(second.events(), twice);

    // A page that goes away is told nothing more; the others still are.
    cache.unregisterHandler(&first);
    cache.reset();
    EXPECT_EQ(first.events(), twice);
    // Only the still-registered sink gets the third event.
    EXPECT_EQ(second.events().size(), 3u);
}

TEST(GenDataCache, APublicationBecomesVisibleWholeAtNotify) {
    TestEngine engine;
    app::Services& s = engine.svc();
    GenDataCache cache(s.config());
    RecordingSink sink;
    cache.registerHandler(&sink);
    const auto before = cache.snapshot();

    cache.setGeneration(3);
    cache.clearFormulas();
    FormulasMap texts{{0, textsFrom(s.config(), "E")}, {1, textsFrom(s.config(), "M")}};
    cache.swapFormulas(texts);
    auto log = tradeLogWithOneTrade(s);
    cache.setBestTradeLog(log);
    // swapFormulas exchanges map contents, so the caller is left holding the cache's just-cleared
    // staging map.
    EXPECT_TRUE(texts.empty()); // the population keeps the emptied map

    // Nothing is visible before notify.
    EXPECT_EQ(cache.getGeneration(), 0);
    EXPECT_EQ(cache.bestTradeLog(), nullptr);
    EXPECT_TRUE(sink.events().empty());

    cache.notify();
    EXPECT_EQ(cache.getGeneration(), 3);
    EXPECT_EQ(cache.bestTradeLog(), log);
    EXPECT_EQ(textsOf(cache.getFormulas(0)), (std::vector<std::string>{"E0", "E1", "E2", "E3"}));
    EXPECT_EQ(textsOf(cache.getFormulas(1)), (std::vector<std::string>{"M0", "M1", "M2", "M3"}));
    EXPECT_EQ(sink.count(1, 7), 1);
    // The log was compiled: the account-open row and a two-point equity curve.
    EXPECT_EQ(log->tradesVect().size(), 1u);
    EXPECT_EQ(log->equityCurve(), (std::vector<double>{10000, 10050}));
    // A snapshot taken earlier is untouched.
    EXPECT_EQ(before->generation, 0);
    EXPECT_TRUE(before->formulas.empty());
}

TEST(GenDataCache, ALogIsCompiledOnlyOnce) {
    TestEngine engine;
    app::Services& s = engine.svc();
    GenDataCache cache(s.config());
    auto log = tradeLogWithOneTrade(s);
    cache.setBestTradeLog(log);
    cache.notify();
    // Publishing the same log a second time must not append its trade rows or equity points again.
    cache.setBestTradeLog(log);
    cache.notify();
    EXPECT_EQ(log->tradesVect().size(), 1u);
    EXPECT_EQ(log->equityCurve().size(), 2u);
}

TEST(GenDataCache, AReaderNeverSeesHalfAPublication) {
    TestEngine engine;
    app::Services& s = engine.svc();
    GenDataCache cache(s.config());
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    // Each publication writes "G" plus its generation into every text of kind 0, so a text that
    // disagrees with the snapshot's generation means the reader saw a half-applied publication.
    std::thread reader([&] {
        while (!done.load()) {
            const auto shot = cache.snapshot();
            const auto found = shot->formulas.find(0);
            // Until the first notify the snapshot has no kind 0, so there is nothing to compare.
            if (found == shot->formulas.end()) continue;
            if (found->second.getText(0) != "G" + std::to_string(shot->generation)) ++torn;
        }
    });
    for (int gen = 1; gen <= 2000; ++gen) {
        // The same order a search publishes in: generation, clear, swap, then notify.
        cache.setGeneration(gen);
        cache.clearFormulas();
        Formulas f(s.config());
        f.clear();
        for (int i = 0; i < 4; ++i) f.append("G" + std::to_string(gen));
        FormulasMap texts{{0, f}};
        cache.swapFormulas(texts);
        cache.notify();
    }
    done = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(cache.getGeneration(), 2000);
}
