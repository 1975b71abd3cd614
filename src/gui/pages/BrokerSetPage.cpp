/*
 * Builds the broker settings page as a grid of boxed cells, two columns by three rows. Each
 * control is bound to a user setting by a validator, so the dialog's transfers move values both
 * ways. The local Cell helper lays out the rows of one box, and spin makes the floating-point
 * controls. The commission and fee spin controls can be edited only while their check boxes are
 * ticked. That state is set at construction, again after every transfer to the window, and on each
 * check box event.
 */
#include "pages/BrokerSetPage.h"

#include "app/Accessible.h"
#include "pages/DblSpinCtrl.h"
#include "pages/DblValidator.h"

#include "app/ErrorReporter.h"
#include "app/QvConfigMgr.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

namespace qvpages {

namespace {

// One cell of the page: a labelled box holding rows of a control with its label and unit, and
// check boxes with the controls they enable indented below them.
class Cell {
public:
    // Cells are temporaries in the constructor. The sizers they build are kept by the grid they
    // are added to.
    Cell(wxWindow* page, const wxString& label) : page_(page), box_(new wxStaticBoxSizer(wxVERTICAL, page, label)) {}
    wxStaticBoxSizer* sizer() const { return box_; }

    // A labelled row; the labelled rows of a cell line up their controls. The control is
    // announced by its label and unit.
    void add(const wxString& label, wxWindow* control, const wxString& unit, const wxString& tooltip,
             const wxString& spoken) {
        // The three-column grid (label, control, unit) is made on the first labelled row, so a
        // cell with only plain rows has no grid.
        if (!grid_) {
            grid_ = new wxFlexGridSizer(3, 5, 8);
            box_->Add(grid_, wxSizerFlags().Border(wxALL, 5));
        }
        grid_->Add(new wxStaticText(page_, wxID_ANY, label), wxSizerFlags().CentreVertical());
        grid_->Add(control, wxSizerFlags().CentreVertical());
        // addUnit always adds one item, a spacer when there is no unit. Each row therefore fills
        // all three columns and the grid stays aligned.
        addUnit(grid_, unit);
        describe(control, tooltip, spoken);
    }
    // A row without a label (under a check box: indented).
    void addPlain(wxWindow* control, const wxString& unit, const wxString& tooltip, const wxString& spoken,
                  bool indented = false) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(control, wxSizerFlags().CentreVertical());
        addUnit(row, unit);
        // An indented row gets a left border of 28 DIP, which places the control under its check
        // box. Other rows get 5.
        box_->Add(row, wxSizerFlags().Border(wxALL, 5).Border(wxLEFT, indented ? page_->FromDIP(28) : 5));
        describe(control, tooltip, spoken);
    }
    void addCheckBox(wxWindow* control, const wxString& tooltip) {
        // Check boxes get no bottom border, so the control they govern sits close below them.
        box_->Add(control, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, 5));
        control->SetToolTip(tooltip);
    }

private:
    void addUnit(wxSizer* sizer, const wxString& unit) {
        if (unit.empty())
            sizer->AddSpacer(0);
        else
            sizer->Add(new wxStaticText(page_, wxID_ANY, unit), wxSizerFlags().CentreVertical().Border(wxLEFT, 5));
    }
    static void describe(wxWindow* control, const wxString& tooltip, const wxString& spoken) {
        control->SetToolTip(tooltip);
        // The spoken name is what screen readers announce. Callers pass the label together with
        // its unit, for example "Brokerage Commission Percent".
        qvgui::setAccessibleName(*control, spoken);
    }

    wxWindow* page_;
    wxStaticBoxSizer* box_;
    // Stays null until the first add() call.
    wxFlexGridSizer* grid_ = nullptr;
};

// Every spin control here has a minimum of 0, and its validator is bound to the double that member
// points to. For example, spin(this, 20, 0.5, &s.commPrcnt) steps from 0 to 20 in halves.
DblSpinCtrl* spin(wxWindow* parent, double max, double increment, double* member, double initial = 0,
                  const wxString& name = "DblSpinCtrl") {
    auto* control = new DblSpinCtrl(parent, wxID_ANY, 0, max, initial, increment, name);
    control->SetValidator(DblValidator(member));
    return control;
}

} // namespace

