#pragma once
// Finding a data directory's files on a file system that tells letter case apart: real
// directories name the same file "EMASTER", "EMaster", "emaster" or "F1.DAT", "f1.dat".
#include <string>

namespace qvdata {

// dir + name when that file exists; else the first entry of dir (in byte order of the names)
// that equals name ignoring ASCII letter case; else dir + name (which then does not exist).
std::string findFileNoCase(const std::string& dir, const std::string& name);
// dir with a separator at its end.
std::string withSeparator(const std::string& dir);

} // namespace qvdata
