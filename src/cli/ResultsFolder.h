#pragma once
// The files of one security in a results folder (search --results-dir, summary).
#include <string>

namespace cli {

// The symbol as a file name: "/", "%" and control characters become "%" and two hex digits, so
// no symbol leads out of the folder and two symbols never share a name. Empty for no symbol.
std::string resultsFileStem(const std::string& symbol);

} // namespace cli
