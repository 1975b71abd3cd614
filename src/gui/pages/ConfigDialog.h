#pragma once
// The configuration dialog: a property sheet with the "Stock/Security" and "Broker" pages.
// OK validates the pages, takes their values into the user settings, saves them and empties
// the generation data cache; Cancel reads the saved settings back (and brings back the security
// and dates that were in use). Help shows the help section of the page in front.
#include <wx/propdlg.h>

namespace app {
class Services;
}
namespace qvpages {
class BrokerSetPage;
class StockSetPage;
} // namespace qvpages

namespace qvgui {

class HelpSystem;

class ConfigDialog : public wxPropertySheetDialog {
public:
    // Created once, with the main frame; building the stock page loads the remembered security.
    ConfigDialog(wxWindow* frame, app::Services& services, HelpSystem& help);

    qvpages::StockSetPage& stockPage() { return *stockPage_; }
    qvpages::BrokerSetPage& brokerPage() { return *brokerPage_; }

private:
    void onOk();
    void onCancel();
    void showHelp();

    app::Services& svc_;
    HelpSystem& help_;
    qvpages::StockSetPage* stockPage_ = nullptr;
    qvpages::BrokerSetPage* brokerPage_ = nullptr;
};

} // namespace qvgui
