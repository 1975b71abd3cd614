#pragma once
// "Progress": the best and the worst fitness of every generation reported so far, drawn while the
// search runs, so the user sees when the search stalls. The generation reports reach it on the
// search thread; it draws them on the GUI thread.
#include "genprog/SearchHistory.h"
#include "genprog/SearchObserver.h"

#include <wx/panel.h>

#include <memory>
#include <mutex>
#include <vector>

namespace qvpages {

class EquityChart;

class ProgressPage : public wxPanel, public genprg::SearchObserver {
public:
    explicit ProgressPage(wxWindow* parent);

    void generationReported(const genprg::GenerationFigures& figures) override;
    void bestPublished(int generation, double fitness, int lastImprovement) override;

    EquityChart& chart() const { return *chart_; }
    // The figures drawn now, one per generation reported (generation 0 first).
    const std::vector<double>& best() const { return *best_; }
    const std::vector<double>& worst() const { return *worst_; }
    // The figures drawn now and the generation that found the best program, for the report.
    genprg::SearchHistory history() const;

private:
    void drawReported();

    EquityChart* chart_;
    mutable std::mutex mutex_;
    std::vector<genprg::GenerationFigures> reported_; // guarded; filled by the search thread
    int bestFound_ = -1;                              // guarded; set by the search thread
    std::vector<genprg::GenerationFigures> drawn_;
    std::shared_ptr<std::vector<double>> best_;
    std::shared_ptr<std::vector<double>> worst_;
};

} // namespace qvpages
