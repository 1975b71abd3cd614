/*
 * Builds the Statistics page top to bottom in one vertical sizer: a grid of captioned figures, a
 * row of trade counts, a messages box and a notebook with the equity and trades pages. Each figure
 * and count label is stored in values_ at its Field index, and set rewrites a label only when its
 * text differs. showResults fills the security figures from the loaded settings and data and the
 * account figures from the snapshot's best trade log, showing "  --" wherever either is missing,
 * then lays the page out again.
 */
#include "results/StatisticsPage.h"

#include "app/Accessible.h"
#include "app/Services.h"
#include "data/DataContainer.h"
#include "invest/OpeningBalance.h"
#include "invest/TradeLog.h"
#include "results/EquityPage.h"
#include "results/PageKeys.h"
#include "results/TradesPage.h"

#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace qvpages {

namespace {

// The text shown for any figure that has no value yet.
const wxString notAvailable = "  --";

// A figure's slot in values_ and the caption shown beside it.
struct FieldSpec {
    StatisticsPage::Field field;
    const char* caption;
};

// The figures two by two: each value column holds dates, amounts or the security's name.
const FieldSpec figures[] = {
    {StatisticsPage::security, "Stock/Security Selected"}, {StatisticsPage::symbol, "Stock Symbol"},
    {StatisticsPage::startDate, "Start Date"},             {StatisticsPage::endDate, "End Date"},
    {StatisticsPage::startingBalance, "Starting Balance"}, {StatisticsPage::totalProfit, "Total Profit"},
    {StatisticsPage::profitFromTrades, "Profit from Trades"}, {StatisticsPage::alternateProfit, "Alternate Profit"},
    {StatisticsPage::maximumDrawdown, "Maximum Drawdown"}, {StatisticsPage::drawdownDate, "on"},
};

// Laid out as one row of eight cells: caption, count, caption, count, and so on.
const FieldSpec tradeCounts[] = {
    {StatisticsPage::longTrades, "Total Long Trades"},
    {StatisticsPage::profitableLong, "Profitable Long Trades"},
    {StatisticsPage::shortTrades, "Total Short Trades"},
    {StatisticsPage::profitableShort, "Profitable Short Trades"},
};

// Boost special dates, such as not-a-date, have no year, month or day, so they show as
// notAvailable.
wxString longDate(const boost::gregorian::date& d) {
    if (d.is_special()) return notAvailable;
    return wxString::FromUTF8(app::DataUtility::longDateText(d.year(), d.month(), d.day()));
}

} // namespace

// The sizer is set first because each build step appends to GetSizer(); the order of the calls is
// the order on the page.
StatisticsPage::StatisticsPage(wxWindow* parent, app::Services& services) : NotebookPages(parent, services) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    buildFigures();
    buildTradeCounts();
    buildMessages();
    buildNotebook();
}

void StatisticsPage::buildFigures() {
    // Room for the longest texts the values take (a long date, an amount in the millions), so the
    // page needs no more room once results arrive than it asks for now.
    const int dateWidth = GetTextExtent("Wednesday, September 30, 2000").x;
    // A negative amount with the most digits expected, formatted as currency, so its sign and
    // separators are measured too.
    const int moneyWidth = GetTextExtent(wxString::FromUTF8(util().currencyText(-99'999'999.99))).x;
    // Each value column is at least 110 DIPs wide, or wider if a long date or a large amount needs
    // it.
    const int valueWidth = std::max({FromDIP(110), dateWidth, moneyWidth});

    // Four columns with 8-pixel gaps and rows as needed: the ten figures make five rows of
    // caption, value, caption, value.
    auto* grid = new wxFlexGridSizer(4, 8, 8);
    // Both value columns have the same proportion, so they share spare width equally while the
    // captions keep their size.
    grid->AddGrowableCol(1, 3);
    grid->AddGrowableCol(3, 3);
    for (const FieldSpec& spec : figures) {
        grid->Add(new wxStaticText(this, wxID_ANY, spec.caption), wxSizerFlags().CentreVertical());
        // A name from a data file may be long: it is shortened on the screen, whole in the tooltip.
        const long style = spec.field == security ? wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END : 0;
        auto* value = new wxStaticText(this, wxID_ANY, "--", wxDefaultPosition, wxDefaultSize, style);
        // All value labels share one minimum width, so the two value columns line up.
        value->SetMinSize(wxSize(valueWidth, -1));
        grid->Add(value, wxSizerFlags().Expand().CentreVertical());
        // The label is kept by Field so set and value can reach it.
        values_[spec.field] = value;
    }
    GetSizer()->Add(grid, wxSizerFlags().Expand().Border(wxALL, 10));
}

void StatisticsPage::buildTradeCounts() {
    auto* grid = new wxFlexGridSizer(1, 8, 10, 10);
    // Only the count cells, at odd columns, take spare width.
    for (int col : {1, 3, 5, 7}) grid->AddGrowableCol(col);
    // Room for a six-digit count.
    const int countWidth = GetTextExtent("999999").x;
    for (const FieldSpec& spec : tradeCounts) {
        grid->Add(new wxStaticText(this, wxID_ANY, spec.caption), wxSizerFlags().CentreVertical());
        auto* value = new wxStaticText(this, wxID_ANY, "--");
        value->SetMinSize(wxSize(countWidth, -1));
        grid->Add(value, wxSizerFlags().CentreVertical());
        values_[spec.field] = value;
    }
    GetSizer()->Add(grid, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 10));
}

