#pragma once
// The population's containers: programs owned by fitness key, best first. A multimap places a
// new program after every program of equal key, so among equals the older one counts as better.
#include <cmath>
#include <cstddef>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>

namespace genprg {

template <class P> using FitnessMultiMap = std::multimap<double, std::unique_ptr<P>, std::greater<double>>;
template <class P> using FitnessUniqueMap = std::map<double, std::unique_ptr<P>, std::greater<double>>;

// A fitness that is not a number would break the maps' ordering; it ranks as the lowest double.
inline double fitnessKey(double fitness) {
    return std::isnan(fitness) ? std::numeric_limits<double>::lowest() : fitness;
}

template <class M> bool hasKey(const M& map, double key) { return map.find(key) != map.end(); }

// Position 0 is the best member.
template <class M> auto memberAt(M& map, std::size_t index) {
    return std::next(map.begin(), static_cast<std::ptrdiff_t>(index));
}

} // namespace genprg
