/*
 * Implements the rule tree: each gene owns its child genes and holds its node by shared pointer.
 * createTree grows a tree under a depth budget, and evalGene folds the leaves' signals up through
 * the AND/OR genes with an explicit stack. walkText renders the tree as text, and a non-recursive
 * pre-order walk serves counting, signal resolution and numbered selection. The static exchange
 * helpers move child subtrees between two genes without copying them.
 */
#include "genprog/Gene.h"

#include "app/ErrorReporter.h"
#include "app/LogLevel.h"
#include "app/Logger.h"
#include "app/QvConfigMgr.h"
#include "app/Services.h"
#include "genprog/Random.h"
#include "nodes/IndNode.h"
#include "nodes/LogNode.h"
#include "nodes/NodeType.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace genprg {

namespace {
constexpr int fullCreation = 2;
// In grow mode a root is logical with this percent chance; otherwise the whole tree is a single
// indicator leaf.
constexpr double logicalRootPercent = 95.0;
constexpr int mutationPicks = 6;
constexpr std::size_t walkReserve = 16;
} // namespace

Gene::Gene(app::Services& services) : services_(services) {}

Gene::Gene(app::Services& services, std::shared_ptr<nodes::Node> node)
    : services_(services), spNode(std::move(node)) {}

Gene::Gene(const Gene& source) : services_(source.services_), leadTime(source.leadTime) {
    if (source.spNode) spNode = source.spNode->clone();
    geneVect.reserve(source.geneVect.size());
    for (const auto& child : source.geneVect) geneVect.push_back(std::make_unique<Gene>(*child));
    assert(geneVect.size() == source.geneVect.size() && "geneVect.size() == source.geneVect.size()");
}

Gene::~Gene() = default;

void Gene::addChild(std::shared_ptr<nodes::Node> node) {
    geneVect.push_back(std::make_unique<Gene>(services_, std::move(node)));
}

// depth is one variable for both children: each logical child lowers it before growing. So with
// depth 3 a logical first child grows on 2, and if the second child is also logical it grows on 1,
// where every child is forced to a leaf.
void Gene::createTree(int ctype, int depth) {
    if (!spNode) {
        if (ctype == fullCreation || services_.random().percentChance(logicalRootPercent)) {
            spNode = std::make_shared<nodes::LogNode>(services_);
        } else {
            spNode = std::make_shared<nodes::IndNode>(services_);
            // An indicator root is a complete tree, so no children are grown.
            return;
        }
    }
    if (!spNode->getIsNodeLogical()) return;
    bool leafOnly = false;
    for (int i = 0; i < 2; ++i) {
        // depth only falls, so once leafOnly is set it stays set for the second child too.
        if (depth < 2) leafOnly = true;
        std::shared_ptr<nodes::Node> next = spNode->getNext(ctype, leafOnly);
        if (!next) return; // reported by getNext
        addChild(next);
        if (next->getIsNodeLogical()) {
            depth = depth - 1;
            geneVect.back()->createTree(ctype, depth);
        }
    }
}

nodes::SignalVector Gene::evalGene() {
    nodes::SignalVector out;
    evalGene(out);
    return out;
}

void Gene::evalGene(nodes::SignalVector& out) {
    leadTime = 0;
    if (geneVect.empty()) {
        leadTime = spNode->getLeadTime();
        out = spNode->getSignal();
        return;
    }
    app::Log& log = services_.logger().data();
    const bool debug = log.enabled(app::level::dbg);
    if (debug) {
        if (app::LogRecord r{log, app::level::dbg}) r << "Entering evalGene, showing *this:\n";
        printTree();
        if (app::LogRecord r{log, app::level::dbg}) r << "\nand logNode:" << static_cast<const void*>(spNode.get());
        spNode->dumpNode();
        if (app::LogRecord r{log, app::level::dbg}) r << "\n";
    }

    // The walk and the stack of signals are kept by each thread between evaluations, and the
    // stack's slots keep their storage: a walk allocates nothing once the slots have grown.
    struct Frame { const Gene* gene; std::size_t next; };
    // thread_local keeps each thread's walk and slots apart, so concurrent evaluations do not
    // share them; slots grow to the tallest stack any evaluation on that thread needed.
    thread_local std::vector<Frame> walk;
    thread_local std::vector<nodes::SignalVector> slots;
    std::size_t height = 0; // signals on the stack: slots[0 .. height - 1]
    const auto push = [&](const nodes::SignalVector& signal) {
        if (height == slots.size()) slots.emplace_back();
        slots[height++] = signal;
    };
    walk.clear();
    walk.push_back({this, 0});
    while (!walk.empty()) {
        Frame& top = walk.back();
        // next indexes the frame's next child: an interior child opens a frame and a leaf pushes
        // its signal at once, so operands reach the stack in child order.
        if (top.next < top.gene->geneVect.size()) {
            const Gene& child = *top.gene->geneVect[top.next++];
            if (!child.geneVect.empty()) {
                assert(child.spNode->getIsNodeLogical() && "spNode->getIsNodeLogical()");
                walk.push_back({&child, 0});
            } else {
                assert(!child.spNode->getIsNodeLogical() && "!spNode->getIsNodeLogical()");
                push(child.spNode->getSignal());
                leadTime = std::max(leadTime, child.spNode->getLeadTime());
            }
            continue;
        }
        // Every child is done: the two top signals are this gene's operands, combined into the
        // lower slot so one value remains; AND of 110 and 100 gives 100, OR gives 110.
        assert(height >= 2 && "stackOfBitsets.size() >= 2");
        const int type = top.gene->spNode->getNodeType();
        walk.pop_back();
        nodes::SignalVector& later = slots[height - 1];
        nodes::SignalVector& earlier = slots[height - 2];
        // Operand counts are taken before the combine overwrites earlier, and only when the debug
        // log is on.
        const std::size_t child0 = debug ? later.count() : 0;
        const std::size_t child1 = debug ? earlier.count() : 0;
        const char* label = nullptr;
        if (type == nodes::nodeType::andnode) {
            earlier &= later;
            label = "AND node - dbChild0 count: ";
        } else if (type == nodes::nodeType::ornode) {
            earlier |= later;
            label = "OR node - dbChild0 count: ";
        } else {
            app::reportError(services_.errors(), "Gene::evalGene", "Wrong logical operator.");
            --height;
        }
        --height;
        if (label && debug)
            if (app::LogRecord r{log, app::level::dbg})
                r << label << child0 << ", dbChild1 count: " << child1
                  << ", stackOfBitsets.top() count: " << slots[height - 1].count() << "\n";
    }
    assert(height == 1 && "stackOfBitsets.size() == 1");
    if (debug)
        if (app::LogRecord r{log, app::level::dbg})
            r << "Leaving evalGene" << ", stackOfBitsets.top() count: " << slots[0].count() << "\n";
    // Copied out; the slot keeps its storage for the next evaluation.
    out = slots[0];
}

