/*
 * Resolves the platform folders from environment variables and the XDG user-dirs file, falling
 * back to HOME. It also locates the files shipped with the program: first an installed share
 * folder, then the folder beside the executable, then the source tree. The std::error_code
 * overloads keep filesystem errors from throwing; a failed check counts as not found.
 */
#include "app/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace app::paths {

namespace {
std::string home() {
    const char* h = std::getenv("HOME");
    // An unset or empty HOME gives "/tmp".
    return h && *h ? h : "/tmp";
}

// Reads XDG_DOCUMENTS_DIR="$HOME/Documents" from user-dirs.dirs.
std::string documentsFromUserDirs() {
    std::ifstream in(userConfigFolder() + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) != 0) continue;
        std::string value = line.substr(key.size());
        // With HOME=/home/u, the line XDG_DOCUMENTS_DIR="$HOME/Documents" loses its quotes and
        // becomes "/home/u/Documents". A relative value is skipped and the search goes on to later
        // lines.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.compare(0, 5, "$HOME") == 0) value = home() + value.substr(5);
        if (!value.empty() && value.front() == '/') return value;
    }
    return {};
}
} // namespace

std::string documentsFolder() {
    std::string dir = documentsFromUserDirs();
    return dir.empty() ? home() : dir;
}

std::string userConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute XDG_CONFIG_HOME is used.
    if (xdg && *xdg == '/') return xdg;
    return home() + "/.config";
}

std::string makerFolder(const std::string& documents) { return documents + "/Pellandine"; }

std::string programFolder(const std::string& documents) { return makerFolder(documents) + "/Quorvex"; }

std::string sharedFile(const std::string& name, const std::string& executable, const std::string& sourceTree) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path bin = fs::path(executable).parent_path();
    // For "/usr/local/bin/quorvex", bin is "/usr/local/bin" and installed is
    // "/usr/local/share/quorvex". An empty executable has no "bin" parent and goes straight to the
    // source tree.
    if (!executable.empty() && bin.filename() == "bin") {
        const fs::path installed = bin.parent_path() / "share" / "quorvex";
        // Installed: the answer even when the file has gone, never a build machine's tree.
        if (fs::is_directory(installed, ec)) return (installed / name).string();
    }
    if (!executable.empty() && fs::exists(bin / name, ec)) return (bin / name).string();
    return (fs::path(sourceTree) / "data" / name).string();
}

std::string sharedFile(const std::string& name) {
    std::error_code ec;
    // If the link cannot be read, the empty executable path leaves only the source-tree answer.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    return sharedFile(name, ec ? std::string() : executable.string(), QV_SOURCE_DIR);
}

} // namespace app::paths
