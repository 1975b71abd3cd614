#pragma once
// An AND or OR node. Its combined signal exists only during the gene walk.
#include "nodes/Node.h"

namespace genprg {
class Random;
}

namespace nodes {

class LogNodeMap;

class LogNode : public Node {
public:
    // Draws the operator from the logical node map.
    explicit LogNode(app::Services& services);
    ~LogNode() override;

    std::shared_ptr<Node> clone() const override;
    // A leaf when leafOnly; else a logical node for full trees, and for grow trees one at 80 %.
    std::shared_ptr<Node> getNext(int ctype, bool leafOnly) override;
    // Always the empty vector.
    const SignalVector& getSignal() const override;

private:
    struct CopyTag {
        explicit CopyTag() = default;
    };

public:
    // The copy clone() makes; only the class can name the tag.
    LogNode(const LogNode& source, CopyTag);

private:
    genprg::Random& random_;
    LogNodeMap& logNodeMap_;
    SignalVector emptyBitSet;
};

} // namespace nodes
