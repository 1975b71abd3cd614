/*
 * Builds and runs one candidate program. Construction reads the tree settings and grows two or
 * four rules. evaluate() recomputes every rule's signals, cuts them to the in-sample bars and
 * updates the size statistics. It then either reuses a memoized replay or runs an investor over a
 * fresh trade log, and turns the result into a fitness key. replayOn() replays the same rules over
 * another window of the range, and offspring()/crossover() copy two selected programs and cross
 * their rules pairwise.
 */
#include "genprog/GenProg.h"

#include "app/ErrorReporter.h"
#include "app/LogLevel.h"
#include "app/Logger.h"
#include "app/ProgressPulse.h"
#include "app/QvConfigMgr.h"
#include "app/Services.h"
#include "genprog/Gene.h"
#include "genprog/Random.h"
#include "genprog/ReplayMemo.h"
#include "genprog/Rule.h"
#include "invest/Fitness.h"
#include "invest/OpeningBalance.h"
#include "invest/TradeLog.h"

#include "data/DataContainer.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace genprg {

namespace {
// Creation modes handed to Rule as its ctype, the same codes Gene::createTree reads: 1 grow, 2
// full.
constexpr int grow = 1;
constexpr int full = 2;
} // namespace

GenProg::GenProg(app::Services& services)
    : services_(services),
      creationType(services.config().intValue("CreationType")),
      maxTreeDepth(services.config().intValue("MaxTreeDepth")),
      minTreeDepth(services.config().intValue("MinTreeDepth")),
      heldOutPercent(services.config().doubleValue("OutOfSamplePercent")) {
    makeRules();
}

GenProg::GenProg(const GenProg& source)
    : services_(source.services_),
      spTradeLog(source.spTradeLog),
      signalVects(source.signalVects),
      length(source.length),
      avgDepth(source.avgDepth),
      maxDepth(source.maxDepth),
      density(source.density),
      creationType(source.creationType),
      maxTreeDepth(source.maxTreeDepth),
      minTreeDepth(source.minTreeDepth),
      heldOutPercent(source.heldOutPercent) {
    for (const auto& [key, rule] : source.progRuleMap) progRuleMap.emplace(key, std::make_unique<Rule>(*rule));
}

GenProg::~GenProg() = default;

void GenProg::makeRules() {
    // One draw sets the grow depth for every rule of the program: with MinTreeDepth 2,
    // MaxTreeDepth 6 and a draw of 0.5 it is 2 + nearestInt(2.0) = 4. Full rules always take
    // MaxTreeDepth.
    const double u = services_.random().unitDraw();
    const int depth = minTreeDepth + Random::nearestInt(u * (maxTreeDepth - minTreeDepth));
    const int count = services_.config().settings().TradesAllowed == 0 ? 4 : 2;
    // The counter lives in the services, so under creation type 3 the grow/full choice alternates
    // across rules and across programs: an even value grows and makes it odd, an odd value builds
    // full and makes it even.
    int& alternation = services_.creationAlternation();
    for (int key = 0; key < count; ++key) {
        switch (creationType) {
        case 1: progRuleMap.emplace(key, std::make_unique<Rule>(services_, grow, depth)); break;
        case 2: progRuleMap.emplace(key, std::make_unique<Rule>(services_, full, maxTreeDepth)); break;
        case 3:
            if (alternation % 2 == 0) {
                progRuleMap.emplace(key, std::make_unique<Rule>(services_, grow, depth));
                ++alternation;
            } else {
                progRuleMap.emplace(key, std::make_unique<Rule>(services_, full, maxTreeDepth));
                --alternation;
            }
            break;
        // No rule is added for this key, so evaluate() later finds fewer signals than expected and
        // gives the program the lowest key.
        default: app::reportError(services_.errors(), "GenProg::makeRules", "Wrong creation type."); break;
        }
    }
}

const std::vector<invest::SignalVector>& GenProg::signals() const {
    // A static empty vector lets the returned reference outlive the call when no signals were
    // kept.
    static const std::vector<invest::SignalVector> none;
    return signalVects ? *signalVects : none;
}

double GenProg::evaluate(bool keepTransactions, ReplayMemo* memo) { return evaluate(keepTransactions, true, memo); }

double GenProg::evaluateWithoutPulse(bool keepTransactions, ReplayMemo* memo) {
    return evaluate(keepTransactions, false, memo);
}

