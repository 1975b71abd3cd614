#pragma once
// A table from node type keys to names; new nodes draw their type from it.
#include <map>
#include <string>
#include <utility>

namespace app {
class ErrorReporter;
class Logger;
} // namespace app
namespace genprg {
class Random;
}

namespace nodes {

class NodeMap {
public:
    NodeMap(genprg::Random& random, app::ErrorReporter& errors, app::Logger& logger)
        : errors_(errors), logger_(logger), random_(random) {}
    virtual ~NodeMap() = default;
    NodeMap(const NodeMap&) = delete;
    NodeMap& operator=(const NodeMap&) = delete;

    // True when the key was new and the row was added.
    bool insert(int key, const std::string& name);
    // A random row; the nearest-integer draw gives the first and the last row half weight.
    std::pair<int, std::string> drawEntry();
    // The same draw; the name is the map's own (it lives as long as the map).
    std::pair<int, const std::string*> drawRow();
    std::size_t size() const { return nodeMap_.size(); }
    const std::map<int, std::string>& rows() const { return nodeMap_; }

protected:
    virtual void createNodeMap() = 0;
    // Inserts the rows in order; logs each failed insertion and reports a table of the wrong size.
    struct Row { int key; const char* name; const char* label; };
    void fill(const Row* rows, std::size_t count, const char* failText, const char* where,
              const char* sizeText);

private:
    std::map<int, std::string> nodeMap_;
    app::ErrorReporter& errors_;
    app::Logger& logger_;
    genprg::Random& random_;
};

} // namespace nodes
