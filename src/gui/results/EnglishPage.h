#pragma once
// "Results": the best system's rules in plain English.
#include "results/ResultsPages.h"

namespace qvpages {

class EnglishPage : public ResultsPages {
public:
    EnglishPage(wxWindow* parent, app::Services& services) : ResultsPages(parent, services, englishKind) {}
};

} // namespace qvpages
