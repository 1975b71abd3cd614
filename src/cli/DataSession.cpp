#include "DataSession.h"

#include "SettingOverrides.h"

#include "app/ProgressPulse.h"
#include "data/DataContainer.h"
#include "data/DataStatus.h"
#include "data/DirectoryFiles.h"
#include "data/StockData.h"
#include "results/ReportFile.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <filesystem>
#include <fstream>

namespace cli {

namespace {

boost::gregorian::date parseDate(const std::string& option, const std::string& text) {
    try {
        if (text.size() == 10 && text[4] == '-' && text[7] == '-') return boost::gregorian::from_simple_string(text);
    } catch (const std::exception&) {
    }
    throw UsageError("--" + option + " needs a date YYYY-MM-DD, got '" + text + "'");
}

// The last line of a data status text (the text ends in a line feed).
std::string lastLine(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    const auto feed = text.rfind('\n');
    return feed == std::string::npos ? text : text.substr(feed + 1);
}

} // namespace

std::string statusSuffix(const std::string& messages) {
    const std::string first = messages.substr(0, messages.find('\n'));
    return first.empty() ? std::string() : ": " + first;
}

SecurityChoice securityChoice(const Args& args) {
    SecurityChoice choice;
    choice.symbol = args.require("symbol");
    if (auto s = args.get("start")) choice.start = parseDate("start", *s);
    if (auto e = args.get("end")) choice.end = parseDate("end", *e);
    return choice;
}

DataSession::DataSession(const Args& args) {
    checkSetNames(args.sets());
    app::StartupOptions options;
    if (auto config = args.get("config")) {
        std::error_code ec;
        if (!std::ifstream(*config) || std::filesystem::is_directory(*config, ec))
            throw RunError("cannot read the configuration file " + *config);
        // Read after the program folder's quorvex.ini, so its lines win.
        options.config.addedConfigFile = *config;
    }
    options.config.logSystemInfo = false;
    // Many runs at once must not race on the settings file: it is only read.
    options.config.writeSettings = false;
    // A log only where this run's command line puts one, so no two runs share a log; a --set of
    // LogFile, which comes after, names one too.
    const std::string log = args.get("log").value_or("");
    if (!log.empty()) {
        std::string error;
        if (log == "-") throw UsageError("--log needs a file name; the log does not go to standard output");
        if (!results::checkOutputPath(log, error)) throw RunError("--log: " + error);
    }
    options.overrides.emplace_back("LogFile", log);
    // Settings members are set below; every other name is a configuration variable.
    for (const auto& set : args.sets())
        if (!isUserSetting(set.first)) options.overrides.push_back(set);
    services_ = std::make_unique<app::Services>(options);
    auto& s = *services_;
    applySettingOverrides(s.config().settings(), args.sets());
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

std::string DataSession::loadSecurity(const SecurityChoice& choice) {
    auto& stock = stockData();
    auto& settings = services_->config().settings();
    // As the stock page does on a selection: the name, symbol and time frame of the row.
    bool found = false;
    for (const auto& r : stock.masterList())
        if (r->symbol == choice.symbol) {
            settings.dataFileName = r->longName;
            settings.timeFrame = r->timeFrame;
            found = true;
            break;
        }
    if (!found) throw RunError("no security with the symbol '" + choice.symbol + "' in " + settings.pathToStock);
    settings.stockSym = choice.symbol;
    auto& status = services_->dataStatus();
    status.take(); // the directory scan's text is shown before the load starts
    stock.loadData();
    checkErrors();
    std::string messages = status.take();
    auto& data = services_->data();
    if ((choice.start || choice.end) && !data.empty()) {
        const auto narrow = [&](const char* option, const boost::gregorian::date& day, qvdata::ChangeType type) {
            if (data.findDate(static_cast<unsigned long>(day.julian_day()), type)) return;
            throw UsageError(std::string("--") + option + " " + boost::gregorian::to_iso_extended_string(day) + ": " +
                             lastLine(status.take()));
        };
        if (choice.start) narrow("start", *choice.start, qvdata::ChangeType::start);
        if (choice.end) narrow("end", *choice.end, qvdata::ChangeType::end);
        checkErrors();
        messages += status.take();
    }
    return messages;
}

void DataSession::checkErrors() const {
    if (services_->errors().count() == 0) return;
    const std::string log = services_->config().logFilePath();
    throw RunError("error reported by " + services_->errors().lastReport() +
                   (log.empty() ? std::string() : " (see the log " + log + ")"));
}

} // namespace cli
