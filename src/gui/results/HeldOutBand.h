#pragma once
// The equity chart's shading of the bars held out of the search: a pale band from the first
// held-out bar to the plot's right edge, named at its top.
#include "results/PlotLayer.h"

#include <wx/colour.h>
#include <wx/font.h>

namespace qvpages {

class HeldOutBand : public PlotLayer {
public:
    explicit HeldOutBand(const wxFont& font) : font_(font) {}
    // The x of the first held-out bar; a negative value hides the band.
    void setFrom(double firstX) { from_ = firstX; }
    double from() const { return from_; }

    void plot(wxGraphicsContext& gc, const results::ChartLayout& frame) override;

    static wxColour fill() { return wxColour(255, 228, 181); }

private:
    wxFont font_;
    double from_ = -1.0;
};

} // namespace qvpages
