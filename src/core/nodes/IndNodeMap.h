#pragma once
// The indicators that may be a node's primary term (11 rows).
#include "nodes/NodeMap.h"

namespace nodes {

class IndNodeMap : public NodeMap {
public:
    IndNodeMap(genprg::Random& random, app::ErrorReporter& errors, app::Logger& logger);

protected:
    void createNodeMap() override;
};

} // namespace nodes
