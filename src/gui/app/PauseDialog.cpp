/*
 * Builds the dialog that answers a paused search. Each way out, whether a button or the close box,
 * goes through answer, which writes the choice into the shared search control, wakes the search
 * driver's waiting threads and ends the modal loop with resume or halt.
 */
#include "PauseDialog.h"

#include "app/SearchControl.h"
#include "genprog/Qvs.h"

namespace qvgui {

PauseDialog::PauseDialog(wxWindow* parent, app::SearchControl& control, qvs::Qvs& driver)
    : ChoiceDialog(parent, "Search Suspended", wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX), control_(control),
      driver_(driver), continue_(new wxButton(this, wxID_ANY, "&Continue Search")),
      halt_(new wxButton(this, wxID_ANY, "&Halt Search")) {
    layOut("The search process has been suspended. Select Continue or Halt.", {continue_, halt_}, continue_);
    SetEscapeId(wxID_NONE); // Escape does nothing: the user must choose
    continue_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { answer(false); });
    halt_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { answer(true); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { answer(false); });
}

// Both flags are set before notifyAll, so threads woken by it already read the final answer.
void PauseDialog::answer(bool halting) {
    control_.stopRequested = halting;
    control_.pauseRequested = false;
    driver_.notifyAll();
    EndModal(halting ? halt : resume);
}

} // namespace qvgui