// Uses an explicit stack of pending pieces popped from the back, so each gene's pieces are pushed
// in reverse. A gene with a leaf child x and an interior child holding y and z yields x, the
// gene's operator, then ( y, its operator, z ); the root itself is never wrapped.
template <class OnLiteral, class OnNode> void Gene::walkText(OnLiteral onLiteral, OnNode onNode) const {
    enum class Item { literal, expand, nodeText };
    struct Entry { Item item; const char* literal; const Gene* gene; };
    std::vector<Entry> todo;
    const auto pushWrapped = [&todo](const Gene* g) {
        if (g->geneVect.empty()) {
            todo.push_back({Item::expand, nullptr, g});
        } else { // pushed in reverse: "(" comes out first
            todo.push_back({Item::literal, ")", nullptr});
            todo.push_back({Item::expand, nullptr, g});
            todo.push_back({Item::literal, "(", nullptr});
        }
    };
    todo.push_back({Item::expand, nullptr, this});
    while (!todo.empty()) {
        const Entry e = todo.back();
        todo.pop_back();
        if (e.item == Item::literal) {
            onLiteral(e.literal);
        } else if (e.item == Item::nodeText || e.gene->geneVect.empty()) {
            onNode(*e.gene->spNode);
        } else { // the operator follows the first child only
            const auto& kids = e.gene->geneVect;
            // With one child the loop does not run; i is unsigned, so the bound is 1 rather than
            // 0.
            for (std::size_t i = kids.size() - 1; i >= 1; --i) pushWrapped(kids[i].get());
            todo.push_back({Item::nodeText, nullptr, e.gene});
            pushWrapped(kids.front().get());
        }
    }
}

std::string Gene::getText(int kind) const {
    std::string text;
    walkText([&text](const char* literal) { text += literal; },
             [&text, kind](const nodes::Node& node) { text += kind == 1 ? node.getMetaStock() : node.getEnglish(); });
    return text;
}

void Gene::printTree() const {
    app::Log& log = services_.logger().data();
    if (!log.enabled(app::level::info)) return;
    const bool metaStock = services_.config().intValue("ShowMetaStock") != 0;
    const bool treeDebug = services_.config().intValue("TreeDebug") != 0;
    const auto onLiteral = [&log](const char* literal) {
        if (app::LogRecord r{log, app::level::info}) r << literal;
    };
    walkText(onLiteral, [&](const nodes::Node& node) {
        if (metaStock) {
            if (app::LogRecord r{log, app::level::info}) r << node.getMetaStock();
        } else if (treeDebug && !node.getIsNodeLogical()) {
            if (app::LogRecord r{log, app::level::info}) r << static_cast<const void*>(&node);
            if (app::LogRecord r{log, app::level::info}) r << " (Ind) ";
        } else if (treeDebug) {
            if (app::LogRecord r{log, app::level::info}) r << static_cast<const void*>(&node) << node.getEnglish();
        } else {
            if (app::LogRecord r{log, app::level::info}) r << node.getEnglish();
        }
    });
}

