#pragma once
// Shown by Exit or the window's close box during a search: Continue Search (6114) leaves the
// search running, Exit Program (6115) ends it. Enter continues; Escape does nothing.
#include "ChoiceDialog.h"

namespace app {
struct SearchControl;
}
namespace qvs {
class Qvs;
}

namespace qvgui {

class ExitDialog : public ChoiceDialog {
public:
    ExitDialog(wxWindow* parent, app::SearchControl& control, qvs::Qvs& driver);

private:
    void answer(bool exiting);

    app::SearchControl& control_;
    qvs::Qvs& driver_;
};

} // namespace qvgui
