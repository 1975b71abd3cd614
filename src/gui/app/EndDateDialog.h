#pragma once
// Chooses an end date for the range in use, between the start in use and the last bar.
#include "DateDialog.h"

namespace qvgui {

class EndDateDialog : public DateDialog {
public:
    EndDateDialog(wxWindow* parent, qvdata::DataContainer& data, HelpSystem& help);
};

} // namespace qvgui
