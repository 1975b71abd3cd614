/*
 * Gives every node its shared parts: the fallback text each node points to before setTexts, a
 * getNext that reports an error for nodes without children, the info-level dump, and the copy of
 * the node fields.
 */
#include "nodes/Node.h"

#include "app/LogLevel.h"
#include "app/Services.h"

namespace nodes {

const std::string Node::initialText = "Initial";

Node::~Node() = default;

std::shared_ptr<Node> Node::getNext(int, bool) {
    app::reportError(services_.errors(), "Node::getNext", "This function should never be called.");
    return {};
}

void Node::dumpNode() const {
    if (app::LogRecord r{services_.logger().data(), app::level::info}) r << storedText();
}

void Node::copyNodePart(const Node& source) {
    nodeType_ = source.nodeType_;
    isNodeLogical_ = source.isNodeLogical_;
    leadTime_ = source.leadTime_;
    // Copies the pointer, so the copy shares the source's text.
    text_ = source.text_;
}

} // namespace nodes
