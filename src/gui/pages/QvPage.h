#pragma once
// Base of the program's notebook pages (the configuration pages and the result pages): a panel
// with tab traversal that holds the configuration store and the text conversions.
#include <wx/panel.h>

namespace app {
class DataUtility;
class QvConfigMgr;
} // namespace app

namespace qvpages {

class QvPage : public wxPanel {
public:
    QvPage(wxWindow* parent, app::QvConfigMgr& config, app::DataUtility& util, wxWindowID id = wxID_ANY);

    app::QvConfigMgr& config() const { return config_; }
    app::DataUtility& util() const { return util_; }

private:
    app::QvConfigMgr& config_;
    app::DataUtility& util_;
};

} // namespace qvpages
