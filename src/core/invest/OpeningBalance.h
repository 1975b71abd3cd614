#pragma once
// The starting balance of a simulated account: the opening-balance choice at openBalIndx.
namespace app {
class QvConfigMgr;
}

namespace invest {

// Balance used instead of a negative choice or of an index outside the list.
inline constexpr double fallbackBalance = 1000.0;

// The choice at openBalIndx, or fallbackBalance when that entry is negative or the index is
// outside the list (a hand-edited setting); the account, the trade log and the fitness agree.
double openingBalance(const app::QvConfigMgr& config);
// True when openBalIndx selects an entry of the list that is not negative.
bool openingBalanceValid(const app::QvConfigMgr& config);

} // namespace invest
