#pragma once
// A node of a rule tree: an indicator comparison (leaf) or a logical operator (inner node).
#include "nodes/SignalVector.h"

#include <memory>
#include <string>

namespace app {
class Services;
}

namespace nodes {

class Node {
public:
    virtual ~Node() = 0;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual std::shared_ptr<Node> clone() const = 0;
    // A new child for a tree being grown (ctype 1 grow, 2 full). Only logical nodes have children.
    virtual std::shared_ptr<Node> getNext(int ctype, bool leafOnly);
    virtual std::string getEnglish() const { return *text_; }
    virtual std::string getMetaStock() const { return *text_; }
    virtual const SignalVector& getSignal() const = 0;
    virtual unsigned getLeadTime() const { return leadTime_; }
    // Takes the signal and lead time a new node left for later from the caches, once they are
    // there (nothing to do for a node that has them).
    virtual void resolveSignal() {}

    int getNodeType() const { return nodeType_; }
    bool getIsNodeLogical() const { return isNodeLogical_; }
    // One level-1000 record with the stored English text (a type name, an operator or a copy's text).
    void dumpNode() const;

protected:
    Node(app::Services& services, bool logical) : services_(services), isNodeLogical_(logical) {}
    // The node part of a copy made by clone().
    void copyNodePart(const Node& source);
    // The text dumpNode writes.
    virtual std::string storedText() const { return *text_; }
    // The node's English and MetaStock text: a name held by a node map, which outlives its nodes.
    void setTexts(const std::string& mapName) { text_ = &mapName; }

    app::Services& services_;
    int nodeType_ = 0;
    bool isNodeLogical_;
    unsigned leadTime_ = 0;

private:
    static const std::string initialText;
    const std::string* text_ = &initialText;
};

} // namespace nodes
