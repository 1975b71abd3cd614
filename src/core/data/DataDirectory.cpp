#include "data/DataDirectory.h"

#include "app/ErrorReporter.h"
#include "app/QvConfigMgr.h"
#include "data/DataReader.h"
#include "data/DirectoryFiles.h"

#include <filesystem>
#include <unistd.h>

namespace qvdata {

FileOperationResult DataDirectory::loadDirectory(DataReader& reader) {
    const std::string& dir = config_.settings().pathToStock;
    std::error_code ec;
    if (dir.empty() || !std::filesystem::is_directory(dir, ec)) return DirectoryNotFound;
    // An EMASTER that cannot be read as a file (no permission, a folder, a pipe) counts as
    // missing: the reader would otherwise end the program with an error report.
    text_ = findFileNoCase(dir, "EMASTER");
    if (::access(text_.c_str(), R_OK) != 0 || !std::filesystem::is_regular_file(text_, ec)) return FileNotFound;
    const FileOperationResult result = reader.readMaster();
    if (result == ParseFailed || result == ParseSucceeded) return result;
    app::reportError(errors_, "DataDirectory::loadDirectory", "Wrong FileOperationResult.");
    return NoResult;
}

} // namespace qvdata
