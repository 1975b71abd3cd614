#pragma once
// The equity chart's date axis: its line, ticks and month labels as the frame places them.
#include "results/PlotLayer.h"

#include <wx/font.h>

namespace invest {

class EquityScaleX : public qvpages::PlotLayer {
public:
    explicit EquityScaleX(const wxFont& font) : font_(font) {}
    void plot(wxGraphicsContext& gc, const results::ChartLayout& frame) override;

private:
    wxFont font_;
};

} // namespace invest
