/*
 * Builds the program's configuration in the constructor, in a fixed order. It settles the folders
 * and file paths, opens the settings store and logs the start lines. It then formats the
 * opening-balance labels, creates the log folders and reads the user values. Defaults fill only
 * the names still missing, and the configuration files are read last, so their lines override
 * everything before them. All variables live as text in one map, read with value() and written
 * through lookUp().
 */
#include "app/QvConfigMgr.h"

#include "app/BuildInfo.h"
#include "app/LogLevel.h"
#include "app/Logger.h"
#include "app/Paths.h"
#include "app/SettingsFile.h"
#include "app/SystemInfo.h"

#include <cerrno>
#include <ctime>
#include <fstream>
#include <sys/stat.h>

namespace app {

const std::vector<std::pair<const char*, const char*>>& QvConfigMgr::defaultsTable() {
    static const std::vector<std::pair<const char*, const char*>> table = {
        {"CloseTrades", "1"},          {"CreationPercent", "5.0"},
        {"CreationType", "3"},         {"CrossoverPercent", "90.0"},
        {"CrossoverType", "3"},        {"CycleMutationPercent", "100.0"},
        {"FitnessStep", "0.00"},       {"GenCountStop", "10"},
        {"GlobalReEval", "1"},         {"HeatConstant", "0.2"},
        {"HistCompile", "0"},          {"HistMode", "1"},
        {"LogFile", ""},               {"LogLevel", "2000"},
        {"MaxCrossoverDepth", "1"},    {"MaxTreeDepth", "1"},
        {"MinTreeDepth", "1"},         {"MutationPercent", "6.0"},
        {"NeighRangeMult", "0.2"},     {"NumberOfGenerations", "500"},
        {"OutOfSamplePercent", "0"},   {"PopulationSize", "700"},
        {"ReportCharts", "1"},         {"ReproducePercent", "5.0"},
        {"Seed", "0"},                 {"SelectionType", "1"},
        {"ShowAcctReport", "0"},       {"ShowMetaStock", "0"},
        {"ShowTradeSummary", "0"},     {"ShowTransactions", "0"},
        {"ShrinkMutationPercent", "0.0"}, {"Threads", "0"},
        {"TournamentSize", "3"},
        {"TreeDebug", "0"},            {"TrimMode", "1"},
        {"UniformCrossPercent", "10.0"}, {"WriteLog", "1"},
    };
    return table;
}

QvConfigMgr::QvConfigMgr(Logger& logger, DataUtility& util, Options options)
    : logger_(logger), util_(util) {
    // An empty option takes the platform default, so tests can redirect each file or folder.
    documents_ = options.documentsFolder.empty() ? paths::documentsFolder() : options.documentsFolder;
    configFile_ = options.configFile.empty() ? programFolder() + "/quorvex.ini" : options.configFile;
    addedConfigFile_ = options.addedConfigFile;
    settingsFile_ = options.settingsFile.empty()
                        ? paths::userConfigFolder() + "/Pellandine/Quorvex/settings.ini"
                        : options.settingsFile;
    writeSettings_ = options.writeSettings;
    store_ = std::make_unique<SettingsFile>(settingsFile_);
    // The settings store is opened before any start line is logged.
    openSettingsKey();
    logStartLines(options.logSystemInfo);
    buildOpeningBalances();
    makeLogDirectories();
    readUserCfg();
    // Runs after readUserCfg because emplace keeps values already present.
    insertDefaults();
    // Runs last so that file lines replace both defaults and user values.
    readConfigFile();
}

QvConfigMgr::~QvConfigMgr() = default;

std::string QvConfigMgr::version() {
    return std::to_string(QV_VERSION_MAJOR) + "." + std::to_string(QV_VERSION_MINOR);
}

std::string QvConfigMgr::build() { return QV_BUILD_ID; }

std::string QvConfigMgr::programFolder() const { return paths::programFolder(documents_); }

std::string QvConfigMgr::logFilePath() const { return value("LogFile"); }

void QvConfigMgr::logStartLines(bool systemInfo) {
    // Start lines use the fatal level so they pass any threshold up to 2000. Until the Logger is
    // released, they are held rather than written.
    if (LogRecord r{logger_.data(), level::fatal}) r << "Quorvex Version " << version() << "\n";
    if (LogRecord r{logger_.data(), level::fatal}) r << "Quorvex Build " << build() << "\n";
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so both are shifted before longDateText.
    if (LogRecord r{logger_.data(), level::fatal})
        r << DataUtility::longDateText(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) << "\n";
    if (!systemInfo) return;
    if (LogRecord r{logger_.data(), level::fatal}) r << hardwareLine() << "\n";
    std::string os = operatingSystemLine();
    if (!os.empty())
        if (LogRecord r{logger_.data(), level::fatal}) r << os << "\n";
}

const std::vector<int>& QvConfigMgr::openingBalanceAmounts() {
    static const std::vector<int> amounts = {1000, 2000, 5000, 10000, 20000, 50000, 100000, 200000, 500000, 1000000};
    return amounts;
}

void QvConfigMgr::buildOpeningBalances() {
    // Values and labels are pushed together, so index i of one list matches index i of the other.
    // For example, 1000 is paired with the locale's currency text for 1000.
    for (int amount : openingBalanceAmounts()) {
        openBalValues_.push_back(amount);
        openBalLabels_.push_back(util_.currencyText(amount));
    }
}

void QvConfigMgr::makeLogDirectories() {
    auto isFolder = [](const std::string& dir) {
        struct stat st {};
        return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    };
    auto ensure = [this, &isFolder](const std::string& dir, const char* message) {
        if (isFolder(dir)) return;
        // EEXIST is success only when a folder came there meanwhile, not a file of that name.
        if (::mkdir(dir.c_str(), 0777) != 0 && !(errno == EEXIST && isFolder(dir)))
            if (LogRecord r{logger_.data(), level::error}) r << message << "\n";
    };
    // mkdir makes one level at a time, so the outer folder must exist before the program folder
    // inside it. Failure is only logged, and construction goes on.
    ensure(paths::makerFolder(documents_), "The Pellandine log directory cannot be created.");
    ensure(programFolder(), "The Quorvex log directory cannot be created.");
}

void QvConfigMgr::insertDefaults() {
    for (const auto& [name, text] : defaultsTable()) {
        std::string value = text;
        // The log file default depends on the documents folder, so it is built here rather than
        // stored in the table.
        if (std::string(name) == "LogFile") value = programFolder() + "/quorvex.log";
        variables_.emplace(name, value); // never replaces a value already present
    }
}

// operator[] inserts an empty value for an unknown name and returns a reference the caller may
// write.
std::string& QvConfigMgr::lookUp(const std::string& name) { return variables_[name]; }

// Unlike lookUp, this leaves the map unchanged and gives "" for an unknown name.
std::string QvConfigMgr::value(const std::string& name) const {
    auto it = variables_.find(name);
    return it == variables_.end() ? std::string() : it->second;
}

void QvConfigMgr::readConfigFile() {
    readConfigFile(configFile_);
    if (!addedConfigFile_.empty()) readConfigFile(addedConfigFile_);
}

void QvConfigMgr::readConfigFile(const std::string& path) {
    // The size before reading lets the check at the end notice names that no default or earlier
    // source supplied.
    const std::size_t sizeBefore = variables_.size();
    std::ifstream in(path, std::ios::in | std::ios::binary);
    // A folder opens on this platform but reads nothing.
    struct stat st {};
    if (!in || (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) {
        if (LogRecord r{logger_.data(), level::warn}) r << "File " << path << " cannot be opened.\n";
        return;
    }
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\n'; };
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && isBlank(line.back())) line.pop_back();
        std::size_t i = 0;
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i == line.size()) continue;
        std::size_t nameEnd = i;
        while (nameEnd < line.size() && !isBlank(line[nameEnd])) ++nameEnd;
        // The name is the first run of non-blank characters. "  PopulationSize   700 \r" gives
        // name "PopulationSize" and value "700", and a line holding only a name stores "".
        std::string name = line.substr(i, nameEnd - i);
        // Only a name that starts with "#" makes a comment line, so "Seed 5 # note" stores "5 #
        // note".
        if (name[0] == '#') continue;
        std::size_t valueStart = nameEnd;
        while (valueStart < line.size() && isBlank(line[valueStart])) ++valueStart;
        variables_[name] = line.substr(valueStart);
    }
    // Growth means the file introduced at least one name the map did not hold. The lines are still
    // kept, and only an error record marks it.
    if (variables_.size() > sizeBefore)
        if (LogRecord r{logger_.data(), level::error})
            r << "In QvConfigMgr::readConfigFile, the configuration file map has grown.\n";
}

void QvConfigMgr::dumpVariables() {
    if (LogRecord r{logger_.data(), level::info}) r << "Configuration variables:\n";
    // The map is ordered, so the variables appear sorted by name.
    for (const auto& [name, text] : variables_)
        if (LogRecord r{logger_.data(), level::info}) r << name << " = " << text << "\n";
}

} // namespace app
