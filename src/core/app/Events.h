#pragma once
// The program's event types and ids.
namespace app::events {
// Types
inline constexpr int typeRefresh = 1;   // page and panel refreshes
inline constexpr int typeProgress = 2;  // gauges
inline constexpr int typeError = 3;     // error report
inline constexpr int typeAttention = 6; // ask for the user's attention
// Ids
inline constexpr int idStatusChanged = 5;  // type 1: status text or colour changed
inline constexpr int idNewGeneration = 7;  // type 1: new generation data
inline constexpr int idDataLoaded = 8;     // type 1: a data load has finished
inline constexpr int idRunFinished = 9;    // type 2: a search has ended
inline constexpr int idProgressStep = 10;  // type 2: a step of the search's work
inline constexpr int idDataLoadDone = 11;  // type 2: a security load is done
inline constexpr int idDataCheckStep = 12; // type 2: one bar of a price file checked
inline constexpr int idErrorReport = 13;   // type 3: an error was reported
inline constexpr int idAttention = 5;      // type 6: search finished normally
} // namespace app::events
