#pragma once
// The program's help: an HTML help book shown by the toolkit's help viewer.
#include <wx/string.h>

#include <memory>

class wxHtmlHelpController;
class wxWindow;

namespace app {
class Logger;
}

namespace qvgui {

// Where the help book is: among the program's shared files (installed, or in the build tree
// beside the executable).
wxString helpBookPath();

class HelpSystem {
public:
    // Sections of the book, shown by number.
    enum Section { mainWindow = 1, stockPage = 2, brokerPage = 3 };

    // Opens the book; a missing or unreadable book is logged ("Cannot initialize the help
    // system.") and the help commands then do nothing.
    HelpSystem(wxWindow* parent, app::Logger& logger, const wxString& bookPath = helpBookPath());
    ~HelpSystem();
    HelpSystem(const HelpSystem&) = delete;
    HelpSystem& operator=(const HelpSystem&) = delete;

    bool ready() const { return ready_; }
    void showContents();
    void showSection(Section section);
    // The viewer, for tests and the screenshot tour.
    wxHtmlHelpController& controller() { return *controller_; }

private:
    std::unique_ptr<wxHtmlHelpController> controller_;
    bool ready_ = false;
};

} // namespace qvgui
