/*
 * Runs the test watcher, then boost's interruption point, on each pass.
 */
#include "app/InterruptionPoints.h"

#include <boost/thread/thread.hpp>

namespace app {

void InterruptionPoints::pass() const {
    if (watcher_) watcher_();
    boost::this_thread::interruption_point();
}

} // namespace app
