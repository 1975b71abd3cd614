#pragma once
// A node of a rule tree with the subtrees below it; the root gene is the whole tree.
#include "nodes/SignalVector.h"

#include <memory>
#include <string>
#include <vector>

namespace app {
class Services;
}
namespace nodes {
class Node;
}

namespace genprg {

class Gene {
public:
    // An empty gene (a root before growth).
    explicit Gene(app::Services& services);
    // A gene holding a given node (a child during growth).
    Gene(app::Services& services, std::shared_ptr<nodes::Node> node);
    // Deep copy: the node is cloned before the children are copied, so clone draws follow pre-order.
    Gene(const Gene& source);
    Gene& operator=(const Gene&) = delete;
    ~Gene();

    // Grows the tree; ctype 1 "grow", 2 "full"; depth is a budget shared by both children.
    void createTree(int ctype, int depth);
    // The tree's signal; sets leadTime to the largest lead time among the leaves.
    nodes::SignalVector evalGene();
    // The same into out, whose storage is reused.
    void evalGene(nodes::SignalVector& out);
    // kind 1: MetaStock text; any other kind: English text.
    std::string getText(int kind) const;
    void printTree() const;

    // Every node takes the signal it left for later from the caches (see nodes::PendingSignals).
    void resolveSignals();
    int countNodes() const;
    int countLogicalNodes() const;
    int calcDepth() const { return measureDepth().depth; }
    // The depth and the running counter, which must be back at 0 after the walk.
    struct DepthWalk { int depth; int depthSoFar; };
    DepthWalk measureDepth() const;

    // The n-th gene in pre-order numbering from 1 (the root); null when there is none.
    Gene* getNthNode(bool logicalOnly, int n);
    // A random gene with children, or null when there is none (then nothing is drawn).
    Gene* pickLogicalNode();
    // Mode 2: pickLogicalNode; otherwise up to six picks over all genes, the first logical one wins.
    Gene* pickMutationNode(int mode);
    bool isSameAs(const Gene& other) const;

    static void exchangeFirstChildren(Gene& a, Gene& b);
    // Undoes exchangeFirstChildren applied with the same arguments.
    static void exchangeLastChildren(Gene& a, Gene& b);
    // Swaps the complete child lists; each gene keeps its own node.
    static void swapChildren(Gene& a, Gene& b) { a.geneVect.swap(b.geneVect); }
    void replaceNode();

    const std::shared_ptr<nodes::Node>& node() const { return spNode; }
    std::size_t childCount() const { return geneVect.size(); }
    const Gene& child(std::size_t i) const { return *geneVect[i]; }
    unsigned getLeadTime() const { return leadTime; }

private:
    // Visits this gene and its descendants in pre-order without recursion; stops when visit is false.
    template <class Visit> void walkPreOrder(Visit visit) const;
    // The pieces of getText and printTree in order: onLiteral("(" or ")") or onNode(node).
    template <class OnLiteral, class OnNode> void walkText(OnLiteral onLiteral, OnNode onNode) const;
    void addChild(std::shared_ptr<nodes::Node> node);
    int pickNumber(int count);

    app::Services& services_;
    std::shared_ptr<nodes::Node> spNode;
    std::vector<std::unique_ptr<Gene>> geneVect;
    unsigned leadTime = 0;
};

} // namespace genprg
