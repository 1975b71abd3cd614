/*
 * Builds the hardware and operating-system lines from uname and the count of online processors.
 */
#include "app/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

namespace app {

std::string hardwareLine() {
    struct utsname u {};
    std::string machine = uname(&u) == 0 ? u.machine : "unknown";
    // sysconf gives -1 on error, which is reported as 1 processor.
    long processors = sysconf(_SC_NPROCESSORS_ONLN);
    return "Hardware: Architecture: " + machine + ", Number of processors: " +
           std::to_string(processors > 0 ? processors : 1);
}

std::string operatingSystemLine() {
    struct utsname u {};
    if (uname(&u) != 0) return {};
    return std::string("Operating System: ") + u.sysname + " " + u.release + " " + u.version;
}

} // namespace app
