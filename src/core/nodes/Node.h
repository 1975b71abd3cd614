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
    virtual std::string getEnglish() const { return english_; }
    virtual std::string getMetaStock() const { return metaStock_; }
    virtual const SignalVector& getSignal() const = 0;
    virtual unsigned getLeadTime() const { return leadTime_; }

    int getNodeType() const { return nodeType_; }
    bool getIsNodeLogical() const { return isNodeLogical_; }
    // One level-1000 record with the stored English text (a type name, an operator or a copy's text).
    void dumpNode() const;

protected:
    Node(app::Services& services, bool logical) : services_(services), isNodeLogical_(logical) {}
    // The node part of a copy made by clone().
    void copyNodePart(const Node& source);
    void setTexts(const std::string& text) { english_ = metaStock_ = text; }

    app::Services& services_;
    int nodeType_ = 0;
    bool isNodeLogical_;
    unsigned leadTime_ = 0;

private:
    std::string english_ = "Initial";
    std::string metaStock_ = "Initial";
};

} // namespace nodes
