#include "OutputFiles.h"

#include "Args.h"

#include "results/ReportFile.h"

#include <filesystem>

namespace cli {

void OutputFiles::add(const std::string& option, const std::string& path, Content content) {
    std::string error;
    std::string target;
    if (!results::checkOutputPath(path, error) || !results::outputTarget(path, target, error))
        throw RunError("--" + option + ": " + error);
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(target, ec);
    if (!ec) target = canonical.string();
    for (const Entry& e : entries_) {
        if (e.target != target) continue;
        if (e.content == content) return;
        throw RunError("--" + option + " and --" + e.option + " name the same file " + path);
    }
    entries_.push_back({option, path, target, content});
}

bool OutputFiles::wants(Content content) const {
    for (const Entry& e : entries_)
        if (e.content == content) return true;
    return false;
}

std::vector<std::string> OutputFiles::write(Content content, const std::string& text) {
    std::vector<std::string> written;
    for (const Entry& e : entries_) {
        if (e.content != content) continue;
        std::string error;
        if (results::writeFileAtomically(e.path, text, error))
            written.push_back(e.path);
        else
            failures_.push_back("--" + e.option + ": " + error);
    }
    return written;
}

} // namespace cli
