#include "QvApp.h"

#include "QvFrame.h"
#include "app/LogLevel.h"
#include "app/Services.h"

#include <wx/uilocale.h>

#include <clocale>
#include <exception>
#include <sys/resource.h>

namespace {
// The engine's start-up sequence. The opening-balance labels are made during it, in the user's
// currency format; numbers are still read in the "C" locale then.
std::unique_ptr<app::Services> startEngine() {
    std::setlocale(LC_MONETARY, "");
    return std::make_unique<app::Services>();
}
} // namespace

QvApp::QvApp() : services_(startEngine()) {}

QvApp::~QvApp() = default;

bool QvApp::OnInit() {
    if (!wxHandleFatalExceptions(true)) wxFAIL_MSG("wxHandleFatalExceptions(true)");
    if (!wxApp::OnInit()) return false;
    wxUILocale::UseDefault(); // currency texts follow the user's locale
    SetVendorName("Pellandine");
    SetAppName("Quorvex");
    SetAppDisplayName("Tessavar");
    auto* frame = new qvgui::QvFrame(*services_, GetAppDisplayName());
    wxASSERT_MSG(frame != nullptr, "frame != 0");
    (void)frame;
    // Below normal: the search threads, created later by this thread, inherit it.
    if (setpriority(PRIO_PROCESS, 0, 10) != 0)
        if (app::LogRecord r{services_->logger().data(), app::level::error})
            r << "In QvApp::OnInit, SetPriorityClass failed.\n";
    return true;
}

int QvApp::OnRun() {
    try {
        wxApp::OnRun();
    } catch (const std::exception& e) {
        if (app::LogRecord r{services_->logger().data(), app::level::error})
            r << "In QvApp::OnRun, an exception was caught: " << e.what() << "\n";
    }
    return 0;
}
