#pragma once
// "Equity": the chart of the best system's equity, bar by bar over the range in use.
#include "results/NotebookPages.h"

namespace qvpages {

class EquityChart;

class EquityPage : public NotebookPages {
public:
    EquityPage(wxWindow* parent, app::Services& services);
    EquityChart& chart() const { return *chart_; }

protected:
    void showResults(const genprg::GenSnapshot& snapshot) override;

private:
    wxString summary(const genprg::GenSnapshot& snapshot) const;
    EquityChart* chart_;
};

} // namespace qvpages
