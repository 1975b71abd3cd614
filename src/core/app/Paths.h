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

// A file or folder the program ships with it: the help book "Quorvex_Help.htb" or the sample
// data "Sample Data". An installed program (its executable in PREFIX/bin, beside a
// PREFIX/share/quorvex folder) finds it in PREFIX/share/quorvex; a program run from a build
// tree finds it beside its executable, else in the source tree's data/ folder.
std::string sharedFile(const std::string& name);
// The same answer for a given executable path and source tree, for tests.
std::string sharedFile(const std::string& name, const std::string& executable, const std::string& sourceTree);
} // namespace app::paths
