/*
 * Scores a replayed trading program as the trade log's net profit minus five penalties, each in
 * proportion to the starting balance and weighted by the fixed constants below. The result is
 * logged term by term, both as an amount and as a percent of the fitness's magnitude.
 */
#include "invest/Fitness.h"

#include "app/LogLevel.h"
#include "app/Logger.h"
#include "invest/Money.h"
#include "invest/TradeLog.h"

#include <cmath>
#include <iomanip>

namespace invest {

namespace {
constexpr double drawdownWeight = 0.00001;
constexpr double parsimonyWeight = 0.01;
constexpr double sigConflictWeight = 0.1;
constexpr double maxLoseWeight = 2.0;
constexpr double standardDevWeight = 2.0;
constexpr unsigned maxLoseThreshold = 3; // shorter runs of losses cost nothing

void writeFactorLine(app::Log& factorLog, const FitnessTerms& t) {
    app::LogRecord r{factorLog, app::level::info};
    if (!r) return;
    // Each term as a percent of |fitness|; e.g. fitness 50 and net profit 80 give f = 2, printed
    // as 160%.
    const double f = 100.0 / std::fabs(t.fitness);
    r << std::fixed << std::setprecision(2) << "Fitness: " << t.fitness << ", profit: " << f * t.netProfit << "% ("
      << t.netProfit << "), parsimony: " << f * t.parsimony << "% (" << t.parsimony << "), drawdown: " << f * t.drawdown
      << "% (" << t.drawdown << "), sig conflict: " << f * t.sigConflict << "% (" << t.sigConflict
      << "), max lose: " << f * t.maxLose << "% (" << t.maxLose << "), standard dev: " << f * t.standardDev << "% ("
      << t.standardDev << ")\n";
}
} // namespace

FitnessTerms fitness(const TradeLog& tradeLog, double sigConflictRatio, int length, double balance,
                     app::Log& factorLog) {
    FitnessTerms t;
    t.netProfit = tradeLog.getAcctProfit();
    t.drawdown = std::fabs(tradeLog.maxDrawdown() * drawdownWeight) * balance;
    t.parsimony = balance * length * parsimonyWeight;
    t.sigConflict = balance * sigConflictRatio * sigConflictWeight;
    const unsigned trades = tradeLog.longTrades() + tradeLog.shortTrades();
    const unsigned maxLosses = tradeLog.maxConsecutiveLosses();
    // The losing run counts only from three losses on; e.g. 4 consecutive losses in 10 trades give
    // 0.4, so a balance of 1000 is charged 1000 × 2 × 0.4 = 800.
    const double loseRatio =
        trades != 0 && maxLosses >= maxLoseThreshold ? static_cast<double>(maxLosses) / static_cast<double>(trades) : 0.0;
    t.maxLose = balance * maxLoseWeight * loseRatio;
    t.standardDev = balance * tradeLog.downsideDeviation() * standardDevWeight;
    t.fitness = t.netProfit - t.drawdown - t.parsimony - t.sigConflict - t.maxLose - t.standardDev;
    // Skipping a near-zero fitness also keeps writeFactorLine from dividing by it.
    if (std::fabs(t.fitness) > epsilon) writeFactorLine(factorLog, t);
    return t;
}

} // namespace invest
