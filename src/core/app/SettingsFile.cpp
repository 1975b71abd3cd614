/*
 * Keeps the per-user settings file in memory as a map by name. load() rebuilds the map from
 * "name=kind:value" lines, save() writes the map in name order to a temporary file and renames it
 * over the target, and text() and number() give typed reads, number() parsing the stored decimal
 * on each call.
 */
#include "app/SettingsFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace app {

namespace {
// "sz" and "dword" are the only two kind words that load() accepts.
const char* kindName(SettingsFile::Kind kind) { return kind == SettingsFile::Kind::text ? "sz" : "dword"; }
} // namespace

bool SettingsFile::load() {
    // The map is cleared first, so unsaved changes are lost even when the read then fails.
    values_.clear();
    std::error_code ec;
    // A missing file gives an empty store and true; an error while checking for it gives false.
    if (!std::filesystem::exists(path_, ec)) return !ec;
    std::ifstream in(path_, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        // Drops the carriage return of a CRLF line end.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto eq = line.find('=');
        // The name is everything before the first '=', so a name can never hold '='; the value
        // after the kind's colon may hold both '=' and ':'. Example: "path=sz:C:/a=b" gives name
        // "path", kind "sz" and text "C:/a=b". A later line with the same name wins.
        if (eq == std::string::npos || eq == 0) continue;
        const auto colon = line.find(':', eq + 1);
        if (colon == std::string::npos) continue;
        const std::string kind = line.substr(eq + 1, colon - eq - 1);
        if (kind != "sz" && kind != "dword") continue;
        values_[line.substr(0, eq)] = {kind == "sz" ? Kind::text : Kind::number, line.substr(colon + 1)};
    }
    // getline stops at end of file by setting only failbit, so a normal end returns true.
    return !in.bad();
}

bool SettingsFile::save() const {
    const std::filesystem::path target(path_);
    std::error_code ec;
    // A failure to create the folder is not checked here; it shows up as the temporary file
    // failing to open.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // The temporary file sits next to the target, so the rename stays within one folder.
    const std::string temp = path_ + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        for (const auto& [name, value] : values_) {
            // A line end inside a value would break the file apart; keep only the first line.
            const std::string text = value.text.substr(0, value.text.find_first_of("\r\n"));
            out << name << '=' << kindName(value.kind) << ':' << text << '\n';
        }
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            return false;
        }
    }
    // rename replaces an existing target; on failure the target is left as it was and the
    // temporary file is removed.
    if (std::rename(temp.c_str(), path_.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> SettingsFile::text(const std::string& name) const {
    const auto it = values_.find(name);
    if (it == values_.end() || it->second.kind != Kind::text) return std::nullopt;
    return it->second.text;
}

std::optional<std::int32_t> SettingsFile::number(const std::string& name) const {
    const auto it = values_.find(name);
    // An empty text is rejected here because strtoll would read it as 0.
    if (it == values_.end() || it->second.kind != Kind::number || it->second.text.empty()) return std::nullopt;
    const char* begin = it->second.text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(begin, &end, 10);
    // strtoll skips leading spaces, so " 5" reads as 5, but "12x", an overflow, or "3000000000"
    // (beyond int32) gives an empty optional.
    if (*end != '\0' || errno == ERANGE || n < INT32_MIN || n > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(n);
}

} // namespace app
