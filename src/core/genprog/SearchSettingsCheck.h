#pragma once
// Settings a search cannot run sensibly with, refused by an error report at the search's start
// (the selection code would otherwise index an empty range or loop without end).
namespace app {
class ErrorReporter;
class QvConfigMgr;
} // namespace app

namespace genprg {

// True when every checked setting is usable; otherwise each bad one has been reported.
bool checkSearchSettings(const app::QvConfigMgr& config, app::ErrorReporter& errors);

} // namespace genprg
