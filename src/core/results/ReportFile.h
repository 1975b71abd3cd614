#pragma once
// Saving a report or another output file: its file name in the program folder, a check that a
// path can take the file, and a write that never leaves a half-written file behind.
#include <string>

namespace results {

// "Quorvex_Results_" + symbol + ".htm". The symbol comes from a data file: every character that
// could lead out of the folder or is not allowed in a file name ("/", "\\", NUL and the other
// control characters) becomes "_". The CLI and the GUI both name their reports with it.
std::string reportFileName(const std::string& symbol);

// The file that a write to path replaces: path itself, or the end of its chain of symbolic
// links (which need not exist yet). False, with the reason in error, when the chain cannot be
// followed.
[[nodiscard]] bool outputTarget(const std::string& path, std::string& target, std::string& error);

// Whether a write to path can succeed: its target is a regular file or does not exist yet
// (never a folder, a device or a pipe), in a folder that can be written. On failure returns
// false and puts the reason in error.
[[nodiscard]] bool checkOutputPath(const std::string& path, std::string& error);

// Writes text to a temporary file beside the target (symbolic links followed) and renames it
// over the target, so the target is either the old file or the whole new text; a target that
// is not a regular file is refused. On failure returns false and puts the reason in error; the
// temporary file is removed.
[[nodiscard]] bool writeFileAtomically(const std::string& path, const std::string& text, std::string& error);

} // namespace results
