/*
 * Drives the toolkit from test code. turn runs one pass of pending events, yield and idle work,
 * and every wait repeats it until a condition holds or a deadline passes. Commands, button presses
 * and Escape are built as events and handled synchronously. DialogAnswerer is a 20 ms timer that
 * fires inside a dialog's own modal loop. It records the innermost modal dialog and gives it the
 * next answer once, and it ends any dialog beyond the answers with wxID_ABORT.
 */
#include "GuiDriver.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace gui_testing {

namespace {
using Clock = std::chrono::steady_clock;

// Yield(true) yields only when not already yielding; the 5 ms sleep keeps the loop from spinning
// at full speed between passes.
void turn() {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}
} // namespace

bool waitUntil(const std::function<bool()>& done, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        // done() is checked before the deadline, so a condition that already holds returns true
        // even with a zero timeout.
        if (Clock::now() > end) return false;
        turn();
    }
    return true;
}

void runFor(double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) turn();
}

bool handlePendingEvents() {
    const bool done = waitUntil([] { return !wxTheApp->HasPendingEvents(); });
    // One more pass handles idle work and anything the last handlers posted after the queue looked
    // empty.
    turn();
    return done;
}

void command(wxFrame& frame, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&frame);
    // Handlers run synchronously, so a command that shows a modal dialog returns only after that
    // dialog has closed.
    frame.ProcessWindowEvent(event);
}

std::map<int, bool> menuStates(wxFrame& frame) {
    wxMenuBar* bar = frame.GetMenuBar();
    // Runs the update-interface handlers first, so IsEnabled reflects the current state rather
    // than the last drawn one.
    bar->UpdateMenus();
    std::map<int, bool> states;
    for (size_t m = 0; m < bar->GetMenuCount(); ++m)
        for (const wxMenuItem* item : bar->GetMenu(m)->GetMenuItems())
            if (!item->IsSeparator()) states[item->GetId()] = item->IsEnabled();
    return states;
}

wxDialog* modalDialog() {
    // The innermost one: a dialog shown over another was created after it.
    wxDialog* found = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(w); dialog && dialog->IsModal()) found = dialog;
    return found;
}

wxString textsOf(wxWindow& window) {
    wxString out;
    if (auto* text = dynamic_cast<wxStaticText*>(&window)) out << text->GetLabel() << "\n";
    for (wxWindow* child : window.GetChildren()) out << textsOf(*child);
    return out;
}

namespace {
wxButton* findButton(wxWindow& window, const wxString& label) {
    // GetLabelText drops mnemonic markers, so callers match the plain label, for example "Halt
    // Search".
    if (auto* button = dynamic_cast<wxButton*>(&window); button && button->GetLabelText() == label) return button;
    for (wxWindow* child : window.GetChildren())
        if (wxButton* found = findButton(*child, label)) return found;
    return nullptr;
}
} // namespace

bool pressButton(wxDialog& dialog, const wxString& label) {
    wxButton* button = findButton(dialog, label);
    if (!button) return false;
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    // Processed by the button's own handler, so it propagates to the dialog as a real click does.
    button->GetEventHandler()->ProcessEvent(event);
    return true;
}

bool pressEscape(wxDialog& dialog) {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(&dialog);
    // wxDialog handles Escape in the char hook, so this reaches the same code a key press would.
    dialog.ProcessWindowEvent(key);
    return dialog.IsModal();
}

// A repeating timer; the answerer must outlive the ShowModal call it answers.
DialogAnswerer::DialogAnswerer(std::vector<Answer> answers) : answers_(std::move(answers)) { Start(20); }

DialogAnswerer::~DialogAnswerer() { Stop(); }

DialogAnswerer::Answer DialogAnswerer::press(const wxString& label) {
    return [label](wxDialog& dialog) {
        if (!pressButton(dialog, label)) dialog.EndModal(wxID_ABORT); // never leave a test hanging
    };
}

DialogAnswerer::Answer DialogAnswerer::closeBox() {
    return [](wxDialog& dialog) { dialog.Close(); };
}

void DialogAnswerer::Notify() {
    // A dialog is answered once; an answer may leave it open (another dialog comes over it).
    std::erase_if(answered_, [](wxDialog* d) { return wxTopLevelWindows.Find(d) == nullptr || !d->IsModal(); });
    wxDialog* dialog = modalDialog();
    // A dialog whose answer opened another over it stays listed; modalDialog returns the upper
    // one, which is then handled.
    if (!dialog || std::find(answered_.begin(), answered_.end(), dialog) != answered_.end()) return;
    answered_.push_back(dialog);
    seen_.push_back({dialog->GetTitle(), textsOf(*dialog), !dialog->GetIcons().IsEmpty()});
    if (next_ < answers_.size())
        answers_[next_++](*dialog);
    else
        dialog->EndModal(wxID_ABORT); // an unexpected dialog: recorded, and closed
}

bool waitUntilDeleted(wxWindow* window, double seconds) {
    // Destroy defers deletion to idle time, so the window leaves the top-level list only after the
    // toolkit has run.
    return waitUntil([window] { return wxTopLevelWindows.Find(window) == nullptr; }, seconds);
}

} // namespace gui_testing
