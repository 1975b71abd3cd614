#pragma once
// Helpers of the GUI tests and the screenshot tour: waiting while the toolkit runs, sending
// commands, reading menu states, and answering the modal dialogs a command shows.
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace gui_testing {

// Runs the toolkit (events, timers, idle work) until done() holds; false after the timeout.
bool waitUntil(const std::function<bool()>& done, double seconds = 60);
// Runs the toolkit for a while.
void runFor(double seconds);
// Runs the toolkit until every queued event has been handled.
bool handlePendingEvents();

// Sends a menu command to the frame as the menu does; returns when the command has returned.
void command(wxFrame& frame, int id);
// The enabled state of every menu item, as the update-interface handlers set it now.
std::map<int, bool> menuStates(wxFrame& frame);

// The modal dialog shown now, or null.
wxDialog* modalDialog();
// Every static text of a window and its children, one per line.
wxString textsOf(wxWindow& window);
// Presses the button whose label (without mnemonic) is label; false when there is none.
bool pressButton(wxDialog& dialog, const wxString& label);
// Sends Escape as the keyboard does; returns whether the dialog is still modal afterwards.
bool pressEscape(wxDialog& dialog);

// What a dialog showed.
struct DialogSeen {
    wxString title;
    wxString text;
    bool hasIcon = false;
};

// Answers the modal dialogs that come up, in order, each with the next answer, and records
// them. Each answer is run on the dialog while it is modal.
class DialogAnswerer : public wxTimer {
public:
    using Answer = std::function<void(wxDialog&)>;
    explicit DialogAnswerer(std::vector<Answer> answers);
    ~DialogAnswerer() override;
    const std::vector<DialogSeen>& seen() const { return seen_; }
    bool allAnswered() const { return next_ == answers_.size(); }

    static Answer press(const wxString& label);
    static Answer closeBox();

private:
    void Notify() override;
    std::vector<Answer> answers_;
    std::size_t next_ = 0;
    std::vector<DialogSeen> seen_;
    std::vector<wxDialog*> answered_;
};

// A frame that is going: runs the toolkit until it has been deleted.
bool waitUntilDeleted(wxWindow* window, double seconds = 60);

} // namespace gui_testing
