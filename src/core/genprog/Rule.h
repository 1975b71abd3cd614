#pragma once
// One trading rule of a program: a gene tree, its signals with the warm-up cleared, and the
// genetic operators on rules (creation, cycle mutation, standard and uniform crossover).
#include "nodes/SignalVector.h"

#include <memory>
#include <string>
#include <utility>

namespace app {
class Services;
}

namespace genprg {

class Gene;

class Rule {
public:
    // ctype 1 "grow", 2 "full"; depth is the tree's budget.
    Rule(app::Services& services, int ctype, int depth);
    // Deep copy of the tree (clone draws in pre-order); signals stay empty until evaluated.
    Rule(const Rule& source);
    Rule& operator=(const Rule&) = delete;
    ~Rule();

    void createRule(int ctype, int depth);
    // Evaluates the tree, clears the first leadTime bits and returns the signals.
    const nodes::SignalVector& evaluate();
    void calcRuleDepth();
    void printRule() const;
    std::string getText(int kind) const;
    void cycleMutate();

    // Crossover of two rules of equal position; one draw decides uniform for "CrossoverType" 3.
    static void cross(Rule& a, Rule& b);
    static void stdCross(Rule& a, Rule& b);
    static void uniformCross(Rule& a, Rule& b);

    int getLength() const { return length; }
    int getDepth() const { return depth; }
    int getLeadTime() const { return leadTime; }
    const nodes::SignalVector& getSignals() const { return dbRuleSignals; }
    // Hands the signals of the last evaluation over (a program keeps them, once); the rule's
    // own are then empty.
    nodes::SignalVector releaseSignals() { return std::exchange(dbRuleSignals, {}); }
    Gene& getTree() { return *tree; }
    const Gene& getTree() const { return *tree; }

private:
    app::Services& services_;
    std::shared_ptr<Gene> tree;
    int length = 0;
    int depth = 0;
    int leadTime = 0;
    nodes::SignalVector dbRuleSignals;
};

} // namespace genprg
