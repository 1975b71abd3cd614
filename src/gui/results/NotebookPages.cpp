/*
 * Connects a page to the generation data cache: its sink is registered at construction and
 * unregistered in the destructor. Each refresh event takes one snapshot and hands it to
 * showResults.
 */
#include "results/NotebookPages.h"

#include "app/Services.h"
#include "genprog/GenDataCache.h"

namespace qvpages {

NotebookPages::NotebookPages(wxWindow* parent, app::Services& services)
    : QvPage(parent, services.config(), services.util()), svc_(services), cache_(services.genDataCache()),
      sink_(this), shown_(std::make_shared<const genprg::GenSnapshot>()) {
    cache_.registerHandler(&sink_);
    Bind(qvgui::QV_EVT_REFRESH, [this](wxCommandEvent& event) { updateResults(event); });
}

NotebookPages::~NotebookPages() { cache_.unregisterHandler(&sink_); }

void NotebookPages::updateResults(wxCommandEvent&) {
    // The new snapshot replaces the held one before it is shown; the old one lives only as long as
    // something else still holds it.
    shown_ = cache_.snapshot();
    showResults(*shown_);
}

} // namespace qvpages
