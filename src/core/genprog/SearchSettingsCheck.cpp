#include "genprog/SearchSettingsCheck.h"

#include "app/ErrorReporter.h"
#include "app/QvConfigMgr.h"

namespace genprg {

bool checkSearchSettings(const app::QvConfigMgr& config, app::ErrorReporter& errors) {
    bool usable = true;
    if (config.intValue("PopulationSize") < 2) {
        app::reportError(errors, "Population::initialize", "PopulationSize must be at least 2.");
        usable = false;
    }
    if (config.intValue("TournamentSize") < 2) {
        app::reportError(errors, "Population::initialize", "TournamentSize must be greater than 1.");
        usable = false;
    }
    return usable;
}

} // namespace genprg
