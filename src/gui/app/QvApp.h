#pragma once
// The application object: runs the start-up sequence and creates the main frame.
#include <wx/app.h>

#include <memory>

namespace app {
class Services;
}

class QvApp : public wxApp {
public:
    QvApp();
    ~QvApp() override;
    bool OnInit() override;
    int OnRun() override;

    app::Services& services() { return *services_; }

private:
    std::unique_ptr<app::Services> services_;
};
