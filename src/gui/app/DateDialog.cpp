/*
 * Base of the date dialogs. A subclass calls build with the date shown first and the allowed
 * range. build creates the calendar, reads back into lower_ and upper_ the range the calendar
 * applied, writes the instructions, lays out and binds the events. Every selection goes through
 * apply, which turns the calendar date into a Julian day number and passes it to
 * DataContainer::findDate with changeType_. A double-click also closes the dialog with wxID_OK,
 * and the Help button or F1 opens the help page.
 */
#include "DateDialog.h"

#include "AppIcon.h"

#include "data/DataContainer.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace qvgui {

// wxDateTime counts months from 0 and boost from 1, so boost's month 3 becomes wxDateTime month 2.
wxDateTime toCalendarDate(const boost::gregorian::date& date) {
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(date.day()),
                      static_cast<wxDateTime::Month>(date.month() - 1), static_cast<int>(date.year()));
}

DateDialog::DateDialog(wxWindow* parent, qvdata::DataContainer& data, HelpSystem& help, const wxString& title,
                       int changeType, const wxString& instructionStart)
    : wxDialog(parent, wxID_ANY, "Select a Date", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      data_(data), help_(help), changeType_(changeType), instructionStart_(instructionStart) {
    // The given title replaces the one passed to wxDialog.
    SetTitle(title);
    SetIcons(appIcons());
}

void DateDialog::build(const wxDateTime& first, const wxDateTime& lower, const wxDateTime& upper) {
    calendar_ = new wxGenericCalendarCtrl(this, calendarId, first, wxDefaultPosition, wxDefaultSize,
                                          wxCAL_SHOW_HOLIDAYS | wxCAL_SHOW_SURROUNDING_WEEKS);
    // Reading the range back makes lower_ and upper_ hold what the calendar actually uses, which
    // apply checks against. The assertion fires only in debug builds.
    const bool rangeOK = calendar_->SetDateRange(lower, upper) && calendar_->GetDateRange(&lower_, &upper_);
    wxASSERT_MSG(rangeOK, "rangeOK");
    (void)rangeOK;

    // %x writes the dates in the locale's short date form.
    instruction_ = instructionStart_ + lower_.Format("%x") + " to " + upper_.Format("%x") +
                   "\n\nTo quickly change the month,"
                   "\nclick on the month name and select from the dropdown menu."
                   "\nTo change the year,"
                   "\nclick on the year and step up or down with the buttons.";

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, wxID_ANY, instruction_), wxSizerFlags().Expand().Border(wxALL));
    column->Add(calendar_, wxSizerFlags().Centre().Border(wxALL));
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK);
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_HELP));
    buttons->Realize();
    column->Add(buttons, wxSizerFlags().Expand().Border(wxALL));
    SetSizerAndFit(column);
    ok->SetDefault();
    calendar_->SetFocus();
    // The dialog centres on its parent only while the parent is on screen, and on the screen
    // otherwise.
    if (GetParent() && GetParent()->IsShownOnScreen())
        CentreOnParent();
    else
        Centre();

    // Each change of selection moves the range at once, not only when OK is pressed.
    calendar_->Bind(wxEVT_CALENDAR_SEL_CHANGED, [this](wxCalendarEvent& e) { apply(e.GetDate()); });
    calendar_->Bind(wxEVT_CALENDAR_DOUBLECLICKED, [this](wxCalendarEvent& e) {
        apply(e.GetDate());
        EndModal(wxID_OK);
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onHelp(); }, wxID_HELP);
    // F1 without modifiers opens help; every other key is skipped on to normal handling.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_F1 && !e.HasAnyModifiers())
            onHelp();
        else
            e.Skip();
    });
}

void DateDialog::apply(const wxDateTime& date) {
    // The calendar offers only the dates of its range; anything else would turn the range in use
    // inside out.
    if (!date.IsValid() || !date.IsBetween(lower_, upper_)) return;
    // The day number of the calendar's day itself: the date's own fields, whatever the time
    // zone (its Julian day value is taken at midnight local time, which is the previous day
    // east of Greenwich).
    const boost::gregorian::date day(static_cast<unsigned short>(date.GetYear()),
                                     static_cast<unsigned short>(date.GetMonth() + 1),
                                     static_cast<unsigned short>(date.GetDay()));
    // The range moves through findDate, with changeType_ choosing the start or the end.
    data_.findDate(static_cast<unsigned long>(day.julian_day()), changeType_);
}

void DateDialog::onHelp() { help_.showSection(HelpSystem::stockPage); }

} // namespace qvgui
