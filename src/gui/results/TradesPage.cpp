/*
 * Wraps a TradesList in a notebook page with a 5-pixel border and hands it the snapshot's best
 * trade log on each result; a null log shows no rows.
 */
#include "results/TradesPage.h"

#include "app/Accessible.h"
#include "results/TradesList.h"

#include <wx/sizer.h>

namespace qvpages {

TradesPage::TradesPage(wxWindow* parent, app::Services& services) : NotebookPages(parent, services) {
    list_ = new TradesList(this);
    qvgui::setAccessibleName(*list_, "Trades", "Displays a listing of the trades.");
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(list_, wxSizerFlags(10).Expand().Border(wxALL, 5));
    SetSizer(column);
}

void TradesPage::showResults(const genprg::GenSnapshot& snapshot) { list_->show(snapshot.bestTradeLog); }

} // namespace qvpages
