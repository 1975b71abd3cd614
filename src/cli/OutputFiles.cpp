/*
 * Collects a run's output destinations, each tying an option to a path and a Content kind, then
 * writes each kind's text to every destination that asked for it. add rejects two options naming
 * one destination for different contents and drops a repeat for the same content. write sends text
 * to standard output or replaces files atomically, keeping file errors in failures_.
 */
#include "OutputFiles.h"

#include "Args.h"

#include "results/ReportFile.h"

#include <filesystem>
#include <iostream>

namespace cli {

namespace {
const std::string standardOutput = "-";
}

void OutputFiles::add(const std::string& option, const std::string& path, Content content) {
    if (path == standardOutput) {
        // "-" is compared as written; at most one content kind may go to standard output.
        for (const Entry& e : entries_) {
            if (e.path != standardOutput) continue;
            if (e.content == content) return;
            throw RunError("--" + option + " and --" + e.option + " both name standard output");
        }
        entries_.push_back({option, path, path, content});
        return;
    }
    std::string error;
    std::string target;
    if (!results::checkOutputPath(path, error) || !results::outputTarget(path, target, error))
        throw RunError("--" + option + ": " + error);
    std::error_code ec;
    // Comparison uses the weakly canonical target, so two spellings of one file are caught; when
    // canonicalising fails, the target from outputTarget is kept.
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(target, ec);
    if (!ec) target = canonical.string();
    for (const Entry& e : entries_) {
        if (e.target != target) continue;
        if (e.content == content) return;
        throw RunError("--" + option + " and --" + e.option + " name the same file " + path);
    }
    entries_.push_back({option, path, target, content});
}

bool OutputFiles::usesStandardOutput() const {
    for (const Entry& e : entries_)
        if (e.path == standardOutput) return true;
    return false;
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
        if (e.path == standardOutput) {
            // A failed write shows when main flushes standard output.
            std::cout << text;
            continue;
        }
        std::string error;
        // A failed file is left out of the returned list, and its error is recorded under its
        // option name.
        if (results::writeFileAtomically(e.path, text, error))
            written.push_back(e.path);
        else
            failures_.push_back("--" + e.option + ": " + error);
    }
    return written;
}

} // namespace cli
