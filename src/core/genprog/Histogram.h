#pragma once
// Fitness histogram of one generation report: fitness value -> number of members.
#include <iterator>
#include <map>

namespace genprg {

class Histogram {
public:
    void add(double fitness) { ++histogrMap[fitness]; }
    const std::map<double, int>& entries() const { return histogrMap; }
    bool empty() const { return histogrMap.empty(); }
    void clear() { histogrMap.clear(); }

    // Number of distinct keys of a map ordered by key: 1 plus the neighbours whose keys differ.
    template <class Map> static int distinctKeys(const Map& members) {
        if (members.empty()) return 0;
        int count = 1;
        for (auto it = members.begin(), next = std::next(it); next != members.end(); ++it, ++next)
            if (it->first != next->first) ++count;
        return count;
    }

private:
    std::map<double, int> histogrMap; // ascending by fitness
};

} // namespace genprg
