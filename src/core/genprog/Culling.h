#pragma once
// Trimming the population back to its size, one member at a time: by the most crowded fitness
// region (trim mode 0) or by the first near-duplicate of the worse half (trim mode 1).
#include "app/ErrorReporter.h"
#include "app/LogLevel.h"
#include "app/Logger.h"
#include "app/QvConfigMgr.h"
#include "genprog/FitnessMaps.h"
#include "genprog/Random.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace genprg {

template <class P> class Culling {
public:
    using Map = FitnessMultiMap<P>;

    Culling(Map& population, const app::QvConfigMgr& config, Random& random, app::Logger& logger,
            app::ErrorReporter& errors)
        : pop_(population), config_(config), random_(random), logger_(logger), errors_(errors) {}

    // Removes count members, reading "TrimMode" afresh for each.
    void trimMMap(int count) {
        for (int c = 0; c < count; ++c) {
            switch (config_.intValue("TrimMode")) {
            case 0: eraseDensest(); break;
            case 1: trimNearest(); break;
            default: app::reportError(errors_, "Population::trimMMap", "Undefined trim mode value"); break;
            }
        }
    }

    // Removes the member whose neighbourhood, weighted towards high fitness, is the most
    // crowded; never the best member.
    void eraseDensest() {
        if (pop_.empty()) return;
        const double best = pop_.begin()->first;
        const double worst = std::prev(pop_.end())->first;
        fitnessSpan_ = best - worst;
        if (fitnessSpan_ == 0.0) {
            app::reportError(errors_, "Population::eraseDensest", "Fitness span is zero.");
            return; // every figure would divide by zero; the size check of the generation reports next
        }
        calcClusterFactor();
        const bool keepDensity = config_.intValue("HistCompile") != 0;
        const std::vector<double> keys = sortedKeys();
        int max = 0;
        double keyOfMax = 0.0;
        for (auto& [f, program] : pop_) {
            const double a = guardedRatio(f, fitnessSpan_);
            const double g = std::log(f) * clstrFactor_;
            const long nc = countInKeys(keys, f - g, f + g);
            const int u = static_cast<int>(std::floor(static_cast<double>(nc) * densityWeight(a) + 0.5));
            if (keepDensity) program->setDensity(u);
            if (u >= max) {
                max = u;
                keyOfMax = f;
            }
        }
        auto victim = pop_.lower_bound(keyOfMax);
        if (victim != pop_.end() && victim->first != keyOfMax) victim = pop_.end();
        if (victim == pop_.begin()) ++victim;
        if (victim == pop_.end()) {
            if (app::LogRecord r{logger_.data(), app::level::error})
                r << "In Population::eraseDensest, keyOfMax set to end iterator.\n";
            return;
        }
        pop_.erase(victim);
    }

    // Removes the first member of the worse half lying within clstrFactor of its better
    // neighbour, walking down from a random start; otherwise the worst member.
    void trimNearest() {
        if (pop_.empty()) return;
        fitnessSpan_ = pop_.begin()->first - std::prev(pop_.end())->first;
        calcClusterFactor();
        const int n = static_cast<int>(pop_.size());
        const int start = random_.getRandomInt(n / 2, n - 1);
        // A zero span gives a zero width: no neighbour qualifies and the worst member goes.
        trimNearestFrom(static_cast<std::size_t>(start), clstrFactor_);
    }

    // The walk of trimNearest from a given position with a given neighbourhood width.
    void trimNearestFrom(std::size_t start, double width) {
        if (pop_.empty()) return;
        auto it = memberAt(pop_, std::min(start, pop_.size() - 1));
        double prev = it->first;
        for (++it; it != pop_.end(); ++it) {
            if (width > prev - it->first) {
                pop_.erase(it);
                return;
            }
            prev = it->first;
        }
        pop_.erase(std::prev(pop_.end()));
    }

    double calcClusterFactor() {
        clstrFactor_ = config_.doubleValue("NeighRangeMult") * fitnessSpan_ / std::sqrt(static_cast<double>(pop_.size()));
        return clstrFactor_;
    }

    // Members with low <= fitness <= high. Bounds given the wrong way round (a fitness below 1
    // has a negative logarithm) are swapped; a bound that is not a number counts everyone.
    long countInRange(double low, double high) const { return countInKeys(sortedKeys(), low, high); }

    // The same count over the keys in map order, by two binary searches (the map's own
    // iterators would walk the range one member at a time).
    static long countInKeys(const std::vector<double>& keys, double low, double high) {
        if (std::isnan(low) || std::isnan(high)) return static_cast<long>(keys.size());
        if (low > high) std::swap(low, high);
        const auto first = std::lower_bound(keys.begin(), keys.end(), high, std::greater<double>());
        const auto last = std::upper_bound(keys.begin(), keys.end(), low, std::greater<double>());
        return static_cast<long>(last - first);
    }

    // f / span, clamped where the quotient would overflow or underflow.
    static double guardedRatio(double f, double span) {
        constexpr double maxDouble = std::numeric_limits<double>::max();
        constexpr double minNormal = std::numeric_limits<double>::min();
        if (span < 1.0 && f > span * maxDouble) return maxDouble;
        if (f == 0.0 || (span > 1.0 && f < span * minNormal)) return 0.0;
        return f / span;
    }

    // Crowding weight of a fitness ratio a, evaluated in this order to keep its rounding.
    static double densityWeight(double a) {
        const double e2 = std::exp(-2.0);
        const double m = 2.0 * ((e2 - 10.0) * (1.0 / 9.0));
        return (2.0 * std::exp(-2.0 * a) + m) / ((m + 1.0) - e2);
    }

    double fitnessSpan() const { return fitnessSpan_; }
    double clstrFactor() const { return clstrFactor_; }

private:
    std::vector<double> sortedKeys() const {
        std::vector<double> keys;
        keys.reserve(pop_.size());
        for (const auto& entry : pop_) keys.push_back(entry.first);
        return keys;
    }

    Map& pop_;
    const app::QvConfigMgr& config_;
    Random& random_;
    app::Logger& logger_;
    app::ErrorReporter& errors_;
    double fitnessSpan_ = 0.0;
    double clstrFactor_ = 0.0;
};

} // namespace genprg
