/*
 * Shows the best trading system the search has found, on three notebook pages that each hold one
 * read-only text box. The notebook gives its sink to the generation data cache when it is built
 * and takes it back in the destructor, so the cache's events reach it as QV_EVT_REFRESH on the GUI
 * thread. A new-generation refresh rewrites all three pages from the cache. Every refresh is then
 * skipped on to the frame.
 */
#include "ResultsNotebook.h"

#include "app/Events.h"
#include "app/Services.h"
#include "genprog/GenDataCache.h"
#include "invest/TradeLog.h"
#include "pages/QvPage.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace qvgui {

namespace {

// An interim page: a heading above one read-only text box.
class InterimPage : public qvpages::QvPage {
public:
    // The box starts with "No results" and keeps at least 160 pixels of height. Its proportion of
    // 1 lets it take the rest of the page below the heading.
    InterimPage(wxWindow* parent, app::Services& svc, const wxString& heading, const wxString& tooltip)
        : QvPage(parent, svc.config(), svc.util()) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(new wxStaticText(this, wxID_ANY, heading), wxSizerFlags().Border(wxALL));
        text_ = new wxTextCtrl(this, wxID_ANY, "No results", wxDefaultPosition, wxDefaultSize,
                               wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2);
        text_->SetToolTip(tooltip);
        text_->SetMinSize(wxSize(-1, 160));
        column->Add(text_, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM));
        SetSizer(column);
    }
    void show(const wxString& text) {
        // Comparing first leaves an unchanged text alone. ChangeValue replaces the text without
        // sending a text-changed event.
        if (text_->GetValue() != text) text_->ChangeValue(text);
    }
    wxString text() const { return text_->GetValue(); }

private:
    wxTextCtrl* text_;
};

// Joins at most four rules, each under its role name, with a blank line between them. Trim drops
// the trailing newlines. An empty Formulas gives an empty string.
wxString ruleTexts(const genprg::Formulas& texts) {
    static const char* const roles[] = {"Enter Long when", "Exit Long when", "Enter Short when", "Exit Short when"};
    wxString out;
    for (std::size_t i = 0; i < genprg::Formulas::ruleCount && i < texts.size(); ++i)
        out << roles[i] << ":\n" << wxString::FromUTF8(texts.getText(i)) << "\n\n";
    return out.Trim();
}

// Builds six lines from the trade log. Amounts go through the data utility's currency text, and
// each trade count is followed by its profitable count in parentheses.
wxString statistics(app::Services& svc, const invest::TradeLog& log) {
    const app::DataUtility& util = svc.util();
    const auto money = [&](double v) { return wxString::FromUTF8(util.currencyText(v)); };
    wxString out;
    out << "Total Profit: " << money(log.getAcctProfit()) << "\n"
        << "Profit from Trades: " << money(log.profitFromTrades()) << "\n"
        << "Alternate Profit: " << money(log.alternateProfit()) << "\n"
        << "Maximum Drawdown: " << money(log.maxDrawdown()) << "\n"
        << "Long Trades: " << log.longTrades() << " (" << log.winningLong() << " profitable)\n"
        << "Short Trades: " << log.shortTrades() << " (" << log.winningShort() << " profitable)";
    return out;
}

} // namespace

ResultsNotebook::ResultsNotebook(wxWindow* parent, app::Services& services)
    : wxNotebook(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "Results&StatisticsNotebook"),
      svc_(services), sink_(this) {
    // The pages exist before the sink is registered. Events queued by the cache are handled later
    // on the GUI thread, after the Bind below.
    addPages();
    svc_.genDataCache().registerHandler(&sink_);
    Bind(QV_EVT_REFRESH, &ResultsNotebook::onGenerationData, this);
}

// Unregistering stops the cache from posting to a notebook that is gone.
ResultsNotebook::~ResultsNotebook() { svc_.genDataCache().unregisterHandler(&sink_); }

void ResultsNotebook::addPages() {
    AddPage(new InterimPage(this, svc_, "The best trading system found, in plain English:",
                            "Displays the rules of the best trading system"),
            "Results", true);
    AddPage(new InterimPage(this, svc_, "The same rules as MetaStock formulas:",
                            "Displays the rules as MetaStock formulas"),
            "MetaStock Results");
    AddPage(new InterimPage(this, svc_, "Results of the best trading system:",
                            "Displays the statistics of the best trading system"),
            "Statistics");
}

wxString ResultsNotebook::pageText(size_t page) const {
    // The static_cast relies on every page being an InterimPage, as addPages creates them. page
    // must be below GetPageCount().
    return static_cast<const InterimPage*>(GetPage(page))->text();
}

void ResultsNotebook::onGenerationData(wxCommandEvent& event) {
    // Only the new-generation id rewrites the pages. Any other refresh id passes straight on.
    if (event.GetId() == app::events::idNewGeneration) {
        const genprg::GenDataCache& cache = svc_.genDataCache();
        // Page order is fixed by addPages: page 0 shows formula set 0 in plain English, page 1
        // shows set 1 for MetaStock, and page 2 shows the statistics.
        static_cast<InterimPage*>(GetPage(0))->show(ruleTexts(cache.getFormulas(0)));
        static_cast<InterimPage*>(GetPage(1))->show(ruleTexts(cache.getFormulas(1)));
        const auto log = cache.bestTradeLog();
        // Without a best trade log, the statistics page falls back to the same "No results" it
        // starts with.
        static_cast<InterimPage*>(GetPage(2))->show(log ? statistics(svc_, *log) : wxString("No results"));
    }
    event.Skip(); // on to the frame, which refreshes its generation counter
}

} // namespace qvgui
