#pragma once
// The best system's trades, one row per closed trade or period out of the market: type, entry
// and exit dates, profit and the equity after it. A virtual list: it reads the rows of the trade
// log it holds as it paints them, so any number of trades shows at once.
#include <wx/listctrl.h>

#include <memory>

namespace invest {
class TradeLog;
}

namespace qvpages {

class TradesList : public wxListCtrl {
public:
    explicit TradesList(wxWindow* parent);

    // Shows the log's trades (none for a null log), each column wide enough for its widest text.
    void show(std::shared_ptr<const invest::TradeLog> log);

    wxString OnGetItemText(long item, long column) const override;

private:
    void sizeColumns();

    std::shared_ptr<const invest::TradeLog> log_;
};

} // namespace qvpages
