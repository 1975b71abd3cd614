/*
 * Writes the logs that follow each generation, publishes the best program's rule texts and trade
 * log to the generation data cache, and writes the closing summary. createGenerationReport and
 * printSummary re-evaluate the best program with evaluate(true), which keeps its trade records;
 * loadBestResults then hands those records to the cache, so a report must come before each
 * publication. All three reach the population through Services. The report and the summary
 * dereference its best member, and loadBestResults returns early when the population is empty.
 */
#include "genprog/PopulationReports.h"

#include "app/ErrorReporter.h"
#include "app/LogLevel.h"
#include "app/Logger.h"
#include "app/ProgressPulse.h"
#include "app/QvConfigMgr.h"
#include "app/Services.h"
#include "genprog/GenDataCache.h"
#include "genprog/GenProg.h"
#include "genprog/Population.h"
#include "invest/TradeLog.h"

#include <cassert>

namespace genprg {

namespace {
constexpr unsigned factorReportThreshold = 1400;
constexpr int englishKind = 0;
constexpr int metastockKind = 1;
} // namespace

PopulationReports::PopulationReports(app::Services& services)
    : services_(services), pop_(services.population()) {}

GenerationFigures PopulationReports::createGenerationReport(int gen) {
    GenProg& best = *pop_.bestOfPop();
    const GenProg& worst = *pop_.worstOfPop();
    const double bestFitness = pop_.bestOfPopFitness();
    const double worstFitness = pop_.worstOfPopFitness();
    app::Log& log = services_.logger().data();

    app::Log& factor = services_.logger().factor();
    // The factor log is opened only for the re-evaluation below and then shut with level never, so
    // it records just this one evaluation per generation.
    factor.setThreshold(factorReportThreshold);
    if (app::LogRecord r{factor, app::level::info}) r << "Generation " << gen << " - ";
    // Evaluation is deterministic, so this reproduces the stored key. It also leaves the trade
    // records that the next loadBestResults publishes.
    const double tempFitness = best.evaluate(true);
    assert(tempFitness == bestFitness && "evaluation is deterministic");
    (void)tempFitness;
    factor.setThreshold(app::level::never);

    const GenerationFigures figures{gen, bestFitness, worstFitness, best.getLength(), worst.getLength()};
    if (app::LogRecord r{log, app::level::dbg})
        r << "Generation: " << gen << ", bestOfPop Fitness: " << bestFitness << ", worstOfPop Fitness: " << worstFitness
          << ", Fitness Range: " << bestFitness - worstFitness << ", bestOfPop Length: " << figures.bestLength
          << ", worstOfPop Length: " << figures.worstLength << "\n";

    const auto& members = pop_.population();
    if (app::LogRecord r{log, app::level::extra}) {
        // For example, fitness keys 3, 3 and 2 count 2 unique members, or 66.7%. The division
        // needs a non-empty population.
        const int unique = Histogram::distinctKeys(members);
        r << "Number of unique members in the population by fitness: " << unique << " ("
          << 100.0 * unique / static_cast<double>(members.size()) << "%)\n";
    }
    if (app::LogRecord r{log, app::level::dbg}) {
        double sum = 0.0;
        for (const auto& member : members) sum += member.first;
        r << "Difference between best and average fitness: "
          << bestFitness - sum / static_cast<double>(members.size()) << "\n";
    }
    if (app::LogRecord r{log, app::level::dbg})
        r << gen << " --- " << "\nBest -- Fitness: " << bestFitness << ", Total Length: " << figures.bestLength << "\n";
    best.printRules();

    if (services_.config().intValue("HistCompile") != 0) writeHistogram();
    // Cleared after every report, so counts never carry over into the next generation.
    histogram_.clear();
    return figures;
}

void PopulationReports::writeHistogram() {
    app::Log& hist = services_.logger().hist();
    switch (services_.config().intValue("HistMode")) {
    // Mode 0 writes one line per distinct fitness with its member count, in ascending fitness,
    // which is the reverse of the population's best-first order.
    case 0:
        for (const auto& member : pop_.population()) histogram_.add(member.first);
        for (const auto& [fitness, count] : histogram_.entries())
            if (app::LogRecord r{hist, app::level::info}) r << fitness << "," << count << "\n";
        break;
    // Mode 1 writes one line per member, best first, with its density.
    case 1:
        for (const auto& [fitness, program] : pop_.population())
            if (app::LogRecord r{hist, app::level::info}) r << fitness << "," << program->getDensity() << "\n";
        break;
    default:
        app::reportError(services_.errors(), "Population::createGenerationReport", "Undefined histogram mode value");
        break;
    }
}

void PopulationReports::loadBestResults() {
    if (pop_.population().empty()) {
        if (app::LogRecord r{services_.logger().prefDebug(), app::level::warn})
            r << "In Population::loadBestResults, bestInPopPtr pointer is null.\n";
        return;
    }
    const GenProg& best = *pop_.bestOfPop();
    GenDataCache& cache = services_.genDataCache();
    cache.clearFormulas();
    for (int kind : {englishKind, metastockKind}) {
        services_.pulse().pulse(1);
        pop_.collectRuleTexts(best, kind);
        pop_.ruleTexts().padByTradesAllowed();
        // formulas_ is empty after every publication, so this insertion fails only if it still
        // held that kind. A failure is logged, and the text already stored for that kind stays.
        if (!formulas_.emplace(kind, pop_.ruleTexts()).second)
            if (app::LogRecord r{services_.logger().data(), app::level::error})
                r << "In Population::loadBestResults, formulas map insertion failed.\n";
    }
    // The reports evaluate the best program keeping its records just before it is published.
    assert(!best.getTradeLogPtr()->transactions().empty() && "published trade log keeps its records");
    cache.setBestTradeLog(best.getTradeLogPtr());
    // The records served compileTrades; nothing reads them again, and a best program that stays
    // in the population would otherwise hold one per bar.
    best.getTradeLogPtr()->releaseTransactions();
    // The swap hands the new texts to the cache and takes back its previous ones. The clear then
    // drops those, leaving formulas_ empty for the next publication.
    cache.swapFormulas(formulas_);
    formulas_.clear();
    // notify comes last, after the trade log and the texts are both set.
    cache.notify();
    assert(cache.bestTradeLog()->getAcctProfit() == best.getTradeLogPtr()->getAcctProfit());
}

void PopulationReports::printSummary(int lastGen) {
    if (pop_.population().empty()) {
        if (app::LogRecord r{services_.logger().prefDebug(), app::level::warn})
            r << "In Population::printSummary, bestInPopPtr pointer is null.\n";
        return;
    }
    GenProg& best = *pop_.bestOfPop();
    const double bestFitness = pop_.bestOfPopFitness();
    // Re-evaluated with its records kept, which the final publishBest that follows the summary
    // relies on.
    const double tempFitness = best.evaluate(true);
    assert(tempFitness == bestFitness && "evaluation is deterministic");
    (void)tempFitness;
    app::Log& log = services_.logger().data();
    if (app::LogRecord r{log, app::level::extra}) r << "Best --- \n";
    best.printRules();
    if (app::LogRecord r{log, app::level::extra})
        r << "Best was found at generation " << lastGen << "\nFitness = " << bestFitness
          << " Total Length = " << best.getLength() << " Average Depth = " << best.getAvgDepth()
          << " Maximum Depth = " << best.getMaxDepth() << "\n";
    // Shuts the factor log after the search, as each report does after its re-evaluation.
    services_.logger().factor().setThreshold(app::level::never);
}

} // namespace genprg
