#include "results/Formulas.h"

#include "app/QvConfigMgr.h"

namespace genprg {

Formulas::Formulas(const app::QvConfigMgr& config) : config_(&config), RuleDeque(ruleCount, noResultsText) {}

void Formulas::reset() { RuleDeque.assign(ruleCount, resetText); }

void Formulas::padByTradesAllowed() {
    switch (config_->settings().TradesAllowed) {
    case 0: break;
    case 1: RuleDeque.insert(RuleDeque.end(), 2, fillerText); break;
    case 2: RuleDeque.insert(RuleDeque.begin(), 2, fillerText); break;
    default: break; // a search refuses other values at its start
    }
    // Readers index 0..3; a set that came out short or long is cut or filled so they always can.
    RuleDeque.resize(ruleCount, fillerText);
}

} // namespace genprg
