/*
 * Builds logical nodes: a new one takes a random row from the logical node map and points its text
 * at that row's name; a copy takes type, flag, lead time and text from its source. getNext chooses
 * what kind each child is, and a logical node's own signal is an empty vector.
 */
#include "nodes/LogNode.h"

#include "app/Services.h"
#include "genprog/Random.h"
#include "nodes/IndNode.h"
#include "nodes/LogNodeMap.h"

#include <cassert>

namespace nodes {

namespace {
// The ctype for which every child that may be inner is logical.
constexpr int fullCreation = 2;
constexpr double logicalChildPercent = 80.0;
} // namespace

LogNode::LogNode(app::Services& services)
    : Node(services, true), random_(services.random()), logNodeMap_(services.logNodeMap()) {
    const auto [key, name] = logNodeMap_.drawRow();
    nodeType_ = key;
    setTexts(*name);
}

LogNode::LogNode(const LogNode& source, CopyTag)
    : Node(source.services_, true), random_(source.random_), logNodeMap_(source.logNodeMap_) {
    copyNodePart(source);
}

LogNode::~LogNode() = default;

std::shared_ptr<Node> LogNode::clone() const { return std::make_shared<LogNode>(*this, CopyTag{}); }

std::shared_ptr<Node> LogNode::getNext(int ctype, bool leafOnly) {
    if (leafOnly) return std::make_shared<IndNode>(services_);
    // For any other ctype a child is logical in 80 of 100 draws; with full creation no random
    // number is drawn, since || stops at the first test.
    if (ctype == fullCreation || random_.percentChance(logicalChildPercent)) return std::make_shared<LogNode>(services_);
    return std::make_shared<IndNode>(services_);
}

const SignalVector& LogNode::getSignal() const {
    assert(emptyBitSet.empty() && "emptyBitSet.empty()");
    return emptyBitSet;
}

} // namespace nodes
