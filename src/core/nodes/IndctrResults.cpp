/*
 * Keeps one indicator results vector per text, together with its lead time, a residency flag and
 * the trim period of its last read. Every read path first calls syncWithRange, which empties the
 * cache once the data container's range version has moved, so two ranges never mix. addResults and
 * restore add to residentBytes_ and trim takes from it. getResultsVector and restore stamp the
 * entry with the current period; trim advances the period, then evicts the oldest-stamped resident
 * vectors. An evicted entry keeps its key and lead time, so hasResults stays true and restore is
 * the only way back into memory.
 */
#include "nodes/IndctrResults.h"

#include "data/DataContainer.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace nodes {

// Records the current version, so the first syncWithRange after construction keeps everything.
IndctrResults::IndctrResults(const qvdata::DataContainer& data) : data_(data), rangeVersion_(data.rangeVersion()) {}

void IndctrResults::syncWithRange() {
    // clear records the new version, so the cache empties once per change, not on every call.
    if (rangeVersion_ == data_.rangeVersion()) return;
    clear();
}

bool IndctrResults::hasResults(const std::string& key) {
    syncWithRange();
    return resultsMap.find(key) != resultsMap.end();
}

bool IndctrResults::addResults(const std::string& key, unsigned leadTime, ResultsVector results) {
    syncWithRange();
    // Measured before the vector is moved into the map.
    const std::size_t size = bytes(results);
    const auto [pos, added] = resultsMap.emplace(key, Entry{leadTime, std::move(results)});
    // On a duplicate key the stored entry and residentBytes_ stay as they were, and the passed
    // vector is not kept.
    if (!added) return false;
    pos->second.lastRead = period_;
    residentBytes_ += size;
    return true;
}

IndctrResults::Entry& IndctrResults::entry(const std::string& key) {
    syncWithRange();
    const auto rvpos = resultsMap.find(key);
    // A present key is a precondition; the assert checks it only in builds without NDEBUG.
    assert(rvpos != resultsMap.end() && "rvpos != resultsMap.end()");
    return rvpos->second;
}

const ResultsVector& IndctrResults::getResultsVector(const std::string& key) {
    Entry& e = entry(key);
    assert(e.resident && "the vector is in memory (read it through its indicator)");
    // The fresh stamp puts this vector last in the next trim's oldest-first order.
    e.lastRead = period_;
    return e.results;
}

bool IndctrResults::isResident(const std::string& key) { return entry(key).resident; }

void IndctrResults::restore(const std::string& key, ResultsVector results) {
    Entry& e = entry(key);
    assert(!e.resident && "restore only what has left memory");
    e.results = std::move(results);
    e.resident = true;
    e.lastRead = period_;
    // Counted by capacity, the same measure trim subtracts, so the total stays consistent.
    residentBytes_ += bytes(e.results);
}

void IndctrResults::trim(std::size_t budgetBytes) {
    syncWithRange();
    // The period advances even when nothing is evicted, so reads between two trims share one
    // stamp.
    ++period_;
    if (residentBytes_ <= budgetBytes) return;
    // Down to seven eighths of the budget, so that a growing search trims now and then.
    const std::size_t target = budgetBytes / 8 * 7;
    std::vector<Entry*> resident;
    for (auto& [key, e] : resultsMap)
        if (e.resident) resident.push_back(&e);
    // stable_sort keeps key order among equal stamps, so the eviction order is repeatable.
    std::stable_sort(resident.begin(), resident.end(),
                     [](const Entry* a, const Entry* b) { return a->lastRead < b->lastRead; });
    for (Entry* e : resident) {
        if (residentBytes_ <= target) break;
        residentBytes_ -= bytes(e->results);
        // Swapping with an empty vector frees the capacity, which clear() would keep.
        ResultsVector().swap(e->results);
        e->resident = false;
    }
}

unsigned IndctrResults::getLeadTime(const std::string& key) { return entry(key).leadTime; }

void IndctrResults::clear() {
    resultsMap.clear();
    residentBytes_ = 0;
    rangeVersion_ = data_.rangeVersion();
}

std::size_t IndctrResults::size() {
    syncWithRange();
    return resultsMap.size();
}

} // namespace nodes
