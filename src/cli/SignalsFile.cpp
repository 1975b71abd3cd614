/*
 * Loads a replay signals file at construction and checks it in three stages: the characters as
 * they are read, the line count in checkCount, and each line's length in vectors. Each message
 * names the file and a 1-based line through where.
 */
#include "SignalsFile.h"

#include "Args.h"

#include <fstream>

namespace cli {

namespace {
const char* ruleNames(int tradesAllowed) {
    switch (tradesAllowed) {
    case 0: return "enter long, exit long, enter short, exit short";
    case 1: return "enter long, exit long";
    case 2: return "enter short, exit short";
    default: return "";
    }
}
} // namespace

SignalsFile::SignalsFile(const std::string& path) : path_(path) {
    // Binary mode keeps the bytes as they are. The trailing '\r' cut below lets files with CRLF
    // line ends read the same.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RunError("cannot read the signals file " + path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(line);
    }
    if (in.bad()) throw RunError("cannot read the signals file " + path);
    while (!lines_.empty() && lines_.back().empty()) lines_.pop_back();
    for (std::size_t n = 0; n < lines_.size(); ++n) {
        const auto bad = lines_[n].find_first_not_of("01");
        // bad is 0-based, so the character reported is bad + 1.
        if (bad != std::string::npos)
            throw UsageError(where(n) + ", character " + std::to_string(bad + 1) +
                             ": only 0 and 1 may stand for a bar, not '" + lines_[n][bad] + "'");
    }
}

std::string SignalsFile::where(std::size_t line) const {
    return "signals file " + path_ + ", line " + std::to_string(line + 1);
}

void SignalsFile::checkCount(int tradesAllowed) const {
    if (tradesAllowed < 0 || tradesAllowed > 2)
        throw UsageError("TradesAllowed is " + std::to_string(tradesAllowed) + ": 0, 1 or 2 is needed to read " + path_);
    // TradesAllowed 0 takes four lines; 1 and 2 take two.
    const std::size_t wanted = tradesAllowed == 0 ? 4 : 2;
    if (lines_.size() == wanted) return;
    const std::string rule = "TradesAllowed " + std::to_string(tradesAllowed) + " takes " + std::to_string(wanted) +
                             " lines (" + ruleNames(tradesAllowed) + ")";
    const std::string count = "the file has " + std::to_string(lines_.size()) + " lines; " + rule;
    if (lines_.size() > wanted) throw UsageError(where(wanted) + " is more than needed: " + count);
    throw UsageError(where(lines_.size()) + " is missing: " + count);
}

std::vector<invest::SignalVector> SignalsFile::vectors(std::size_t barsInUse) const {
    std::vector<invest::SignalVector> out;
    for (std::size_t n = 0; n < lines_.size(); ++n) {
        const std::string& line = lines_[n];
        if (line.size() != barsInUse)
            throw UsageError(where(n) + " has " + std::to_string(line.size()) + " characters; the range in use has " +
                             std::to_string(barsInUse) + " bars");
        invest::SignalVector v(barsInUse);
        // Any character other than '1' is false; the constructor already allowed only '0' and '1'.
        for (std::size_t k = 0; k < barsInUse; ++k) v[k] = line[k] == '1';
        out.push_back(std::move(v));
    }
    return out;
}

} // namespace cli
