#pragma once
// The indicator results cache: one results vector and lead time per indicator English text,
// computed once and shared by every indicator and node with that text.
//
// Entries belong to one range in use. The cache remembers the data container's range version
// it was filled under and empties itself on first use after the bars or the range changed, so
// vectors of two ranges are never mixed.
//
// A search may hold its vectors within a budget (trim): the vectors read longest ago leave
// memory, but their keys and lead times stay, so an entry is never added twice and never
// replaced. Whoever reads a vector through its indicator (Indicator::results) gets it computed
// again, the same to the bit, when it had left.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qvdata {
class DataContainer;
}

namespace nodes {

using ResultsVector = std::vector<double>;

class IndctrResults {
public:
    explicit IndctrResults(const qvdata::DataContainer& data);
    IndctrResults(const IndctrResults&) = delete;
    IndctrResults& operator=(const IndctrResults&) = delete;

    // Whether the key is known, its vector in memory or not.
    bool hasResults(const std::string& key);
    // False (and nothing changes) when the key is already present.
    bool addResults(const std::string& key, unsigned leadTime, ResultsVector results);
    // The key must be present and its vector in memory.
    const ResultsVector& getResultsVector(const std::string& key);
    unsigned getLeadTime(const std::string& key);

    // Whether the key's vector is in memory (the key must be present).
    bool isResident(const std::string& key);
    // The vector of an entry whose vector had left memory, computed again.
    void restore(const std::string& key, ResultsVector results);
    // Lets vectors leave memory, those read longest ago first, until the rest take at most
    // budgetBytes. Call it only where no vector of this cache is being read.
    void trim(std::size_t budgetBytes);
    std::size_t residentBytes() const { return residentBytes_; }

    void clear();
    std::size_t size();

private:
    struct Entry {
        unsigned leadTime;
        ResultsVector results;
        bool resident = true;
        std::uint64_t lastRead = 0; // the trim period of the last read
    };
    Entry& entry(const std::string& key);
    void syncWithRange();
    static std::size_t bytes(const ResultsVector& v) { return v.capacity() * sizeof(double); }

    const qvdata::DataContainer& data_;
    std::uint64_t rangeVersion_;
    std::map<std::string, Entry> resultsMap;
    std::size_t residentBytes_ = 0;
    std::uint64_t period_ = 0; // trims so far
};

} // namespace nodes
