#pragma once
// A stand-in program for selection and culling tests: an id to follow members through the maps,
// a density, and a copy that draws once (as a program copy's clones may).
#include "genprog/FitnessMaps.h"
#include "genprog/Random.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace testing_support {

struct FakeProgram {
    FakeProgram(int id, genprg::Random* rng) : id(id), rng(rng) {}
    FakeProgram(const FakeProgram& other) : id(other.id), rng(other.rng) {
        if (rng) rng->raw();
    }
    void setDensity(int d) { density = d; }
    int id;
    genprg::Random* rng;
    int density = 0;
};

using FakeMap = genprg::FitnessMultiMap<FakeProgram>;

// Members inserted in the given order get ids 1, 2, ...
inline FakeMap makeFakePopulation(std::initializer_list<double> keys, genprg::Random* rng = nullptr) {
    FakeMap map;
    int id = 0;
    for (double k : keys) map.emplace(k, std::make_unique<FakeProgram>(++id, rng));
    return map;
}

inline std::vector<int> idsOf(const FakeMap& map) {
    std::vector<int> ids;
    for (const auto& [key, program] : map) ids.push_back(program->id);
    return ids;
}

inline std::vector<double> keysOf(const FakeMap& map) {
    std::vector<double> keys;
    for (const auto& entry : map) keys.push_back(entry.first);
    return keys;
}

} // namespace testing_support
