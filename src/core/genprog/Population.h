#pragma once
// The programs of a search ordered by fitness (best first, older before newer among equals),
// and one generation of evolution at a time: reproduction, creation, crossover and mutation
// make newcomers, which join the population before it is trimmed back to its size.
#include "genprog/Culling.h"
#include "genprog/FitnessMaps.h"
#include "genprog/GenProg.h"
#include "genprog/Selection.h"
#include "results/Formulas.h"

#include <cstddef>

namespace app {
class QvConfigMgr;
class Services;
} // namespace app

namespace genprg {

class EvaluationPool;
class GenDataCache;
class ReplayMemo;

class Population {
public:
    using popMultMapType = FitnessMultiMap<GenProg>;
    using evolMapType = FitnessUniqueMap<GenProg>;

    // Reads "PopulationSize" once, as the base of the step percentages.
    Population(app::Services& services, GenDataCache& gencache);
    ~Population();

    // Start of a search: placeholders, cache reset, a fresh random population.
    void initialize();
    void progCreate(popMultMapType& map);
    void progCreate(evolMapType& map, int count);
    void generate();
    void popReproduce();
    void popCrossover();
    void popMutate();
    // True when the best fitness beat the best so far by more than the relative "FitnessStep".
    bool setBestSoFar();
    // The rule of setBestSoFar: best > bestSoFar + |(fitnessStep + 2^-51) x bestSoFar|.
    static bool improves(double best, double bestSoFar, double fitnessStep);

    // Null / reported when the population is empty.
    GenProg* bestOfPop();
    double bestOfPopFitness();
    GenProg* worstOfPop();
    double worstOfPopFitness();
    void clear() { popMMap.clear(); }
    // The rule texts (kind 0 English, 1 MetaStock) of a program's rules in key order, not padded.
    void collectRuleTexts(const GenProg& program, int kind);

    void tournamentSelection() { selection_.tournamentSelection(); }
    void nearestNSelection(unsigned quan) { selection_.nearestNSelection(quan); }
    void trimMMap(int count) { culling_.trimMMap(count); }
    void eraseDensest() { culling_.eraseDensest(); }
    void trimNearest() { culling_.trimNearest(); }
    double calcClusterFactor() { return culling_.calcClusterFactor(); }
    long countInRange(double low, double high) const { return culling_.countInRange(low, high); }

    const popMultMapType& population() const { return popMMap; }
    const evolMapType& newcomers() const { return evolMap; }
    double getBestSoFar() const { return bestSoFar; }
    double getPopulationSize() const { return populationSize; }
    Formulas& ruleTexts() { return ruleTexts_; }
    GenDataCache& gencache() { return gencache_; }

    // The threads "Threads" asks for (at least 1).
    static unsigned threadsWanted(const app::QvConfigMgr& config);
    // The evaluation pool of the current search; none when it runs on one thread.
    EvaluationPool* pool() { return pool_.get(); }

    // Indicator results kept in memory between the steps of a search: beyond it the vectors read
    // longest ago leave (and are computed again, the same to the bit, if read again), so memory
    // stays bounded however many indicators a search meets.
    static constexpr std::size_t defaultResultsBudget = std::size_t{48} << 20;
    void setResultsBudget(std::size_t bytes) { resultsBudget_ = bytes; }
    // Replays a search keeps, by their signals, for programs that trade as an earlier one did
    // (0: every program is replayed), and the memory their signal vectors may take. Take effect
    // at the next search.
    static constexpr std::size_t defaultReplayCapacity = 16384;
    static constexpr std::size_t defaultReplayBudget = std::size_t{8} << 20;
    void setReplayCapacity(std::size_t replays) { replayCapacity_ = replays; }
    const ReplayMemo* replays() const { return replays_.get(); }

private:
    struct Family;
    // Starts, resizes or drops the evaluation pool for "Threads".
    void preparePool();
    // Holds the indicator results within the search's budget (where none is being read).
    void trimResults();
    // Moves the best two of a crossover family into evolMap when their fitness is new.
    void keepBestOfFamily(popMultMapType& family);
    // Fills selectMMap by "SelectionType"; a bad type is reported and selects nothing.
    void select(const char* function, unsigned quan);
    // Moves a program into evolMap when its fitness is new to the population; otherwise deletes it.
    void offerNewcomer(double key, std::unique_ptr<GenProg> program);

    app::Services& services_;
    GenDataCache& gencache_;
    popMultMapType popMMap;
    evolMapType evolMap;
    popMultMapType selectMMap;
    double populationSize;
    double bestSoFar;
    Formulas ruleTexts_;
    Selection<GenProg> selection_;
    Culling<GenProg> culling_;
    std::size_t replayCapacity_ = defaultReplayCapacity;
    std::unique_ptr<ReplayMemo> replays_; // before the pool, whose jobs use it
    std::unique_ptr<EvaluationPool> pool_;
    std::size_t resultsBudget_ = defaultResultsBudget;
};

} // namespace genprg
