/*
 * Builds a page of four labelled, read-only rule boxes in a two-column grid and refreshes them
 * from a generation snapshot. The constructor pairs entry i of rows with box i of ruleTexts_, and
 * showResults writes formula text i of kind_ into that same box, so all three must keep one rule
 * order.
 */
#include "results/ResultsPages.h"

#include "app/Accessible.h"
#include "genprog/GenDataCache.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace qvpages {

namespace {
// One caption and tooltip per rule box, in the order of ruleTexts_ and of the formula texts.
struct RuleRow {
    const char* label;
    const char* tooltip;
};
const RuleRow rows[] = {
    {"Enter Long when", "Displays the enter long rule"},
    {"Exit Long when", "Displays the exit long rule"},
    {"Enter Short when", "Displays the enter short rule"},
    {"Exit Short when", "Displays the exit short rule"},
};
} // namespace

ResultsPages::ResultsPages(wxWindow* parent, app::Services& services, int kind)
    : NotebookPages(parent, services), kind_(kind) {
    // Four rows by two columns with 10-pixel gaps: caption on the left, rule box on the right.
    auto* grid = new wxFlexGridSizer(4, 2, 10, 10);
    // Only the box column takes spare width, so the captions stay as narrow as their text.
    grid->AddGrowableCol(1);
    for (std::size_t i = 0; i < ruleTexts_.size(); ++i) {
        // Every row grows, so extra height is split evenly among the four boxes.
        grid->AddGrowableRow(i);
        auto* label = new wxStaticText(this, wxID_ANY, rows[i].label);
        auto* text = new wxTextCtrl(this, wxID_ANY, "No results", wxDefaultPosition, wxSize(-1, 70),
                                    wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2);
        text->SetToolTip(rows[i].tooltip);
        qvgui::setAccessibleName(*text, rows[i].label, rows[i].tooltip);
        grid->Add(label, wxSizerFlags().Top());
        grid->Add(text, wxSizerFlags().Expand());
        ruleTexts_[i] = text;
    }
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, wxSizerFlags(1).Expand().Border(wxALL, 10));
    SetSizer(column);
}

void ResultsPages::showResults(const genprg::GenSnapshot& snapshot) {
    // Formulas of this page's kind, one text per rule index.
    const genprg::Formulas texts = cache().getFormulas(snapshot, kind_);
    for (std::size_t i = 0; i < ruleTexts_.size(); ++i) {
        // The formula text is UTF-8, so it is converted explicitly before it is compared with what
        // the box holds.
        const wxString text = wxString::FromUTF8(texts.getText(i));
        // Unchanged texts keep their place, so a user reading a long rule is not thrown back.
        if (ruleTexts_[i]->GetValue() != text) ruleTexts_[i]->ChangeValue(text);
    }
}

} // namespace qvpages
