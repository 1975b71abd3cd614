#include "nodes/IndctrResults.h"

#include "data/DataContainer.h"

#include <cassert>

namespace nodes {

IndctrResults::IndctrResults(const qvdata::DataContainer& data) : data_(data), rangeVersion_(data.rangeVersion()) {}

void IndctrResults::syncWithRange() {
    if (rangeVersion_ == data_.rangeVersion()) return;
    resultsMap.clear();
    rangeVersion_ = data_.rangeVersion();
}

bool IndctrResults::hasResults(const std::string& key) {
    syncWithRange();
    return resultsMap.find(key) != resultsMap.end();
}

bool IndctrResults::addResults(const std::string& key, unsigned leadTime, ResultsVector results) {
    syncWithRange();
    return resultsMap.emplace(key, Entry{leadTime, std::move(results)}).second;
}

const IndctrResults::Entry& IndctrResults::entry(const std::string& key) {
    syncWithRange();
    const auto rvpos = resultsMap.find(key);
    assert(rvpos != resultsMap.end() && "rvpos != resultsMap.end()");
    return rvpos->second;
}

const ResultsVector& IndctrResults::getResultsVector(const std::string& key) { return entry(key).results; }

unsigned IndctrResults::getLeadTime(const std::string& key) { return entry(key).leadTime; }

void IndctrResults::clear() {
    resultsMap.clear();
    rangeVersion_ = data_.rangeVersion();
}

std::size_t IndctrResults::size() {
    syncWithRange();
    return resultsMap.size();
}

} // namespace nodes
