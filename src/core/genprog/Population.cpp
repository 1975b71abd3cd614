/*
 * Runs the population of a search. initialize builds a fresh random population, and each generate
 * call makes newcomers by reproduction, creation, crossover and mutation, collects them in evolMap
 * keyed by unique fitness, then copies them into popMMap and trims it back to "PopulationSize".
 * Every step hands its programs to an Evaluations batch that takes the pool and the replay memo,
 * and each step ends by calling finish on that batch. Until its fitness callback moves a program
 * into a map, the program stays owned by a local vector or Family. Selection fills selectMMap for
 * each pass, and the step that reads it empties it.
 */
#include "genprog/Population.h"

#include "app/ErrorReporter.h"
#include "app/LogLevel.h"
#include "app/Logger.h"
#include "app/ProgressPulse.h"
#include "app/QvConfigMgr.h"
#include "app/SearchControl.h"
#include "app/Services.h"
#include "genprog/EvaluationPool.h"
#include "genprog/Evaluations.h"
#include "genprog/ReplayMemo.h"
#include "genprog/GenDataCache.h"
#include "genprog/Rule.h"
#include "genprog/StepCount.h"
#include "nodes/IndctrResults.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <thread>
#include <tuple>
#include <vector>

namespace genprg {

namespace {
constexpr int phasePulse = 1;
// Returned as the fitness of an empty population, and used as the starting best so far of each
// search.
constexpr double lowestFitness = std::numeric_limits<double>::lowest();
constexpr double fitnessStepFloor = 4.440892098500626e-16; // 2^-51
} // namespace

// populationSize is read as a double and only feeds stepCount. selection_ and culling_ receive
// references to popMMap (and selectMMap), so their selections and trims act directly on this
// object's maps.
Population::Population(app::Services& services, GenDataCache& gencache)
    : services_(services),
      gencache_(gencache),
      populationSize(services.config().doubleValue("PopulationSize")),
      bestSoFar(lowestFitness),
      ruleTexts_(services.config()),
      selection_(popMMap, selectMMap, services.config(), services.random(), services.logger()),
      culling_(popMMap, services.config(), services.random(), services.logger(), services.errors()) {}

Population::~Population() = default;

void Population::initialize() {
    // The pool and the replay memo are settled before progCreate, whose evaluations take both. A
    // capacity set through setReplayCapacity takes effect here.
    preparePool();
    // Replays belong to one search: its prices, range and broker settings.
    replays_ = std::make_unique<ReplayMemo>(replayCapacity_, defaultReplayBudget);
    ruleTexts_.reset();
    gencache_.reset();
    // Resetting it makes the first setBestSoFar of this search compare against the lowest double
    // rather than the previous search's best.
    bestSoFar = lowestFitness;
    popMMap.clear();
    progCreate(popMMap);
}

// Fills map with "PopulationSize" new random programs keyed by fitness. The multimap keeps every
// one of them, even those with equal fitness, and a negative size makes none.
void Population::progCreate(popMultMapType& map) {
    const int count = services_.config().intValue("PopulationSize");
    if (app::LogRecord r{services_.logger().data(), app::level::info})
        r << "In Population::progCreate(popMultMapType&), creating " << count << " programs.\n";
    // Sized once and never resized, so each callback finds its program at made[i]. A program stays
    // owned here until its callback moves it into map.
    std::vector<std::unique_ptr<GenProg>> made(static_cast<std::size_t>(std::max(count, 0)));
    Evaluations evaluations(services_, pool_.get(), replays_.get());
    for (std::size_t i = 0; i < made.size(); ++i) {
        // An interruption point between programs, so a long creation can be interrupted.
        services_.interruptionPoints().pass();
        // Trimmed before each program, so indicator results stay within resultsBudget_ as new
        // programs compute new indicators.
        trimResults();
        made[i] = std::make_unique<GenProg>(services_);
        evaluations.add(*made[i], [&map, &made, i](double fitness) { map.emplace(fitness, std::move(made[i])); });
    }
    evaluations.finish();
}

// Makes count programs into a unique map. When a fitness is already a key, try_emplace leaves that
// program in made, and it is destroyed on return.
void Population::progCreate(evolMapType& map, int count) {
    if (app::LogRecord r{services_.logger().data(), app::level::info})
        r << "In Population::progCreate(evolMapType&, int), creating " << count << " programs.\n";
    std::vector<std::unique_ptr<GenProg>> made(static_cast<std::size_t>(std::max(count, 0)));
    Evaluations evaluations(services_, pool_.get(), replays_.get());
    for (std::size_t i = 0; i < made.size(); ++i) {
        trimResults(); // new programs bring the most new indicators
        made[i] = std::make_unique<GenProg>(services_);
        // An equal fitness already there keeps its place.
        evaluations.add(*made[i], [&map, &made, i](double fitness) { map.try_emplace(fitness, std::move(made[i])); });
    }
    evaluations.finish();
}

// "Threads": 0 for every core, 1 for the serial search with no pool. A search refuses values
// outside 0 to the most at its start; here (the bench reads it too) below 0 counts as 0.
unsigned Population::threadsWanted(const app::QvConfigMgr& config) {
    constexpr int most = static_cast<int>(EvaluationPool::mostThreads);
    const int wanted = config.intValue("Threads");
    // For example, "Threads" 3 gives 3, and a value above mostThreads gives mostThreads.
    if (wanted > 0) return static_cast<unsigned>(std::min(wanted, most));
    // A value of 0 or below gives one thread per core, or 1 when hardware_concurrency reports 0
    // because the count is unknown.
    return std::max(1u, std::thread::hardware_concurrency());
}

void Population::trimResults() { services_.indctrResults().trim(resultsBudget_); }

void Population::preparePool() {
    const unsigned threads = threadsWanted(services_.config());
    // With fewer than two threads the evaluations run serially with no pool. An existing pool is
    // kept across searches while its thread count still matches; otherwise it is replaced.
    if (threads < 2)
        pool_.reset();
    else if (!pool_ || pool_->threads() != threads)
        pool_ = std::make_unique<EvaluationPool>(threads);
}

// The order of the steps matters. evolMap keeps the first program offered for a fitness, so
// reproduction copies win ties over created programs, and created programs win over offspring and
// mutants.
void Population::generate() {
    const app::QvConfigMgr& config = services_.config();
    app::ProgressPulse& pulse = services_.pulse();
    app::SearchControl& control = services_.control();

    const int maxTree = config.intValue("MaxTreeDepth");
    const int maxCross = config.intValue("MaxCrossoverDepth");
    // The crossover depth must be at least the tree depth.
    if (maxCross < maxTree) {
        if (app::LogRecord r{services_.logger().data(), app::level::info})
            r << "MaxTreeDepth: " << maxTree << " MaxCrossoverDepth: " << maxCross << "\n";
        app::reportError(services_.errors(), "Population::generate", "MaxCrossoverDepth is smaller than MaxTreeDepth");
    }

    pulse.pulse(phasePulse);
    // The previous generation's newcomers were already copied into popMMap, so the originals left
    // here are dropped.
    evolMap.clear();
    trimResults();

    // The population stands still until the newcomers join it.
    Selection<GenProg>::Indexed indexed(selection_);

    // Only reproduction copies move their indicators' parameters.
    control.globalReEval = config.intValue("GlobalReEval") != 0;
    pulse.pulse(phasePulse);
    services_.interruptionPoints().pass();
    popReproduce();
    control.globalReEval = false;

    const int created = stepCount(config.doubleValue("CreationPercent"), populationSize);
    pulse.pulse(phasePulse);
    services_.interruptionPoints().pass();
    progCreate(evolMap, created);

    pulse.pulse(phasePulse);
    services_.interruptionPoints().pass();
    popCrossover();

    pulse.pulse(phasePulse);
    services_.interruptionPoints().pass();
    popMutate();

    indexed.release();
    // These are copies, not moves: evolMap keeps its programs until the next generate clears it,
    // so newcomers() still shows them after this call.
    for (const auto& [key, program] : evolMap) popMMap.emplace(key, std::make_unique<GenProg>(*program));

    const long size = config.intValue("PopulationSize");
    const auto held = static_cast<long>(popMMap.size());
    // For example, PopulationSize 100 with 100 members and 30 newcomers holds 130, so trimMMap
    // removes 30.
    if (held > size) trimMMap(static_cast<int>(held - size));
    // The size can still differ, for example when the population was already short. In that case
    // it is only logged and reported.
    if (static_cast<long>(popMMap.size()) != size) {
        if (app::LogRecord r{services_.logger().data(), app::level::info})
            r << "Population multimap size (after trimming): " << popMMap.size() << "\n";
        app::reportError(services_.errors(), "Population::generate", "Population multimap size wrong.");
    }
}

// quan reaches only the nearest-N selection. For type 2 and for unknown types, selectMMap stays
// empty, so the calling pass finds nothing and skips.
void Population::select(const char* function, unsigned quan) {
    switch (services_.config().intValue("SelectionType")) {
    case 1: tournamentSelection(); break;
    case 3: nearestNSelection(quan); break;
    case 2: app::reportError(services_.errors(), function, "Do not use stochastic selection."); break;
    default: app::reportError(services_.errors(), function, "Unknown selection method"); break;
    }
}

// The fitness must be new to both maps. When either map already has it, the first program keeps
// the key.
void Population::offerNewcomer(double key, std::unique_ptr<GenProg> program) {
    if (!hasKey(popMMap, key)) evolMap.try_emplace(key, std::move(program));
}

void Population::popReproduce() {
    const int count = stepCount(services_.config().doubleValue("ReproducePercent"), populationSize);
    std::vector<std::unique_ptr<GenProg>> copies;
    // Reserved for count so push_back never reallocates. Each callback reaches its program by
    // index in copies.
    copies.reserve(static_cast<std::size_t>(std::max(count, 0)));
    Evaluations evaluations(services_, pool_.get(), replays_.get());
    for (int pass = 0; pass < count; ++pass) {
        selectMMap.clear();
        select("Population::popReproduce", 1);
        if (selectMMap.empty()) {
            if (app::LogRecord r{services_.logger().prefDebug(), app::level::extra})
                r << "In popReproduce, no programs found for reproduction.\n";
            continue;
        }
        // Only the first, best-ranked selected entry is used, and extract hands over ownership
        // without copying the program.
        copies.push_back(std::move(selectMMap.extract(selectMMap.begin()).mapped()));
        const std::size_t i = copies.size() - 1;
        evaluations.add(*copies[i], [this, &copies, i](double fitness) { offerNewcomer(fitness, std::move(copies[i])); });
    }
    evaluations.finish();
}

// The parents of one crossover pass (their keys; their copies go once the offspring are made)
// and, once evaluated, their two offspring, best first.
struct Population::Family {
    popMultMapType members;
    std::unique_ptr<GenProg> a;
    std::unique_ptr<GenProg> b;
};

// Each crossover pass keeps the two best selected programs as parents and makes two offspring.
// keepBestOfFamily then ranks the parents' keys with the offspring and moves up to two new ones
// into evolMap.
void Population::popCrossover() {
    const int count = stepCount(services_.config().doubleValue("CrossoverPercent"), populationSize);
    services_.pulse().pulse(phasePulse);
    std::deque<Family> families; // stays in place while the passes wait for their evaluations
    Evaluations evaluations(services_, pool_.get(), replays_.get());
    for (int pass = 0; pass < count; ++pass) {
        selectMMap.clear();
        select("Population::popCrossover", 2);
        if (selectMMap.size() < 2) {
            if (app::LogRecord r{services_.logger().data(), app::level::warn})
                r << "In Population::popCrossover two members could not be found for crossover.\n";
            continue;
        }
        // Selection may return more than two programs; only the first two in fitness order stay as
        // parents.
        selectMMap.erase(std::next(selectMMap.begin(), 2), selectMMap.end());
        Family& family = families.emplace_back();
        // The swap moves the parents into the family and leaves selectMMap empty for the next
        // pass.
        family.members.swap(selectMMap);
        std::tie(family.a, family.b) = GenProg::offspring(family.members);
        // The parents' keys are the population's, so they never join the newcomers: only their
        // keys take part in the ranking, and their copies can go now.
        for (auto& parent : family.members) parent.second.reset();
        // Without offspring, only the parents' keys are ranked. Both keys are the population's, so
        // nothing joins; the ranking is queued as a job without a program.
        if (!family.a) {
            evaluations.add([this, &family] { keepBestOfFamily(family.members); });
            continue;
        }
        evaluations.add(*family.a, [&family](double fitness) { family.members.emplace(fitness, std::move(family.a)); });
        // The ranking is queued in the second offspring's callback, after that offspring's key is
        // added.
        evaluations.add(*family.b, [this, &family](double fitness) {
            family.members.emplace(fitness, std::move(family.b));
            keepBestOfFamily(family.members);
        });
    }
    evaluations.finish();
}

// The best of the family goes in when its fitness is new (a parent's never is).
void Population::keepBestOfFamily(popMultMapType& family) {
    auto first = family.begin();
    if (!hasKey(popMMap, first->first)) {
        // A best fitness already in evolMap is neither moved nor erased, so the second look below
        // meets it again and adds nothing.
        if (!hasKey(evolMap, first->first)) {
            evolMap.emplace(first->first, std::move(first->second));
            family.erase(first);
        }
    } else {
        family.erase(first);
    }
    // Then the first again: normally the second of the family.
    auto second = family.begin();
    if (second != family.end() && !hasKey(popMMap, second->first) && !hasKey(evolMap, second->first)) {
        evolMap.emplace(second->first, std::move(second->second));
        family.erase(second);
    }
    family.clear(); // the rest of the family is not needed again
}

// Works like popReproduce, except that each taken program is mutated in place before it is
// evaluated and offered.
void Population::popMutate() {
    const int count = stepCount(services_.config().doubleValue("MutationPercent"), populationSize);
    std::vector<std::unique_ptr<GenProg>> mutants;
    mutants.reserve(static_cast<std::size_t>(std::max(count, 0)));
    Evaluations evaluations(services_, pool_.get(), replays_.get());
    for (int pass = 0; pass < count; ++pass) {
        selectMMap.clear();
        select("Population::popMutate", 1);
        if (selectMMap.empty()) {
            if (app::LogRecord r{services_.logger().prefDebug(), app::level::extra})
                r << "In popMutate, no programs found for mutation.\n";
            continue;
        }
        mutants.push_back(std::move(selectMMap.extract(selectMMap.begin()).mapped()));
        const std::size_t i = mutants.size() - 1;
        mutants[i]->mutate();
        evaluations.add(*mutants[i], [this, &mutants, i](double fitness) { offerNewcomer(fitness, std::move(mutants[i])); });
    }
    evaluations.finish();
}

// For example, best so far 1.00 with "FitnessStep" 0.05 gives a step of about 0.05. A new best of
// 1.06 beats 1.05 and is kept, while 1.04 would leave bestSoFar unchanged.
bool Population::setBestSoFar() {
    if (popMMap.empty()) {
        app::reportError(services_.errors(), "Population::setBestSoFar", "The population multimap is empty.");
        return false;
    }
    const double best = popMMap.begin()->first;
    if (!improves(best, bestSoFar, services_.config().doubleValue("FitnessStep"))) return false;
    bestSoFar = best;
    return true;
}

bool Population::improves(double best, double bestSoFar, double fitnessStep) {
    // fabs keeps the step positive for a negative best so far: at bestSoFar -2.0 with step 0.1, a
    // best must exceed -1.8. The floor means a best equal to bestSoFar, or above it only by
    // rounding, does not improve. At bestSoFar 0 any positive best improves.
    const double step = std::fabs((fitnessStep + fitnessStepFloor) * bestSoFar);
    return best > bestSoFar + step;
}

void Population::collectRuleTexts(const GenProg& program, int kind) {
    // Clearing first leaves only this program's texts, one per entry of rules().
    ruleTexts_.clear();
    for (const auto& [key, rule] : program.rules()) ruleTexts_.append(rule->getText(kind));
}

// Unlike the other accessors, this one gives null for an empty population without a report.
GenProg* Population::bestOfPop() { return popMMap.empty() ? nullptr : popMMap.begin()->second.get(); }

double Population::bestOfPopFitness() {
    if (popMMap.empty()) {
        app::reportError(services_.errors(), "Population::bestOfPopFitness", "The multimap is empty.");
        return lowestFitness;
    }
    return popMMap.begin()->first;
}

GenProg* Population::worstOfPop() {
    if (popMMap.empty()) {
        app::reportError(services_.errors(), "Population::worstOfPop", "The multimap is empty.");
        return nullptr;
    }
    // The last entry is the worst, because popMMap orders best first.
    return std::prev(popMMap.end())->second.get();
}

double Population::worstOfPopFitness() {
    if (popMMap.empty()) {
        app::reportError(services_.errors(), "Population::worstOfPopFitness", "The multimap is empty.");
        return lowestFitness;
    }
    return std::prev(popMMap.end())->first;
}

} // namespace genprg
