#pragma once
// The start-up sequence both front ends run: configuration store, log configuration, held
// lines written, LogLevel applied, levels line, configuration dump.
#include "app/QvConfigMgr.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace app {

class Logger;
class DataUtility;

struct StartupOptions {
    QvConfigMgr::Options config;
    // Variables set after the configuration file is read (one-run overrides of the CLI).
    std::vector<std::pair<std::string, std::string>> overrides;
};

std::unique_ptr<QvConfigMgr> startUp(Logger& logger, DataUtility& util, const StartupOptions& options);

// Attaches the file appender and the prefix modifier, writes the held lines and applies LogLevel.
void configureLogging(Logger& logger, const QvConfigMgr& config);
void writeLevelsLine(Logger& logger);

} // namespace app
