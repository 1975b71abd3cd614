/*
 * Runs each search on a fresh boost::thread over the driver. Stopping interrupts that thread, then
 * waits for it to end.
 */
#include "SearchThread.h"

#include "genprog/GenerateThread.h"

namespace qvgui {

void SearchThread::start() {
    if (thread_.joinable()) thread_.join();
    thread_ = boost::thread(GenerateThread{driver_});
}

void SearchThread::interruptAndJoin() {
    if (!thread_.joinable()) return;
    thread_.interrupt();
    thread_.join();
}

} // namespace qvgui
