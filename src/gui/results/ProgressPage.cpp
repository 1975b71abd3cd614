#include "results/ProgressPage.h"

#include "app/Accessible.h"
#include "results/AxisDrawing.h"
#include "results/EquityChart.h"
#include "results/PlotLayer.h"

#include <wx/graphics.h>
#include <wx/sizer.h>

#include <cmath>

namespace qvpages {

namespace {

const wxString tooltip = "Displays the best and the worst fitness of each generation.";

// Generation numbers under the plot, at round steps at least 50 pixels apart.
class GenerationAxis : public PlotLayer {
public:
    explicit GenerationAxis(const wxFont& font) : font_(font) {}
    void plot(wxGraphicsContext& gc, const results::ChartLayout& frame) override {
        setDrawn(false);
        const double span = frame.view.xLast - frame.view.xFirst;
        const double width = frame.plotRight() - frame.plotLeft();
        if (!frame.view.hasValues() || span <= 0 || width <= 0) return;
        const double step = stepFor(50.0 * span / width);
        results::ChartAxis axis;
        axis.line = {frame.plotLeft(), frame.plotBottom(), frame.plotRight(), frame.plotBottom()};
        gc.SetFont(font_, *wxBLACK);
        for (double g = std::ceil(frame.view.xFirst / step) * step; g <= frame.view.xLast; g += step) {
            const double x = frame.xPixel(g);
            axis.ticks.push_back({x, frame.plotBottom(), x, frame.plotBottom() + 4});
            const wxString text = wxString::Format("%.0f", g);
            wxDouble w = 0, h = 0;
            gc.GetTextExtent(text, &w, &h);
            if (x - w / 2 >= frame.plotLeft() - 2 && x + w / 2 <= frame.plotRight() + 2)
                axis.labels.push_back({text.ToStdString(), x - w / 2, frame.plotBottom() + 4, w, h});
        }
        drawAxis(gc, axis, font_);
        setDrawn(!axis.labels.empty());
    }

private:
    // The least of 1, 2, 5 times a power of ten not below minimum.
    static double stepFor(double minimum) {
        for (double power = 1;; power *= 10)
            for (double multiple : {1.0, 2.0, 5.0})
                if (multiple * power >= minimum) return multiple * power;
    }

    wxFont font_;
};

} // namespace

ProgressPage::ProgressPage(wxWindow* parent)
    : wxPanel(parent, wxID_ANY), best_(std::make_shared<std::vector<double>>()),
      worst_(std::make_shared<std::vector<double>>()) {
    chart_ = new EquityChart(this, tooltip);
    chart_->addLayer(std::make_unique<GenerationAxis>(wxFontInfo(8)));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(chart_, wxSizerFlags(1).Expand().Border(wxALL, 5));
    SetSizer(column);
    qvgui::setAccessibleName(*chart_, "Progress chart", tooltip + " No generation reported yet.");
}

void ProgressPage::generationReported(const genprg::GenerationFigures& figures) {
    {
        std::lock_guard lock(mutex_);
        reported_.push_back(figures);
    }
    CallAfter(&ProgressPage::drawReported);
}

void ProgressPage::drawReported() {
    std::vector<genprg::GenerationFigures> fresh;
    {
        std::lock_guard lock(mutex_);
        fresh.swap(reported_);
    }
    if (fresh.empty()) return;
    // A new search starts again at generation 0; the lines are new vectors, so the chart's
    // old ones are never changed under it.
    auto best = std::make_shared<std::vector<double>>(*best_);
    auto worst = std::make_shared<std::vector<double>>(*worst_);
    for (const auto& f : fresh) {
        if (f.generation == 0) {
            best->clear();
            worst->clear();
        }
        best->push_back(f.best);
        worst->push_back(f.worst);
    }
    best_ = best;
    worst_ = worst;
    chart_->showLines({{best_, 0.0, wxColour(0, 0, 255), 2.0, "Best fitness"},
                       {worst_, 0.0, wxColour(200, 0, 0), 1.5, "Worst fitness"}},
                      {});
    qvgui::setAccessibleName(*chart_, "Progress chart",
                             tooltip + wxString::Format(" Generation %zu: best %.2f, worst %.2f.", best_->size() - 1,
                                                        best_->back(), worst_->back()));
}

} // namespace qvpages