BrokerSetPage::BrokerSetPage(wxWindow* parent, app::QvConfigMgr& config, app::DataUtility& util,
                             app::ErrorReporter& errors)
    : QvPage(parent, config, util), errors_(errors) {
    // The validators store pointers into these settings, so the settings object must outlive the
    // page.
    app::UserSettings& s = config.settings();
    auto* grid = new wxGridBagSizer(0, 0);

    const wxString trades[] = {"Both long and short trades", "Long trades only", "Short trades only"};
    // The generic validator stores the selected index in TradesAllowed: 0 for both, 1 for long
    // only, 2 for short only.
    tradeTypes_ = new wxRadioBox(this, wxID_ANY, "&Trade Types", wxDefaultPosition, wxDefaultSize, 3, trades, 1,
                                 wxRA_SPECIFY_COLS, wxGenericValidator(&s.TradesAllowed));
    tradeTypes_->SetToolTip("Restrict the search to long trades, short trades or allow both.");
    grid->Add(tradeTypes_, wxGBPosition(0, 0), wxDefaultSpan, wxEXPAND | wxALL, 5);

    Cell balanceCell(this, "Starting &Balance");
    wxArrayString balances;
    // The choice lists the configuration's balance labels in order, and openBalIndx holds the
    // index of the chosen label.
    for (const std::string& label : config.openBalLabels()) balances.Add(wxString::FromUTF8(label));
    balance_ = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, balances, 0,
                            wxGenericValidator(&s.openBalIndx));
    balanceCell.addPlain(balance_, {}, "Set the starting balance in the brokerage account.", "Starting Balance");
    grid->Add(balanceCell.sizer(), wxGBPosition(0, 1), wxDefaultSpan, wxEXPAND | wxALL, 5);

    Cell charges(this, "Brokerage &Charges");
    commissionCheck_ = new wxCheckBox(this, commissionCheckId, "Brokerage Commission", wxDefaultPosition,
                                      wxDefaultSize, 0, wxGenericValidator(&s.commPrcntEnabled));
    charges.addCheckBox(commissionCheck_, "Check this box to add a brokerage commission to each trade.");
    commission_ = spin(this, 20, 0.5, &s.commPrcnt);
    charges.addPlain(commission_, "Percent", "Set the brokerage commission for each trade.",
                     "Brokerage Commission Percent", true);
    feeCheck_ = new wxCheckBox(this, feeCheckId, "Brokerage Fee", wxDefaultPosition, wxDefaultSize, 0,
                               wxGenericValidator(&s.commFeeEnabled));
    charges.addCheckBox(feeCheck_, "Check this box to add brokerage fee to each trade.");
    fee_ = spin(this, 20, 0.05, &s.commFee, 0, "BrokerFeeSpinCtrl");
    charges.addPlain(fee_, {}, "Set the brokerage fee for each trade.", "Brokerage Fee", true);
    grid->Add(charges.sizer(), wxGBPosition(1, 0), wxDefaultSpan, wxEXPAND | wxALL, 5);

    Cell interest(this, "&Annual Alternate or Interest Rate");
    // The annual rate starts at 10 until the validator fills in the saved value.
    annualRate_ = spin(this, 20, 0.5, &s.annualInt, 10, "AnnualRate");
    interest.addPlain(annualRate_, "Percent", "Set the annual rate earned by funds while not in a trade.",
                      "Annual Alternate or Interest Rate Percent");
    grid->Add(interest.sizer(), wxGBPosition(1, 1), wxDefaultSpan, wxEXPAND | wxALL, 5);

    Cell margins(this, "&Margin Rates");
    longMargin_ = spin(this, 100, 1, &s.longMargPrcnt);
    margins.add("Long Trade Margin Rate", longMargin_, "Percent", "Set the margin rate requirement for a long sale.",
                "Long Trade Margin Rate Percent");
    shortMargin_ = spin(this, 100, 1, &s.shortMargPrcnt);
    margins.add("Short Trade Margin Rate", shortMargin_, "Percent",
                "Set the margin rate requirement for a short sale.", "Short Trade Margin Rate Percent");
    grid->Add(margins.sizer(), wxGBPosition(2, 0), wxDefaultSpan, wxEXPAND | wxALL, 5);

    Cell shorts(this, "&Short Trade Factors");
    minimumShort_ = spin(this, 20, 1, &s.minimumShort);
    shorts.add("Minimum Short Price", minimumShort_, {},
               "Set the minimum per share price at which a stock may be sold short.", "Minimum Short Price");
    maintenanceRate_ = spin(this, 100, 1, &s.maintPercent);
    shorts.add("Maintenance Rate", maintenanceRate_, "Percent",
               "Set the maintenance rate requirement for a short sale.", "Maintenance Rate Percent");
    maintenancePrice_ = spin(this, 20, 1, &s.maintenancePrice);
    shorts.add("Maintenance Price", maintenancePrice_, {}, "Set the maintenance price requirement for a short sale.",
               "Maintenance Price");
    grid->Add(shorts.sizer(), wxGBPosition(2, 1), wxDefaultSpan, wxEXPAND | wxALL, 5);

    // Both columns and all three rows can grow, so the cells share any extra space when the dialog
    // is resized.
    grid->AddGrowableCol(0);
    grid->AddGrowableCol(1);
    for (int row = 0; row < 3; ++row) grid->AddGrowableRow(static_cast<size_t>(row));
    SetSizer(grid);

    // At this point the enabled states follow the saved flags, because no transfer has filled the
    // check boxes yet.
    commission_->Enable(s.commPrcntEnabled);
    fee_->Enable(s.commFeeEnabled);
    Bind(wxEVT_CHECKBOX, &BrokerSetPage::OnCheckBox, this, commissionCheckId);
    Bind(wxEVT_CHECKBOX, &BrokerSetPage::OnCheckBox, this, feeCheckId);
}

bool BrokerSetPage::TransferDataToWindow() {
    // The base transfer fills the check boxes first. The enabled states are then read from those
    // boxes, so they match every time the validators refill the page.
    const bool transferred = QvPage::TransferDataToWindow();
    commission_->Enable(commissionCheck_->GetValue());
    fee_->Enable(feeCheck_->GetValue());
    return transferred;
}

// A tick or untick enables or disables only the spin control under that box. Its value is left as
// it is.
void BrokerSetPage::OnCheckBox(wxCommandEvent& event) {
    switch (event.GetId()) {
    case commissionCheckId: commission_->Enable(event.IsChecked()); break;
    case feeCheckId: fee_->Enable(event.IsChecked()); break;
    // Any other id is reported as an error and changes nothing.
    default: app::reportError(errors_, "BrokerSetPage::OnCheckBox", "Wrong command event type.");
    }
}

} // namespace qvpages
