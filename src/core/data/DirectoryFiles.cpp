/*
 * Builds a path to a directory entry whose name matches a wanted name in any ASCII letter case,
 * trying the exact name before scanning the directory.
 */
#include "data/DirectoryFiles.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace qvdata {

namespace {
bool equalNoCase(const std::string& a, const std::string& b) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}
} // namespace

std::string withSeparator(const std::string& dir) {
    // An empty dir stays empty, so dir + name is a name relative to the working directory.
    if (dir.empty() || dir.back() == '/') return dir;
    return dir + "/";
}

std::string findFileNoCase(const std::string& dir, const std::string& name) {
    const std::string base = withSeparator(dir);
    std::error_code ec;
    if (std::filesystem::exists(base + name, ec)) return base + name;
    std::vector<std::string> matches;
    // A read error stops the scan; the matches found so far still count.
    for (std::filesystem::directory_iterator it(base.empty() ? "." : base, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (equalNoCase(entry, name)) matches.push_back(entry);
    }
    if (matches.empty()) return base + name;
    // Byte order makes the pick repeatable: with EMaster and emaster present, EMASTER gives
    // EMaster, since M sorts before m.
    return base + *std::min_element(matches.begin(), matches.end());
}

} // namespace qvdata
