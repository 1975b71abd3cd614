/*
 * Looks up the opening balance from the configured list and index; openingBalance returns the
 * selected entry only when openingBalanceValid accepts it, and otherwise fallbackBalance.
 */
#include "invest/OpeningBalance.h"

#include "app/QvConfigMgr.h"

namespace invest {

bool openingBalanceValid(const app::QvConfigMgr& config) {
    const auto& values = config.openBalValues();
    const int index = config.settings().openBalIndx;
    return index >= 0 && static_cast<std::size_t>(index) < values.size() && values[static_cast<std::size_t>(index)] >= 0.0;
}

double openingBalance(const app::QvConfigMgr& config) {
    if (!openingBalanceValid(config)) return fallbackBalance;
    return config.openBalValues()[static_cast<std::size_t>(config.settings().openBalIndx)];
}

} // namespace invest
