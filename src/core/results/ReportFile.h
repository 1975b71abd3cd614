#pragma once
// Saving a report: its file name in the program folder and a write that never leaves a
// half-written file behind.
#include <string>

namespace results {

// "Quorvex_Results_" + symbol + ".htm". The symbol comes from a data file: every character that
// could lead out of the folder or is not allowed in a file name ("/", "\\", NUL and the other
// control characters) becomes "_". The CLI and the GUI both name their reports with it.
std::string reportFileName(const std::string& symbol);

// Writes text to a temporary file in the target's folder and renames it over the target, so
// the target is either the old file or the whole new text. On failure returns false and puts
// the reason in error; the temporary file is removed.
[[nodiscard]] bool writeFileAtomically(const std::string& path, const std::string& text, std::string& error);

} // namespace results
