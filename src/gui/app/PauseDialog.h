#pragma once
// Shown by Run / Stop while the search waits: Continue Search (result 1) or Halt Search (2).
// The close box continues the search, so a paused search never waits unseen.
#include "ChoiceDialog.h"

namespace app {
struct SearchControl;
}
namespace qvs {
class Qvs;
}

namespace qvgui {

class PauseDialog : public ChoiceDialog {
public:
    static constexpr int resume = 1;
    static constexpr int halt = 2;

    PauseDialog(wxWindow* parent, app::SearchControl& control, qvs::Qvs& driver);

    wxButton& continueButton() { return *continue_; }
    wxButton& haltButton() { return *halt_; }

private:
    void answer(bool halting);

    app::SearchControl& control_;
    qvs::Qvs& driver_;
    wxButton* continue_;
    wxButton* halt_;
};

} // namespace qvgui
