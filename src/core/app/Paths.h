#pragma once
// Where the program keeps its files on this platform.
#include <string>

namespace app::paths {
// XDG_DOCUMENTS_DIR from ~/.config/user-dirs.dirs when set, else $HOME (as the toolkit answers).
std::string documentsFolder();
// The user's configuration folder: $XDG_CONFIG_HOME, else ~/.config.
std::string userConfigFolder();
std::string makerFolder(const std::string& documents);   // documents + "/Pellandine"
std::string programFolder(const std::string& documents); // documents + "/Pellandine/Quorvex"
} // namespace app::paths
