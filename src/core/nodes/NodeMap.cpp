/*
 * Holds a key-to-name table that subclasses fill through fill, and draws random rows from it. fill
 * logs every duplicate key and reports an error when the final size differs from the row count.
 */
#include "nodes/NodeMap.h"

#include "app/ErrorReporter.h"
#include "app/LogLevel.h"
#include "app/Logger.h"
#include "genprog/Random.h"

#include <iterator>

namespace nodes {

bool NodeMap::insert(int key, const std::string& name) { return nodeMap_.emplace(key, name).second; }

std::pair<int, std::string> NodeMap::drawEntry() {
    const auto [key, name] = drawRow();
    return {key, *name};
}

std::pair<int, const std::string*> NodeMap::drawRow() {
    // An index from 0 to size − 1; std::next then walks the ordered map k steps to reach it.
    const int k = random_.getRandomInt(0, static_cast<int>(nodeMap_.size()) - 1);
    const auto pos = std::next(nodeMap_.begin(), k);
    // The pointer stays valid for the map's life, since std::map nodes do not move when others are
    // inserted.
    return {pos->first, &pos->second};
}

void NodeMap::fill(const Row* rows, std::size_t count, const char* failText, const char* where,
                   const char* sizeText) {
    for (std::size_t i = 0; i < count; ++i)
        if (!insert(rows[i].key, rows[i].name))
            if (app::LogRecord r{logger_.data(), app::level::fatal}) r << failText << rows[i].label << "\n";
    if (nodeMap_.size() != count) app::reportError(errors_, where, sizeText);
}

} // namespace nodes
