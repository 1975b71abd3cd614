/*
 * Implements a rule as a shared gene tree plus the figures and signal vector of its last
 * evaluation. createRule builds a new tree. evaluate refreshes length, depth and lead time before
 * it returns the signals. The mutation and crossover operators change the trees in place and draw
 * from the services' Random, so the order of these calls decides the course of a seeded search.
 */
#include "genprog/Rule.h"

#include "app/ErrorReporter.h"
#include "app/LogLevel.h"
#include "app/Logger.h"
#include "app/QvConfigMgr.h"
#include "app/Services.h"
#include "genprog/Gene.h"
#include "genprog/Random.h"

#include <cassert>

namespace genprg {

namespace {
constexpr double swapPercent = 50.0;
}

Rule::Rule(app::Services& services, int ctype, int depth) : services_(services) { createRule(ctype, depth); }

Rule::Rule(const Rule& source)
    : services_(source.services_), tree(std::make_shared<Gene>(*source.tree)), length(source.length),
      depth(source.depth), leadTime(source.leadTime) {}

Rule::~Rule() = default;

void Rule::createRule(int ctype, int depthBudget) {
    if (ctype != 1 && ctype != 2) {
        if (app::LogRecord r{services_.logger().data(), app::level::error})
            r << "Rule::createRule: bad ctype argument. Now it is: " << ctype << "\n";
        app::reportError(services_.errors(), "Rule::createRule", "Bad argument: ctype.");
    }
    // A new Gene replaces any earlier tree, so calling this again rebuilds the rule from scratch.
    tree = std::make_shared<Gene>(services_);
    tree->createTree(ctype, depthBudget);
}

const nodes::SignalVector& Rule::evaluate() {
    leadTime = 0;
    // Length and depth are recomputed on each evaluation, so they reflect any mutation or
    // crossover made since the last one.
    length = tree->countNodes();
    calcRuleDepth();
    tree->evalGene(dbRuleSignals);
    assert(!dbRuleSignals.empty() && "!dbRuleSignals.empty()");
    leadTime = static_cast<int>(tree->getLeadTime());
    const std::size_t bits = dbRuleSignals.size();
    const auto lead = static_cast<std::size_t>(leadTime);
    // The warm-up bits are cleared: 300 bits with a lead of 20 keep bits 20 to 299, and a lead of
    // 300 or more clears them all.
    if (lead >= bits)
        dbRuleSignals.reset();
    else if (lead > 0)
        dbRuleSignals.reset(0, lead);
    return dbRuleSignals;
}

void Rule::calcRuleDepth() {
    const Gene::DepthWalk walk = tree->measureDepth();
    depth = walk.depth;
    // A walk that leaves depthSoFar at anything but 0 has an unbalanced running count, so the rule
    // is printed and an error is reported.
    if (walk.depthSoFar != 0) {
        if (app::LogRecord r{services_.logger().data(), app::level::info}) r << "depthSoFar: " << walk.depthSoFar;
        printRule();
        app::reportError(services_.errors(), "Rule::calcRuleDepth", "depthSoFar is not zero.");
    }
}

void Rule::printRule() const {
    tree->printTree();
    if (app::LogRecord r{services_.logger().data(), app::level::info})
        r << "\nRule Length: " << length << " Depth: " << depth << "\n";
}

std::string Rule::getText(int kind) const { return tree->getText(kind); }

void Rule::cycleMutate() {
    const double percent = services_.config().doubleValue("CycleMutationPercent");
    // One draw per call decides whether to mutate, for example a 5% chance when the setting is 5;
    // only then is a node picked and replaced.
    if (!services_.random().percentChance(percent)) return;
    Gene* picked = tree->pickMutationNode(0);
    assert(picked && "picked");
    picked->replaceNode();
}

void Rule::cross(Rule& a, Rule& b) {
    app::Services& s = a.services_;
    // The draw is made for every crossover type, not only type 3, so each call uses one raw value
    // whatever the configuration.
    const bool uniform = s.random().percentChance(s.config().doubleValue("UniformCrossPercent"));
    switch (s.config().intValue("CrossoverType")) {
    case 1: uniformCross(a, b); break;
    case 2: stdCross(a, b); break;
    case 3: uniform ? uniformCross(a, b) : stdCross(a, b); break;
    case 4:
        if (app::LogRecord r{s.logger().data(), app::level::warn}) r << "No crossovers performed.\n";
        break;
    default: app::reportError(s.errors(), "Rule::cross", "No valid crossover type selected."); break;
    }
}

void Rule::stdCross(Rule& a, Rule& b) {
    app::Services& s = a.services_;
    // If either tree has no logical node, the call returns and neither tree changes.
    Gene* x = a.tree->pickLogicalNode();
    if (!x) {
        if (app::LogRecord r{s.logger().data(), app::level::info})
            r << "In Rule::stdCross, no crossovers performed." << " Unable to find a logical node in the first parent.\n";
        return;
    }
    Gene* y = b.tree->pickLogicalNode();
    if (!y) {
        if (app::LogRecord r{s.logger().data(), app::level::info})
            r << "In Rule::stdCross, no crossovers performed." << " Unable to find a logical node in the second parent.\n";
        return;
    }
    Gene::exchangeFirstChildren(*y, *x);
    const int depthA = a.tree->calcDepth();
    const int depthB = b.tree->calcDepth();
    const int maxDepth = s.config().intValue("MaxCrossoverDepth");
    // Depth is checked only after the first-child exchange; if either tree is then deeper than
    // MaxCrossoverDepth, the last children of the same two nodes are exchanged as well, and depth
    // is not checked again.
    if (maxDepth < depthA || maxDepth < depthB) Gene::exchangeLastChildren(*y, *x);
}

void Rule::uniformCross(Rule& a, Rule& b) {
    Random& random = a.services_.random();
    // Positions i are visited in step in both trees, and the walk ends once i passes either tree's
    // node count.
    for (int i = 0; i <= b.tree->countNodes();) {
        Gene* c = a.tree->getNthNode(false, i);
        Gene* d = b.tree->getNthNode(false, i);
        assert(c && d && "c && d");
        // Children are swapped only where both nodes have the same nonzero child count, and each
        // child index draws only while the nodes still differ, so how many raw values are used
        // depends on the trees.
        if (c->childCount() == d->childCount() && c->childCount() != 0)
            for (std::size_t k = 0; k < c->childCount(); ++k)
                if (!c->isSameAs(*d) && random.percentChance(swapPercent)) Gene::swapChildren(*c, *d);
        ++i;
        if (i > a.tree->countNodes()) break;
    }
}

} // namespace genprg
