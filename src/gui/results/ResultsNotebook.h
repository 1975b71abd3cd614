#pragma once
// The results notebook of the main frame: "Results" (the best system's rules in English),
// "MetaStock Results" (the same rules as MetaStock formulas) and "Statistics". Each page refreshes
// itself from the generation data cache; the statistics page passes the update event on to the
// frame, which refreshes its generation counter.
#include <wx/notebook.h>

namespace app {
class Services;
}

namespace qvpages {

class EnglishPage;
class MetastockPage;
class StatisticsPage;

class ResultsNotebook : public wxNotebook {
public:
    ResultsNotebook(wxWindow* parent, app::Services& services);

    EnglishPage& englishPage() const { return *english_; }
    MetastockPage& metastockPage() const { return *metastock_; }
    StatisticsPage& statisticsPage() const { return *statistics_; }

private:
    EnglishPage* english_;
    MetastockPage* metastock_;
    StatisticsPage* statistics_;
};

} // namespace qvpages
