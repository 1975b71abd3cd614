#pragma once
// Ids of the program's own commands and dialog buttons. Exit, Help and About use the toolkit's
// wxID_EXIT (5006), wxID_HELP (5009) and wxID_ABOUT (5014).
namespace qvgui::ids {
inline constexpr int saveResults = 6104;
inline constexpr int configure = 6105;
inline constexpr int start = 6106;
inline constexpr int stop = 6107;
inline constexpr int website = 6108;
inline constexpr int showReport = 6110;   // report dialog: Yes
inline constexpr int continueSearch = 6114; // exit dialog: Continue Search
inline constexpr int exitProgram = 6115;    // exit dialog: Exit Program
} // namespace qvgui::ids
