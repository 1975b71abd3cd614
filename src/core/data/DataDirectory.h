#pragma once
// The data directory named by pathToStock: whether it exists, holds an EMASTER, and its index.
#include "data/FileOperationResult.h"

#include <string>

namespace app {
class ErrorReporter;
class QvConfigMgr;
} // namespace app

namespace qvdata {

class DataReader;

class DataDirectory {
public:
    DataDirectory(const app::QvConfigMgr& config, app::ErrorReporter& errors) : config_(config), errors_(errors) {}

    // DirectoryNotFound, FileNotFound (no EMASTER that can be opened), or the reader's
    // ParseFailed / ParseSucceeded; NoResult after an error report.
    [[nodiscard]] FileOperationResult loadDirectory(DataReader& reader);

private:
    const app::QvConfigMgr& config_;
    app::ErrorReporter& errors_;
    std::string text_;
};

} // namespace qvdata
