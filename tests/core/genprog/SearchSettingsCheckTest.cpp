#include "genprog/SearchSettingsCheck.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using testing_support::TestEngine;

TEST(SearchSettingsCheck, RefusesPopulationsAndTournamentsTooSmall) {
    struct Case { const char* population; const char* tournament; bool usable; int reports; const char* message; };
    const Case cases[] = {
        {"700", "3", true, 0, ""},
        {"2", "2", true, 0, ""},
        {"1", "3", false, 1, "PopulationSize must be at least 2."},
        {"0", "3", false, 1, "PopulationSize must be at least 2."},
        {"700", "1", false, 1, "TournamentSize must be greater than 1."},
        {"700", "-4", false, 1, "TournamentSize must be greater than 1."},
        {"0", "0", false, 2, "TournamentSize must be greater than 1."},
    };
    for (const auto& c : cases) {
        TestEngine engine({}, false, {{"PopulationSize", c.population}, {"TournamentSize", c.tournament}});
        EXPECT_EQ(genprg::checkSearchSettings(engine.svc().config(), engine.svc().errors()), c.usable)
            << c.population << " / " << c.tournament;
        EXPECT_EQ(engine.svc().errors().count(), c.reports) << c.population << " / " << c.tournament;
        if (c.reports > 0) {
            EXPECT_NE(engine.logText().find(std::string("---> In Function: Population::initialize\n---> Error Message: ") +
                                            c.message),
                      std::string::npos);
        }
    }
}
