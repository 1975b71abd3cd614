#pragma once
// The equity chart's value axis: its line, ticks and labels as the frame places them, with a
// faint line across the plot at each value so amounts can be read far from the axis.
#include "results/PlotLayer.h"

#include <wx/font.h>

namespace invest {

class EquityScaleY : public qvpages::PlotLayer {
public:
    explicit EquityScaleY(const wxFont& font) : font_(font) {}
    void plot(wxGraphicsContext& gc, const results::ChartLayout& frame) override;

private:
    wxFont font_;
};

} // namespace invest
