#pragma once
// The indicator results cache: one results vector and lead time per indicator English text,
// computed once and shared by every indicator and node with that text.
//
// Entries belong to one range in use. The cache remembers the data container's range version
// it was filled under and empties itself on first use after the bars or the range changed, so
// vectors of two ranges are never mixed.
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

    bool hasResults(const std::string& key);
    // False (and nothing changes) when the key is already present.
    bool addResults(const std::string& key, unsigned leadTime, ResultsVector results);
    // The key must be present.
    const ResultsVector& getResultsVector(const std::string& key);
    unsigned getLeadTime(const std::string& key);

    void clear();
    std::size_t size();

private:
    struct Entry {
        unsigned leadTime;
        ResultsVector results;
    };
    const Entry& entry(const std::string& key);
    void syncWithRange();

    const qvdata::DataContainer& data_;
    std::uint64_t rangeVersion_;
    std::map<std::string, Entry> resultsMap;
};

} // namespace nodes
