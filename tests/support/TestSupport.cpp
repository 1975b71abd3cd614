/*
 * Implements the shared test helpers: a temporary folder made by mkdtemp and removed on
 * destruction, whole-file reading and writing, counting of text occurrences, an engine whose
 * services keep every file inside its own temporary folder, and a locked count of recorded events.
 * TestEngine relies on its TempDir member being built before the constructor body runs.
 */
#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir() {
    std::string pattern = "/tmp/quorvex-test-XXXXXX";
    // mkdtemp fills in the X's in place, so the string's writable buffer becomes the folder name;
    // a failure throws instead of leaving an unusable path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ec);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // Resuming the search at at + 1 counts overlapping hits: "aa" in "aaa" gives 2.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

void writeFile(const std::string& path, const std::string& content) {
    // Missing parent folders are made first, and an existing file is truncated.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

TestEngine::TestEngine(const std::string& configText, bool withConfigFile,
                       std::vector<std::pair<std::string, std::string>> overrides) {
    app::StartupOptions options;
    options.config.documentsFolder = dir.path() + "/docs";
    std::filesystem::create_directories(options.config.documentsFolder);
    options.config.configFile = dir.file("quorvex.ini");
    options.config.settingsFile = dir.file("config/settings.ini");
    options.config.logSystemInfo = false;
    options.overrides = std::move(overrides);
    // With an empty text and no flag, no configuration file is written, so Services starts without
    // one.
    if (withConfigFile || !configText.empty()) writeFile(options.config.configFile, configText);
    services = std::make_unique<app::Services>(options);
}

std::string TestEngine::logText() const { return readFile(services->config().logFilePath()); }

int RecordingSink::count(int type, int id) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& e : events_)
        if (e.first == type && e.second == id) ++n;
    return n;
}

} // namespace testing_support
