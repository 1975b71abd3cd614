#pragma once
// The logical operators AND and OR.
#include "nodes/NodeMap.h"

namespace nodes {

class LogNodeMap : public NodeMap {
public:
    LogNodeMap(genprg::Random& random, app::ErrorReporter& errors, app::Logger& logger);

protected:
    void createNodeMap() override;
};

} // namespace nodes
