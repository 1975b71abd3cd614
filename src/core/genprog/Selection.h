#pragma once
// Parent selection over the population: tournament and nearest-neighbour selection. Both fill
// the selection map with copies of population members (a copy may draw, so copies are made at
// the moment a member is accepted); the population itself is never changed.
#include "app/LogLevel.h"
#include "app/Logger.h"
#include "app/QvConfigMgr.h"
#include "genprog/FitnessMaps.h"
#include "genprog/Random.h"

#include <memory>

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
            const auto member = memberAt(pop_, static_cast<std::size_t>(i));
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
            const auto member = memberAt(pop_, static_cast<std::size_t>(d));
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

private:
    void insertCopy(typename Map::const_iterator member) {
        select_.emplace(member->first, std::make_unique<P>(*member->second));
    }

    const Map& pop_;
    Map& select_;
    const app::QvConfigMgr& config_;
    Random& random_;
    app::Logger& logger_;
};

} // namespace genprg
