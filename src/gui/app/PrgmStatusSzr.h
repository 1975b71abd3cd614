#pragma once
// The status panel above the results: the coloured status line of SearchStatus and the
// generation counter.
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace app {
struct SearchControl;
class SearchStatus;
} // namespace app
namespace genprg {
class GenDataCache;
}

namespace qvgui {

class PrgmStatusSzr : public wxFlexGridSizer {
public:
    PrgmStatusSzr(wxWindow* parent, genprg::GenDataCache& cache, app::SearchStatus& status,
                  app::SearchControl& control);

    // The status line takes the current text and colour of SearchStatus.
    void refreshStatus();
    // "Ready" between searches, the generation number during one.
    void refreshCounter();

    wxString statusText() const { return statusLine_->GetLabel(); }
    wxColour statusColour() const { return statusLine_->GetBackgroundColour(); }
    wxString counterText() const { return counter_->GetLabel(); }

private:
    genprg::GenDataCache& cache_;
    app::SearchStatus& status_;
    app::SearchControl& control_;
    wxStaticText* statusLine_;
    wxStaticText* counter_;
};

} // namespace qvgui
