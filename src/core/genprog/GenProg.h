#pragma once
// One candidate trading system: two or four rules keyed by role, the trade log of its last
// simulation, and the program-level genetic operators (mutation, crossover).
#include "data/BarWindow.h"
#include "genprog/FitnessMaps.h"
#include "invest/Investor.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace app {
class Services;
}
namespace invest {
class TradeLog;
}

namespace genprg {

class ReplayMemo;
class Rule;

class GenProg {
public:
    using RuleMap = std::map<int, std::unique_ptr<Rule>>;

    // Reads the creation settings and makes the rules (one depth draw, then the trees).
    explicit GenProg(app::Services& services);
    // Deep copy of the rules in key order (their clones draw); the trade log is shared until the
    // copy is evaluated.
    GenProg(const GenProg& source);
    GenProg& operator=(const GenProg&) = delete;
    ~GenProg();

    void makeRules();
    // Simulates the program over a fresh trade log; returns the fitness (never a NaN).
    // keepTransactions: keep the trade log's records for publication (compileTrades); otherwise
    // they are freed once the fitness is known.
    // With "OutOfSamplePercent" above 0 the replay covers only the bars the search may see.
    // memo: replays of earlier programs; one with the same signals stands in for the replay
    // (never when the records are kept).
    double evaluate(bool keepTransactions = false, ReplayMemo* memo = nullptr);
    // Replays the program on a window of the range in use through a fresh account, its signals
    // computed over the whole range so that every indicator is warmed up on the bars before the
    // window; returns the trade log with its trades compiled. Draws no random number.
    std::shared_ptr<invest::TradeLog> replayOn(qvdata::BarWindow window);
    // The same evaluation without its progress pulse, which the caller makes. A batch runs it on
    // several threads: it reads only this program, the configuration, the prices and cache
    // entries that do not change while the batch runs, and writes only to its own simulation.
    double evaluateWithoutPulse(bool keepTransactions = false, ReplayMemo* memo = nullptr);
    void mutate();
    // Every node takes the signal it left for later, now in the caches.
    void resolveSignals();
    // Adds the two evaluated offspring of the selection's two programs to the selection.
    static void crossover(FitnessMultiMap<GenProg>& selection);
    // The two offspring of crossover, copied and crossed but not evaluated; none when the
    // selection does not hold two programs of the same rule count.
    static std::pair<std::unique_ptr<GenProg>, std::unique_ptr<GenProg>> offspring(const FitnessMultiMap<GenProg>& selection);

    const std::shared_ptr<invest::TradeLog>& getTradeLogPtr() const { return spTradeLog; }
    void printRules() const;

    const RuleMap& rules() const { return progRuleMap; }
    // The rules' signals as the last evaluation that kept its records handed them to the
    // investor (none after any other evaluation: a population would hold them for nothing).
    const std::vector<invest::SignalVector>& signals() const;
    int getLength() const { return length; }
    double getAvgDepth() const { return avgDepth; }
    double getMaxDepth() const { return maxDepth; }
    int getDensity() const { return density; }
    void setDensity(int value) { density = value; }

private:
    double evaluate(bool keepTransactions, bool pulse, ReplayMemo* memo);

    app::Services& services_;
    std::shared_ptr<invest::TradeLog> spTradeLog;
    RuleMap progRuleMap;
    // Shared by copies until one is evaluated, like the trade log.
    std::shared_ptr<const std::vector<invest::SignalVector>> signalVects;
    int length = 0;
    double avgDepth = 0.0;
    double maxDepth = 0.0;
    int density = 0;
    int creationType;
    int maxTreeDepth;
    int minTreeDepth;
    double heldOutPercent;
};

} // namespace genprg
