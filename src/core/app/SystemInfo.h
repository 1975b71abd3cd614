#pragma once
// The two system-information lines logged at start-up, as Linux reports them.
#include <string>

namespace app {
std::string hardwareLine();        // "Hardware: ..." without a line end
std::string operatingSystemLine(); // "Operating System: ...", empty when uname fails
} // namespace app
