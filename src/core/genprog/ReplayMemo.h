#pragma once
// The replays of recent programs, found by their signals. A replay depends only on the rules'
// signal vectors (with the search's prices, window and broker settings, which a memo never
// outlives), so a program whose signals equal, bit for bit, those of a program replayed before
// trades exactly as it did: it takes that replay's trade log and conflict ratio instead of
// replaying. Programs that differ only in parts that never change a signal are common once a
// population converges.
//
// At most `capacity` replays are held, and their signal vectors take at most `budgetBytes`: the
// replay used longest ago leaves first. A signal vector shared by several replays is stored
// once. Safe to use from several threads at once.
#include "nodes/SignalVector.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace invest {
class TradeLog;
}

namespace genprg {

class ReplayMemo {
public:
    // A finished replay: its trade log (analysed, no records kept; never changed again) and the
    // signal conflict ratio.
    struct Replay {
        std::shared_ptr<invest::TradeLog> log;
        double conflictRatio = 0.0;
    };
    // The signals' hashes, computed once for a look-up and the addition that may follow it.
    struct Key {
        std::array<std::uint64_t, 4> rules{};
        std::uint64_t program = 0;
    };

    ReplayMemo(std::size_t capacity, std::size_t budgetBytes) : capacity_(capacity), budgetBytes_(budgetBytes) {}
    ReplayMemo(const ReplayMemo&) = delete;
    ReplayMemo& operator=(const ReplayMemo&) = delete;

    // Two or four signal vectors (the rules of a program, in order).
    static Key keyOf(const std::vector<nodes::SignalVector>& signals);
    // The replay of signals equal to these, if one is held.
    bool find(const Key& key, const std::vector<nodes::SignalVector>& signals, Replay& found);
    // Holds the replay of these signals (unless one is held already).
    void add(const Key& key, const std::vector<nodes::SignalVector>& signals, Replay replay);
    void clear();

    std::size_t size() const;
    // Distinct signal vectors held, and their bytes.
    std::size_t vectors() const;
    std::size_t vectorBytes() const;
    // Look-ups that found a replay, since the memo was made or cleared.
    std::size_t hits() const;

private:
    using Stored = std::shared_ptr<const nodes::SignalVector>;
    struct Entry {
        Key key;
        std::size_t count; // rules
        std::array<Stored, 4> signals;
        Replay replay;
    };
    using Recency = std::list<Entry>; // most recently used first

    Recency::iterator locate(const Key& key, const std::vector<nodes::SignalVector>& signals);
    Stored intern(std::uint64_t hash, const nodes::SignalVector& signal);
    void evictOldest();

    const std::size_t capacity_;
    const std::size_t budgetBytes_;
    std::size_t vectorBytes_ = 0;
    mutable std::mutex mutex_;
    Recency recency_;
    std::unordered_multimap<std::uint64_t, Recency::iterator> entries_;
    std::unordered_multimap<std::uint64_t, Stored> vectors_;
    std::size_t hits_ = 0;
};

} // namespace genprg
