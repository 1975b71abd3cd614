/*
 * Implements the memo as a most-recent-first list of entries, indexed two ways: entries_ maps a
 * program hash to list positions, and vectors_ maps a rule hash to shared signal vectors, so that
 * equal vectors are stored once. A caller gets a Key from keyOf and passes it to both find and
 * add. locate confirms each candidate by comparing every signal vector bit for bit, so a hash
 * collision never returns another program's replay. add interns the vectors, puts the entry at the
 * front and evicts from the back until both the count limit and the byte limit hold.
 */
#include "genprog/ReplayMemo.h"

#include "invest/TradeLog.h"

#include <algorithm>
#include <cassert>
#include <iterator>

namespace genprg {

namespace {

// Folds every block of a signal vector into a 64-bit hash as boost copies the blocks out.
class HashingOutput {
public:
    using iterator_category = std::output_iterator_tag;
    using value_type = void;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = void;

    explicit HashingOutput(std::uint64_t& hash) : hash_(&hash) {}
    HashingOutput& operator=(nodes::SignalVector::block_type block) {
        // Each block is xored in, multiplied by an odd constant and folded right by 29 bits, so
        // the order of the blocks changes the hash.
        std::uint64_t h = (*hash_ ^ block) * 0x9E3779B97F4A7C15ull;
        *hash_ = h ^ (h >> 29);
        return *this;
    }
    // Dereference and both increments return the iterator itself, so every write through *it++ =
    // block reaches operator=.
    HashingOutput& operator*() { return *this; }
    HashingOutput& operator++() { return *this; }
    HashingOutput& operator++(int) { return *this; }

private:
    std::uint64_t* hash_;
};

// Bytes are counted in whole blocks: with 64-bit blocks, 100 bits count as 16 bytes.
std::size_t bytesOf(const nodes::SignalVector& signal) { return signal.num_blocks() * sizeof(nodes::SignalVector::block_type); }

std::uint64_t hashOf(const nodes::SignalVector& signal) {
    // The bit count is mixed into the starting value, so vectors of different lengths whose blocks
    // are equal still hash apart.
    std::uint64_t hash = 0xCBF29CE484222325ull ^ signal.size();
    boost::to_block_range(signal, HashingOutput(hash));
    return hash;
}

} // namespace

ReplayMemo::Key ReplayMemo::keyOf(const std::vector<nodes::SignalVector>& signals) {
    assert(signals.size() <= 4 && "two or four rules");
    Key key;
    key.program = signals.size();
    // The bound r < key.rules.size() keeps indexing inside the four slots even when the assertion
    // is compiled out.
    for (std::size_t r = 0; r < signals.size() && r < key.rules.size(); ++r) {
        key.rules[r] = hashOf(signals[r]);
        // The program hash chains the rule hashes in order together with each rule's index, and it
        // starts from the rule count, so the same vectors in another order give another key.
        key.program = (key.program ^ key.rules[r]) * 0x100000001B3ull + r;
    }
    return key;
}

ReplayMemo::Recency::iterator ReplayMemo::locate(const Key& key, const std::vector<nodes::SignalVector>& signals) {
    const auto [first, last] = entries_.equal_range(key.program);
    for (auto it = first; it != last; ++it) {
        const Entry& e = *it->second;
        // Entries with a different rule count are skipped before any vector is compared.
        if (e.count != signals.size()) continue;
        bool same = true;
        for (std::size_t r = 0; same && r < e.count; ++r) same = *e.signals[r] == signals[r];
        if (same) return it->second;
    }
    return recency_.end();
}

bool ReplayMemo::find(const Key& key, const std::vector<nodes::SignalVector>& signals, Replay& found) {
    std::lock_guard lock(mutex_);
    const auto at = locate(key, signals);
    if (at == recency_.end()) return false;
    // splice moves the hit to the front without invalidating any iterator, so the positions stored
    // in entries_ stay valid.
    recency_.splice(recency_.begin(), recency_, at);
    // Copying the Replay copies its shared_ptr, so the caller shares the stored trade log.
    found = at->replay;
    ++hits_;
    return true;
}

ReplayMemo::Stored ReplayMemo::intern(std::uint64_t hash, const nodes::SignalVector& signal) {
    const auto [first, last] = vectors_.equal_range(hash);
    // An equal vector that is already held is returned, so a vector used by several entries is
    // stored once and its bytes are counted once.
    for (auto it = first; it != last; ++it)
        if (*it->second == signal) return it->second;
    Stored stored = std::make_shared<const nodes::SignalVector>(signal);
    vectors_.emplace(hash, stored);
    vectorBytes_ += bytesOf(signal);
    return stored;
}

void ReplayMemo::add(const Key& key, const std::vector<nodes::SignalVector>& signals, Replay replay) {
    // A capacity of 0 turns the memo off, and more than four rules cannot fit an Entry; both cases
    // return before the lock is taken.
    if (capacity_ == 0 || signals.size() > 4) return;
    std::lock_guard lock(mutex_);
    if (locate(key, signals) != recency_.end()) return; // another thread replayed the same
    Entry entry{key, signals.size(), {}, std::move(replay)};
    for (std::size_t r = 0; r < signals.size(); ++r) entry.signals[r] = intern(key.rules[r], signals[r]);
    recency_.push_front(std::move(entry));
    entries_.emplace(key.program, recency_.begin());
    while (recency_.size() > 1 && (recency_.size() > capacity_ || vectorBytes_ > budgetBytes_)) evictOldest();
}

void ReplayMemo::evictOldest() {
    const auto oldest = std::prev(recency_.end());
    const Key key = oldest->key;
    const auto [first, last] = entries_.equal_range(key.program);
    // The entry is matched by iterator, because several entries can share one program hash.
    for (auto it = first; it != last; ++it)
        if (it->second == oldest) {
            entries_.erase(it);
            break;
        }
    // The signals are moved out before pop_back, so the pointers held by the removed entry no
    // longer add to the counts below.
    std::array<Stored, 4> held = std::move(oldest->signals);
    recency_.pop_back();
    // A vector no other replay holds leaves with it: then only the table and this entry hold it
    // (looked at once, at the entry's last copy of it).
    for (std::size_t r = 0; r < held.size(); ++r) {
        const Stored stored = std::move(held[r]);
        if (!stored || std::find(held.begin() + r + 1, held.end(), stored) != held.end()) continue;
        // A count of 2 means this local copy plus the table's copy; a vector that one other entry
        // also holds has a count of 3 and stays.
        if (stored.use_count() != 2) continue;
        // intern stored the vector under its rule hash, so the same key.rules[r] finds it here.
        const auto [from, to] = vectors_.equal_range(key.rules[r]);
        for (auto it = from; it != to; ++it)
            if (it->second == stored) {
                vectorBytes_ -= bytesOf(*stored);
                vectors_.erase(it);
                break;
            }
    }
}

void ReplayMemo::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    recency_.clear();
    vectors_.clear();
    vectorBytes_ = 0;
    // hits is reset as well, so hits() counts only since the last clear.
    hits_ = 0;
}

std::size_t ReplayMemo::size() const {
    std::lock_guard lock(mutex_);
    return recency_.size();
}

std::size_t ReplayMemo::vectors() const {
    std::lock_guard lock(mutex_);
    return vectors_.size();
}

std::size_t ReplayMemo::vectorBytes() const {
    std::lock_guard lock(mutex_);
    return vectorBytes_;
}

std::size_t ReplayMemo::hits() const {
    std::lock_guard lock(mutex_);
    return hits_;
}

} // namespace genprg
