#pragma once
// Base of the start and end date dialogs: a calendar restricted to the dates the range in use
// may move to. Choosing a date moves that end of the range at once (to the next trading day);
// a double-click also closes the dialog.
#include "HelpSystem.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <wx/datetime.h>
#include <wx/dialog.h>

class wxCalendarEvent;
class wxGenericCalendarCtrl;
class wxStaticText;

namespace qvdata {
class DataContainer;
}

namespace qvgui {

class DateDialog : public wxDialog {
public:
    static constexpr int calendarId = 6112;

    wxGenericCalendarCtrl& calendar() { return *calendar_; }
    const wxString& instruction() const { return instruction_; }
    wxDateTime lowerBound() const { return lower_; }
    wxDateTime upperBound() const { return upper_; }

protected:
    // changeType: 1 moves the start, 2 the end of the range in use (DataContainer::findDate).
    DateDialog(wxWindow* parent, qvdata::DataContainer& data, HelpSystem& help, const wxString& title,
               int changeType, const wxString& instructionStart);
    // Builds the calendar at the date shown first, limited to lower..upper, and lays out.
    void build(const wxDateTime& first, const wxDateTime& lower, const wxDateTime& upper);

    qvdata::DataContainer& data() { return data_; }

private:
    void apply(const wxDateTime& date);
    void onHelp();

    qvdata::DataContainer& data_;
    HelpSystem& help_;
    int changeType_;
    wxString instructionStart_;
    wxString instruction_;
    wxGenericCalendarCtrl* calendar_ = nullptr;
    wxDateTime lower_;
    wxDateTime upper_;
};

// A date of the price series as the calendar's date (midnight, local time).
wxDateTime toCalendarDate(const boost::gregorian::date& date);

} // namespace qvgui
