#pragma once
// The files a command writes after its work: every path checked before the work starts, every
// one written even when another fails, and the failures reported together at the end. The path
// "-" is standard output.
#include <string>
#include <vector>

namespace cli {

class OutputFiles {
public:
    enum class Content { report, json, tradesCsv, equityCsv };

    // Checks the path now: RunError when it cannot take the file (a folder, a device, a pipe,
    // a folder that cannot be written) or when an output of other content names the same file.
    // Two outputs of the same content naming one file write it once.
    void add(const std::string& option, const std::string& path, Content content);
    bool wants(Content content) const;
    // Whether an output goes to standard output (the command's own text must go elsewhere).
    bool usesStandardOutput() const;
    // Writes the text to every output of that content; returns the files written (not standard
    // output). A failure is kept for failures().
    std::vector<std::string> write(Content content, const std::string& text);
    const std::vector<std::string>& failures() const { return failures_; }

private:
    struct Entry {
        std::string option;
        std::string path;
        std::string target; // the file the write replaces, links followed
        Content content;
    };
    std::vector<Entry> entries_;
    std::vector<std::string> failures_;
};

} // namespace cli
