#pragma once
// The program's configuration: named variables (defaults, then the configuration file), the
// per-user settings, the opening-balance choices, version and build, and the program folder.
#include "app/DataUtility.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace app {

class Logger;
class SettingsFile;

// The per-user settings remembered between runs, with their first-run defaults.
struct UserSettings {
    std::string pathToStock;
    std::string stockSym = "GE";
    std::string timeFrame = "D";
    std::string dataFileName = "General Electric";
    int openBalIndx = 3;
    int TradesAllowed = 0;
    bool fractionalShares = false;
    bool commFeeEnabled = true;
    double commFee = 10.95;
    bool commPrcntEnabled = false;
    double commPrcnt = 5.0;
    double annualInt = 1.0;
    double minimumShort = 5.0;
    double maintenancePrice = 5.0;
    double maintPercent = 30.0;
    double longMargPrcnt = 100.0;
    double shortMargPrcnt = 100.0;
    double brokerPercent = 3.0;
};

class QvConfigMgr {
public:
    struct Options {
        std::string documentsFolder; // empty: the platform's documents folder
        std::string configFile;      // empty: quorvex.ini in the program folder
        std::string addedConfigFile; // read after configFile, over it (the CLI's --config)
        std::string settingsFile;    // empty: the per-user settings file in the XDG config folder
        bool logSystemInfo = true;
        // False: the settings file is only read, never created or written (a front end that
        // runs many times at once, such as the CLI, must not race on it).
        bool writeSettings = true;
    };

    // Construction runs the start-up steps: version lines, system information, opening-balance
    // lists, log directories, user settings, defaults, configuration file.
    QvConfigMgr(Logger& logger, DataUtility& util, Options options);
    ~QvConfigMgr();

    // Value of a variable; a name not in the table is added with an empty value.
    std::string& lookUp(const std::string& name);
    // Read-only look-ups that never insert (safe from any thread); "" for an unknown name.
    std::string value(const std::string& name) const;
    int intValue(const std::string& name) const { return DataUtility::parseInt(value(name)); }
    double doubleValue(const std::string& name) const { return DataUtility::parseDouble(value(name)); }
    bool flag(const std::string& name) const { return intValue(name) != 0; }
    bool has(const std::string& name) const { return variables_.count(name) != 0; }
    // Sets a variable (front ends use it for one-run overrides).
    void setVariable(const std::string& name, const std::string& text) { variables_[name] = text; }
    const std::map<std::string, std::string>& variables() const { return variables_; }
    static const std::vector<std::pair<const char*, const char*>>& defaultsTable();

    // Reads the configuration file, then the added one when there is one.
    void readConfigFile();
    void readConfigFile(const std::string& path);
    void dumpVariables();
    void makeLogDirectories();

    const std::string& documentsFolder() const { return documents_; }
    std::string programFolder() const;
    const std::string& configFile() const { return configFile_; }
    const std::string& settingsFile() const { return settingsFile_; }
    std::string logFilePath() const;
    static std::string version();
    static std::string build();

    UserSettings& settings() { return settings_; }
    const UserSettings& settings() const { return settings_; }
    // The opening balances the account offers, in the order of openBalIndx.
    static const std::vector<int>& openingBalanceAmounts();
    const std::vector<std::string>& openBalLabels() const { return openBalLabels_; }
    const std::vector<double>& openBalValues() const { return openBalValues_; }
    bool settingsLoaded() const { return settingsLoaded_; }
    void setSettingsLoaded(bool loaded) { settingsLoaded_ = loaded; }

    // The per-user settings store (a text file at settingsFile()).
    // Creates the store and any missing value with its default; existing values stay.
    void openSettingsKey();
    // Reads every value into settings(); a value of the wrong kind logs and gives 0/false.
    void readUserCfg();
    // Writes every member (doubles through doubleToText) and clears the settings-loaded flag;
    // with writeSettings off it changes nothing but the flag.
    void saveUserCfg();
    // Raw text of a text value, or "" after logging the failure.
    std::string getRegEntryString(const std::string& name);
    // The sample data folder shipped with the program (paths::sharedFile), with a final "/".
    static std::string defaultPathToStock();

    Logger& logger() { return logger_; }
    DataUtility& util() { return util_; }

private:
    void logStartLines(bool systemInfo);
    void buildOpeningBalances();
    void insertDefaults();

    Logger& logger_;
    DataUtility& util_;
    std::map<std::string, std::string> variables_;
    std::vector<std::string> openBalLabels_;
    std::vector<double> openBalValues_;
    bool settingsLoaded_ = false;
    UserSettings settings_;
    std::string documents_;
    std::string configFile_;
    std::string addedConfigFile_;
    std::string settingsFile_;
    bool writeSettings_ = true;
    std::unique_ptr<SettingsFile> store_;
};

} // namespace app
