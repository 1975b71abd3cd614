#pragma once
// A line of the equity chart: the best trade log's equity, one point per bar (x the bar's index in
// the range in use, y its equity), drawn as one continuous line (blue unless given another pen).
// A curve may start at a later bar (the held-out bars) and may be any series of values (buying
// and holding, the fitness of each generation).
#include "results/PlotLayer.h"

#include <wx/colour.h>

#include <memory>
#include <vector>

namespace invest {

class TradeLog;

class EquityDataset : public qvpages::PlotLayer {
public:
    explicit EquityDataset(const wxColour& colour = wxColour(0, 0, 255), double width = 2.0);

    // The log's equity curve from x = firstX on, kept alive with it; none (or an empty curve)
    // draws nothing.
    void setTradeLog(std::shared_ptr<const TradeLog> log, double firstX = 0.0);
    void setCurve(std::shared_ptr<const std::vector<double>> curve, double firstX = 0.0);
    const std::vector<double>& curve() const;
    double firstX() const { return firstX_; }
    const wxColour& colour() const { return colour_; }

    void plot(wxGraphicsContext& gc, const results::ChartLayout& frame) override;
    std::optional<results::ChartView> boundingBox() const override;
    std::optional<results::ValueRange> valueRange(double xFirst, double xLast) const override;

private:
    std::shared_ptr<const std::vector<double>> curve_;
    double firstX_ = 0.0;
    wxColour colour_;
    double width_;
};

} // namespace invest
