#pragma once
// Chooses a start date for the range in use, between the first bar and the end in use.
#include "DateDialog.h"

namespace qvgui {

class StartDateDialog : public DateDialog {
public:
    StartDateDialog(wxWindow* parent, qvdata::DataContainer& data, HelpSystem& help);
};

} // namespace qvgui
