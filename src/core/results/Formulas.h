#pragma once
// The four rule texts of one trading system (enter long, exit long, enter short, exit short),
// with the placeholders shown before a search, at its start and for rules a program lacks.
#include <cstddef>
#include <deque>
#include <string>

namespace app {
class QvConfigMgr;
}

namespace genprg {

class Formulas {
public:
    static constexpr const char* noResultsText = "No results yet";
    static constexpr const char* resetText = "--  --  --";
    static constexpr const char* fillerText = "No rule generated";
    static constexpr std::size_t ruleCount = 4;

    explicit Formulas(const app::QvConfigMgr& config);

    void reset();
    void clear() { RuleDeque.clear(); }
    void append(std::string text) { RuleDeque.push_back(std::move(text)); }
    // Completes the texts of a two-rule program to four by "TradesAllowed".
    void padByTradesAllowed();
    const std::string& getText(std::size_t i) const { return RuleDeque.at(i); }
    std::size_t size() const { return RuleDeque.size(); }

private:
    const app::QvConfigMgr* config_;
    std::deque<std::string> RuleDeque;
};

} // namespace genprg
