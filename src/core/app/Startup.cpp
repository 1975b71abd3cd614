/*
 * Runs start-up in a fixed order: the configuration is built, one-run overrides are set over it,
 * logging is configured from the variables that result, then the levels line and the variable dump
 * are written. Because the overrides go first, they change LogFile and LogLevel and appear in the
 * dump.
 */
#include "app/Startup.h"

#include "app/LogLevel.h"
#include "app/Logger.h"

namespace app {

void configureLogging(Logger& logger, const QvConfigMgr& config) {
    // The held lines are released under threshold 0 for every log, and LogLevel replaces it
    // afterwards; app.data.factor is set to never again after each "*" change.
    logger.setThreshold("*", 0);
    // An empty LogFile writes no log (the CLI's choice unless asked for one).
    if (!config.value("LogFile").empty()) logger.addFileAppender("app*", config.value("LogFile"));
    logger.addPrefixModifier("app.pref.*");
    logger.setThreshold("app.data.factor", level::never);
    logger.release();
    logger.setThreshold("*", static_cast<unsigned>(config.intValue("LogLevel")));
    logger.setThreshold("app.data.factor", level::never);
}

void writeLevelsLine(Logger& logger) {
    Log& log = logger.data();
    // Each level word is written only when that level is enabled, and the closing line end goes
    // out under fatal.
    if (LogRecord r{log, level::fatal}) r << "Logger levels enabled: fatal";
    if (LogRecord r{log, level::error}) r << "  error";
    if (LogRecord r{log, level::dbg}) r << "  dbg";
    if (LogRecord r{log, level::warn}) r << "  warn";
    if (LogRecord r{log, level::info}) r << "  info";
    if (LogRecord r{log, level::extra}) r << "  extra";
    if (LogRecord r{log, level::fatal}) r << "\n";
}

std::unique_ptr<QvConfigMgr> startUp(Logger& logger, DataUtility& util, const StartupOptions& options) {
    auto config = std::make_unique<QvConfigMgr>(logger, util, options.config);
    for (const auto& [name, text] : options.overrides) config->setVariable(name, text);
    configureLogging(logger, *config);
    writeLevelsLine(logger);
    config->dumpVariables();
    return config;
}

} // namespace app
