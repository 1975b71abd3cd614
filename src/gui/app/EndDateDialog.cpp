/*
 * Opens on the end date in use and limits the choice from the start in use to the last bar's date,
 * with change type 2.
 */
#include "EndDateDialog.h"

#include "data/DataContainer.h"

namespace qvgui {

EndDateDialog::EndDateDialog(wxWindow* parent, qvdata::DataContainer& data, HelpSystem& help)
    : DateDialog(parent, data, help, "Select an End Date", 2, "Select a new end date from ") {
    build(toCalendarDate(data.getEndDateInUse()), toCalendarDate(data.getStartDateInUse()), toCalendarDate(data.getDate(data.size() - 1)));
}

} // namespace qvgui
