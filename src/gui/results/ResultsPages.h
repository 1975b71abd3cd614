#pragma once
// A page of the best system's four rules (enter long, exit long, enter short, exit short) in one
// kind of text: plain English or MetaStock formulas.
#include "results/NotebookPages.h"

#include <array>

class wxTextCtrl;

namespace qvpages {

class ResultsPages : public NotebookPages {
public:
    static constexpr int englishKind = 0;
    static constexpr int metastockKind = 1;

    ResultsPages(wxWindow* parent, app::Services& services, int kind);

    // The text control of rule i (0 enter long … 3 exit short).
    wxTextCtrl& ruleText(std::size_t i) const { return *ruleTexts_.at(i); }

protected:
    void showResults(const genprg::GenSnapshot& snapshot) override;

private:
    int kind_;
    std::array<wxTextCtrl*, 4> ruleTexts_{};
};

} // namespace qvpages
