/*
 * Creates the three result pages as children of the notebook, adds them with "Results" selected,
 * and binds the keyboard paging keys.
 */
#include "results/ResultsNotebook.h"

#include "results/EnglishPage.h"
#include "results/MetastockPage.h"
#include "results/PageKeys.h"
#include "results/StatisticsPage.h"

namespace qvpages {

ResultsNotebook::ResultsNotebook(wxWindow* parent, app::Services& services)
    : wxNotebook(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "Results&StatisticsNotebook"),
      english_(new EnglishPage(this, services)), metastock_(new MetastockPage(this, services)),
      statistics_(new StatisticsPage(this, services)) {
    // The pages already exist from the initializer list, with the notebook as their parent, so
    // they can be added here.
    AddPage(english_, "Results", true);
    AddPage(metastock_, "MetaStock Results");
    AddPage(statistics_, "Statistics");
    bindPageKeys(*this);
}

} // namespace qvpages
