#pragma once
// The equity chart's key: a swatch and a name for each line and band shown, in a box at the
// plot's top left.
#include "results/PlotLayer.h"

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

#include <vector>

namespace qvpages {

class ChartLegend : public PlotLayer {
public:
    struct Entry {
        wxString name;
        wxColour colour;
        bool band = false; // a filled box rather than a line
    };

    explicit ChartLegend(const wxFont& font) : font_(font) {}
    void setEntries(std::vector<Entry> entries) { entries_ = std::move(entries); }
    const std::vector<Entry>& entries() const { return entries_; }

    void plot(wxGraphicsContext& gc, const results::ChartLayout& frame) override;

private:
    wxFont font_;
    std::vector<Entry> entries_;
};

} // namespace qvpages
