#pragma once
// The fitness of an evaluated trading program: net profit less penalties for drawdown, size,
// conflicting signals, runs of losing trades and the spread of losses, all scaled by the
// starting balance. Higher is better.
namespace app {
class Log;
}

namespace invest {

class TradeLog;

struct FitnessTerms {
    double fitness = 0.0;
    double netProfit = 0.0;
    double drawdown = 0.0;
    double parsimony = 0.0;
    double sigConflict = 0.0;
    double maxLose = 0.0;
    double standardDev = 0.0;
};

// The terms from a finished (closed) trade log, the conflict ratio processOrders returned, the
// program length (total node count) and the starting balance. Writes the factor line on
// factorLog ("app.data.factor") when that log takes level 1000 and the fitness is not zero.
FitnessTerms fitness(const TradeLog& tradeLog, double sigConflictRatio, int length, double balance,
                     app::Log& factorLog);

} // namespace invest
