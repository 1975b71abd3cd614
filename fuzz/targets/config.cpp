// Configuration-file reader: the input is quorvex.ini; every variable is then read as the
// engine reads it, the table is dumped, and the search's settings check runs over it.
#include "FuzzEngine.h"

#include "app/DataUtility.h"
#include "app/ErrorReporter.h"
#include "app/Logger.h"
#include "app/QvConfigMgr.h"
#include "genprog/SearchSettingsCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzing::Scratch scratch;
    scratch.write("quorvex.ini", data, size);
    app::Logger logger;
    app::DataUtility util(logger);
    app::QvConfigMgr config(logger, util, fuzzing::configOptions(scratch));
    for (const auto& [name, text] : config.variables()) {
        (void)config.intValue(name);
        (void)config.doubleValue(name);
    }
    config.dumpVariables();
    app::ErrorReporter errors(logger);
    (void)genprg::checkSearchSettings(config, errors);
    return 0;
}
