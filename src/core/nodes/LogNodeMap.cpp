/*
 * Fills the logical node map with its two operator rows on construction; the spaces around each
 * name are kept, since a LogNode uses the name as its text.
 */
#include "nodes/LogNodeMap.h"

#include "nodes/NodeType.h"

namespace nodes {

LogNodeMap::LogNodeMap(genprg::Random& random, app::ErrorReporter& errors, app::Logger& logger)
    : NodeMap(random, errors, logger) {
    // In this constructor the object is already a LogNodeMap, so this class's two rows are
    // inserted.
    createNodeMap();
}

void LogNodeMap::createNodeMap() {
    static const Row rows[] = {
        {nodeType::andnode, " AND ", "(andnode, \"And\") pair"},
        {nodeType::ornode, " OR ", "(ornode, \"Or\") pair"},
    };
    fill(rows, std::size(rows), "In LogNodeMap::createNodeMap, could not insert ", "LogNodeMap::createNodeMap",
         "Wrong logical node map size.");
}

} // namespace nodes
