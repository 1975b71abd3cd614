#pragma once
// "MetaStock Results": the best system's rules as MetaStock formulas.
#include "results/ResultsPages.h"

namespace qvpages {

class MetastockPage : public ResultsPages {
public:
    MetastockPage(wxWindow* parent, app::Services& services) : ResultsPages(parent, services, metastockKind) {}
};

} // namespace qvpages
