#pragma once
// "Progress": the best and the worst fitness of every generation reported so far, drawn while the
// search runs, so the user sees when the search stalls. The generation reports reach it on the
// search thread; it draws them on the GUI thread.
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
    void bestPublished(int, double, int) override {}

    EquityChart& chart() const { return *chart_; }
    // The figures drawn now, one per generation reported (generation 0 first).
    const std::vector<double>& best() const { return *best_; }
    const std::vector<double>& worst() const { return *worst_; }

private:
    void drawReported();

    EquityChart* chart_;
    std::mutex mutex_;
    std::vector<genprg::GenerationFigures> reported_; // guarded; filled by the search thread
    std::shared_ptr<std::vector<double>> best_;
    std::shared_ptr<std::vector<double>> worst_;
};

} // namespace qvpages
