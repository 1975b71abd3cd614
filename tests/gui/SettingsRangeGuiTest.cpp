// A setting out of range, met when Start is chosen: the search does not run, the fatal dialog
// shows and the program closes, with the setting and its range in the log.
#include "FrameFixture.h"

#include "app/CommandIds.h"
#include "app/SearchStatus.h"
#include "app/Services.h"
#include "genprog/Population.h"
#include "genprog/Random.h"

#include <gtest/gtest.h>

using namespace gui_testing;
namespace ids = qvgui::ids;

TEST(SettingsRange, AValueOutOfRangeTakesTheFatalDialogsPathAtStart) {
    FrameFixture f({{"Seed", "7"}, {"PopulationSize", "0"}, {"NumberOfGenerations", "4"}});
    ASSERT_TRUE(f.waitForLoad());
    const int status = f.svc().status().code();
    const std::uint64_t draws = f.svc().random().drawCount();
    DialogAnswerer answers({DialogAnswerer::press("OK")});
    command(*f.frame, ids::start);
    EXPECT_TRUE(waitUntilDeleted(f.frame));
    EXPECT_TRUE(answers.allAnswered());
    ASSERT_EQ(answers.seen().size(), 1u);
    EXPECT_EQ(answers.seen().front().title, "Fatal Error in Quorvex");
    EXPECT_EQ(f.svc().random().drawCount(), draws) << "no program was made";
    EXPECT_TRUE(f.svc().population().population().empty());
    const std::string log = f.logText();
    EXPECT_NE(log.find("---> In Function: Qvs::runGProg\n---> Error Message: PopulationSize is 0, outside its range 2 "
                       "to 100000"),
              std::string::npos)
        << log;
    EXPECT_EQ(f.svc().status().code(), status) << "the search never began";
}
