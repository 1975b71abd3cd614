#pragma once
// Independent recursive views of a gene tree for the tests: pre-order nodes, leaves, the
// combined signal and the lead time as the tree walk must produce them.
#include "genprog/Gene.h"
#include "nodes/Node.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace testing_support {

inline void preOrderNodes(const genprg::Gene& g, std::vector<const nodes::Node*>& out) {
    out.push_back(g.node().get());
    for (std::size_t i = 0; i < g.childCount(); ++i) preOrderNodes(g.child(i), out);
}

inline std::vector<const nodes::Node*> preOrderNodes(const genprg::Gene& g) {
    std::vector<const nodes::Node*> out;
    preOrderNodes(g, out);
    return out;
}

// The nodes themselves, kept alive so that replaced nodes can still be compared and read.
inline void sharedNodes(const genprg::Gene& g, std::vector<std::shared_ptr<nodes::Node>>& out) {
    out.push_back(g.node());
    for (std::size_t i = 0; i < g.childCount(); ++i) sharedNodes(g.child(i), out);
}

inline std::vector<std::shared_ptr<nodes::Node>> sharedNodes(const genprg::Gene& g) {
    std::vector<std::shared_ptr<nodes::Node>> out;
    sharedNodes(g, out);
    return out;
}

inline nodes::SignalVector expectedSignal(const genprg::Gene& g) {
    if (g.childCount() == 0) return g.node()->getSignal();
    nodes::SignalVector a = expectedSignal(g.child(0));
    const nodes::SignalVector b = expectedSignal(g.child(1));
    return g.node()->getNodeType() == 14 ? (a & b) : (a | b);
}

inline unsigned expectedLeadTime(const genprg::Gene& g) {
    if (g.childCount() == 0) return g.node()->getLeadTime();
    return std::max(expectedLeadTime(g.child(0)), expectedLeadTime(g.child(1)));
}

inline int depthOf(const genprg::Gene& g) {
    int d = 0;
    for (std::size_t i = 0; i < g.childCount(); ++i) d = std::max(d, 1 + depthOf(g.child(i)));
    return d;
}

} // namespace testing_support
