#pragma once
// Parent selection over the population: tournament and nearest-neighbour selection. Both fill
// the selection map with copies of population members (a copy may draw, so copies are made at
// the moment a member is accepted); the population itself is never changed.
#include "app/LogLevel.h"
#include "app/Logger.h"
#include "app/QvConfigMgr.h"
#include "genprog/FitnessMaps.h"
#include "genprog/Random.h"

#include <cassert>
#include <memory>
#include <vector>

namespace genprg {

template <class P> class Selection {
public:
    using Map = FitnessMultiMap<P>;

    Selection(const Map& population, Map& selected, const app::QvConfigMgr& config, Random& random,
              app::Logger& logger)
        : pop_(population), select_(selected), config_(config), random_(random), logger_(logger) {}

    // "TournamentSize" copies of members drawn at random, repeats of a fitness redrawn until
    // more than 5 x tourSize attempts have been made.
    void tournamentSelection() {
        const int tourSize = config_.intValue("TournamentSize");
        const int n = static_cast<int>(pop_.size());
        if (tourSize < 1 || n < 1) return; // refused at search start; never loop or index out
        const int limit = 5 * tourSize;
        int selected = 0;
        int attempts = 0;
        while (selected != tourSize) {
            const int i = random_.getRandomInt(0, n - 1);
            const auto member = at(static_cast<std::size_t>(i));
            if (!hasKey(select_, member->first) || attempts > limit) {
                insertCopy(member);
                ++selected;
            }
            ++attempts;
        }
    }

    // One member drawn towards the best end, or (quan 2) a member and its next worse neighbour
    // with different fitness values. Falls back to a tournament after too many attempts.
    void nearestNSelection(unsigned quan) {
        if ((quan != 1 && quan != 2) || pop_.size() < 2) return;
        const unsigned n = static_cast<unsigned>(pop_.size());
        const int limit = 5 * static_cast<int>(quan);
        unsigned selected = 0;
        int counter = 0;
        do {
            const int d = random_.getExpRandomIndex(n - 2);
            const auto member = at(static_cast<std::size_t>(d));
            if (!hasKey(select_, member->first) || counter > limit) {
                insertCopy(member);
                if (++selected >= quan) break;
                const auto neighbour = std::next(member);
                if (!hasKey(select_, neighbour->first) || counter > limit) {
                    insertCopy(neighbour);
                    ++selected;
                } else {
                    select_.clear();
                    selected = 0;
                }
            }
            ++counter;
        } while (selected < quan);
        if (counter >= limit) {
            if (app::LogRecord r{logger_.data(), app::level::warn})
                r << "In Population::nearestNSelection, attempt counter: " << counter << " for loop limit: " << limit
                  << " Reverting to tournament selection. \n";
            select_.clear();
            tournamentSelection();
        }
    }

    // While the population stands still (the selection steps of a generation), members are
    // found by position through an index instead of a walk from the best.
    void indexMembers() {
        index_.clear();
        index_.reserve(pop_.size());
        for (auto it = pop_.begin(); it != pop_.end(); ++it) index_.push_back(it);
        indexed_ = true;
    }
    void dropIndex() { indexed_ = false; }
    // Keeps the members indexed until released or gone.
    class Indexed {
    public:
        explicit Indexed(Selection& selection) : selection_(selection) { selection_.indexMembers(); }
        Indexed(const Indexed&) = delete;
        Indexed& operator=(const Indexed&) = delete;
        ~Indexed() { release(); }
        void release() { selection_.dropIndex(); }

    private:
        Selection& selection_;
    };

private:
    typename Map::const_iterator at(std::size_t i) const {
        assert((!indexed_ || index_.size() == pop_.size()) && "the population changed while indexed");
        return indexed_ ? index_[i] : memberAt(pop_, i);
    }

    void insertCopy(typename Map::const_iterator member) {
        select_.emplace(member->first, std::make_unique<P>(*member->second));
    }

    const Map& pop_;
    Map& select_;
    const app::QvConfigMgr& config_;
    Random& random_;
    app::Logger& logger_;
    std::vector<typename Map::const_iterator> index_;
    bool indexed_ = false;
};

} // namespace genprg
