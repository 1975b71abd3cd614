#pragma once
// The equity chart's line: the best trade log's equity, one point per bar (x the bar's index in
// the range in use, y its equity), drawn as one continuous blue line.
#include "results/PlotLayer.h"

#include <memory>
#include <vector>

namespace invest {

class TradeLog;

class EquityDataset : public qvpages::PlotLayer {
public:
    // The log's equity curve, kept alive with it; none (or an empty curve) draws nothing.
    void setTradeLog(std::shared_ptr<const TradeLog> log);
    const std::vector<double>& curve() const;

    void plot(wxGraphicsContext& gc, const results::ChartLayout& frame) override;
    std::optional<results::ChartView> boundingBox() const override;
    std::optional<results::ValueRange> valueRange(double xFirst, double xLast) const override;

private:
    std::shared_ptr<const TradeLog> log_;
};

} // namespace invest