double GenProg::evaluate(bool keepTransactions, bool pulse, ReplayMemo* memo) {
    const qvdata::BarWindow window = qvdata::splitRangeInUse(services_.data(), heldOutPercent).inSample;
    const auto freshLog = [&] {
        return std::make_shared<invest::TradeLog>(services_.config(), services_.errors(), services_.logger(),
                                                  services_.data(), window);
    };
    auto signals = std::make_shared<std::vector<invest::SignalVector>>();
    signals->reserve(progRuleMap.size());
    for (auto& [key, rule] : progRuleMap) {
        rule->evaluate();
        signals->push_back(rule->releaseSignals());
        // Signals are causal, so the first bars' bits are those a search of them alone computes.
        if (signals->back().size() > window.bars()) signals->back().resize(window.bars());
    }
    // Reset first so a run that does not keep records also drops signals that a copy or an earlier
    // run left behind.
    signalVects.reset();
    if (keepTransactions) signalVects = signals;
    if (pulse) services_.pulse().pulse(app::ProgressPulse::evaluationKind);

    length = 0;
    int depthSum = 0;
    int deepest = 0;
    for (const auto& [key, rule] : progRuleMap) {
        length += rule->getLength();
        depthSum += rule->getDepth();
        deepest = std::max(deepest, rule->getDepth());
    }
    const auto rules = static_cast<double>(progRuleMap.size());
    // Rule depths 3 and 5 give avgDepth 4 and maxDepth 5; these statistics are set even when the
    // program then fails the rule-count check below.
    avgDepth = rules > 0 ? depthSum / rules : 0.0;
    maxDepth = deepest;

    // A program left without its rules (a bad "CreationType", already reported) cannot trade.
    const std::size_t expected = services_.config().settings().TradesAllowed == 0 ? 4 : 2;
    // fitnessKey turns the NaN into the lowest double, so such a program sits at the bottom of the
    // fitness maps.
    if (signals->size() != expected) {
        spTradeLog = freshLog();
        return fitnessKey(std::numeric_limits<double>::quiet_NaN());
    }

    // The trade log prints its records at the close when asked to; otherwise it analyses them
    // as they come and stores only what a publication needs.
    const app::QvConfigMgr& config = services_.config();
    const bool printsRecords = services_.logger().data().enabled(app::level::info) &&
                               (config.flag("ShowTransactions") || config.flag("ShowTradeSummary"));
    // A memoized replay was made without records and without printing, so neither case may use the
    // memo or feed it.
    if (keepTransactions || printsRecords) memo = nullptr;
    ReplayMemo::Key memoKey;
    ReplayMemo::Replay replay;
    // The key is computed only when a memo is given; a hit fills replay with the stored log and
    // conflict ratio and skips the simulation.
    if (!memo || !memo->find(memoKey = ReplayMemo::keyOf(*signals), *signals, replay)) {
        replay.log = freshLog();
        if (!printsRecords) replay.log->analyzeWhileRecording(keepTransactions);
        invest::Investor investor(config, services_.errors(), services_.logger(), services_.data(), replay.log);
        replay.conflictRatio = investor.processOrders(*signals);
        // Records are kept only for a publication; otherwise they are freed before the log is
        // stored or memoized.
        if (!keepTransactions) replay.log->releaseTransactions();
        if (memo) memo->add(memoKey, *signals, replay);
    }
    spTradeLog = std::move(replay.log);
    const double conflictRatio = replay.conflictRatio;
    const invest::FitnessTerms terms = invest::fitness(*spTradeLog, conflictRatio, length,
                                                       invest::openingBalance(services_.config()),
                                                       services_.logger().factor());
    if (services_.logger().data().enabled(app::level::info)) printRules();
    return fitnessKey(terms.fitness);
}

std::shared_ptr<invest::TradeLog> GenProg::replayOn(qvdata::BarWindow window) {
    const qvdata::DataContainer& data = services_.data();
    assert(window.first >= data.dataStartIndex && window.last <= data.dataEndIndex && "window inside the range in use");
    // With the range in use starting at bar 100 and the window at bar 150, offset is 50: after the
    // shift bit 0 is bar 150, and the resize drops the bars after the window.
    const std::size_t offset = window.first - data.dataStartIndex;
    std::vector<invest::SignalVector> signals;
    for (auto& [key, rule] : progRuleMap) {
        rule->evaluate();
        invest::SignalVector whole = rule->releaseSignals();
        whole >>= offset; // bit offset + k becomes bit k
        whole.resize(window.bars());
        signals.push_back(std::move(whole));
    }
    auto log = std::make_shared<invest::TradeLog>(services_.config(), services_.errors(), services_.logger(), data, window);
    const std::size_t expected = services_.config().settings().TradesAllowed == 0 ? 4 : 2;
    if (signals.size() != expected) return log; // a program without its rules, already reported
    invest::Investor investor(services_.config(), services_.errors(), services_.logger(), data, log);
    investor.processOrders(signals);
    // Compiled before returning; the rule-count failure above returns the log uncompiled.
    log->compileTrades();
    return log;
}

void GenProg::resolveSignals() {
    for (auto& [key, rule] : progRuleMap) rule->getTree().resolveSignals();
}

void GenProg::mutate() {
    for (auto& [key, rule] : progRuleMap) rule->cycleMutate();
}

std::pair<std::unique_ptr<GenProg>, std::unique_ptr<GenProg>> GenProg::offspring(const FitnessMultiMap<GenProg>& selection) {
    if (selection.size() != 2) return {}; // the population always passes exactly two
    // The parents are copied, so the programs in the selection stay unchanged; each copy clones
    // its rules.
    auto a = std::make_unique<GenProg>(*selection.begin()->second);
    auto b = std::make_unique<GenProg>(*std::next(selection.begin())->second);
    if (a->progRuleMap.size() != b->progRuleMap.size()) return {};
    // Rules are paired by position in key order, which matches them by key when both maps hold the
    // same keys.
    for (auto ra = a->progRuleMap.begin(), rb = b->progRuleMap.begin(); ra != a->progRuleMap.end(); ++ra, ++rb)
        Rule::cross(*ra->second, *rb->second);
    return {std::move(a), std::move(b)};
}

void GenProg::crossover(FitnessMultiMap<GenProg>& selection) {
    auto [a, b] = offspring(selection);
    if (!a) return;
    const double fa = a->evaluate();
    // Keyed by fitness in a multimap that places a new entry after equal keys, so an offspring
    // that ties a parent ranks below it.
    selection.emplace(fa, std::move(a));
    const double fb = b->evaluate();
    selection.emplace(fb, std::move(b));
}

void GenProg::printRules() const {
    for (const auto& [key, rule] : progRuleMap) {
        if (app::LogRecord r{services_.logger().data(), app::level::info}) r << "Rule " << key << " when: ";
        rule->printRule();
    }
}

} // namespace genprg