void StatisticsPage::buildMessages() {
    messages_ = new wxTextCtrl(this, wxID_ANY, "No messages", wxDefaultPosition, wxDefaultSize,
                               wxTE_MULTILINE | wxTE_READONLY);
    const wxString tooltip = "Displays messages generated in stock trading";
    messages_->SetToolTip(tooltip);
    // Two lines show at once; the box scrolls for more.
    messages_->SetMinSize(wxSize(-1, 2 * GetCharHeight() + FromDIP(14)));
    qvgui::setAccessibleName(*messages_, "Messages", tooltip);
    GetSizer()->Add(messages_, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 10));
}

void StatisticsPage::buildNotebook() {
    // Created at a usable size: a notebook GTK lays out before the sizer has sized it complains.
    notebook_ = new wxNotebook(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(400, 240)), 0, "Trade&EquityNotebook");
    equityPage_ = new EquityPage(notebook_, services());
    tradesPage_ = new TradesPage(notebook_, services());
    // AddPage returns false on failure; && skips the trades page if the equity page fails. The
    // equity page is selected first.
    const bool pageInsrtOK = notebook_->AddPage(equityPage_, "Equity", true) && notebook_->AddPage(tradesPage_, "Trades");
    wxASSERT_MSG(pageInsrtOK, "pageInsrtOK");
    (void)pageInsrtOK;
    bindPageKeys(*notebook_);
    // Proportion 1: the notebook takes all height the rows above leave.
    GetSizer()->Add(notebook_, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 10));
}

void StatisticsPage::updateResults(wxCommandEvent& event) {
    NotebookPages::updateResults(event);
    event.Skip(); // on to the main frame, which refreshes its generation counter
}

void StatisticsPage::showResults(const genprg::GenSnapshot& snapshot) {
    // Both steps only set label texts; the single Layout below resizes for all of them.
    showSecurity();
    showTradeLog(snapshot);
    // New texts may change label sizes, so the sizers are rerun.
    Layout();
}

void StatisticsPage::showSecurity() {
    // With no security loaded, the five security figures show notAvailable and the file name
    // tooltip is removed so an old name does not linger.
    if (!services().control().securityLoaded) {
        for (Field f : {security, symbol, startDate, endDate, startingBalance}) set(f, notAvailable);
        values_[security]->UnsetToolTip();
        return;
    }
    const app::UserSettings& s = config().settings();
    const qvdata::DataContainer& data = services().data();
    set(security, wxString::FromUTF8(s.dataFileName));
    values_[security]->SetToolTip(wxString::FromUTF8(s.dataFileName));
    set(symbol, wxString::FromUTF8(s.stockSym));
    set(startDate, wxString::FromUTF8(data.startDateTextInUse()));
    set(endDate, wxString::FromUTF8(data.endDateTextInUse()));
    set(startingBalance, wxString::FromUTF8(util().currencyText(invest::openingBalance(config()))));
}

// The log is read through a raw pointer while the snapshot, which owns it, is alive.
void StatisticsPage::showTradeLog(const genprg::GenSnapshot& snapshot) {
    const invest::TradeLog* log = snapshot.bestTradeLog.get();
    // No best system yet: every account figure and count shows notAvailable and the messages box
    // is emptied, rather than reset to "No messages".
    if (!log) {
        for (Field f : {totalProfit, profitFromTrades, alternateProfit, maximumDrawdown, drawdownDate, longTrades,
                        profitableLong, shortTrades, profitableShort})
            set(f, notAvailable);
        messages_->ChangeValue(wxString());
        return;
    }
    // Every amount uses the same currency formatting as the starting balance.
    const auto money = [this](double amount) { return wxString::FromUTF8(util().currencyText(amount)); };
    set(totalProfit, money(log->getAcctProfit()));
    set(profitFromTrades, money(log->profitFromTrades()));
    set(alternateProfit, money(log->alternateProfit()));
    set(maximumDrawdown, money(log->maxDrawdown()));
    set(drawdownDate, longDate(log->maxDrawdownDate()));
    set(longTrades, wxString::Format("%u", log->longTrades()));
    set(profitableLong, wxString::Format("%u", log->winningLong()));
    set(shortTrades, wxString::Format("%u", log->shortTrades()));
    set(profitableShort, wxString::Format("%u", log->winningShort()));
    const wxString cautions = wxString::FromUTF8(log->cautions());
    // Rewritten only on change, so a user scrolled down the cautions keeps their place.
    if (messages_->GetValue() != cautions) messages_->ChangeValue(cautions);
}

void StatisticsPage::set(Field field, const wxString& text) {
    // As text: a name from a data file may hold "&", which is no mnemonic here.
    if (values_[field]->GetLabelText() != text) values_[field]->SetLabelText(text);
}

// at() throws std::out_of_range for fieldCount, which has no label.
wxString StatisticsPage::value(Field field) const { return values_.at(field)->GetLabelText(); }

} // namespace qvpages
