/*
 * Checks how SearchStatus maps search state codes to a status text and a background colour, and
 * how ProgressPulse turns evaluation calls into progress events. Every updateStatus call posts a
 * status-changed refresh event to the sink set on the status object, including calls with a bad
 * code. A bad code also sends an error through the engine's error reporter. snapshot() returns
 * text and colour as one pair, so a reader on another thread sees a matching pair. ProgressPulse
 * counts calls and posts to separate status-bar and data-load sinks.
 */
#include "app/Events.h"
#include "app/ProgressPulse.h"
#include "app/SearchStatus.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <thread>

using testing_support::RecordingSink;
using testing_support::TestEngine;

TEST(SearchStatus, TextsAndColours) {
    TestEngine engine;
    auto& status = engine.svc().status();
    RecordingSink sink;
    status.setSink(&sink);
    // Before any update the text is the placeholder "--**--".
    EXPECT_EQ(status.text(), "--**--");
    struct Case { int code; const char* text; app::Rgb colour; };
    const Case cases[] = {
        {1, "Not Ready - No Stock/Security Chosen - Select Edit, then Configure (Alt-C)", {255, 215, 215}},
        {2, "General Electric (GE) Selected - Select Run, then Start (Alt-S) to begin the search.", {215, 255, 215}},
        {8, "General Electric (GE) System Generator Finished - Preparing Results", {255, 255, 225}},
        {4, "General Electric (GE) System Generator Running", {225, 240, 255}},
    };
    for (const auto& c : cases) {
        status.updateStatus(c.code);
        EXPECT_EQ(status.text(), c.text) << c.code;
        EXPECT_EQ(status.colour(), c.colour) << c.code;
    }
    // One status-changed event per updateStatus call: four cases, four events.
    EXPECT_EQ(sink.count(app::events::typeRefresh, app::events::idStatusChanged), 4);
}

TEST(SearchStatus, WrongCodesReportAnErrorAndKeepTheColour) {
    TestEngine engine;
    auto& status = engine.svc().status();
    RecordingSink statusSink, errorSink;
    status.setSink(&statusSink);
    engine.svc().errors().setSink(&errorSink);
    // Sets a valid state first, so the kept colour can be checked against it.
    status.updateStatus(2);
    for (int code : {0, 10}) {
        status.updateStatus(code);
        EXPECT_EQ(status.text(), "Wrong SearchState");
        // A bad code replaces the text but keeps the colour of code 2.
        EXPECT_EQ(status.colour(), (app::Rgb{215, 255, 215}));
    }
    EXPECT_EQ(errorSink.count(app::events::typeError, app::events::idErrorReport), 2);
    // Both bad codes still post a status change, so that count is 1 + 2 = 3, and each bad code
    // reports one error.
    EXPECT_EQ(statusSink.count(app::events::typeRefresh, app::events::idStatusChanged), 3);
    EXPECT_NE(engine.logText().find("---> In Function: SearchStatus::updateStatus\n---> Error Message: Wrong SearchState.\n"),
              std::string::npos);
}

TEST(SearchStatus, TextAndColourChangeTogetherAcrossThreads) {
    TestEngine engine;
    auto& status = engine.svc().status();
    RecordingSink sink;
    status.setSink(&sink);
    std::thread writer([&] {
        // The writer alternates between code 4 and code 2 while the main thread keeps reading.
        for (int i = 0; i < 2000; ++i) status.updateStatus(i % 2 ? 2 : 4);
    });
    for (int i = 0; i < 2000; ++i) {
        // Text and colour come from one snapshot() call. Reading them separately could pair one
        // state's text with the other state's colour.
        const auto [text, colour] = status.snapshot();
        if (text.find("Selected") != std::string::npos) { ASSERT_EQ(colour, (app::Rgb{215, 255, 215})); }
        if (text.find("Running") != std::string::npos) { ASSERT_EQ(colour, (app::Rgb{225, 240, 255})); }
    }
    writer.join();
}

TEST(ProgressPulse, OneStepPerThirtyEvaluations) {
    struct Case { int calls; int steps; };
    // A step is posted on every 30th call: 29 calls give none, 59 give one (at call 30), and 60
    // give two. The counter still counts each call.
    for (const auto& c : {Case{59, 1}, Case{60, 2}, Case{29, 0}}) {
        app::ProgressPulse pulse;
        RecordingSink sink;
        pulse.setStatusBarSink(&sink);
        for (int i = 0; i < c.calls; ++i) pulse.pulse(2);
        EXPECT_EQ(sink.count(app::events::typeProgress, app::events::idProgressStep), c.steps) << c.calls;
        EXPECT_EQ(pulse.counter(), c.calls);
    }
    app::ProgressPulse pulse;
    RecordingSink bar, load;
    pulse.setStatusBarSink(&bar);
    pulse.setDataLoadSink(&load);
    pulse.pulse(1);
    pulse.runFinished();
    pulse.dataLoadDone();
    pulse.dataCheckStep();
    // The status-bar and data-load sinks each receive their own two events, in call order, and the
    // counter ends at zero.
    EXPECT_EQ(bar.events(), (std::vector<std::pair<int, int>>{{2, 10}, {2, 9}}));
    EXPECT_EQ(load.events(), (std::vector<std::pair<int, int>>{{2, 11}, {2, 12}}));
    EXPECT_EQ(pulse.counter(), 0);
}
