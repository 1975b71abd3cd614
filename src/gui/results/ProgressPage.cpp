/*
 * Collects generation figures from the search thread under a mutex and draws them later on the GUI
 * thread through CallAfter. drawReported takes every pending figure at once, appends them to
 * copies of the best and worst lines, restarting the lines at each generation 0, and hands the new
 * vectors to the chart, which has an extra generation axis layer. The figures drawn and the
 * generation of the last improvement together make the history for the report.
 */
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

// Generation numbers under the plot, placed as every picture of the search's progress has them.
class GenerationAxis : public PlotLayer {
public:
    explicit GenerationAxis(const wxFont& font) : font_(font) {}
    void plot(wxGraphicsContext& gc, const results::ChartLayout& frame) override {
        setDrawn(false);
        if (!frame.view.hasValues()) return;
        gc.SetFont(font_, *wxBLACK);
        // Labels are measured with the axis font set on the context just above.
        const results::ChartAxis axis = results::countAxis(frame, [&gc](const std::string& text) {
            wxDouble w = 0, h = 0;
            gc.GetTextExtent(wxString::FromUTF8(text), &w, &h);
            return results::TextExtent{w, h};
        });
        drawAxis(gc, axis, font_);
        // The axis counts as drawn only when it placed labels.
        setDrawn(!axis.labels.empty());
    }

private:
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
    // Each report queues one call; a call that finds nothing pending returns, because an earlier
    // call already drew it.
    CallAfter(&ProgressPage::drawReported);
}

void ProgressPage::bestPublished(int, double, int lastImprovement) {
    std::lock_guard lock(mutex_);
    // Only the generation of the last improvement is kept.
    bestFound_ = lastImprovement;
}

genprg::SearchHistory ProgressPage::history() const {
    // drawn_ is read without the lock; only bestFound_ is taken under it.
    genprg::SearchHistory history{drawn_};
    std::lock_guard lock(mutex_);
    history.bestFound = bestFound_;
    return history;
}

void ProgressPage::drawReported() {
    std::vector<genprg::GenerationFigures> fresh;
    {
        std::lock_guard lock(mutex_);
        // Swapping empties the queue under the lock and leaves the drawing outside it, so the
        // search thread waits only for the swap.
        fresh.swap(reported_);
    }
    if (fresh.empty()) return;
    // A new search starts again at generation 0; the lines are new vectors, so the chart's
    // old ones are never changed under it.
    auto best = std::make_shared<std::vector<double>>(*best_);
    auto worst = std::make_shared<std::vector<double>>(*worst_);
    for (const auto& f : fresh) {
        // A generation 0 in the batch drops everything before it, including earlier figures of the
        // same batch.
        if (f.generation == 0) {
            best->clear();
            worst->clear();
            drawn_.clear();
        }
        drawn_.push_back(f);
        best->push_back(f.best);
        worst->push_back(f.worst);
    }
    best_ = best;
    worst_ = worst;
    chart_->showLines({{best_, 0.0, wxColour(0, 0, 255), 2.0, "Best fitness"},
                       {worst_, 0.0, wxColour(200, 0, 0), 1.5, "Worst fitness"}},
                      {});
    // The lines are never empty here, and since they restart at 0 their size minus one is the last
    // generation number.
    qvgui::setAccessibleName(*chart_, "Progress chart",
                             tooltip + wxString::Format(" Generation %zu: best %.2f, worst %.2f.", best_->size() - 1,
                                                        best_->back(), worst_->back()));
}

} // namespace qvpages
