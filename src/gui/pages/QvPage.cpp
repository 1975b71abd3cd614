/*
 * Constructs the base panel with tab traversal and keeps references to the configuration store and
 * the utility object.
 */
#include "pages/QvPage.h"

namespace qvpages {

QvPage::QvPage(wxWindow* parent, app::QvConfigMgr& config, app::DataUtility& util, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "QvPagePanel"), config_(config),
      util_(util) {}

} // namespace qvpages