// Children go on in reverse so the first child is visited next; a visit returning false ends the
// whole walk, not just that branch.
template <class Visit> void Gene::walkPreOrder(Visit visit) const {
    std::vector<const Gene*> todo;
    todo.reserve(walkReserve);
    todo.push_back(this);
    while (!todo.empty()) {
        const Gene* g = todo.back();
        todo.pop_back();
        if (!visit(*g)) return;
        for (auto it = g->geneVect.rbegin(); it != g->geneVect.rend(); ++it) todo.push_back(it->get());
    }
}

int Gene::countNodes() const {
    int count = 0;
    walkPreOrder([&count](const Gene&) { return ++count, true; });
    return count;
}

void Gene::resolveSignals() {
    walkPreOrder([](const Gene& g) {
        if (g.spNode) g.spNode->resolveSignal();
        return true;
    });
}

int Gene::countLogicalNodes() const {
    int count = 0;
    walkPreOrder([&count](const Gene& g) {
        // A gene counts as logical by having children, not by its node type.
        if (!g.geneVect.empty()) ++count;
        return true;
    });
    return count;
}

// depthSoFar rises on each step down and falls on each return above the root, so it ends at 0; a
// root over one child over one leaf has depth 2, and a lone leaf has depth 0.
Gene::DepthWalk Gene::measureDepth() const {
    struct Frame { const Gene* gene; std::size_t next; };
    std::vector<Frame> walk;
    walk.reserve(walkReserve);
    walk.push_back({this, 0});
    int depthSoFar = 0;
    int depth = 0;
    while (!walk.empty()) {
        Frame& top = walk.back();
        if (top.next < top.gene->geneVect.size()) {
            const Gene* child = top.gene->geneVect[top.next++].get();
            ++depthSoFar;
            depth = std::max(depth, depthSoFar);
            walk.push_back({child, 0});
        } else {
            walk.pop_back();
            if (!walk.empty()) --depthSoFar;
        }
    }
    return {depth, depthSoFar};
}

// The root is number 1 and the count goes on in pre-order, skipping leaves when logicalOnly; an n
// past the last gene leaves found null. An n below 2 or a leaf root returns this.
Gene* Gene::getNthNode(bool logicalOnly, int n) {
    if (n < 2 || geneVect.empty()) return this;
    int number = 1;
    const Gene* found = nullptr;
    walkPreOrder([&](const Gene& g) {
        if (&g == this) return true;
        if (logicalOnly && g.geneVect.empty()) return true;
        if (++number == n) found = &g;
        return found == nullptr;
    });
    // The walk hands out const genes, but they belong to this non-const tree, which is why the
    // cast returns a mutable pointer.
    return const_cast<Gene*>(found);
}

// Maps one draw onto 1..count: with count 5 and a draw of 0.5, 1 + nearestInt(2.0) = 3.
int Gene::pickNumber(int count) {
    return Random::nearestInt(services_.random().unitDraw() * (count - 1)) + 1;
}

Gene* Gene::pickLogicalNode() {
    const int a = countLogicalNodes();
    if (a == 0) return nullptr;
    Gene* picked = getNthNode(true, pickNumber(a));
    assert(picked && !picked->geneVect.empty() && "!geneVect.empty()");
    return picked;
}

Gene* Gene::pickMutationNode(int mode) {
    if (mode == 2) return pickLogicalNode();
    const int t = countNodes();
    Gene* picked = nullptr;
    for (int attempt = 0; attempt < mutationPicks; ++attempt) {
        picked = getNthNode(false, pickNumber(t));
        // Stops at the first logical pick; when all six land on leaves, the last leaf is returned.
        if (picked->spNode->getIsNodeLogical()) break;
    }
    return picked;
}

// Compares node identity, not content: two genes match only if they hold the same node object and
// the same number of children.
bool Gene::isSameAs(const Gene& other) const {
    return spNode.get() == other.spNode.get() && geneVect.size() == other.geneVect.size();
}

// Both genes need a child. With a = [a1, a2] and b = [b1, b2] the result is a = [a2, b1] and b =
// [b2, a1]: the first children change places and move to the ends.
void Gene::exchangeFirstChildren(Gene& a, Gene& b) {
    b.geneVect.push_back(std::move(a.geneVect.front()));
    a.geneVect.erase(a.geneVect.begin());
    a.geneVect.push_back(std::move(b.geneVect.front()));
    b.geneVect.erase(b.geneVect.begin());
}

// From a = [a2, b1] and b = [b2, a1] this brings back a = [a1, a2] and b = [b1, b2].
void Gene::exchangeLastChildren(Gene& a, Gene& b) {
    b.geneVect.insert(b.geneVect.begin(), std::move(a.geneVect.back()));
    a.geneVect.pop_back();
    a.geneVect.insert(a.geneVect.begin(), std::move(b.geneVect.back()));
    b.geneVect.pop_back();
}

// A fresh node of the same category; the children stay, so a logical gene keeps its operands.
void Gene::replaceNode() {
    if (spNode->getIsNodeLogical())
        spNode = std::make_shared<nodes::LogNode>(services_);
    else
        spNode = std::make_shared<nodes::IndNode>(services_);
}

} // namespace genprg
