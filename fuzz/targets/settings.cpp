// Settings-file reader: the input is the per-user settings file. Whatever it holds, the values
// read from it, once saved, read back and save again to the same file.
#include "FuzzEngine.h"

#include "app/DataUtility.h"
#include "app/Logger.h"
#include "app/QvConfigMgr.h"

#include <cstdlib>
#include <iostream>

namespace {
std::string readAndSave(const fuzzing::Scratch& scratch) {
    app::Logger logger;
    app::DataUtility util(logger);
    app::QvConfigMgr config(logger, util, fuzzing::configOptions(scratch));
    config.saveUserCfg();
    return scratch.read("settings.ini");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzing::Scratch scratch;
    scratch.write("settings.ini", data, size);
    const std::string first = readAndSave(scratch);
    const std::string second = readAndSave(scratch);
    if (first != second) {
        std::cerr << "saved settings changed when read back:\n" << first << "----\n" << second;
        std::abort();
    }
    return 0;
}
