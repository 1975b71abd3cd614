#include "app/Paths.h"

#include <cstdlib>
#include <fstream>

namespace app::paths {

namespace {
std::string home() {
    const char* h = std::getenv("HOME");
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
    if (xdg && *xdg == '/') return xdg;
    return home() + "/.config";
}

std::string makerFolder(const std::string& documents) { return documents + "/Pellandine"; }

std::string programFolder(const std::string& documents) { return makerFolder(documents) + "/Quorvex"; }

} // namespace app::paths
