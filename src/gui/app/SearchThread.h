#pragma once
// The search thread of the main frame: a new boost::thread running the search driver for each
// Start. Stopping always ends with interrupt and join on the GUI thread.
#include <boost/thread/thread.hpp>

namespace qvs {
class Qvs;
}

namespace qvgui {

class SearchThread {
public:
    explicit SearchThread(qvs::Qvs& driver) : driver_(driver) {}
    // Ends a search that is still running.
    ~SearchThread() { interruptAndJoin(); }
    SearchThread(const SearchThread&) = delete;
    SearchThread& operator=(const SearchThread&) = delete;

    // Starts a new search thread; the previous one, which has finished, is released first.
    void start();
    // True from start() until the thread has been joined.
    bool joinable() const { return thread_.joinable(); }
    void interruptAndJoin();

private:
    qvs::Qvs& driver_;
    boost::thread thread_;
};

} // namespace qvgui
