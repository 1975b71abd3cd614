/*
 * Scratch makes a fresh folder with mkdtemp, under /dev/shm when that directory exists and under
 * /tmp otherwise, and removes it with everything in it when destroyed. write and read move whole
 * files in and out of it by name. configOptions points the documents folder, configuration file
 * and settings file into the scratch folder and creates the documents folder. Engine builds
 * Services over those paths, sends every status, error, pulse and page event to one NullSink, and
 * makes the scratch folder the stock data directory.
 */
#include "FuzzEngine.h"

#include "data/StockData.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fuzzing {

Scratch::Scratch() {
    std::error_code ec;
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable string; the
    // result becomes path_.
    std::string pattern = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm/quorvex-fuzz-XXXXXX"
                                                                         : "/tmp/quorvex-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

Scratch::~Scratch() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when the folder is already gone.
    std::filesystem::remove_all(path_, ec);
}

void Scratch::write(const std::string& name, const std::uint8_t* data, std::size_t size) const {
    // Truncation makes each write replace the whole file, so no bytes from a longer earlier input
    // remain.
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void Scratch::write(const std::string& name, const std::string& bytes) const {
    write(name, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::string Scratch::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream out;
    // Copies the whole file through its buffer; a file that cannot be opened yields an empty
    // string.
    out << in.rdbuf();
    return out.str();
}

app::QvConfigMgr::Options configOptions(const Scratch& scratch) {
    app::QvConfigMgr::Options options;
    options.documentsFolder = scratch.file("docs");
    std::filesystem::create_directories(options.documentsFolder);
    options.configFile = scratch.file("quorvex.ini");
    options.settingsFile = scratch.file("settings.ini");
    options.logSystemInfo = false;
    return options;
}

Engine::Engine() {
    app::StartupOptions options;
    // scratch is declared before services in Engine, so the folder exists before Services is built
    // over these paths.
    options.config = configOptions(scratch);
    services = std::make_unique<app::Services>(options);
    svc().status().setSink(&sink);
    svc().errors().setSink(&sink);
    svc().pulse().setDataLoadSink(&sink);
    svc().pulse().setStatusBarSink(&sink);
    svc().stockData().setPageSink(&sink);
    // The trailing slash is kept so file names can be appended directly to the path.
    svc().config().settings().pathToStock = scratch.path() + "/";
}

} // namespace fuzzing
