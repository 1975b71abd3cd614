// The per-user settings members of QvConfigMgr: the store's values, their kinds and defaults.
#include "app/LogLevel.h"
#include "app/Logger.h"
#include "app/Paths.h"
#include "app/QvConfigMgr.h"
#include "app/SettingsFile.h"


namespace app {

namespace {

// Text and real values are both kept as text in the store, and number and flag values as store
// numbers; openSettingsKey, readUserCfg and saveUserCfg all split the kinds the same way.
enum class Kind { text, number, flag, real };

// defaultText is a plain function pointer, which the capture-free lambdas below convert to; it is
// called only for a value missing from the store, so the sample-data path is worked out only then.
struct SettingDef {
    const char* name;
    Kind kind;
    std::string (*defaultText)();
};

// In the order values are read and saved.
const std::vector<SettingDef>& settingDefs() {
    // These defaults repeat the member initializers of UserSettings, and the names must match the
    // ones readUserCfg and saveUserCfg spell out for themselves, since neither walks this table; a
    // change here needs the same change there.
    static const std::vector<SettingDef> defs = {
        {"pathToStock", Kind::text, [] { return QvConfigMgr::defaultPathToStock(); }},
        {"stockSym", Kind::text, [] { return std::string("GE"); }},
        {"timeFrame", Kind::text, [] { return std::string("D"); }},
        {"dataFileName", Kind::text, [] { return std::string("General Electric"); }},
        {"openBalIndx", Kind::number, [] { return std::string("3"); }},
        {"TradesAllowed", Kind::number, [] { return std::string("0"); }},
        {"fractionalShares", Kind::flag, [] { return std::string("0"); }},
        {"commFeeEnabled", Kind::flag, [] { return std::string("1"); }},
        {"commFee", Kind::real, [] { return std::string("10.95"); }},
        {"commPrcntEnabled", Kind::flag, [] { return std::string("0"); }},
        {"commPrcnt", Kind::real, [] { return std::string("5.0"); }},
        {"annualInt", Kind::real, [] { return std::string("1.0"); }},
        {"minimumShort", Kind::real, [] { return std::string("5.0"); }},
        {"maintenancePrice", Kind::real, [] { return std::string("5.0"); }},
        {"maintPercent", Kind::real, [] { return std::string("30.0"); }},
        {"longMargPrcnt", Kind::real, [] { return std::string("100.0"); }},
        {"shortMargPrcnt", Kind::real, [] { return std::string("100.0"); }},
        {"brokerPercent", Kind::real, [] { return std::string("3.0"); }},
    };
    return defs;
}

// The store's unnamed default value.
const char* const defaultValueName = "@";

} // namespace

std::string QvConfigMgr::defaultPathToStock() { return paths::sharedFile("Sample Data") + "/"; }

// load() replaces whatever the store held in memory. The "@" value and every missing value are
// then added, and the file is saved only when something was added and writing is on. Example: a
// file holding only stockSym=sz:MSFT gains "@" and the 17 other values, and is written once.
void QvConfigMgr::openSettingsKey() {
    store_->load();
    bool changed = false;
    // text() gives an empty optional for a missing value and for one of number kind alike, so in
    // both cases "@" is set to the text " ".
    if (store_->text(defaultValueName).value_or("").empty()) {
        store_->setText(defaultValueName, " ");
        changed = true;
    }
    for (const auto& def : settingDefs()) {
        // has() ignores the kind, so a value of the wrong kind is kept as it is; readUserCfg then
        // logs it and reads 0, false or the empty text.
        if (store_->has(def.name)) continue;
        if (def.kind == Kind::text || def.kind == Kind::real)
            store_->setText(def.name, def.defaultText());
        else
            store_->setNumber(def.name, DataUtility::parseInt(def.defaultText()));
        changed = true;
    }
    // A failed save is only logged; the added defaults still stay in memory for readUserCfg.
    if (changed && writeSettings_ && !store_->save())
        if (LogRecord r{logger_.data(), level::error})
            r << "QvConfigMgr::openSettingsKey, can't write " << settingsFile_ << ".\n";
}

// An empty text value comes back as "" without a log line; only a missing value or one of number
// kind is logged.
std::string QvConfigMgr::getRegEntryString(const std::string& name) {
    if (auto text = store_->text(name)) return *text;
    if (LogRecord r{logger_.data(), level::error}) r << "QvConfigMgr::getRegEntryString, QueryRawValue failed.\n";
    return {};
}

// Reads in the same order as saveUserCfg writes; settingsLoaded_ is set at the end even when some
// values failed and fell back to 0, false or "".
void QvConfigMgr::readUserCfg() {
    // A store that is never written holds the file's values and the defaults added to them only
    // in memory: reading the file again would drop those defaults.
    if (writeSettings_) store_->load();
    // A number missing, stored as text, or outside the 32-bit range gives 0 after the log line.
    auto number = [this](const char* name) {
        if (auto n = store_->number(name)) return static_cast<int>(*n);
        if (LogRecord r{logger_.data(), level::error}) r << "QvConfigMgr::getRegEntryString, QueryValue for long failed.\n";
        return 0;
    };
    // Any non-zero number reads as true, so a stored 2 gives true.
    auto flag = [this](const char* name) {
        if (auto n = store_->number(name)) return *n != 0;
        if (LogRecord r{logger_.data(), level::error}) r << "QvConfigMgr::getRegEntryString, QueryValue for bool failed.\n";
        return false;
    };
    // A missing or number-kind real reaches stringToDouble as the "" that getRegEntryString
    // returns after logging it.
    auto real = [this](const char* name) { return util_.stringToDouble(getRegEntryString(name)); };
    UserSettings& s = settings_;
    s.pathToStock = getRegEntryString("pathToStock");
    s.stockSym = getRegEntryString("stockSym");
    s.timeFrame = getRegEntryString("timeFrame");
    s.dataFileName = getRegEntryString("dataFileName");
    s.openBalIndx = number("openBalIndx");
    s.TradesAllowed = number("TradesAllowed");
    s.fractionalShares = flag("fractionalShares");
    s.commFeeEnabled = flag("commFeeEnabled");
    s.commFee = real("commFee");
    s.commPrcntEnabled = flag("commPrcntEnabled");
    s.commPrcnt = real("commPrcnt");
    s.annualInt = real("annualInt");
    s.minimumShort = real("minimumShort");
    s.maintenancePrice = real("maintenancePrice");
    s.maintPercent = real("maintPercent");
    s.longMargPrcnt = real("longMargPrcnt");
    s.shortMargPrcnt = real("shortMargPrcnt");
    s.brokerPercent = real("brokerPercent");
    settingsLoaded_ = true;
}

void QvConfigMgr::saveUserCfg() {
    // With writing off, the store keeps the values it held and the file is left alone; only the
    // loaded flag is cleared.
    if (!writeSettings_) {
        settingsLoaded_ = false;
        return;
    }
    const UserSettings& s = settings_;
    // Reals go back as text through doubleToText, the kind that readUserCfg's real reader expects.
    auto real = [this](const char* name, double v) { store_->setText(name, DataUtility::doubleToText(v)); };
    store_->setText("pathToStock", s.pathToStock);
    store_->setText("stockSym", s.stockSym);
    store_->setText("timeFrame", s.timeFrame);
    store_->setText("dataFileName", s.dataFileName);
    store_->setNumber("openBalIndx", s.openBalIndx);
    store_->setNumber("TradesAllowed", s.TradesAllowed);
    // Bools are stored as the numbers 1 and 0, which the flag reader reads back as non-zero or
    // zero.
    store_->setNumber("fractionalShares", s.fractionalShares ? 1 : 0);
    store_->setNumber("commFeeEnabled", s.commFeeEnabled ? 1 : 0);
    real("commFee", s.commFee);
    store_->setNumber("commPrcntEnabled", s.commPrcntEnabled ? 1 : 0);
    real("commPrcnt", s.commPrcnt);
    real("annualInt", s.annualInt);
    real("minimumShort", s.minimumShort);
    real("maintenancePrice", s.maintenancePrice);
    real("maintPercent", s.maintPercent);
    real("longMargPrcnt", s.longMargPrcnt);
    real("shortMargPrcnt", s.shortMargPrcnt);
    real("brokerPercent", s.brokerPercent);
    // The file is written whole: when that fails, every value failed.
    if (!store_->save())
        for (const auto& def : settingDefs())
            if (LogRecord r{logger_.data(), level::error}) r << "QvConfigMgr::saveUserCfg, can't save " << def.name << ".\n";
    // The flag is cleared whether or not the save worked.
    settingsLoaded_ = false;
}

} // namespace app
