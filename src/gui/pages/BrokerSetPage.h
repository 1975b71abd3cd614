#pragma once
// The "Broker" page of the configuration dialog: trade directions, starting balance,
// commissions, interest on idle cash, margin rates and short-sale rules, each control bound to
// one of the user settings by a validator.
#include "pages/QvPage.h"

class wxCheckBox;
class wxChoice;
class wxRadioBox;

namespace app {
class ErrorReporter;
}

namespace qvpages {

class DblSpinCtrl;

class BrokerSetPage : public QvPage {
public:
    static constexpr int commissionCheckId = 6099;
    static constexpr int feeCheckId = 6100;

    BrokerSetPage(wxWindow* parent, app::QvConfigMgr& config, app::DataUtility& util, app::ErrorReporter& errors);

    // The check boxes' states decide which commission controls can be edited, also after the
    // settings have been filled in again.
    bool TransferDataToWindow() override;
    void OnCheckBox(wxCommandEvent& event);

    // The controls, in the order of the page (tests and the screenshot tour use them).
    wxRadioBox& tradeTypes() { return *tradeTypes_; }
    wxChoice& balance() { return *balance_; }
    wxCheckBox& commissionCheck() { return *commissionCheck_; }
    wxCheckBox& feeCheck() { return *feeCheck_; }
    DblSpinCtrl& commission() { return *commission_; }
    DblSpinCtrl& fee() { return *fee_; }
    DblSpinCtrl& annualRate() { return *annualRate_; }
    DblSpinCtrl& longMargin() { return *longMargin_; }
    DblSpinCtrl& shortMargin() { return *shortMargin_; }
    DblSpinCtrl& minimumShort() { return *minimumShort_; }
    DblSpinCtrl& maintenanceRate() { return *maintenanceRate_; }
    DblSpinCtrl& maintenancePrice() { return *maintenancePrice_; }

private:
    app::ErrorReporter& errors_;
    wxRadioBox* tradeTypes_ = nullptr;
    wxChoice* balance_ = nullptr;
    wxCheckBox* commissionCheck_ = nullptr;
    wxCheckBox* feeCheck_ = nullptr;
    DblSpinCtrl* commission_ = nullptr;
    DblSpinCtrl* fee_ = nullptr;
    DblSpinCtrl* annualRate_ = nullptr;
    DblSpinCtrl* longMargin_ = nullptr;
    DblSpinCtrl* shortMargin_ = nullptr;
    DblSpinCtrl* minimumShort_ = nullptr;
    DblSpinCtrl* maintenanceRate_ = nullptr;
    DblSpinCtrl* maintenancePrice_ = nullptr;
};

} // namespace qvpages
