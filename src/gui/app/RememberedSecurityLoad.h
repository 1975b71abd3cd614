#pragma once
// Start-up load of the remembered security, until the configuration dialog's stock page does
// this job when it is built: scans the remembered data folder and, if the remembered security
// is listed there, loads its prices on a data-load thread, so Start is available at once.
#include "WxEventSink.h"

#include <boost/thread/thread.hpp>

#include <functional>
#include <string>

namespace app {
class Services;
}

namespace qvgui {

class RememberedSecurityLoad : public wxEvtHandler {
public:
    // done(loaded, messages) runs on the GUI thread when the load has ended.
    using Done = std::function<void(bool loaded, const std::string& messages)>;

    RememberedSecurityLoad(app::Services& services, Done done);
    // Waits for a load in progress.
    ~RememberedSecurityLoad() override;

    void start();
    void wait();

private:
    void finish(const std::string& messages);

    app::Services& svc_;
    Done done_;
    WxEventSink sink_;
    boost::thread thread_;
};

} // namespace qvgui
