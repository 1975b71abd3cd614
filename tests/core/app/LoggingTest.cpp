/*
 * Checks what the Logger writes and when. Each TestEngine run replaces the log file and starts it
 * with version lines. It then writes the held start-up lines and a line naming the enabled levels,
 * followed by the variable dump only at a low LogLevel. The named logs (data, hist, factor,
 * prefDebug) each have their own threshold. A LogRecord converts to false and skips formatting
 * when its level is below that threshold. reportError writes an arrowed block to the log and posts
 * one error event to the sink set on the reporter, when one is set.
 */
#include "app/Logger.h"
#include "app/ErrorReporter.h"
#include "app/Events.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using testing_support::TestEngine;

// At the default level only the fatal level is enabled. The log ends with the missing-ini line
// followed by the levels line, and no dump is written.
TEST(Logging, DefaultLevelWritesStartLinesHeldLinesAndTheLevelsLine) {
    TestEngine engine;
    const std::string log = engine.logText();
    const std::string expectedEnd = "File " + engine.dir.file("quorvex.ini") + " cannot be opened.\n"
                                    "Logger levels enabled: fatal\n";
    EXPECT_EQ(log.rfind("Quorvex Version ", 0), 0u) << log;
    EXPECT_NE(log.find("\nQuorvex Build "), std::string::npos);
    ASSERT_GE(log.size(), expectedEnd.size());
    EXPECT_EQ(log.substr(log.size() - expectedEnd.size()), expectedEnd) << log;
    EXPECT_EQ(log.find("Configuration variables:"), std::string::npos);
}

TEST(Logging, LowLevelListsEveryLevelAndTheDump) {
    // LogLevel 500 enables all six levels, and the dump follows the levels line directly.
    TestEngine engine("LogLevel 500\n");
    const std::string log = engine.logText();
    EXPECT_NE(log.find("Logger levels enabled: fatal  error  dbg  warn  info  extra\nConfiguration variables:\n"),
              std::string::npos)
        << log;
}

TEST(Logging, ASecondRunReplacesTheFile) {
    TestEngine engine("LogLevel 500\n");
    const std::string first = engine.logText();
    auto& logger = engine.svc().logger();
    // The record is written only when it tests true, so the marker proves level 2000 passes the
    // data log's threshold.
    if (app::LogRecord r{logger.data(), 2000}) r << "marker\n";
    EXPECT_NE(engine.logText().find("marker"), std::string::npos);
    // A new engine over the same folder starts a fresh file.
    app::StartupOptions options;
    options.config.documentsFolder = engine.dir.path() + "/docs";
    options.config.configFile = engine.dir.file("quorvex.ini");
    options.config.logSystemInfo = false;
    // A second Services over the same folder and configuration file writes to the same path, so
    // the engine's log text now shows the new run's file.
    app::Services second(options);
    const std::string log = engine.logText();
    EXPECT_EQ(log.find("marker"), std::string::npos);
    EXPECT_EQ(log.find("Quorvex Version "), 0u);
}

TEST(Logging, SpecialLogsAndPrefix) {
    TestEngine engine("LogLevel 500\n");
    auto& logger = engine.svc().logger();
    if (app::LogRecord r{logger.hist(), 2000}) r << "histogram line\n";
    if (app::LogRecord r{logger.factor(), 1000}) r << "factor line\n";
    if (app::LogRecord r{logger.prefDebug(), 1400}) r << "trace\n";
    std::string log = engine.logText();
    // Even at LogLevel 500 the hist and factor logs keep higher thresholds of their own, so these
    // lines are dropped; prefDebug at 1400 is written with its name as a prefix.
    EXPECT_EQ(log.find("histogram line"), std::string::npos);
    EXPECT_EQ(log.find("factor line"), std::string::npos);
    EXPECT_NE(log.find("[app.pref.debug] trace\n"), std::string::npos);
    logger.factor().setThreshold(1400);
    // After setThreshold(1400), level 1000 is still dropped and level 1400 is written, so a level
    // equal to the threshold passes.
    if (app::LogRecord r{logger.factor(), 1000}) r << "below\n";
    if (app::LogRecord r{logger.factor(), 1400}) r << "at 1400\n";
    log = engine.logText();
    EXPECT_EQ(log.find("below"), std::string::npos);
    EXPECT_NE(log.find("at 1400\n"), std::string::npos);
}

namespace {
// Counts every formatting of itself, to prove a disabled record never calls operator<<.
struct Counted {
    int* formatted;
};
std::ostream& operator<<(std::ostream& out, const Counted& c) {
    ++*c.formatted;
    return out << "counted";
}
} // namespace

TEST(Logging, RecordBelowThresholdFormatsNothing) {
    app::Logger logger;
    logger.setThreshold("*", 2000);
    int formatted = 0;
    {
        app::LogRecord r{logger.data(), 1999};
        EXPECT_FALSE(static_cast<bool>(r));
        // Streaming into a false record must not format its argument; formatted stays 0.
        r << Counted{&formatted};
    }
    EXPECT_EQ(formatted, 0);
    { app::LogRecord r{logger.data(), 2000}; r << Counted{&formatted}; }
    EXPECT_EQ(formatted, 1);
    // Thresholds compare as unsigned: the largest value lets nothing through.
    logger.setThreshold("app.data", ~0u);
    // ~0u is 4294967295, so 4000000000 is below it and stays disabled.
    EXPECT_FALSE(logger.data().enabled(4000000000u));
}

TEST(Logging, PatternsMatchTails) {
    // "*" matches any name and "app*" matches names that start with "app"; a pattern without '*'
    // must match the whole name, so "app.data" does not match "app.data.factor".
    EXPECT_TRUE(app::Logger::matches("*", "hist"));
    EXPECT_TRUE(app::Logger::matches("app*", "app.data.factor"));
    EXPECT_TRUE(app::Logger::matches("app.pref.*", "app.pref.debug"));
    EXPECT_FALSE(app::Logger::matches("app*", "hist"));
    EXPECT_FALSE(app::Logger::matches("app.data", "app.data.factor"));
}

TEST(ErrorReport, LogsTheRecordAndPostsTheEvent) {
    TestEngine engine;
    testing_support::RecordingSink sink;
    engine.svc().errors().setSink(&sink);
    EXPECT_EQ(engine.svc().errors().lastReport(), "");
    app::reportError(engine.svc().errors(), "Population::generate", "MaxCrossoverDepth is smaller than MaxTreeDepth");
    EXPECT_NE(engine.logText().find("\n\n---> An error has been reported:\n"
                                    "---> In Function: Population::generate\n"
                                    "---> Error Message: MaxCrossoverDepth is smaller than MaxTreeDepth\n\n"),
              std::string::npos);
    // One reportError call posts exactly one error event to the sink.
    EXPECT_EQ(sink.count(app::events::typeError, app::events::idErrorReport), 1);
    engine.svc().errors().setSink(nullptr);
    // With no sink set, the report is still logged and still counted.
    app::reportError(engine.svc().errors(), "A::b", "no target"); // logged; the caller goes on
    EXPECT_NE(engine.logText().find("---> Error Message: no target\n"), std::string::npos);
    EXPECT_EQ(engine.svc().errors().count(), 2);
    // lastReport joins the function and the message with ": ".
    EXPECT_EQ(engine.svc().errors().lastReport(), "A::b: no target");
}
