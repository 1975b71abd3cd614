#pragma once
// "Trades": the list of the best system's trades.
#include "results/NotebookPages.h"

namespace qvpages {

class TradesList;

class TradesPage : public NotebookPages {
public:
    TradesPage(wxWindow* parent, app::Services& services);
    TradesList& list() const { return *list_; }

protected:
    void showResults(const genprg::GenSnapshot& snapshot) override;

private:
    TradesList* list_;
};

} // namespace qvpages
