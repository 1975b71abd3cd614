#pragma once
// The results notebook of the main frame: "Results" (the best system's rules in English),
// "MetaStock Results" (the same rules as MetaStock formulas) and "Statistics".
//
// The pages here are interim ones: each shows its texts in one read-only box, refreshed when
// the search publishes a generation. The result pages replace them in addPages(); the frame
// only needs the notebook and the update event passed on to it (for its generation counter).
#include "WxEventSink.h"

#include <wx/notebook.h>

namespace app {
class Services;
}

namespace qvgui {

class ResultsNotebook : public wxNotebook {
public:
    ResultsNotebook(wxWindow* parent, app::Services& services);
    ~ResultsNotebook() override;

    // The text a page shows (tests and the screenshot tour read it).
    wxString pageText(size_t page) const;

private:
    void addPages();
    void onGenerationData(wxCommandEvent& event);

    app::Services& svc_;
    WxEventSink sink_;
};

} // namespace qvgui
