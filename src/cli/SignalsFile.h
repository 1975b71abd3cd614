#pragma once
// The signals file of quorvex-cli replay: 2 or 4 lines of '0'/'1', one character per bar in use,
// in the rule order of TradesAllowed. Each fault is a UsageError naming the file and the line.
#include "invest/Investor.h"

#include <string>
#include <vector>

namespace cli {

class SignalsFile {
public:
    // Reads the lines (a final line end and trailing empty lines are not lines); RunError when
    // the file cannot be read, UsageError at the first character other than 0 and 1.
    explicit SignalsFile(const std::string& path);

    // UsageError unless the line count is the one TradesAllowed takes.
    void checkCount(int tradesAllowed) const;
    // The signal vectors; UsageError at the first line whose length is not the bar count.
    std::vector<invest::SignalVector> vectors(std::size_t barsInUse) const;

private:
    std::string where(std::size_t line) const;

    std::string path_;
    std::vector<std::string> lines_;
};

} // namespace cli
