/*
 * Fills the shared date dialog with three calendar dates from the data: the start date in use, the
 * first date and the end date in use, in that order.
 */
#include "StartDateDialog.h"

#include "data/DataContainer.h"

namespace qvgui {

StartDateDialog::StartDateDialog(wxWindow* parent, qvdata::DataContainer& data, HelpSystem& help)
    : DateDialog(parent, data, help, "Select a Start Date", 1, "Select a new start date from ") {
    build(toCalendarDate(data.getStartDateInUse()), toCalendarDate(data.getFirstDate()), toCalendarDate(data.getEndDateInUse()));
}

} // namespace qvgui
