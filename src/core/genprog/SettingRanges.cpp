/*
 * Holds the one table of accepted ranges for the search's configuration variables and user
 * settings. It is built on the first call and returned by reference. Each row pairs a name with a
 * RangeKind, inclusive low and high bounds, and a short reason. Only whole and number rows carry
 * bounds meant for checking. Unchecked rows hold zeros that mean nothing, and reported rows leave
 * the check to the variable's own reader. The configuration variables come first, in alphabetical
 * order, followed by the user settings.
 */
#include "genprog/SettingRanges.h"

#include "genprog/EvaluationPool.h"

#include <climits>

namespace genprg {

namespace {
// Short aliases keep each table row on one line; they are used only inside this file.
constexpr RangeKind whole = RangeKind::whole;
constexpr RangeKind number = RangeKind::number;
constexpr RangeKind unchecked = RangeKind::unchecked;
constexpr RangeKind reported = RangeKind::reported;
// INT_MAX held as a double, so a whole setting bounded by it (LogLevel) accepts any non-negative
// int.
constexpr double anyInt = INT_MAX;
} // namespace

// Memory behind the bounds, measured over the sample's 15,413 bars: a full tree of depth 10 has
// 287 nodes (0.2 MB a copy) and 700 programs of four such trees peak at 0.95 GB (depth 12: 753
// nodes, 2 GB); a tree that crossover keeps within depth 12 has at most 8191 nodes (some 6 MB);
// a program of the default depths takes some 33 KB, so 100,000 of them some 3.3 GB.
const std::vector<SettingRange>& settingRanges() {
    // A function-local static: it is built once on the first call and then shared by every caller,
    // so callers may keep the reference for the rest of the run. For example, PopulationSize is a
    // whole row with bounds 2..100000, so 1 and 100001 fall outside it and 2 lies inside. Threads
    // takes its upper bound from EvaluationPool::mostThreads, so the table follows that constant.
    // For unchecked rows the 0, 0 pair is a placeholder; the why text says what the value is.
    static const std::vector<SettingRange> table = {
        // Configuration variables.
        {"CloseTrades", unchecked, 0, 0, "a flag: 0 off, any other value on"},
        {"CreationPercent", number, 0, 100, "a share of the population, in percent"},
        {"CreationType", reported, 1, 3, "1 grow, 2 full, 3 alternating; a program reports other values"},
        {"CrossoverPercent", number, 0, 100, "a share of the population, in percent"},
        {"CrossoverType", reported, 1, 4, "1 uniform, 2 standard, 3 either, 4 none; crossover reports others"},
        {"CycleMutationPercent", number, 0, 100, "a probability, in percent"},
        {"FitnessStep", number, 0, 1, "a relative improvement of the best fitness; 1 asks it to double"},
        {"GenCountStop", whole, 0, 1000000, "generations without improvement before the search stops"},
        {"GlobalReEval", unchecked, 0, 0, "a flag: 0 off, any other value on"},
        {"HeatConstant", unchecked, 0, 0, "nothing reads it"},
        {"HistCompile", unchecked, 0, 0, "a flag: 0 off, any other value on"},
        {"HistMode", reported, 0, 1, "0 fitness counts, 1 crowding figures; the histogram reports others"},
        {"LogFile", unchecked, 0, 0, "a path"},
        {"LogLevel", whole, 0, anyInt, "the lowest level written: 0 writes everything, above 2000 nothing"},
        {"MaxCrossoverDepth", whole, 1, 12, "a tree of depth 12 holds at most 8191 nodes, some 6 MB"},
        {"MaxTreeDepth", whole, 1, 10, "a full tree of depth 10 holds 287 nodes; 700 programs of them some 1 GB"},
        {"MinTreeDepth", whole, 1, 10, "as MaxTreeDepth: the depth of the trees grown"},
        {"MutationPercent", number, 0, 100, "a share of the population, in percent"},
        {"NeighRangeMult", number, 0, 1000, "a factor of the neighbourhood width; wider takes in everyone"},
        {"NumberOfGenerations", whole, 1, 1000000, "the initial population is generation 0"},
        {"OutOfSamplePercent", number, 0, 50, "the last bars held out of the search, in percent"},
        {"PopulationSize", whole, 2, 100000, "selection needs two programs; 100,000 take some 3 GB"},
        {"ReportCharts", whole, 0, 1, "1 draws the equity and the search's progress in the report, 0 leaves them out"},
        {"ReproducePercent", number, 0, 100, "a share of the population, in percent"},
        {"Seed", unchecked, 0, 0, "any whole number; 0 seeds from the clock"},
        {"SelectionType", reported, 1, 3, "1 tournament, 3 nearest neighbours; the selection reports 2 and others"},
        {"ShowAcctReport", unchecked, 0, 0, "a flag: 0 off, any other value on"},
        {"ShowMetaStock", unchecked, 0, 0, "a flag: 0 off, any other value on"},
        {"ShowTradeSummary", unchecked, 0, 0, "a flag: 0 off, any other value on"},
        {"ShowTransactions", unchecked, 0, 0, "a flag: 0 off, any other value on"},
        {"ShrinkMutationPercent", unchecked, 0, 0, "nothing reads it"},
        {"Threads", whole, 0, EvaluationPool::mostThreads, "0 one evaluation thread per core, 1 the serial search"},
        {"TournamentSize", whole, 2, 100, "a tournament needs two entrants; each one is a copy of a program"},
        {"TreeDebug", unchecked, 0, 0, "a flag: 0 off, any other value on"},
        {"TrimMode", reported, 0, 1, "0 densest, 1 nearest; the trimming reports others"},
        {"UniformCrossPercent", number, 0, 100, "a probability, in percent"},
        {"WriteLog", unchecked, 0, 0, "nothing reads it"},
        // User settings; the broker values keep to the ranges of the broker page.
        {"pathToStock", unchecked, 0, 0, "a folder"},
        {"stockSym", unchecked, 0, 0, "a symbol"},
        {"timeFrame", unchecked, 0, 0, "a time frame"},
        {"dataFileName", unchecked, 0, 0, "a name"},
        {"openBalIndx", unchecked, 0, 0, "outside the ten choices the account opens with the fallback balance"},
        {"TradesAllowed", whole, 0, 2, "0 long and short, 1 long only, 2 short only"},
        {"fractionalShares", unchecked, 0, 0, "yes or no"},
        {"commFeeEnabled", unchecked, 0, 0, "yes or no"},
        {"commFee", number, 0, 20, "the fee per trade"},
        {"commPrcntEnabled", unchecked, 0, 0, "yes or no"},
        {"commPrcnt", number, 0, 20, "the commission per trade, in percent"},
        {"annualInt", number, 0, 20, "the annual interest rate, in percent"},
        {"minimumShort", number, 0, 20, "the lowest share price for a short sale"},
        {"maintenancePrice", number, 0, 20, "the share price below which the maintenance rule applies"},
        {"maintPercent", number, 0, 100, "the maintenance margin, in percent"},
        {"longMargPrcnt", number, 1, 100, "in percent; a margin of 0 would lend without limit"},
        {"shortMargPrcnt", number, 1, 100, "in percent; a margin of 0 would lend without limit"},
        {"brokerPercent", unchecked, 0, 0, "nothing computes with it"},
    };
    // Every call returns the same object.
    return table;
}

} // namespace genprg
