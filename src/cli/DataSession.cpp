#include "DataSession.h"

#include "app/ProgressPulse.h"
#include "data/DataStatus.h"
#include "data/DirectoryFiles.h"
#include "data/StockData.h"

namespace cli {

DataSession::DataSession(const Args& args) {
    app::StartupOptions options;
    if (auto config = args.get("config")) options.config.configFile = *config;
    options.config.logSystemInfo = false;
    options.overrides = args.sets();
    services_ = std::make_unique<app::Services>(options);
    auto& s = *services_;
    s.status().setSink(&sink_);
    s.pulse().setDataLoadSink(&sink_);
    s.pulse().setStatusBarSink(&sink_);
    s.errors().setSink(&sink_);
    s.config().settings().pathToStock = qvdata::withSeparator(args.require("data"));
    s.stockData().setPageSink(&sink_);
}

qvdata::StockData& DataSession::stockData() { return services_->stockData(); }

int DataSession::loadDirectory(bool mustRead) {
    const int result = stockData().loadDirectory();
    checkErrors();
    if (mustRead && result == qvdata::FileNotFound)
        throw RunError("cannot read a MetaStock directory at " + services_->config().settings().pathToStock);
    return result;
}

void DataSession::checkErrors() const {
    if (services_->errors().count() > 0) throw RunError("an error was reported; see the log " + services_->config().logFilePath());
}

} // namespace cli
