#include "nodes/PendingSignals.h"

#include "indicators/Indicator.h"
#include "nodes/BitsetCache.h"
#include "nodes/IndctrResults.h"

#include <cassert>
#include <set>
#include <utility>

namespace nodes {

void PendingSignals::setDeferring(bool on) {
    deferring_ = on;
    if (!on) waiting_.clear();
}

void PendingSignals::add(std::string key, std::shared_ptr<indicator::Indicator> primary,
                         std::shared_ptr<indicator::Indicator> complement, bool greater) {
    waiting_.push_back({std::move(key), std::move(primary), std::move(complement), greater});
}

SignalVector PendingSignals::compare(const std::vector<double>& prim, const std::vector<double>& compl_, bool greater) {
    assert(prim.size() == compl_.size() && "primResultsVector.size() == complResultsVector.size()");
    SignalVector bits(prim.size());
    for (std::size_t j = 0; j < prim.size(); ++j) {
        const double p = prim[j];
        const double c = compl_[j];
        if (p == indicator::noValue || c == indicator::noValue) continue; // warm-up bars signal nothing
        if (greater ? p > c : c > p) bits.set(j);
    }
    return bits;
}

void PendingSignals::compute(IndctrResults& results, BitsetCache& signals, const ForEach& forEach) {
    // The indicators built inside a computation (ADXR's ADX, MACD's averages) compute at once.
    const bool wasDeferring = std::exchange(deferring_, false);
    // The comparisons whose signal is new, each once, and the indicators whose vectors they need
    // (new, or out of memory), each once: the first indicator that asked for a text computes it.
    std::vector<const Comparison*> comparisons;
    std::set<std::string> keys;
    std::vector<indicator::Indicator*> serial;   // their results read other results from the cache
    std::vector<indicator::Indicator*> parallel; // their results read only the prices
    std::set<std::string> texts;
    for (const Comparison& c : waiting_) {
        if (signals.hasBitset(c.key) || !keys.insert(c.key).second) continue;
        comparisons.push_back(&c);
        for (indicator::Indicator* ind : {c.primary.get(), c.complement.get()}) {
            const std::string text = ind->getRepres();
            if (results.hasResults(text) && results.isResident(text)) continue;
            if (!texts.insert(text).second) continue;
            (ind->readsOtherResults() ? serial : parallel).push_back(ind);
        }
    }
    std::vector<ResultsVector> vectors(parallel.size());
    forEach(parallel.size(), [&](std::size_t i) { parallel[i]->calcVector(vectors[i]); });
    for (std::size_t i = 0; i < parallel.size(); ++i) parallel[i]->storeResults(std::move(vectors[i]));
    for (indicator::Indicator* ind : serial) ind->ensureResults(); // after the others, which they may read

    std::vector<SignalVector> bits(comparisons.size());
    std::vector<std::pair<const ResultsVector*, const ResultsVector*>> operands;
    operands.reserve(comparisons.size());
    for (const Comparison* c : comparisons)
        operands.emplace_back(&results.getResultsVector(c->primary->getRepres()),
                              &results.getResultsVector(c->complement->getRepres()));
    forEach(comparisons.size(), [&](std::size_t i) {
        bits[i] = compare(*operands[i].first, *operands[i].second, comparisons[i]->greater);
    });
    for (std::size_t i = 0; i < comparisons.size(); ++i) signals.addBitset(comparisons[i]->key, std::move(bits[i]));
    waiting_.clear();
    deferring_ = wasDeferring;
}

} // namespace nodes
