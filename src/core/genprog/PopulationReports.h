#pragma once
// The population's reports: the generation report written after the initial population and
// after every generation (with the optional fitness histogram), the publication of the best
// program to the generation data cache, and the final summary.
#include "genprog/GenSnapshot.h"
#include "genprog/Histogram.h"
#include "genprog/SearchObserver.h"

namespace app {
class Services;
}

namespace genprg {

class GenDataCache;
class Population;

class PopulationReports {
public:
    explicit PopulationReports(app::Services& services);

    // Logs the report of generation gen and returns the figures it logged; needs a non-empty
    // population.
    GenerationFigures createGenerationReport(int gen);
    void loadBestResults();
    void printSummary(int lastGen);

private:
    void writeHistogram();

    app::Services& services_;
    Population& pop_;
    Histogram histogram_;
    FormulasMap formulas_; // the population's side of the exchange with the cache
};

} // namespace genprg
