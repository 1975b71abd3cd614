/*
 * Asks whether to end a running search. Both buttons and any close event go through answer, which
 * sets the shared SearchControl flags, wakes the search driver through notifyAll and ends the
 * modal loop with the chosen command id.
 */
#include "ExitDialog.h"

#include "CommandIds.h"

#include "app/SearchControl.h"
#include "genprog/Qvs.h"

namespace qvgui {

ExitDialog::ExitDialog(wxWindow* parent, app::SearchControl& control, qvs::Qvs& driver)
    : ChoiceDialog(parent, "Exit Quorvex?", wxCAPTION), control_(control), driver_(driver) {
    auto* keepOn = new wxButton(this, ids::continueSearch, "&Continue Search");
    auto* exit = new wxButton(this, ids::exitProgram, "&Exit Program");
    layOut("The search process is still running. Select Continue or Exit.", {keepOn, exit}, keepOn);
    SetEscapeId(wxID_NONE);
    keepOn->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { answer(false); });
    exit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { answer(true); });
    // The dialog has no close box; should a window manager close it anyway, the search goes on.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { answer(false); });
}

void ExitDialog::answer(bool exiting) {
    // pauseRequested is cleared for either answer, and both flags are set before the driver is
    // notified.
    control_.stopRequested = exiting;
    control_.pauseRequested = false;
    driver_.notifyAll();
    EndModal(exiting ? ids::exitProgram : ids::continueSearch);
}

} // namespace qvgui
