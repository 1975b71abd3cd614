#pragma once
// Node signals whose computation waits so that several threads can share it. While a parallel
// step builds its programs, a new indicator node computes neither its indicators' results nor
// its signal: it leaves them here, and compute() later works them out on every thread and adds
// them to the caches, the same vectors to the bit that the node would have computed itself.
// Nothing here draws a random number, so the programs, and every draw, stay the same.
#include "nodes/SignalVector.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace indicator {
class Indicator;
}

namespace nodes {

class BitsetCache;
class IndctrResults;

class PendingSignals {
public:
    // Runs task(i) for every i below count, on any threads, and returns when all are done.
    using ForEach = std::function<void(std::size_t count, const std::function<void(std::size_t)>& task)>;

    // Search thread. While deferring, new nodes leave their signals here; turning it off
    // drops what waits (a step that ends without computing it is being abandoned).
    void setDeferring(bool on);
    bool deferring() const { return deferring_; }

    // A new node's comparison: its English text (the signal's key), its two indicators (built
    // from their parameters, so either can compute its results) and the comparator's sense.
    void add(std::string key, std::shared_ptr<indicator::Indicator> primary,
             std::shared_ptr<indicator::Indicator> complement, bool greater);
    std::size_t size() const { return waiting_.size(); }

    // Computes the results and signals that wait, the independent work through forEach, and
    // adds them to the caches on the calling thread. Call it where no other thread reads or
    // writes the caches' maps (evaluations read only the signals nodes already point to).
    void compute(IndctrResults& results, BitsetCache& signals, const ForEach& forEach);

    // The signal of a comparison of two results vectors: a bar is set when neither value is
    // missing and the primary is greater (or, with greater false, less) than the complement.
    static SignalVector compare(const std::vector<double>& primary, const std::vector<double>& complement, bool greater);

private:
    struct Comparison {
        std::string key;
        std::shared_ptr<indicator::Indicator> primary;
        std::shared_ptr<indicator::Indicator> complement;
        bool greater;
    };

    bool deferring_ = false;
    std::vector<Comparison> waiting_;
};

} // namespace nodes
