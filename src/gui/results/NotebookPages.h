#pragma once
// Base of the result pages: a page that shows the generation data cache's latest publication and
// refreshes itself whenever the cache announces one (after a reset and after each publication of
// the best program). A page takes the publication once per refresh and shows only what it holds,
// so a publication that comes meanwhile never mixes into what the page shows.
#include "app/WxEventSink.h"
#include "genprog/GenSnapshot.h"
#include "pages/QvPage.h"

#include <memory>

namespace app {
class Services;
}
namespace genprg {
class GenDataCache;
}

namespace qvpages {

class NotebookPages : public QvPage {
public:
    NotebookPages(wxWindow* parent, app::Services& services);
    ~NotebookPages() override;

    // Takes the cache's latest publication and shows it.
    virtual void updateResults(wxCommandEvent& event);
    // The publication shown now.
    const genprg::GenSnapshot& shown() const { return *shown_; }

protected:
    // Shows one publication: everything the page shows comes from it (or from the settings).
    virtual void showResults(const genprg::GenSnapshot& snapshot) = 0;
    app::Services& services() const { return svc_; }
    genprg::GenDataCache& cache() const { return cache_; }

private:
    app::Services& svc_;
    genprg::GenDataCache& cache_;
    qvgui::WxEventSink sink_;
    // Kept while shown: the trades list and the chart read it when they paint.
    std::shared_ptr<const genprg::GenSnapshot> shown_;
};

} // namespace qvpages
