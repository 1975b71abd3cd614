#pragma once
// "Statistics": the chosen security and its dates, the best system's account figures and trade
// counts beside buying and holding (and the bars held out of the search), the trade log's
// cautions, and a notebook with the equity chart, the trades list and the search's progress.
#include "results/NotebookPages.h"

#include <array>

class wxNotebook;
class wxStaticText;
class wxTextCtrl;

namespace qvpages {

class EquityPage;
class ProgressPage;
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

    // The comparison beside the figures: the searched bars, and the bars held out of the search.
    enum Part { searched, heldOut, partCount };
    enum Comparison { compProfit, compBuyAndHold, compDrawdown, compLong, compShort, comparisonCount };

    StatisticsPage(wxWindow* parent, app::Services& services);

    // Refreshes the page, then lets the event go on to the main frame (its generation counter).
    void updateResults(wxCommandEvent& event) override;

    wxString value(Field field) const;
    wxStaticText& valueLabel(Field field) const { return *values_.at(field); }
    wxString value(Part part, Comparison column) const;
    // Whether the held-out row shows (only after an out-of-sample check).
    bool showsHeldOut() const;
    wxTextCtrl& messages() const { return *messages_; }
    wxNotebook& tradeAndEquityNotebook() const { return *notebook_; }
    EquityPage& equityPage() const { return *equityPage_; }
    TradesPage& tradesPage() const { return *tradesPage_; }
    ProgressPage& progressPage() const { return *progressPage_; }

protected:
    void showResults(const genprg::GenSnapshot& snapshot) override;

private:
    void buildFigures();
    void buildTradeCounts();
    void buildComparison();
    void showComparison(const genprg::GenSnapshot& snapshot);
    void buildMessages();
    void buildNotebook();
    void showSecurity();
    void showTradeLog(const genprg::GenSnapshot& snapshot);
    void set(Field field, const wxString& text);

    std::array<wxStaticText*, fieldCount> values_{};
    std::array<std::array<wxStaticText*, comparisonCount>, partCount> comparison_{};
    std::array<wxStaticText*, partCount> partCaptions_{};
    wxTextCtrl* messages_ = nullptr;
    wxNotebook* notebook_ = nullptr;
    EquityPage* equityPage_ = nullptr;
    TradesPage* tradesPage_ = nullptr;
    ProgressPage* progressPage_ = nullptr;
};

} // namespace qvpages
