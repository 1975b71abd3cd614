#pragma once
// "Statistics": the chosen security and its dates, the best system's account figures and trade
// counts, the trade log's cautions, and a notebook with the equity chart and the trades list.
#include "results/NotebookPages.h"

#include <array>

class wxNotebook;
class wxStaticText;
class wxTextCtrl;

namespace qvpages {

class EquityPage;
class TradesPage;

class StatisticsPage : public NotebookPages {
public:
    enum Field {
        security,
        symbol,
        startDate,
        endDate,
        startingBalance,
        totalProfit,
        profitFromTrades,
        alternateProfit,
        maximumDrawdown,
        drawdownDate,
        longTrades,
        profitableLong,
        shortTrades,
        profitableShort,
        fieldCount
    };

    StatisticsPage(wxWindow* parent, app::Services& services);

    // Refreshes the page, then lets the event go on to the main frame (its generation counter).
    void updateResults(wxCommandEvent& event) override;

    wxString value(Field field) const;
    wxStaticText& valueLabel(Field field) const { return *values_.at(field); }
    wxTextCtrl& messages() const { return *messages_; }
    wxNotebook& tradeAndEquityNotebook() const { return *notebook_; }
    EquityPage& equityPage() const { return *equityPage_; }
    TradesPage& tradesPage() const { return *tradesPage_; }

protected:
    void showResults(const genprg::GenSnapshot& snapshot) override;

private:
    void buildFigures();
    void buildTradeCounts();
    void buildMessages();
    void buildNotebook();
    void showSecurity();
    void showTradeLog(const genprg::GenSnapshot& snapshot);
    void set(Field field, const wxString& text);

    std::array<wxStaticText*, fieldCount> values_{};
    wxTextCtrl* messages_ = nullptr;
    wxNotebook* notebook_ = nullptr;
    EquityPage* equityPage_ = nullptr;
    TradesPage* tradesPage_ = nullptr;
};

} // namespace qvpages
